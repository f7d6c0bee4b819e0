#pragma once

#include <QString>

namespace vantrelo {

// Where the program keeps its data and where it finds its help page.
struct AppFolders
{
    QString data; // vantrelo.mdb, vantrelo.ini and ErrorLog.Txt
    QString help; // vantrelohelp.html
};

// What the choice of folders depends on, gathered so that it can be driven from tests.
struct FolderInputs
{
    QString home;          // $VANTRELO_HOME; empty when unset
    QString programFolder; // the folder of the program file
    QString installedData; // the path from programFolder to an installation's data folder
    QString userDataRoot;  // $XDG_DATA_HOME, or ~/.local/share when unset or relative
};

// The folders of the running program (see chooseFolders).
FolderInputs currentFolderInputs();
AppFolders appFolders();
QString applicationFolder(); // appFolders().data
QString helpFolder();        // appFolders().help

// An installed copy (its data folder holds the shipped empty vantrelo.mdb) keeps each user's
// data in userDataRoot/vantrelo, prepared by prepareUserFolder, and its help page in the
// installation's data folder. A build tree or an unpacked copy keeps both beside the program.
// A set home overrides the data folder only.
AppFolders chooseFolders(const FolderInputs& inputs);

// Creates folder (mode 0700) when missing and gives it a copy of emptyDatabase when it holds no
// vantrelo.mdb. An existing database is never replaced, and a failed copy leaves none behind.
// Returns false, with the reason in *error, when the folder or the copy could not be made.
bool prepareUserFolder(const QString& folder, const QString& emptyDatabase,
                       QString* error = nullptr);

} // namespace vantrelo
