// The main window's shell: commands by index, the status line, the folder menu, the web pages,
// the credit balance and the version check, against the local gateway.
#include "AppHarness.h"
#include "CaptionLabel.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PictureButton.h"

#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>

using namespace vantrelo;

namespace {

struct Fixture
{
    AppHarness app;
    // Held through a unique_ptr so that webPagesOpenThroughTheDesktop can destroy the window in
    // the middle of the test with reset() and then count the shut-downs that follow.
    std::unique_ptr<MainWindow> main;

    // Builds the main window only after the database is open and alice is logged in, so the window
    // is constructed from a harness context that is already in that state.
    Fixture()
    {
        app.openDatabase();
        app.logIn(QStringLiteral("alice"), QStringLiteral("secret"));
        main = std::make_unique<MainWindow>(app.ctx);
        main->show();
    }
    // Looks a named widget up under the main window through child<T>. T defaults to QWidget, so
    // callers that only need to click or hover can omit the type.
    template <typename T = QWidget> T* find(const QString& name) const
    {
        return child<T>(main.get(), name);
    }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }
    // Tells the local gateway to return the given text as the body of every later getcredits.asp
    // request. The control object maps each page name to its fixed answer.
    void answerCredits(const QString& text) const
    {
        app.gateway.control(
            {{QStringLiteral("answer"), QJsonObject{{QStringLiteral("getcredits.asp"), text}}}});
    }
};

// Sends a synthetic enter event at local point (1, 1), with the matching global point, so the
// widget's hover handling runs without the real cursor moving.
void pointAt(QWidget* widget)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &enter);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a control name with the status text expected while the pointer is over it.
    // Because the test first fills the line from imgButton_8, a row with an empty text shows that
    // the control clears the line rather than leaving the earlier text.
    void statusLineFollowsThePointer_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("send") << "imgButton_0"
                              << "Click to send message!";
        QTest::newRow("folder") << "imgButton_6"
                                << "Click to view your Folder options, including Outbox, your Sent "
                                   "texts and Signatures.";
        QTest::newRow("single number") << "imgButton_7"
                                       << "Click to add one of number.";
        QTest::newRow("later") << "imgButton_19"
                               << "Click to save your message to the outbox which you can send at "
                                  "a later date and time.";
        QTest::newRow("close") << "cmdClose"
                               << "Click to logout and exit Vantrelo.";
        QTest::newRow("user label") << "Label3"
                                    << "This is the current user logged to use Vantrelo.";
        QTest::newRow("recipients") << "lboxNumbers"
                                    << "This is the Recipients list. Add numbers to this who you "
                                       "wish to receive your text message.";
        QTest::newRow("help is silent") << "imgButton_4"
                                        << "";
        QTest::newRow("menu item is silent") << "imgButton_21"
                                             << "";
    }
    // The imgButton_8 hover comes first so that both the change to the row's text and the emptying
    // in the silent rows can be seen.
    void statusLineFollowsThePointer()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        Fixture f;
        pointAt(f.find(QStringLiteral("imgButton_8")));
        QCOMPARE(f.label(QStringLiteral("Label6")),
                 QStringLiteral("Click to add a contact and their mobile number."));
        pointAt(f.find(control));
        QCOMPARE(f.label(QStringLiteral("Label6")), text);
        // Captions leave the line as it is.
        pointAt(f.find(QStringLiteral("lblButton_3")));
        QCOMPARE(f.label(QStringLiteral("Label6")), text);
    }

    // A click on the caption lblButton_6 opens frameMenu. A click on imgButton_6 after it keeps
    // the menu open, so that button does not act as a toggle.
    void folderMenuOpensAndClosesAroundTheOutbox()
    {
        Fixture f;
        auto* menu = f.find<QFrame>(QStringLiteral("frameMenu"));
        QVERIFY(!menu->isVisible());
        QTest::mouseClick(f.find(QStringLiteral("lblButton_6")), Qt::LeftButton);
        QVERIFY(menu->isVisible());
        QTest::mouseClick(f.find(QStringLiteral("imgButton_6")), Qt::LeftButton);
        QVERIFY(menu->isVisible());

        // The lambda captures these by reference because it runs inside the modal loop that the
        // lblButton_20 click starts. It rejects the dialog so that the click returns.
        bool menuHiddenWhileOpen = false;
        QString opened;
        whenModal([&](QWidget* window) {
            opened = window->objectName();
            menuHiddenWhileOpen = !menu->isVisible();
            static_cast<QDialog*>(window)->reject();
        });
        QTest::mouseClick(f.find(QStringLiteral("lblButton_20")), Qt::LeftButton);
        // frmOutBox is expected to open modally, the menu is expected to be hidden before it
        // appears, and the menu must still be hidden after the dialog closes.
        QCOMPARE(opened, QStringLiteral("frmOutBox"));
        QVERIFY(menuHiddenWhileOpen);
        QVERIFY(!menu->isVisible());
        VERIFY_BOXES();
    }

    // After command 6 and a hover that fills the status line, a mouse move onto the window's own
    // background at (100, 440) must empty the line and hide frameMenu.
    void pointerOverTheBackgroundTidiesUp()
    {
        Fixture f;
        f.main->RunCommand(6);
        pointAt(f.find(QStringLiteral("imgButton_0")));
        QTest::mouseMove(f.main.get(), QPoint(100, 440));
        QCOMPARE(f.label(QStringLiteral("Label6")), QString());
        QVERIFY(!f.find(QStringLiteral("frameMenu"))->isVisible());
    }

    void webPagesOpenThroughTheDesktop()
    {
        Fixture f;
        // Command 3 shows frmAddCredits as a non-modal child, so the main window stays enabled
        // while it is open.
        f.main->RunCommand(3);
        QDialog* credits = f.main->findChild<QDialog*>(QStringLiteral("frmAddCredits"));
        QVERIFY(credits && credits->isVisible());
        QVERIFY(!credits->isModal());
        QVERIFY(f.main->isEnabled());
        // The Label2 click and the imgButtonwhitelg click each open the credits page through the
        // desktop shell. The dialog stays open after both, which is why the page appears twice in
        // the list of opened addresses.
        QTest::mouseClick(child<QWidget>(credits, QStringLiteral("Label2")), Qt::LeftButton);
        QTest::mouseClick(child<QWidget>(credits, QStringLiteral("imgButtonwhitelg")),
                          Qt::LeftButton);
        QVERIFY(credits->isVisible());
        // Command 4 opens the help file from the context's help folder, and it comes third in the
        // shell's list.
        f.main->RunCommand(4);
        // The page name is appended directly to the gateway's base address.
        const QString page = f.app.gateway.baseAddress() + QStringLiteral("credits.asp");
        QCOMPARE(f.app.shell.opened(),
                 (QStringList{
                     page, page,
                     QDir(f.app.ctx.helpFolder).filePath(QStringLiteral("vantrelohelp.html"))}));
        // Closing the main window closes the others and ends the run.
        QTest::mouseClick(f.find(QStringLiteral("cmdClose")), Qt::LeftButton);
        QVERIFY(!f.main->isVisible());
        // QTRY_VERIFY keeps processing events until the credits dialog is hidden, so a close that
        // happens later in the event loop still passes.
        QTRY_VERIFY(!credits || !credits->isVisible());
        f.main.reset();
        // The harness records exactly one shut-down, counted once the main window has been
        // destroyed.
        QCOMPARE(f.app.shutDowns, 1);
        VERIFY_BOXES();
    }

    // In the "error wins over a number" row the label keeps the 100 from the first refresh, even
    // though the answer starts with 250. A "Message:" answer shows the rest after an "e:" prefix
    // and empties the label; with UNLOAD in the text it also ends the run. Any other answer only
    // empties the label.
    void creditsAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("ends");
        QTest::newRow("balance") << "250"
                                 << "250"
                                 << "" << false;
        QTest::newRow("decimal") << "12.5"
                                 << "12.5"
                                 << "" << false;
        QTest::newRow("error wins over a number")
            << "250 Error"
            << "100"
            << "Unable to refresh credits. Please check username & password combination." << false;
        QTest::newRow("notice") << "Message:Server busy"
                                << ""
                                << "e:Server busy" << false;
        QTest::newRow("notice and close") << "Message:Closing UNLOAD"
                                          << ""
                                          << "e:Closing UNLOAD" << true;
        QTest::newRow("anything else") << "later"
                                       << ""
                                       << "" << false;
    }
    void creditsAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, label);
        QFETCH(QString, box);
        QFETCH(bool, ends);
        Fixture f;
        // The gateway's default answer sets the total to 100 before the fixed answer is installed.
        // That gives the error row a value to keep.
        f.main->RefreshCredits(); // the account's real balance first
        QCOMPARE(f.label(QStringLiteral("lbCreditTotal")), QStringLiteral("100"));
        f.answerCredits(answer);
        if (!box.isEmpty())
            MessageBox::expect(box, QMessageBox::Information, f.app.ctx.title());
        f.main->RefreshCredits();
        VERIFY_BOXES();
        QCOMPARE(f.label(QStringLiteral("lbCreditTotal")), label);
        // A run that ends leaves one shut-down and a hidden window. Every other row leaves the
        // window shown and no shut-down.
        QCOMPARE(f.app.shutDowns, ends ? 1 : 0);
        QCOMPARE(f.main->isVisible(), !ends);
        QVERIFY(f.main->isEnabled());
        QCOMPARE(f.app.folder.errorLog(), QString());
    }

    // An HTTP 500 is logged as the form and method name, the error text and the status run
    // together, ending in CRLF. A refused connection on loopback port 9 then adds a second entry
    // after the first CRLF and shows its own message.
    void creditsFailures()
    {
        Fixture f;
        f.app.gateway.control({{QStringLiteral("status"), 500}});
        MessageBox::expect(f.app.ctx.connectionFailureMessage, QMessageBox::Information,
                           f.app.ctx.title());
        f.main->RefreshCredits();
        VERIFY_BOXES();
        QCOMPARE(f.app.folder.errorLog(),
                 QStringLiteral("frmMainRefreshCreditsAn unexpected HTTP Status value was "
                                "returned500\r\n"));

        f.app.ctx.settings.setGatewayBaseAddress(QStringLiteral("http://127.0.0.1:9/"));
        MessageBox::expect(
            QStringLiteral("Vantrelo was unable to refresh your credits. Please make "
                           "sure you are connected to the Internet."),
            QMessageBox::Information, f.app.ctx.title());
        f.main->RefreshCredits();
        VERIFY_BOXES();
        QVERIFY(f.app.folder.errorLog().contains(QStringLiteral("\r\nfrmMainRefreshCredits")));
        QVERIFY(f.main->isEnabled());
        // The busy cursor is cleared after a failed refresh too.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Only the exact answer "no" counts as outdated. "No" and "no " are treated as current. An
    // outdated version gets a Critical question answered Yes, which opens download.asp. Statuses
    // 404 and 500 each show an Information box.
    void versionCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("download");
        QTest::newRow("current") << "yes" << 0 << "" << false;
        QTest::newRow("capital No") << "No" << 0 << "" << false;
        QTest::newRow("no and a blank") << "no " << 0 << "" << false;
        QTest::newRow("outdated")
            << "no" << 0
            << "The program has detected there is a newer version of Vantrelo "
               "available. Do you wish to download it now?"
            << true;
        QTest::newRow("404") << "" << 404 << "Gateway server could not be found (404 Error)"
                             << false;
        QTest::newRow("500") << "" << 500 << "An unexpected HTTP Status value was returned: 500"
                             << false;
    }
    void versionCheck()
    {
        QFETCH(QString, answer);
        QFETCH(int, status);
        QFETCH(QString, box);
        QFETCH(bool, download);
        Fixture f;
        if (!answer.isEmpty())
            f.app.gateway.control({{QStringLiteral("answer"),
                                    QJsonObject{{QStringLiteral("appversion.asp"), answer}}}});
        if (status)
            f.app.gateway.control({{QStringLiteral("status"), status}});
        if (!box.isEmpty())
            MessageBox::expect(box, download ? QMessageBox::Critical : QMessageBox::Information,
                               f.app.ctx.title(), download ? QMessageBox::Yes : QMessageBox::Ok);
        f.main->CheckAppVersion();
        VERIFY_BOXES();
        QCOMPARE(f.app.shell.opened(), download ? QStringList{f.app.gateway.baseAddress() +
                                                              QStringLiteral("download.asp")}
                                                : QStringList());
        QCOMPARE(f.app.folder.errorLog(), QString()); // status failures are not logged here
    }

    // When the gateway cannot be reached, the version check shows no box. It leaves only a log
    // entry that starts with the form and method name, and it clears the cursor.
    void versionCheckFailureIsOnlyLogged()
    {
        Fixture f;
        f.app.ctx.settings.setGatewayBaseAddress(QStringLiteral("http://127.0.0.1:9/"));
        f.main->CheckAppVersion();
        VERIFY_BOXES();
        QVERIFY(f.app.folder.errorLog().startsWith(QStringLiteral("frmMainCheckAppVersion")));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Indices 23 and -1 show no box and send no request to the gateway.
    void unknownCommandDoesNothing()
    {
        Fixture f;
        f.main->RunCommand(23);
        f.main->RunCommand(-1);
        VERIFY_BOXES();
        QVERIFY(f.app.gateway.journal().isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
