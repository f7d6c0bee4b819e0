// Start-up and login through the real windows, against the local gateway on loopback.
#include "AppHarness.h"
#include "DataProtection.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PictureButton.h"
#include "PrerequisiteChecks.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

using namespace vantrelo;

namespace {

// Collects the page field of each journal entry in order, so that tests can compare the exact
// sequence of requests sent to the gateway.
QStringList pages(const GatewayProcess& gateway)
{
    QStringList list;
    for (const QJsonObject& entry : gateway.journal())
        list << entry.value(QStringLiteral("page")).toString();
    return list;
}

// Fills the login dialog and presses its Login picture.
void logInThrough(QWidget* dialog, const QString& user, const QString& password, bool remember)
{
    child<QLineEdit>(dialog, QStringLiteral("txtUsername"))->setText(user);
    child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(password);
    child<QComboBox>(dialog, QStringLiteral("cboAutoLogin"))->setCurrentIndex(remember ? 1 : 0);
    QTest::mouseClick(child<PictureButton>(dialog, QStringLiteral("imgLoginButton")),
                      Qt::LeftButton);
}

// The connection-failure text is fetched once. loginFailures uses it both as an expected box and
// to decide which icon and title that box has.
const QString kConnectionFailure = connectionFailureMessage();

} // namespace

class StartupLoginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With no remembered login, the first modal window must be frmOptions. The handler fills it
    // and asks for the login to be remembered.
    void firstStartLogsInAndRemembersTheLogin()
    {
        AppHarness app;
        whenModal([](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmOptions"));
            logInThrough(dialog, QStringLiteral("alice"), QStringLiteral("secret"), true);
        });
        // startProgram returns the main window, or nothing when start-up stops.
        auto main = app.startProgram();
        QVERIFY(main);
        VERIFY_BOXES();
        QCOMPARE(app.shutDowns, 0);

        QCOMPARE(app.ctx.account.webUserName, QStringLiteral("alice"));
        // A positive accountId shows that a local account was created or found for alice; only one
        // row ends up in tblUserAccounts.
        QVERIFY(app.ctx.account.accountId > 0);
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("Label3"))->text(),
                 QStringLiteral("User: alice"));
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("lbCreditTotal"))->text(),
                 QStringLiteral("100"));
        // Login, then the refresh (version, credits), then the credits once more.
        QCOMPARE(pages(app.gateway),
                 (QStringList{QStringLiteral("login_ta.asp"), QStringLiteral("appversion.asp"),
                              QStringLiteral("getcredits.asp"), QStringLiteral("getcredits.asp")}));

        // The remembered password is stored protected, never in clear.
        const QString stored = app.scalar(QStringLiteral("Select fldWebPassword From "
                                                         "tblLastUserAutoLogin"))
                                   .toString();
        QVERIFY(DataProtection::isProtected(stored));
        QVERIFY(!stored.contains(QStringLiteral("secret")));
        QCOMPARE(app.scalar(QStringLiteral("Select count(*) From tblUserAccounts")).toInt(), 1);
    }

    // The first run stores the login. Destroying its main window counts one shut-down, which the
    // second run does not add to.
    void rememberedLoginStartsWithoutTheDialog()
    {
        AppHarness app;
        whenModal([](QWidget* dialog) {
            logInThrough(dialog, QStringLiteral("alice"), QStringLiteral("secret"), true);
        });
        app.startProgram().reset();
        const qint32 account = app.ctx.account.accountId;
        QVERIFY(account > 0);
        QCOMPARE(app.shutDowns, 1); // the main window's end ends the run
        // An unsent outbox row for the same account is what makes the second run show its
        // reminder.
        app.folder.openDatabase()->execute(
            QStringLiteral("Insert Into tblOutBox(fldAccId, fldXMLmsg) values(?, ?)"),
            {account, QStringLiteral("<x/>")});
        // Clearing the in-memory account and the journal means the second run must read the
        // account from the stored auto-login row and must be judged only on its own requests.
        app.ctx.account = CurrentAccount();
        app.gateway.clearJournal();

        // A second run: the outbox reminder once, no login request, the refresh after it.
        MessageBox::expect(QStringLiteral("You have unsent messages in your outbox."),
                           QMessageBox::NoIcon, QString());
        auto main = app.startProgram();
        QVERIFY(main);
        VERIFY_BOXES();
        QCOMPARE(app.ctx.account.accountId, account);
        // The password comes back in clear from its protected stored form.
        QCOMPARE(app.ctx.account.webPassword, QStringLiteral("secret"));
        QCOMPARE(pages(app.gateway),
                 (QStringList{QStringLiteral("appversion.asp"), QStringLiteral("getcredits.asp")}));
        // Activations later in the run do not remind again.
        main->onActivated();
        VERIFY_BOXES();
    }

    // A row with a plain, unprotected password is read unchanged. A NULL fldAccId reads back as
    // account 0.
    void plainPasswordOfAnOlderVersionIsUsedUnchanged()
    {
        AppHarness app;
        app.openDatabase();
        app.ctx.db.execute(QStringLiteral("Insert Into tblLastUserAutoLogin(fldAccId, "
                                          "fldWebUserName, fldWebPassword) Values(7, 'alice', "
                                          "'secret')"));
        LoginDialog::ReadAutoLogin(app.ctx);
        QCOMPARE(app.ctx.account.accountId, 7);
        QCOMPARE(app.ctx.account.webPassword, QStringLiteral("secret"));

        app.ctx.db.execute(QStringLiteral("Update tblLastUserAutoLogin Set fldAccId = NULL"));
        LoginDialog::ReadAutoLogin(app.ctx);
        QCOMPARE(app.ctx.account.accountId, 0);
    }

    void loginFailures_data()
    {
        QTest::addColumn<QString>("answer"); // fixed answer of the login page, if any
        QTest::addColumn<int>("status");     // fixed status, 0 for none
        QTest::addColumn<bool>("down");      // gateway stopped
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("logLine");
        // Only the exact answer "Yes" logs in, as loginQuotesAndCaseOfTheUserName shows. A
        // lowercase yes, or a Yes followed by a line break, gets the Login Failed box and nothing
        // in the log.
        QTest::newRow("small yes")
            << "yes" << 0 << false
            << "Login Failed. Please Check Your Username Password Combination."
            << "";
        QTest::newRow("Yes and a line break")
            << "Yes\r\n"
            << 0 << false << "Login Failed. Please Check Your Username Password Combination."
            << "";
        QTest::newRow("404") << "" << 404 << false << kConnectionFailure
                             << "frmOptionscmdLogin_ClickGateway server could not be found (404 "
                                "Error)404\r\n";
        QTest::newRow("500") << "" << 500 << false << kConnectionFailure
                             << "frmOptionscmdLogin_ClickAn unexpected HTTP Status value was "
                                "returned500\r\n";
        // The refused connection's entry is checked only by its prefix.
        QTest::newRow("gateway down")
            << "" << 0 << true << kConnectionFailure << "frmOptionscmdLogin_Click";
    }
    void loginFailures()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(bool, down);
        QFETCH(QString, box);
        QFETCH(QString, logLine);

        AppHarness app;
        app.openDatabase();
        // The remembered row is created before the main window, which reads it while loading. The
        // row is deleted once the failed login attempt has been made.
        app.ctx.db.execute(
            QStringLiteral("Insert Into tblLastUserAutoLogin(fldAccId, "
                           "fldWebUserName, fldWebPassword) Values(1, 'old', 'pw')"));
        MainWindow main(app.ctx);
        if (!answer.isEmpty())
            app.gateway.control({{QStringLiteral("answer"),
                                  QJsonObject{{QStringLiteral("login_ta.asp"), answer}}}});
        if (status)
            app.gateway.control({{QStringLiteral("status"), status}});
        if (down)
            app.ctx.settings.setGatewayBaseAddress(QStringLiteral("http://127.0.0.1:9/"));

        LoginDialog dialog(app.ctx, main);
        dialog.show();
        // Connection failures show an Information box with the program's title. A rejected login
        // shows a box with no icon and an empty title.
        MessageBox::expect(
            box, box == kConnectionFailure ? QMessageBox::Information : QMessageBox::NoIcon,
            box == kConnectionFailure ? app.ctx.title() : QString());
        logInThrough(&dialog, QStringLiteral("alice"), QStringLiteral("secret"), true);
        VERIFY_BOXES();

        // After any failure the dialog stays shown and enabled, so the user can try again.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isEnabled());
        // The account stays the remembered one the main window read at its load.
        QCOMPARE(app.ctx.account.accountId, 1);
        QCOMPARE(app.ctx.account.webUserName, QStringLiteral("old"));
        QCOMPARE(app.scalar(QStringLiteral("Select count(*) From tblLastUserAutoLogin")).toInt(),
                 0);
        if (logLine.isEmpty())
            QCOMPARE(app.folder.errorLog(), QString());
        else
            QVERIFY2(app.folder.errorLog().startsWith(logLine), qPrintable(app.folder.errorLog()));
        // A failure that is logged adds exactly one CRLF-terminated entry.
        QCOMPARE(app.folder.errorLog().count(QStringLiteral("\r\n")), logLine.isEmpty() ? 0 : 1);
    }

    void loginQuotesAndCaseOfTheUserName()
    {
        AppHarness app({{QStringLiteral("O'Neil"), QStringLiteral("p'w&+%"), 5}});
        app.openDatabase();
        MainWindow main(app.ctx);
        // The same account is logged in twice: once with the name as stored, once in lowercase.
        // The gateway is made to accept both.
        for (const QString& typed : {QStringLiteral("O'Neil"), QStringLiteral("o'neil")}) {
            // The gateway itself compares names exactly; the local account ignores case.
            app.gateway.control(
                {{QStringLiteral("answer"),
                  QJsonObject{{QStringLiteral("login_ta.asp"), QStringLiteral("Yes")}}}});
            LoginDialog dialog(app.ctx, main);
            dialog.show();
            // For the lowercase name two identical boxes are expected. This matches the two
            // getcredits requests that a login was seen to send in
            // firstStartLogsInAndRemembersTheLogin.
            if (typed != QLatin1String("O'Neil"))
                MessageBox::expect(
                    QStringLiteral("Unable to refresh credits. Please check username "
                                   "& password combination."),
                    QMessageBox::Information, app.ctx.title());
            if (typed != QLatin1String("O'Neil"))
                MessageBox::expect(
                    QStringLiteral("Unable to refresh credits. Please check username "
                                   "& password combination."),
                    QMessageBox::Information, app.ctx.title());
            logInThrough(&dialog, typed, QStringLiteral("p'w&+%"), false);
            VERIFY_BOXES();
            QVERIFY(!dialog.isVisible());
        }
        // Both logins reuse one local account, which keeps the original spelling. Since neither
        // login is remembered, tblLastUserAutoLogin stays empty.
        QCOMPARE(app.scalar(QStringLiteral("Select count(*) From tblUserAccounts")).toInt(), 1);
        QCOMPARE(
            app.scalar(QStringLiteral("Select fldWebUserName From tblUserAccounts")).toString(),
            QStringLiteral("O'Neil"));
        QCOMPARE(app.scalar(QStringLiteral("Select count(*) From tblLastUserAutoLogin")).toInt(),
                 0);
        const QJsonObject login = app.gateway.journal().first();
        // Single quotes are doubled before percent-encoding. For example, O'Neil becomes O''Neil
        // and then O%27%27Neil, and p'w&+% becomes p%27%27w%26%2B%25.
        QCOMPARE(login.value(QStringLiteral("body")).toString(),
                 QStringLiteral("user=O%27%27Neil&password=p%27%27w%26%2B%25&version=101"));
    }

    // A remembered row fills the name, the password and a Yes in cboAutoLogin. Giving the password
    // box focus then empties it.
    void passwordBoxEmptiesWhenEntered()
    {
        AppHarness app;
        app.openDatabase();
        app.ctx.db.execute(
            QStringLiteral("Insert Into tblLastUserAutoLogin(fldAccId, "
                           "fldWebUserName, fldWebPassword) Values(1, 'alice', 'pw')"));
        MainWindow main(app.ctx);
        LoginDialog dialog(app.ctx, main);
        dialog.show();
        // The test waits for the dialog to be exposed before giving the password box focus, so
        // that the focus change reaches it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* password = child<QLineEdit>(&dialog, QStringLiteral("txtPassword"));
        QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtUsername"))->text(),
                 QStringLiteral("alice"));
        QCOMPARE(password->text(), QStringLiteral("pw"));
        QCOMPARE(child<QComboBox>(&dialog, QStringLiteral("cboAutoLogin"))->currentText(),
                 QStringLiteral("Yes"));
        password->setFocus();
        QCOMPARE(password->text(), QString());
    }

    void startupStopsOnADatabaseThatDoesNotOpen_data()
    {
        // The wrong-password row keeps the database file unchanged. The other rows overwrite the
        // file, either with 4096 filler bytes or with a six-byte header alone.
        QTest::addColumn<QByteArray>("content"); // empty: keep the real file
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << QByteArray() << "not-the-password";
        QTest::newRow("not a database") << QByteArray(4096, 'x') << "quartz47";
        QTest::newRow("truncated") << QByteArray("SQLite") << "quartz47";
    }
    void startupStopsOnADatabaseThatDoesNotOpen()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, password);
        AppHarness app;
        Settings settings = app.folder.settings();
        settings.setDatabasePassword(password);
        app.folder.writeSettings(settings);
        if (!content.isEmpty()) {
            QFile file(app.folder.databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        // Every row expects the same Critical box with the title from the saved settings. Start-up
        // then returns no window, counts one shut-down and logs an entry starting frmMainStartUp.
        MessageBox::expect(startupErrorMessage(), QMessageBox::Critical,
                           settings.messageBoxTitle());
        QVERIFY(!app.startProgram());
        VERIFY_BOXES();
        QCOMPARE(app.shutDowns, 1);
        QVERIFY2(app.folder.errorLog().startsWith(QStringLiteral("frmMainStartUp")),
                 qPrintable(app.folder.errorLog()));
    }

    // A missing database file gets its own Critical box. Start-up stops, and no new file is left
    // in its place.
    void startupStopsWithoutTheDatabaseFile()
    {
        AppHarness app;
        QVERIFY(QFile::remove(app.folder.databasePath()));
        MessageBox::expect(QStringLiteral("Program can not find the database, please make sure the "
                                          "vantrelo.mdb file is located in the same folder as the "
                                          "vantrelo.exe file."),
                           QMessageBox::Critical, app.folder.settings().messageBoxTitle());
        QVERIFY(!app.startProgram());
        VERIFY_BOXES();
        QCOMPARE(app.shutDowns, 1);
        QVERIFY(!QFile::exists(app.folder.databasePath()));
    }

    // Pressing the login dialog's Exit picture ends the run with one shut-down and no message box.
    void exitEndsTheProgram()
    {
        AppHarness app;
        whenModal([](QWidget* dialog) {
            QTest::mouseClick(child<PictureButton>(dialog, QStringLiteral("imgExitButton")),
                              Qt::LeftButton);
        });
        auto main = app.startProgram();
        QCOMPARE(app.shutDowns, 1);
        VERIFY_BOXES();
    }
};

QTEST_MAIN(StartupLoginTest)
#include "startup_login_test.moc"
