/*
 * Tests how the program picks its data and help folders, and how it seeds a per-user folder from
 * the database that ships with it. Each test builds a throw-away `Layout` that looks like an
 * installed prefix or like a build tree. It passes the layout's `FolderInputs` to `chooseFolders`
 * or `prepareUserFolder`, then checks the chosen paths, the files and permissions on disk, and the
 * error text. The last two tests change environment variables around `currentFolderInputs` and
 * `appFolders`, and set them back before any assertion runs.
 */
#include "AppFolder.h"
#include "Database.h"
#include "Schema.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrelo;

namespace {

// A file that cannot be opened reads as an empty array, so comparisons of missing files still run
// instead of failing early.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A throw-away prefix laid out as an installation or as a build tree, with a per-user data root
// and a separate home folder beside it.
struct Layout
{
    // Owns every path the layout hands out; the whole tree is removed when the layout goes out of
    // scope.
    QTemporaryDir root;

    QString path(const QString& relative) const { return QDir(root.path()).filePath(relative); }
    QString program() const { return path(QStringLiteral("prefix/bin")); }
    QString shared() const { return path(QStringLiteral("prefix/share/vantrelo")); }
    QString userRoot() const { return path(QStringLiteral("xdg")); }
    QString userFolder() const { return path(QStringLiteral("xdg/vantrelo")); }
    QString home() const { return path(QStringLiteral("home")); }
    QString shippedDatabase() const
    {
        return QDir(shared()).filePath(QStringLiteral("vantrelo.mdb"));
    }

    // Only an installed layout gets the shipped database, and the per-user folder is never made
    // here, so `chooseFolders` or `prepareUserFolder` must create it.
    explicit Layout(bool installed)
    {
        QDir().mkpath(program());
        QDir().mkpath(shared());
        QDir().mkpath(home());
        if (installed)
            makeDatabase(shippedDatabase());
    }

    // Creates an empty database with the application's own password and schema, so copies of it
    // can be opened the same way as a real one.
    static void makeDatabase(const QString& file)
    {
        Database db;
        db.create(file, Settings().databasePassword());
        createSchema(db);
    }

    // The relative installed-data path resolves against the program folder: prefix/bin plus
    // ../share/vantrelo gives prefix/share/vantrelo, which is `shared()`. When `withHome` is
    // false, home is an empty string.
    FolderInputs inputs(bool withHome) const
    {
        FolderInputs in;
        in.home = withHome ? home() : QString();
        in.programFolder = program();
        in.installedData = QStringLiteral("../share/vantrelo");
        in.userDataRoot = userRoot();
        return in;
    }
};

} // namespace

class AppFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names the expected folders by key; `choosesFolders` maps each key to a real path in
    // its own layout.
    void choosesFolders_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("withHome");
        QTest::addColumn<QString>("data"); // program, user or home
        QTest::addColumn<QString>("help"); // program or shared
        QTest::newRow("build tree") << false << false << "program"
                                    << "program";
        QTest::newRow("build tree, home set") << false << true << "home"
                                              << "program";
        QTest::newRow("installed") << true << false << "user"
                                   << "shared";
        QTest::newRow("installed, home set") << true << true << "home"
                                             << "shared";
    }

    void choosesFolders()
    {
        QFETCH(bool, installed);
        QFETCH(bool, withHome);
        QFETCH(QString, data);
        QFETCH(QString, help);
        const Layout layout(installed);
        // Maps the names used in the data table to this layout's actual paths; an unknown name
        // would map to an empty string and fail the comparison.
        const QMap<QString, QString> named{{QStringLiteral("program"), layout.program()},
                                           {QStringLiteral("user"), layout.userFolder()},
                                           {QStringLiteral("home"), layout.home()},
                                           {QStringLiteral("shared"), layout.shared()}};

        const AppFolders folders = chooseFolders(layout.inputs(withHome));

        QCOMPARE(folders.data, named.value(data));
        QCOMPARE(folders.help, named.value(help));
        // Only an installed copy without a home of its own makes the per-user folder.
        QCOMPARE(QFileInfo::exists(layout.userFolder()), data == QLatin1String("user"));
    }

    // After a first start, the data folder must allow only its owner (read, write, enter) and hold
    // just the database. That file must match the shipped one byte for byte, be hidden from group
    // and others, and open with the normal password to show an empty contacts table.
    void firstStartSeedsAPrivateFolderWithTheShippedDatabase()
    {
        const Layout layout(true);
        const AppFolders folders = chooseFolders(layout.inputs(false));

        const QFile::Permissions notTheUsers(0x7077); // owner, group and others
        QCOMPARE(QFileInfo(folders.data).permissions() & notTheUsers,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QDir(folders.data).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("vantrelo.mdb")});
        const QString copy = QDir(folders.data).filePath(QStringLiteral("vantrelo.mdb"));
        QCOMPARE(readFile(copy), readFile(layout.shippedDatabase()));
        QVERIFY(!(QFileInfo(copy).permissions() & (QFile::ReadOther | QFile::ReadGroup)));
        Database db;
        db.open(copy, Settings().databasePassword());
        QCOMPARE(db.query(QStringLiteral("SELECT COUNT(*) FROM tblContacts")).fieldAt(0).toInt(),
                 0);
    }

    // Builds a user database that differs from the shipped one. It then starts twice and checks
    // that neither start overwrote it.
    void anExistingDatabaseIsNeverReplaced()
    {
        const Layout layout(true);
        QVERIFY(QDir().mkpath(layout.userFolder()));
        const QString own = QDir(layout.userFolder()).filePath(QStringLiteral("vantrelo.mdb"));
        Layout::makeDatabase(own);
        {
            Database db;
            db.open(own, Settings().databasePassword());
            db.execute(
                QStringLiteral("INSERT INTO tblDistLists (fldDistName, fldAccId) VALUES (?, ?)"),
                {QStringLiteral("Family"), 1});
        }
        const QByteArray before = readFile(own);

        // Two calls model a first and a second start against the same existing folder.
        for (int start = 0; start < 2; ++start)
            QCOMPARE(chooseFolders(layout.inputs(false)).data, layout.userFolder());

        QCOMPARE(readFile(own), before);
        // Shows that the user's file really differs from the shipped one, so the equality check
        // above is not true by chance.
        QVERIFY(readFile(own) != readFile(layout.shippedDatabase()));
    }

    void failedPreparationLeavesNoDatabase_data()
    {
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<bool>("sourceMissing");
        QTest::newRow("no shipped database") << false << true;
        QTest::newRow("a file where the folder goes") << true << false;
    }

    void failedPreparationLeavesNoDatabase()
    {
        QFETCH(bool, folderIsAFile);
        QFETCH(bool, sourceMissing);
        // With `sourceMissing` set, the layout is built as a build tree, so no shipped database
        // exists to copy.
        const Layout layout(!sourceMissing);
        QVERIFY(QDir().mkpath(layout.userRoot()));
        if (folderIsAFile) {
            // A plain file at the folder's path stops the folder from being created.
            QFile blocker(layout.userFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }

        QString error;
        QVERIFY(!prepareUserFolder(layout.userFolder(), layout.shippedDatabase(), &error));

        // The error text must name the path that failed: the folder when it is blocked, the source
        // when it is missing.
        QVERIFY(error.contains(folderIsAFile ? layout.userFolder() : layout.shippedDatabase()));
        QVERIFY(
            !QFileInfo::exists(QDir(layout.userFolder()).filePath(QStringLiteral("vantrelo.mdb"))));
        // When the folder itself could be made, a failed copy must leave it completely empty,
        // hidden entries included.
        if (!folderIsAFile)
            QVERIFY(QDir(layout.userFolder())
                        .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void userDataRootFollowsXdgRules_data()
    {
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<bool>("used");
        QTest::newRow("absolute") << QByteArray("/srv/people/ann/data") << true;
        QTest::newRow("relative is ignored") << QByteArray("people/ann/data") << false;
        QTest::newRow("empty is ignored") << QByteArray() << false;
    }

    // The variable is put back before comparing, so a failed comparison cannot leak it into later
    // tests. A relative or empty value falls back to .local/share under the home folder.
    void userDataRootFollowsXdgRules()
    {
        QFETCH(QByteArray, xdg);
        QFETCH(bool, used);
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", xdg);
        const QString root = currentFolderInputs().userDataRoot;
        qputenv("XDG_DATA_HOME", saved);

        QCOMPARE(root, used ? QString::fromLocal8Bit(xdg)
                            : QDir::home().filePath(QStringLiteral(".local/share")));
    }

    void theTestProgramRunsFromABuildTree()
    {
        // The tests' own program folder holds no installation beside it, so without a home the
        // program's folder is used for both.
        const QByteArray saved = qgetenv("VANTRELO_HOME");
        // Removes any home override so the choice depends only on where the test program runs.
        qunsetenv("VANTRELO_HOME");
        const AppFolders folders = appFolders();
        qputenv("VANTRELO_HOME", saved);

        QCOMPARE(folders.data, QCoreApplication::applicationDirPath());
        QCOMPARE(folders.help, QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(AppFolderTest)
#include "app_folder_test.moc"
