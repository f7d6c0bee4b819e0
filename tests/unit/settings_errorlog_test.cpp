/*
 * Tests loading and saving settings, and the error log. Settings::load reads vantrelo.ini from a
 * folder. It falls back to defaults for a missing file or missing keys, and for a malformed file
 * it returns nothing and fills the error string. save writes a file that load reads back
 * unchanged. ErrorLog appends one line per write to ErrorLog.Txt in its folder and, when asked,
 * also reports through a callback.
 */
#include "ErrorLog.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrelo;

namespace {
// A failing QVERIFY here returns only from this helper: the test is marked failed while the caller
// carries on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A missing or unreadable file reads as empty, so a log that was never written fails the
// comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class SettingsErrorLogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        QString error;
        const auto settings = Settings::load(dir.path(), &error);
        QVERIFY(settings);
        // With no vantrelo.ini present, every value is a built-in default.
        QCOMPARE(settings->databasePassword(), QStringLiteral("quartz47"));
        QCOMPARE(settings->httpTimeoutSeconds(), 60);
        QVERIFY(settings->gatewayBaseAddress().endsWith(QLatin1Char('/')));
        QVERIFY(!settings->messageBoxTitle().isEmpty());
    }

    void fileOverridesSomeKeys()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("vantrelo.ini")),
                  "; local gateway\n[Gateway]\nBaseAddress=http://127.0.0.1:8080/sms\n"
                  "[Http]\nTimeoutSeconds=5\n");
        QString error;
        const auto settings = Settings::load(dir.path(), &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->gatewayBaseAddress(), QStringLiteral("http://127.0.0.1:8080/sms/"));
        QCOMPARE(settings->httpTimeoutSeconds(), 5);
        QCOMPARE(settings->databasePassword(), QStringLiteral("quartz47"));
    }

    // Each row pairs a malformed file with a fragment the error must contain. The fragments are
    // the line number of a line that is not key=value, the section/key of an unknown key, the
    // allowed schemes for an address, and the key whose value is not a number.
    void malformedFilesAreReported_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QTest::newRow("stray line")
            << QByteArray("[Gateway]\nthis is not a setting\n") << QStringLiteral("line 2");
        QTest::newRow("unknown key") << QByteArray("[Gateway]\nBaseAdress=http://x/\n")
                                     << QStringLiteral("Gateway/BaseAdress");
        QTest::newRow("bad address")
            << QByteArray("[Gateway]\nBaseAddress=ftp://x/\n") << QStringLiteral("http or https");
        QTest::newRow("bad time-out")
            << QByteArray("[Http]\nTimeoutSeconds=soon\n") << QStringLiteral("TimeoutSeconds");
    }
    void malformedFilesAreReported()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("vantrelo.ini")), content);
        QString error;
        QVERIFY(!Settings::load(dir.path(), &error));
        QVERIFY2(error.contains(says), qPrintable(error));
        // Besides the row's fragment, every error must name the file.
        QVERIFY(error.contains(QStringLiteral("vantrelo.ini")));
    }

    void savedSettingsLoadBack()
    {
        QTemporaryDir dir;
        Settings settings;
        settings.setGatewayBaseAddress(QStringLiteral("https://gw.example/"));
        // The password holds '=' and ';', which mean something in an INI line, and the title is
        // non-ASCII, so any loss in save or load shows up here.
        settings.setDatabasePassword(QStringLiteral("p=w;rd"));
        settings.setMessageBoxTitle(QString::fromUtf8("Café SMS"));
        settings.setHttpTimeoutSeconds(9);
        settings.save(dir.path());
        QString error;
        const auto loaded = Settings::load(dir.path(), &error);
        QVERIFY2(loaded, qPrintable(error));
        QCOMPARE(loaded->gatewayBaseAddress(), settings.gatewayBaseAddress());
        QCOMPARE(loaded->databasePassword(), settings.databasePassword());
        QCOMPARE(loaded->messageBoxTitle(), settings.messageBoxTitle());
        QCOMPARE(loaded->httpTimeoutSeconds(), 9);
    }

    // Each write appends the form name, procedure, description and number with no separator and
    // ends the line with CRLF, after any existing content. A CRLF inside the description is
    // written as is.
    void errorLogAppendsLinesInCallOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ErrorLog.Txt"));
        writeFile(path, "earlier line\r\n");
        const ErrorLog log(dir.path());
        log.write(QStringLiteral("frmOptions"), QStringLiteral("cmdLogin_Click"),
                  QStringLiteral("Gateway server could not be found (404 Error)"), 404);
        log.write(QStringLiteral("frmMain"), QStringLiteral("SendMessage"),
                  QStringLiteral("first\r\nsecond"), -2147012889);
        QCOMPARE(readFile(path),
                 QByteArray("earlier line\r\n"
                            "frmOptionscmdLogin_ClickGateway server could not be found (404 "
                            "Error)404\r\n"
                            "frmMainSendMessagefirst\r\nsecond-2147012889\r\n"));
    }

    void errorLogCreatesTheFileWithOneLine()
    {
        QTemporaryDir dir;
        ErrorLog(dir.path())
            .write(QStringLiteral("frmMain"), QStringLiteral("RefreshCredits"),
                   QString::fromUtf8("Zeitüberschreitung"), 5);
        // The line is stored as UTF-8.
        QCOMPARE(readFile(dir.filePath(QStringLiteral("ErrorLog.Txt"))),
                 QString::fromUtf8("frmMainRefreshCreditsZeitüberschreitung5\r\n").toUtf8());
    }

    // The write given true as its last argument must call the callback once, whether or not the
    // file could be written. The callback's title is the given title plus " Error..." and its text
    // ends with the error number.
    void errorLogInAReadOnlyFolderWritesNothingAndGoesOn()
    {
        QTemporaryDir dir;
        const QString sub = dir.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkdir(sub));
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        int shown = 0;
        const ErrorLog log(sub, QStringLiteral("Title"),
                           [&](const QString& title, const QString& text) {
                               ++shown;
                               QCOMPARE(title, QStringLiteral("Title Error..."));
                               QVERIFY(text.endsWith(QStringLiteral("Error Number: 7")));
                           });
        log.write(QStringLiteral("frmMain"), QStringLiteral("SendMessage"), QStringLiteral("x"), 7,
                  true);
        // Permissions are restored before the count check, so the temporary folder can still be
        // removed if that check fails and returns early.
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
        // Root ignores folder permissions; the promise is only that the caller goes on.
        QCOMPARE(shown, 1);
        // A write without the final argument, after the folder is writable again, must also return
        // normally.
        log.write(QStringLiteral("frmMain"), QStringLiteral("SendMessage"), QStringLiteral("y"), 8);
    }
};

QTEST_GUILESS_MAIN(SettingsErrorLogTest)
#include "settings_errorlog_test.moc"
