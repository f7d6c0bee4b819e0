#include "AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <unistd.h>

// The path from the installed program's folder to the installation's data folder, fixed by the
// build from its install directories.
#ifndef VANTRELO_DATA_FROM_BIN
#define VANTRELO_DATA_FROM_BIN "../share/vantrelo"
#endif

namespace vantrelo {
namespace {

const QString kDatabaseName = QStringLiteral("vantrelo.mdb");

void fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

// Copies source to a temporary file beside target, flushes it to disk and only then gives it
// the final name, which must not exist yet: a crash leaves no half database, and a database
// made meanwhile by another start is kept.
bool copyWithoutReplacing(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("%1: %2").arg(source, in.errorString()));
        return false;
    }
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open()) {
        fail(error, QStringLiteral("%1: %2").arg(out.fileTemplate(), out.errorString()));
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            fail(error, QStringLiteral("%1: %2").arg(out.fileName(), out.errorString()));
            return false;
        }
    }
    if (!out.flush() || ::fsync(out.handle()) != 0) {
        fail(error, QStringLiteral("%1: %2").arg(out.fileName(), out.errorString()));
        return false;
    }
    // QFile::rename never replaces an existing file.
    if (!out.rename(target)) {
        if (QFileInfo::exists(target))
            return true;
        fail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
        return false;
    }
    out.setAutoRemove(false);
    return true;
}

} // namespace

FolderInputs currentFolderInputs()
{
    FolderInputs inputs;
    inputs.home = qEnvironmentVariable("VANTRELO_HOME");
    inputs.programFolder = QCoreApplication::applicationDirPath();
    inputs.installedData = QString::fromUtf8(VANTRELO_DATA_FROM_BIN);
    // The XDG base directory rules ignore a relative $XDG_DATA_HOME.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    inputs.userDataRoot =
        QDir::isAbsolutePath(xdg) ? xdg : QDir::home().filePath(QStringLiteral(".local/share"));
    return inputs;
}

AppFolders chooseFolders(const FolderInputs& inputs)
{
    AppFolders folders;
    const QString shared =
        QDir::cleanPath(QDir(inputs.programFolder).filePath(inputs.installedData));
    const bool installed =
        !inputs.installedData.isEmpty() && QFileInfo(QDir(shared).filePath(kDatabaseName)).isFile();
    folders.help = installed ? shared : inputs.programFolder;
    if (!inputs.home.isEmpty()) {
        folders.data = QDir(inputs.home).absolutePath();
    } else if (installed) {
        folders.data =
            QDir::cleanPath(QDir(inputs.userDataRoot).filePath(QStringLiteral("vantrelo")));
        QString error;
        if (!prepareUserFolder(folders.data, QDir(shared).filePath(kDatabaseName), &error))
            qWarning("vantrelo: cannot prepare %s: %s", qPrintable(folders.data),
                     qPrintable(error));
    } else {
        folders.data = inputs.programFolder;
    }
    return folders;
}

bool prepareUserFolder(const QString& folder, const QString& emptyDatabase, QString* error)
{
    const QFileInfo info(folder);
    if (!info.exists()) {
        const QFileInfo parent(info.absolutePath());
        if (!QDir().mkpath(parent.absoluteFilePath()) ||
            !QDir().mkdir(info.absoluteFilePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            // Another start may have made it meanwhile.
            if (!QFileInfo(folder).isDir()) {
                fail(error, QStringLiteral("%1: the folder cannot be made").arg(folder));
                return false;
            }
        }
    } else if (!info.isDir()) {
        fail(error, QStringLiteral("%1: not a folder").arg(folder));
        return false;
    }
    const QString target = QDir(folder).filePath(kDatabaseName);
    if (QFileInfo::exists(target))
        return true;
    return copyWithoutReplacing(emptyDatabase, target, error);
}

AppFolders appFolders()
{
    return chooseFolders(currentFolderInputs());
}

QString applicationFolder()
{
    return appFolders().data;
}

QString helpFolder()
{
    return appFolders().help;
}

} // namespace vantrelo
