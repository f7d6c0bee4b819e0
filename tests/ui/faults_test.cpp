// Faults around the program: a gateway that is down, slow, broken or talking nonsense, an error
// log that cannot be written, a database locked by someone else, and two copies of the program
// on one database. Each ends in its failure path with nothing lost, and the next try works.
#include "AppHarness.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PictureButton.h"
#include "PrerequisiteChecks.h"
#include "RowSet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpServer>

using namespace vantrelo;

namespace {

// The login and send failures below all expect this same text.
const QString kConnectionFailure = connectionFailureMessage();
const QString kCreditsFailure = QStringLiteral(
    "Vantrelo was unable to refresh your credits. Please make sure you are connected to the "
    "Internet.");
const QString kLoginRefused =
    QStringLiteral("Login Failed. Please Check Your Username Password Combination.");
const QString kSent = QStringLiteral("Message/s Sent Successfully.");
// Served as the whole answer body in the Garbage fault. A send that gets it shows it exactly as
// received.
const QString kGarbage = QStringLiteral("\u00ff\u0001<html>%%\u00e9\t#?%1").arg(QChar(0x2603));

// A box the program is expected to show: text, icon and title ("" for none).
struct Box
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    // False for boxes that carry an empty title, such as the refused login.
    bool commonTitle = true;
};
using Boxes = QList<Box>;

// Refused, Hanging and MidAnswer never deliver a usable HTTP answer. The two status faults deliver
// an error status. Garbage and Empty deliver a normal answer with a body no exchange expects.
enum class Fault
{
    Refused,
    Hanging,
    Status404,
    Status500,
    Garbage,
    Empty,
    MidAnswer
};

// A port on which nothing listens: bound once, then let go.
quint16 closedPort()
{
    // The server closes when it goes out of scope at return, so nothing listens on the port it
    // held and a connection there is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// page names the gateway page that is given the odd answer; only Garbage and Empty use it.
void applyFault(AppHarness& app, Fault fault, const QString& page)
{
    switch (fault) {
    case Fault::Refused:
        app.ctx.settings.setGatewayBaseAddress(
            QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
        break;
    case Fault::Hanging:
        // A 2500 ms delay is longer than the one-second HTTP timeout the tests set, so the request
        // times out.
        app.gateway.control({{QStringLiteral("delayMs"), 2500}});
        break;
    case Fault::Status404:
        app.gateway.control({{QStringLiteral("status"), 404}});
        break;
    case Fault::Status500:
        app.gateway.control({{QStringLiteral("status"), 500}});
        break;
    case Fault::Garbage:
        app.gateway.control({{QStringLiteral("answer"), QJsonObject{{page, kGarbage}}}});
        break;
    case Fault::Empty:
        app.gateway.control({{QStringLiteral("answer"), QJsonObject{{page, QString()}}}});
        break;
    case Fault::MidAnswer:
        app.gateway.control({{QStringLiteral("close"), QStringLiteral("mid-answer")}});
        break;
    }
}

// Restores the gateway's own address and resets its behaviour, which undoes any of the seven
// faults.
void healGateway(AppHarness& app)
{
    app.ctx.settings.setGatewayBaseAddress(app.gateway.baseAddress());
    app.gateway.control({{QStringLiteral("reset"), true}});
}

bool isRuntimeFault(Fault fault)
{
    // The three faults that end without any HTTP status or body.
    return fault == Fault::Refused || fault == Fault::Hanging || fault == Fault::MidAnswer;
}

QString statusLogText(Fault fault)
{
    // Only called for the two status faults; any other fault would get the 500 text.
    return fault == Fault::Status404
               ? QStringLiteral("Gateway server could not be found (404 Error)404\r\n")
               : QStringLiteral("An unexpected HTTP Status value was returned500\r\n");
}

// Queues each box in order. The title is the context title unless commonTitle is false, in which
// case it is empty.
void expectBoxes(const AppHarness& app, const Boxes& boxes)
{
    for (const Box& box : boxes)
        MessageBox::expect(box.text, box.icon, box.commonTitle ? app.ctx.title() : QString());
}

int rows(const AppHarness& app, const QString& table)
{
    return app.scalar(QStringLiteral("Select count(*) From %1").arg(table)).toInt();
}

// The counts of every table the exchanges could write to.
QList<int> tableCounts(const AppHarness& app)
{
    // The order is fixed, so before[1] further down refers to tblSentMessages.
    QList<int> counts;
    for (const char* table :
         {"tblUserAccounts", "tblSentMessages", "tblOutBox", "tblContacts", "tblLastUserAutoLogin"})
        counts << rows(app, QLatin1String(table));
    return counts;
}

void logInThrough(QWidget* dialog, const QString& user, const QString& password)
{
    child<QLineEdit>(dialog, QStringLiteral("txtUsername"))->setText(user);
    child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(password);
    child<QComboBox>(dialog, QStringLiteral("cboAutoLogin"))->setCurrentIndex(0);
    QTest::mouseClick(child<PictureButton>(dialog, QStringLiteral("imgLoginButton")),
                      Qt::LeftButton);
}

void composeTo(MainWindow& main, const QString& number, const QString& text)
{
    auto* box = child<QLineEdit>(&main, QStringLiteral("txtNumber"));
    box->setText(number);
    QTest::keyClick(box, Qt::Key_Return);
    child<QPlainTextEdit>(&main, QStringLiteral("txtMessage"))->setPlainText(text);
}

void press(MainWindow& main, int index)
{
    // press(main, n) clicks the control named imgButton_n.
    QTest::mouseClick(child<QWidget>(&main, QStringLiteral("imgButton_%1").arg(index)),
                      Qt::LeftButton);
}

QString creditLabel(MainWindow& main)
{
    return child<QLabel>(&main, QStringLiteral("lbCreditTotal"))->text();
}

} // namespace

// Lets Fault serve as a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(Fault)

class FaultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gatewayFaults_data()
    {
        QTest::addColumn<QString>("exchange");
        QTest::addColumn<Fault>("fault");
        const QList<QPair<const char*, Fault>> faults = {{"refused", Fault::Refused},
                                                         {"hanging", Fault::Hanging},
                                                         {"404", Fault::Status404},
                                                         {"500", Fault::Status500},
                                                         {"garbage", Fault::Garbage},
                                                         {"empty body", Fault::Empty},
                                                         {"closed mid-answer", Fault::MidAnswer}};
        // Four exchanges × seven faults give 28 rows, named like "send, 404".
        for (const char* exchange : {"login", "credits", "version", "send"})
            for (const auto& fault : faults)
                QTest::addRow("%s, %s", exchange, fault.first)
                    << QString::fromLatin1(exchange) << fault.second;
    }
    void gatewayFaults()
    {
        QFETCH(QString, exchange);
        QFETCH(Fault, fault);
        AppHarness app;
        app.openDatabase();
        // A one-second timeout keeps the Hanging rows short.
        app.ctx.settings.setHttpTimeoutSeconds(1);
        const bool runtime = isRuntimeFault(fault);
        const bool status = fault == Fault::Status404 || fault == Fault::Status500;
        // Only Garbage has a body to show; Empty and every other fault give an empty answer.
        const QString answer = fault == Fault::Garbage ? kGarbage : QString();

        Boxes boxes;
        QString logStart; // empty: no log line
        // The login case builds the window and dialog before anyone logs in, so the account id
        // starts at 0.
        if (exchange == QLatin1String("login")) {
            MainWindow main(app.ctx);
            main.show();
            LoginDialog dialog(app.ctx, main);
            dialog.show();
            const QList<int> before = tableCounts(app);
            applyFault(app, fault, QStringLiteral("login_ta.asp"));
            if (runtime || status) {
                boxes = {{kConnectionFailure}};
                logStart = QStringLiteral("frmOptionscmdLogin_Click") +
                           (status ? statusLogText(fault) : QString());
            } else {
                // A garbage or empty login answer reads as a refusal. It raises a box with no icon
                // and no common title, and writes no log line.
                boxes = {{kLoginRefused, QMessageBox::NoIcon, false}};
            }
            expectBoxes(app, boxes);
            logInThrough(&dialog, QStringLiteral("alice"), QStringLiteral("secret"));
            VERIFY_BOXES();
            // After a failed login the dialog stays open and usable and the account id stays 0. No
            // table changes, and only runtime and status faults log one line.
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.isEnabled());
            QCOMPARE(QApplication::overrideCursor(), nullptr);
            QCOMPARE(app.ctx.account.accountId, 0);
            QCOMPARE(tableCounts(app), before);
            checkLog(app, logStart);

            healGateway(app);
            logInThrough(&dialog, QStringLiteral("alice"), QStringLiteral("secret"));
            VERIFY_BOXES();
            // Once healed, the login closes the dialog, stores one account row and shows alice's
            // 100 credits.
            QVERIFY(!dialog.isVisible());
            QVERIFY(app.ctx.account.accountId > 0);
            QCOMPARE(rows(app, QStringLiteral("tblUserAccounts")), 1);
            QCOMPARE(creditLabel(main), QStringLiteral("100"));
            return;
        }

        app.logIn(QStringLiteral("alice"), QStringLiteral("secret"));
        MainWindow main(app.ctx);
        main.show();
        // Fetches credits once on a healthy gateway, so each row starts from a label of 100 with a
        // message already composed.
        main.RefreshCredits();
        QCOMPARE(creditLabel(main), QStringLiteral("100"));
        composeTo(main, QStringLiteral("447700900123"), QStringLiteral("Hello"));
        const QList<int> before = tableCounts(app);
        QString creditsAfter = QStringLiteral("100");

        // Runtime faults keep the old 100 on the label, while the status faults and garbage or
        // empty answers blank it.
        if (exchange == QLatin1String("credits")) {
            applyFault(app, fault, QStringLiteral("getcredits.asp"));
            if (runtime) {
                boxes = {{kCreditsFailure}};
                logStart = QStringLiteral("frmMainRefreshCredits");
            } else if (status) {
                // The status page is still read: neither a balance nor a notice.
                boxes = {{kConnectionFailure}};
                logStart = QStringLiteral("frmMainRefreshCredits") + statusLogText(fault);
                creditsAfter = QString();
            } else {
                // This covers Garbage and Empty, which raise no box and write no log.
                creditsAfter = QString(); // an answer that is no balance blanks the display
            }
            expectBoxes(app, boxes);
            main.RefreshCredits();
        } else if (exchange == QLatin1String("version")) {
            applyFault(app, fault, QStringLiteral("appversion.asp"));
            // The version check only logs a runtime fault and only shows a box for a status fault.
            // Garbage and empty answers pass silently.
            if (runtime)
                logStart = QStringLiteral("frmMainCheckAppVersion");
            else if (fault == Fault::Status404)
                boxes = {{QStringLiteral("Gateway server could not be found (404 Error)")}};
            else if (fault == Fault::Status500)
                boxes = {{QStringLiteral("An unexpected HTTP Status value was returned: 500")}};
            expectBoxes(app, boxes);
            main.CheckAppVersion();
        } else {
            applyFault(app, fault, QStringLiteral("sendsms.asp"));
            if (runtime || status) {
                boxes = {{kConnectionFailure}};
                logStart = QStringLiteral("frmMainSendMessage") +
                           (status ? statusLogText(fault) : QString());
            } else {
                // For Empty this expects a box with empty text.
                boxes = {{answer}}; // an unknown answer is shown as it came
            }
            expectBoxes(app, boxes);
            press(main, 0);
        }
        VERIFY_BOXES();
        QVERIFY(main.isEnabled());
        QVERIFY(main.isVisible());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // No fault changes any table, shuts the program down or leaves the window hidden or
        // disabled.
        QCOMPARE(tableCounts(app), before);
        QCOMPARE(creditLabel(main), creditsAfter);
        QCOMPARE(app.shutDowns, 0);
        checkLog(app, logStart);

        // The next try against a healthy gateway goes through.
        healGateway(app);
        if (exchange == QLatin1String("credits")) {
            main.RefreshCredits();
            QCOMPARE(creditLabel(main), QStringLiteral("100"));
        } else if (exchange == QLatin1String("version")) {
            // A latestVersion of 102 makes the healthy check offer a newer version. Answering No
            // leaves the window as it was.
            app.gateway.control({{QStringLiteral("latestVersion"), 102}});
            MessageBox::expect(QStringLiteral("The program has detected there is a newer version "
                                              "of Vantrelo available. Do you wish to download it "
                                              "now?"),
                               QMessageBox::Critical, app.ctx.title(), QMessageBox::No);
            main.CheckAppVersion();
        } else {
            MessageBox::expect(kSent, QMessageBox::Information, app.ctx.title());
            press(main, 0);
            // The healed send adds one history row, and the label shows the gateway's own balance
            // after the charge.
            QCOMPARE(rows(app, QStringLiteral("tblSentMessages")), before[1] + 1);
            QCOMPARE(creditLabel(main), QString::number(app.gateway.balance("alice")));
        }
        VERIFY_BOXES();
        QVERIFY(main.isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void unwritableErrorLogIsSkipped()
    {
        AppHarness app;
        app.openDatabase();
        app.ctx.settings.setHttpTimeoutSeconds(1);
        app.logIn(QStringLiteral("alice"), QStringLiteral("secret"));
        // A folder in the log's place stops every write, whoever the user is.
        QVERIFY(QDir(app.folder.path()).mkdir(QStringLiteral("ErrorLog.Txt")));
        MainWindow main(app.ctx);
        main.show();
        composeTo(main, QStringLiteral("447700900123"), QStringLiteral("Hello"));

        // Refused with no page makes both the send and the credit refresh fail. Each would write a
        // log line, but the log cannot be written.
        applyFault(app, Fault::Refused, QString());
        MessageBox::expect(kConnectionFailure, QMessageBox::Information, app.ctx.title());
        press(main, 0);
        MessageBox::expect(kCreditsFailure, QMessageBox::Information, app.ctx.title());
        main.RefreshCredits();
        VERIFY_BOXES();
        QVERIFY(main.isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The folder is still in place, so the failed log writes neither removed nor replaced it.
        QVERIFY(QFileInfo(app.folder.errorLogPath()).isDir());

        healGateway(app);
        MessageBox::expect(kSent, QMessageBox::Information, app.ctx.title());
        press(main, 0);
        VERIFY_BOXES();
        QCOMPARE(rows(app, QStringLiteral("tblSentMessages")), 1);
    }

    void lockedDatabaseFailsClearlyAndRecovers()
    {
        AppHarness app;
        app.openDatabase();
        app.logIn(QStringLiteral("alice"), QStringLiteral("secret"));
        MainWindow main(app.ctx);
        main.show();
        composeTo(main, QStringLiteral("447700900123"), QStringLiteral("Later"));

        auto other = app.folder.openDatabase();
        // A second connection holds an exclusive lock for the whole save attempt.
        other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        press(main, 19); // save to the outbox waits for the lock, then gives up
        // The box text includes the database's own error, so the test reads the recorded failures
        // rather than queuing one exact text. Exactly one box was raised.
        const QStringList failures = MessageBox::failures();
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures.first().contains(QStringLiteral("could not be saved to the outbox")),
                 qPrintable(failures.first()));
        // Clearing the recorded failure keeps VERIFY_BOXES below from counting it. Test mode is
        // switched on again after the reset.
        MessageBox::reset();
        MessageBox::setTestMode(true);
        QVERIFY(main.isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Nothing was lost from the screen.
        QCOMPARE(main.recipientEntries().size(), 1);
        QCOMPARE(child<QPlainTextEdit>(&main, QStringLiteral("txtMessage"))->toPlainText(),
                 QStringLiteral("Later"));

        // The lock is released and the other connection dropped before the retry.
        other->execute(QStringLiteral("ROLLBACK"));
        other.reset();
        press(main, 19);
        VERIFY_BOXES();
        QCOMPARE(rows(app, QStringLiteral("tblOutBox")), 1);
        // The database stays intact after the refused and the accepted write.
        QCOMPARE(app.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    void twoCopiesOnOneDatabaseLoseNothing()
    {
        AppHarness app;
        app.openDatabase();
        app.logIn(QStringLiteral("alice"), QStringLiteral("secret"));
        // The second context shares folder, settings, shell and account with the first, but opens
        // its own connection to the same database file, as a second copy of the program would.
        AppContext second;
        second.folder = app.ctx.folder;
        second.settings = app.ctx.settings;
        second.log = ErrorLog(app.ctx.folder, second.title());
        second.connectionFailureMessage = app.ctx.connectionFailureMessage;
        second.shell = &app.shell;
        // Its shutDown closes only its own connection.
        second.shutDown = [&second] { second.db.close(); };
        second.db.open(app.folder.databasePath(), app.folder.settings().databasePassword());
        second.account = app.ctx.account;

        MainWindow first(app.ctx);
        MainWindow other(second);
        first.show();
        other.show();
        QStringList contacts;
        QStringList saved;
        // Three rounds across both windows give six contacts and six outbox saves, interleaved
        // between the two connections. Round 0 in the first window, for example, uses "A 0" and
        // the number 447700910.
        for (int round = 0; round < 3; ++round) {
            for (MainWindow* main : {&first, &other}) {
                const QString name =
                    QStringLiteral("%1 %2").arg(main == &first ? "A" : "B").arg(round);
                const QString number =
                    QStringLiteral("4477009%1%2").arg(main == &first ? 1 : 2).arg(round);
                // Handles the next modal dialog, which press 8 opens, by filling in the name and
                // number and confirming the add.
                whenModal([&](QWidget* dialog) {
                    child<QLineEdit>(dialog, QStringLiteral("txtName"))->setText(name);
                    child<QLineEdit>(dialog, QStringLiteral("txtNumber"))->setText(number);
                    QTest::mouseClick(child<QWidget>(dialog, QStringLiteral("imgButtonAdd")),
                                      Qt::LeftButton);
                });
                press(*main, 8);
                contacts << name + QLatin1Char('|') + number;
                composeTo(*main, number, QStringLiteral("Note ") + name);
                // Button 19 saves the composed note to the outbox.
                press(*main, 19);
                saved << QStringLiteral("Note ") + name;
            }
        }
        VERIFY_BOXES();
        auto db = app.folder.openDatabase();
        QStringList stored;
        // Read back through a fresh connection. Rows in id order must match the order of the adds,
        // all under alice's account.
        for (RowSet set = db->query(QStringLiteral("Select fldName, fldNumber, fldAccId From "
                                                   "tblContacts Order By fldContactId"));
             !set.eof(); set.moveNext()) {
            QCOMPARE(set.integer(QStringLiteral("fldAccId")), app.ctx.account.accountId);
            stored << set.text(QStringLiteral("fldName")) + QLatin1Char('|') +
                          set.text(QStringLiteral("fldNumber"));
        }
        QCOMPARE(stored, contacts);
        QStringList outbox;
        for (RowSet set = db->query(QStringLiteral("Select fldXMLmsg From tblOutBox Order By "
                                                   "fldMsgId"));
             !set.eof(); set.moveNext())
            outbox << set.text(QStringLiteral("fldXMLmsg"));
        QCOMPARE(outbox.size(), saved.size());
        // Each outbox document holds its note text, in save order.
        for (int i = 0; i < saved.size(); ++i)
            QVERIFY2(outbox[i].contains(saved[i]), qPrintable(outbox[i]));
        QCOMPARE(db->query(QStringLiteral("PRAGMA integrity_check")).fieldAt(0).toString(),
                 QStringLiteral("ok"));
    }

private:
    // Exactly one log line beginning with `start`, or no log at all when `start` is empty.
    static void checkLog(const AppHarness& app, const QString& start)
    {
        const QString log = app.folder.errorLog();
        if (start.isEmpty()) {
            QCOMPARE(log, QString());
            return;
        }
        QVERIFY2(log.startsWith(start), qPrintable(log));
        // A single \r\n means exactly one line was logged.
        QCOMPARE(log.count(QStringLiteral("\r\n")), 1);
    }
};

QTEST_MAIN(FaultsTest)
#include "faults_test.moc"
