/*
 * Tests the two ShellOpen implementations. DesktopShellOpen is checked by registering
 * DesktopCatcher as the QDesktopServices handler for the schemes it might use, so requests land in
 * the catcher's list instead of an application. A temporary folder holds the files and the
 * subfolder that the requests name. RecordingShellOpen only stores the strings it receives.
 */
#include "DesktopShellOpen.h"
#include "RecordingShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <QUrl>

using namespace vantrelo;

// Receives what the desktop would have been asked to open, in place of the browser and the
// file viewer.
class DesktopCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL handed over, in arrival order; init clears it before each test function and each
    // data row.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

class ShellOpenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void desktopOpens_data();
    void desktopOpens();
    void recordingKeepsEveryRequest();

private:
    DesktopCatcher m_catcher;
    QTemporaryDir m_dir;
};

void ShellOpenTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // setUrlHandler routes URLs of these schemes to the catcher's slot, looked up by the name
    // "open". cleanupTestCase removes the handlers so nothing is left pointing at the catcher.
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_catcher, "open");
    // Empty files are enough, since only their existence matters.
    for (const char* name : {"vantrelohelp.html", "with space #1.html"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
}

void ShellOpenTest::cleanupTestCase()
{
    for (const char* scheme : {"http", "https", "file", "ftp", "javascript"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void ShellOpenTest::init()
{
    m_catcher.opened.clear();
}

// Web addresses pass unchanged and an existing local file becomes a percent-escaped file URL.
// Anything else opens nothing: a missing file, a folder, an empty request, another scheme, or even
// a file URL given directly.
void ShellOpenTest::desktopOpens_data()
{
    QTest::addColumn<QString>("request");  // "@/" stands for the test folder
    QTest::addColumn<QString>("expected"); // empty: nothing is opened

    QTest::newRow("web page") << "http://127.0.0.1:9/new.asp"
                              << "http://127.0.0.1:9/new.asp";
    QTest::newRow("secure page") << "https://gateway.invalid/credits.asp?a=1&b=2"
                                 << "https://gateway.invalid/credits.asp?a=1&b=2";
    QTest::newRow("help file") << "@/vantrelohelp.html"
                               << "file://@/vantrelohelp.html";
    QTest::newRow("file name to escape") << "@/with space #1.html"
                                         << "file://@/with%20space%20%231.html";
    QTest::newRow("missing help file") << "@/vantrelohelp.hlp"
                                       << "";
    QTest::newRow("folder") << "@/folder"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("other scheme") << "ftp://gateway.invalid/x"
                                  << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("file address") << "file://@/vantrelohelp.html"
                                  << "";
}

void ShellOpenTest::desktopOpens()
{
    QFETCH(QString, request);
    QFETCH(QString, expected);
    request.replace(QLatin1String("@"), m_dir.path());
    expected.replace(QLatin1String("@"), m_dir.path());

    DesktopShellOpen shell;
    shell.open(nullptr, request);

    const QList<QUrl> want = expected.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(expected)};
    QCOMPARE(m_catcher.opened, want);
}

// Requests go through a ShellOpen reference, and duplicates and paths to missing files are kept
// verbatim. Nothing reaches the desktop handlers.
void ShellOpenTest::recordingKeepsEveryRequest()
{
    RecordingShellOpen shell;
    ShellOpen& asShell = shell;
    asShell.open(nullptr, QStringLiteral("http://127.0.0.1:9/credits.asp"));
    asShell.open(nullptr, QStringLiteral("http://127.0.0.1:9/credits.asp"));
    asShell.open(nullptr, QStringLiteral("/missing/help.html"));

    QCOMPARE(shell.opened(), QStringList({"http://127.0.0.1:9/credits.asp",
                                          "http://127.0.0.1:9/credits.asp", "/missing/help.html"}));
    QVERIFY(m_catcher.opened.isEmpty());
    shell.clear();
    QVERIFY(shell.requests().empty());
}

QTEST_MAIN(ShellOpenTest)
#include "shell_open_test.moc"
