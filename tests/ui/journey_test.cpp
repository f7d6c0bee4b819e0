// One user's way through the whole program, from the first start to a second account: login,
// address book, signature, sending, the outbox across a restart, the history, and another
// user who sees none of the first one's records. Everything is real: the start-up routine,
// the windows (offscreen), the encrypted database file and the local gateway on loopback.
#include "AppHarness.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PictureButton.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace vantrelo;

namespace {

// Expected text of the box that follows each successful send; it is registered with an Information
// icon and the program title before both sends below.
const QString kSent = QStringLiteral("Message/s Sent Successfully.");
// Asked before the second send, after the restart, and answered Yes there so that the send goes
// on.
const QString kNotChanged =
    QStringLiteral("You have not changed the recipients. Do you wish to send this message?");

// Item texts in row order, or an empty list for an empty widget; `list` must not be null.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Entries in index order, including any fixed first entry such as "No Signature", so comparisons
// check order as well as content.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Page names of every request in the gateway journal, in the order received; an entry without a
// "page" key gives an empty string. Used after clearJournal to check exactly which requests one
// step made.
QStringList pages(const GatewayProcess& gateway)
{
    QStringList list;
    for (const QJsonObject& entry : gateway.journal())
        list << entry.value(QStringLiteral("page")).toString();
    return list;
}

// The body of the last request the gateway received for this page.
QString lastBody(const GatewayProcess& gateway, const QString& page)
{
    // Each later match overwrites the earlier one, so the last request wins; the result is empty
    // when no request went to this page.
    QString body;
    for (const QJsonObject& entry : gateway.journal())
        if (entry.value(QStringLiteral("page")).toString() == page)
            body = entry.value(QStringLiteral("body")).toString();
    return body;
}

// A failing QVERIFY2 returns from this helper only; the caller keeps running, although the test is
// already marked failed.
void click(QWidget* root, const QString& name)
{
    auto* target = child<QWidget>(root, name);
    QVERIFY2(target, qPrintable(name));
    QTest::mouseClick(target, Qt::LeftButton);
}

// A double click on the list entry with this text, as the user picks it.
void doubleClickEntry(QListWidget* list, const QString& text)
{
    // Exactly one exact match is required, so a missing entry or two entries with the same text
    // both fail.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    // Scrolling first keeps the item's rectangle inside the viewport; otherwise its centre could
    // lie outside, and the clicks would miss.
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    // A single click comes first, as the first half of a real double click, so the entry is
    // already clicked when the double click arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Clicks the centre of the row through the viewport, so the view's own mouse handling selects it.
// Unlike doubleClickEntry it does not scroll, so the row must already be visible.
void selectEntry(QListWidget* list, int row)
{
    QVERIFY(list && row < list->count());
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Opens a window through the main window's picture `button` (a folder menu item when `menu`),
// runs `work` in it while it is modal, and fails when it never opened or stayed open.
void throughWindow(QWidget* main, int button, const QString& form,
                   const std::function<void(QWidget*)>& work, bool menu = false)
{
    // These flags are captured by reference and set inside the modal callback, then checked after
    // the clicks return.
    bool ran = false;
    bool leftOpen = false;
    QString opened;
    // Registered before the clicks, because a click that opens a modal window does not return
    // until that window closes.
    whenModal([&](QWidget* window) {
        ran = true;
        opened = window->objectName();
        // A window with an unexpected name gets no work; it is still closed below, and the
        // QCOMPARE reports the wrong name.
        if (opened == form)
            work(window);
        // A window a failed step left open is closed, so that the test cannot hang in it.
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
            // Recorded so that a step that did not close its own window fails the test instead of
            // passing silently.
            leftOpen = true;
            dialog->reject();
        }
    });
    // For menu entries, imgButton_6 opens the folder menu first; `button` then picks the item in
    // it.
    if (menu)
        click(main, QStringLiteral("imgButton_6"));
    click(main, QStringLiteral("imgButton_%1").arg(button));
    // `ran` stays false when no modal window appeared at all.
    QVERIFY2(ran, qPrintable(form));
    QCOMPARE(opened, form);
    QVERIFY2(!leftOpen, qPrintable(form + QLatin1String(" was left open")));
}

// `remember` picks index 1 of cboAutoLogin, otherwise index 0. With alice's true a row appears in
// tblLastUserAutoLogin; bob's false later leaves that table empty.
void logInThrough(QWidget* dialog, const QString& user, const QString& password, bool remember)
{
    child<QLineEdit>(dialog, QStringLiteral("txtUsername"))->setText(user);
    child<QLineEdit>(dialog, QStringLiteral("txtPassword"))->setText(password);
    child<QComboBox>(dialog, QStringLiteral("cboAutoLogin"))->setCurrentIndex(remember ? 1 : 0);
    click(dialog, QStringLiteral("imgLoginButton"));
}

} // namespace

// m_app points at the slot's local harness while the test runs, so that count() can query its
// database; it is reset to null before the harness is destroyed.
class JourneyTest : public QObject
{
    Q_OBJECT

    AppHarness* m_app = nullptr;

    // The table name is spliced in with arg() while the account id is bound as a parameter, so
    // every table passed here must have a fldAccId column.
    int count(const QString& table, qint32 account) const
    {
        return m_app
            ->scalar(QStringLiteral("Select count(*) From %1 Where fldAccId = ?").arg(table),
                     {account})
            .toInt();
    }

private Q_SLOTS:
    void aUsersWayThroughTheProgram()
    {
        // Local to the slot: the database folder, gateway and context all live only as long as
        // this test.
        AppHarness app;
        m_app = &app;
        const QString signature = QStringLiteral("-- Alice & Co");
        const QString text = QStringLiteral("Meeting at 8, don't be late");

        // First start: nobody remembered, so the login dialog asks; alice is remembered.
        whenModal([](QWidget* dialog) {
            // On the first start no login is remembered, so the first modal window must be the
            // login dialog.
            QCOMPARE(dialog->objectName(), QStringLiteral("frmOptions"));
            logInThrough(dialog, QStringLiteral("alice"), QStringLiteral("secret"), true);
        });
        // Runs the real start-up routine; the callback registered above answers its login dialog.
        auto main = app.startProgram();
        QVERIFY(main);
        VERIFY_BOXES();
        // Zero means the program is still running; destroying the main window later raises this to
        // 1.
        QCOMPARE(app.shutDowns, 0);
        const qint32 alice = app.ctx.account.accountId;
        QVERIFY(alice > 0);
        // The login, the refresh after it (version, credits), then the credits once more.
        QCOMPARE(pages(app.gateway),
                 (QStringList{QStringLiteral("login_ta.asp"), QStringLiteral("appversion.asp"),
                              QStringLiteral("getcredits.asp"), QStringLiteral("getcredits.asp")}));
        // The label shows the balance the gateway reported for alice.
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("lbCreditTotal"))->text(),
                 QStringLiteral("100"));
        // Remembering alice writes her account id into the single auto-login row.
        QCOMPARE(app.scalar(QStringLiteral("Select fldAccId From tblLastUserAutoLogin")).toInt(),
                 alice);

        // Two contacts, a group, and both contacts in the group, all through the dialogs.
        const QList<QPair<QString, QString>> people = {
            {QStringLiteral("Anna"), QStringLiteral("07700900111")},
            {QStringLiteral("Ben"), QStringLiteral("447700900222")}};
        // Each contact gets its own Add Contact window, opened through picture button 8.
        for (const auto& [name, number] : people) {
            throughWindow(main.get(), 8, QStringLiteral("frmAddContact"), [&](QWidget* dialog) {
                child<QLineEdit>(dialog, QStringLiteral("txtName"))->setText(name);
                child<QLineEdit>(dialog, QStringLiteral("txtNumber"))->setText(number);
                click(dialog, QStringLiteral("imgButtonAdd"));
            });
        }
        VERIFY_BOXES();
        auto* contacts = child<QListWidget>(main.get(), QStringLiteral("lboxContacts"));
        auto* groups = child<QListWidget>(main.get(), QStringLiteral("lboxDistList"));
        // Entries read "name - (number)", with each number exactly as typed, so no conversion has
        // happened yet.
        QCOMPARE(texts(contacts), (QStringList{QStringLiteral("Anna - (07700900111)"),
                                               QStringLiteral("Ben - (447700900222)")}));
        throughWindow(main.get(), 13, QStringLiteral("frmAddDist"), [](QWidget* dialog) {
            child<QLineEdit>(dialog, QStringLiteral("txtName"))->setText(QStringLiteral("Team"));
            click(dialog, QStringLiteral("imgButtonAdd"));
        });
        QCOMPARE(texts(groups), QStringList{QStringLiteral("Team")});
        // The group is selected before the members window is opened through button 16.
        selectEntry(groups, 0);
        throughWindow(main.get(), 16, QStringLiteral("frmDistMembers"), [](QWidget* dialog) {
            auto* candidates = child<QListWidget>(dialog, QStringLiteral("lboxContacts"));
            auto* members = child<QListWidget>(dialog, QStringLiteral("lboxListMembers"));
            QCOMPARE(texts(candidates),
                     (QStringList{QStringLiteral("Anna"), QStringLiteral("Ben")}));
            // Each "<" click moves the current candidate across, so row 0 holds Anna and then Ben
            // until the candidate list is empty.
            while (candidates->count() > 0) {
                candidates->setCurrentRow(0);
                click(dialog, QStringLiteral("Image1")); // "<"
            }
            QCOMPARE(texts(members), (QStringList{QStringLiteral("Anna"), QStringLiteral("Ben")}));
            click(dialog, QStringLiteral("Image2")); // Close
        });
        VERIFY_BOXES();
        // The same state is checked in the database file, under alice's account id.
        QCOMPARE(count(QStringLiteral("tblContacts"), alice), 2);
        QCOMPARE(count(QStringLiteral("tblDistLists"), alice), 1);
        // Members are counted by joining to the group named Team, so they have to belong to that
        // group and to alice.
        QCOMPARE(app.scalar(QStringLiteral("Select count(*) From tblDistMembers m Join "
                                           "tblDistLists d On d.fldDistId = m.fldDistId Where "
                                           "d.fldAccId = ? And d.fldDistName = 'Team'"),
                            {alice})
                     .toInt(),
                 2);

        // A signature made in the Signatures window, then picked from the keyboard.
        throughWindow(
            main.get(), 22, QStringLiteral("frmSignatures"),
            [&](QWidget* window) {
                // The "&" in the signature is later checked as an XML entity in the posted
                // document.
                child<QLineEdit>(window, QStringLiteral("txtSignature"))->setText(signature);
                click(window, QStringLiteral("Label6")); // Add
                click(window, QStringLiteral("Label4")); // Close
            },
            true);
        VERIFY_BOXES();
        auto* signatures = child<QComboBox>(main.get(), QStringLiteral("cboSignature"));
        // "No Signature" stays at index 0, so the new signature sits at index 1.
        QCOMPARE(comboTexts(signatures), (QStringList{QStringLiteral("No Signature"), signature}));
        // Down moves the selection from index 0 to 1, as a keyboard user would pick it.
        QTest::keyClick(signatures, Qt::Key_Down);
        QCOMPARE(signatures->currentText(), signature);

        // Recipients of all three kinds, a message, and the send.
        auto* number = child<QLineEdit>(main.get(), QStringLiteral("txtNumber"));
        // Return adds the typed number to the recipients, shown as "(07700900123)".
        number->setText(QStringLiteral("07700900123"));
        QTest::keyClick(number, Qt::Key_Return);
        doubleClickEntry(contacts, QStringLiteral("Anna - (07700900111)"));
        doubleClickEntry(groups, QStringLiteral("Team"));
        auto* recipients = child<QListWidget>(main.get(), QStringLiteral("lboxNumbers"));
        // Three formats: a typed number in parentheses, a contact as "name - (number)", and a
        // group as "name (d)".
        QCOMPARE(texts(recipients),
                 (QStringList{QStringLiteral("(07700900123)"),
                              QStringLiteral("Anna - (07700900111)"), QStringLiteral("Team (d)")}));
        auto* message = child<QPlainTextEdit>(main.get(), QStringLiteral("txtMessage"));
        message->setPlainText(text);
        // Four recipients: the typed number plus Anna (2), plus the group expanded into Anna and
        // Ben (4). Anna is counted twice.
        QCOMPARE(main->recipientCount(), 4);
        QCOMPARE(main->textsToSend(), 4);
        // Cleared so that the pages check below sees only the requests made by the send.
        app.gateway.clearJournal();
        MessageBox::expect(kSent, QMessageBox::Information, app.ctx.title());
        // imgButton_0 sends the message.
        click(main.get(), QStringLiteral("imgButton_0"));
        VERIFY_BOXES();

        QCOMPARE(count(QStringLiteral("tblSentMessages"), alice), 1);
        // 100 − 96 = 4 credits, one for each of the 4 texts reported by textsToSend.
        QCOMPARE(app.gateway.balance(QStringLiteral("alice")), 96);
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("lbCreditTotal"))->text(),
                 QStringLiteral("96"));
        // Only the send request is made; the credit label reaches 96 without another getcredits
        // request.
        QCOMPARE(pages(app.gateway), QStringList{QStringLiteral("sendsms.asp")});
        const QString posted = lastBody(app.gateway, QStringLiteral("sendsms.asp"));
        // The signature comes before the text, joined by "\r\n", and "&" and "'" are escaped as
        // XML entities.
        QVERIFY2(posted.contains(QStringLiteral("<message>-- Alice &amp; Co\r\nMeeting at 8, "
                                                "don&apos;t be late</message>")),
                 qPrintable(posted));
        // Numbers go out in international form: the leading 0 of 07700900123 becomes 44. Ben's
        // number already starts with 44 and is posted as stored. The typed number comes first,
        // then Anna.
        QVERIFY(posted.contains(QStringLiteral("<number>447700900123</number><number>447700900111"
                                               "</number>")));
        QVERIFY(posted.contains(QStringLiteral("<number>447700900222</number>")));
        // Four number elements, so Anna's number appears twice, once directly and once through
        // Team.
        QCOMPARE(posted.count(QStringLiteral("<number>")), 4);
        QVERIFY(posted.contains(QStringLiteral("<password>secret</password>")));
        // The kept copy is the posted document without the password.
        const QString copy =
            app.scalar(QStringLiteral("Select fldXMLmsg From tblSentMessages Where fldAccId = ?"),
                       {alice})
                .toString();
        // The stored copy has an empty password element and no trace of the password.
        QVERIFY(copy.contains(QStringLiteral("<password></password>")));
        QVERIFY(!copy.contains(QStringLiteral("secret")));
        // Putting the password back gives exactly the posted document, so the password is the only
        // difference.
        QCOMPARE(QString(copy).replace(QStringLiteral("<password></password>"),
                                       QStringLiteral("<password>secret</password>")),
                 posted);

        // Another message saved for later.
        message->setPlainText(QStringLiteral("Later: bring the slides"));
        // imgButton_19 saves the message to the outbox and clears the recipients and the message
        // text.
        click(main.get(), QStringLiteral("imgButton_19"));
        VERIFY_BOXES();
        QCOMPARE(count(QStringLiteral("tblOutBox"), alice), 1);
        QVERIFY(texts(recipients).isEmpty());
        QCOMPARE(message->toPlainText(), QString());
        // An empty error log means no step so far wrote an error.
        QCOMPARE(app.folder.errorLog(), QString());

        // The end of the run, and a second start on the same folder: the remembered login,
        // no login request, the outbox reminder once, and the chosen signature again.
        main.reset();
        // Resetting the main window ran the shut-down once.
        QCOMPARE(app.shutDowns, 1);
        // The in-memory account is cleared, so the second start has to load alice from the
        // remembered login.
        app.ctx.account = CurrentAccount();
        app.gateway.clearJournal();
        MessageBox::expect(QStringLiteral("You have unsent messages in your outbox."),
                           QMessageBox::NoIcon, QString());
        // No login dialog is registered this time; the remembered login has to log alice in
        // without asking.
        main = app.startProgram();
        QVERIFY(main);
        VERIFY_BOXES();
        QCOMPARE(app.shutDowns, 1);
        QCOMPARE(app.ctx.account.accountId, alice);
        QCOMPARE(app.ctx.account.webPassword, QStringLiteral("secret"));
        // No login request this time, and only one credits request, against four requests on the
        // first start.
        QCOMPARE(pages(app.gateway),
                 (QStringList{QStringLiteral("appversion.asp"), QStringLiteral("getcredits.asp")}));
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("lbCreditTotal"))->text(),
                 QStringLiteral("96"));
        QCOMPARE(MessageBox::shown().count(QStringLiteral("You have unsent messages in your "
                                                          "outbox.")),
                 1);
        // The old main window is gone, so every widget pointer is fetched again from the new one.
        contacts = child<QListWidget>(main.get(), QStringLiteral("lboxContacts"));
        groups = child<QListWidget>(main.get(), QStringLiteral("lboxDistList"));
        recipients = child<QListWidget>(main.get(), QStringLiteral("lboxNumbers"));
        signatures = child<QComboBox>(main.get(), QStringLiteral("cboSignature"));
        message = child<QPlainTextEdit>(main.get(), QStringLiteral("txtMessage"));
        QCOMPARE(contacts->count(), 2);
        QCOMPARE(texts(groups), QStringList{QStringLiteral("Team")});
        // The chosen signature is restored on the second start.
        QCOMPARE(signatures->currentText(), signature);

        // The saved message comes back from the outbox and goes out.
        throughWindow(
            main.get(), 20, QStringLiteral("frmOutBox"),
            [](QWidget* window) {
                // Button 20 in the folder menu opens the outbox, holding the one saved message.
                auto* list = child<QListWidget>(window, QStringLiteral("lvOutBox"));
                QCOMPARE(list->count(), 1);
                selectEntry(list, 0);
                click(window, QStringLiteral("imgButtonwhitelg")); // Select
            },
            true);
        VERIFY_BOXES();
        // Selecting the message removes it from the outbox table.
        QCOMPARE(count(QStringLiteral("tblOutBox"), alice), 0);
        QCOMPARE(message->toPlainText(), QStringLiteral("Later: bring the slides"));
        // Restored recipients use a different form: the bare number, "name (number)" without a
        // dash, and the group expanded into its members, so Anna appears twice.
        QCOMPARE(texts(recipients),
                 (QStringList{QStringLiteral("07700900123"), QStringLiteral("Anna (07700900111)"),
                              QStringLiteral("Anna (07700900111)"),
                              QStringLiteral("Ben (447700900222)")}));
        // A fresh run has sent nothing yet, so the unchanged recipients are asked about.
        MessageBox::expect(kNotChanged, QMessageBox::Critical, QString(), QMessageBox::Yes);
        // The Yes answer to the recipients question lets the send go on to the success box.
        MessageBox::expect(kSent, QMessageBox::Information, app.ctx.title());
        click(main.get(), QStringLiteral("imgButton_0"));
        VERIFY_BOXES();
        QCOMPARE(count(QStringLiteral("tblSentMessages"), alice), 2);
        // 96 − 4 = 92, one credit for each of the four numbers.
        QCOMPARE(app.gateway.balance(QStringLiteral("alice")), 92);
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("lbCreditTotal"))->text(),
                 QStringLiteral("92"));
        const QString again = lastBody(app.gateway, QStringLiteral("sendsms.asp"));
        QVERIFY2(again.contains(QStringLiteral("<message>-- Alice &amp; Co\r\nLater: bring the "
                                               "slides</message>")),
                 qPrintable(again));
        // Numbers are posted in the order of the recipient list, with Anna's twice.
        QVERIFY(again.contains(QStringLiteral("<number>447700900123</number><number>447700900111"
                                              "</number><number>447700900111</number><number>"
                                              "447700900222</number>")));

        // The first message is deleted from the history after the login is confirmed.
        throughWindow(
            main.get(), 21, QStringLiteral("frmSentMessage"),
            [&](QWidget* window) {
                // Button 21 opens the history with both sent messages; row 0 is the first one.
                auto* list = child<QListWidget>(window, QStringLiteral("lvHistory"));
                QCOMPARE(list->count(), 2);
                selectEntry(list, 0);
                // The history shows signature and text joined by "\n", while the posted document
                // used "\r\n".
                QCOMPARE(child<QPlainTextEdit>(window, QStringLiteral("txtMessage"))->toPlainText(),
                         signature + QLatin1Char('\n') + text);
                // Deleting requires the login to be typed in again in this window.
                QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtUsername")),
                                 QStringLiteral("alice"));
                QTest::keyClicks(child<QLineEdit>(window, QStringLiteral("txtPassword")),
                                 QStringLiteral("secret"));
                MessageBox::expect(QStringLiteral("Are you sure you wish to delete this message?"),
                                   QMessageBox::Critical, QString(), QMessageBox::Yes);
                click(window, QStringLiteral("Image1")); // Delete Message
                // The deleted message leaves the list at once, before the window is closed.
                QCOMPARE(list->count(), 1);
                click(window, QStringLiteral("imgButtonCancel")); // Close
            },
            true);
        VERIFY_BOXES();
        QCOMPARE(count(QStringLiteral("tblSentMessages"), alice), 1);
        // The message that remains is the second one, sent from the outbox.
        QVERIFY(app.scalar(QStringLiteral("Select fldXMLmsg From tblSentMessages Where fldAccId "
                                          "= ?"),
                           {alice})
                    .toString()
                    .contains(QStringLiteral("Later: bring the slides")));

        // Another user on the same computer sees none of alice's records.
        app.gateway.control({{QStringLiteral("account"),
                              QJsonObject{{QStringLiteral("user"), QStringLiteral("bob")},
                                          {QStringLiteral("password"), QStringLiteral("hunter2")},
                                          {QStringLiteral("credits"), 30}}}});
        // The gateway now knows bob with 30 credits; the journal is cleared so that the next
        // checks see only his login.
        app.gateway.clearJournal();
        // Button 5 opens the same login dialog as on the first start, this time without a restart.
        throughWindow(main.get(), 5, QStringLiteral("frmOptions"), [](QWidget* dialog) {
            logInThrough(dialog, QStringLiteral("bob"), QStringLiteral("hunter2"), false);
        });
        VERIFY_BOXES();
        const qint32 bob = app.ctx.account.accountId;
        QVERIFY(bob > 0 && bob != alice);
        QCOMPARE(app.ctx.account.webUserName, QStringLiteral("bob"));
        // The switch starts with a login request whose form body begins with bob's user name.
        QCOMPARE(pages(app.gateway).first(), QStringLiteral("login_ta.asp"));
        QVERIFY(lastBody(app.gateway, QStringLiteral("login_ta.asp"))
                    .startsWith(QStringLiteral("user=bob&")));
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("Label3"))->text(),
                 QStringLiteral("User: bob"));
        QCOMPARE(child<QLabel>(main.get(), QStringLiteral("lbCreditTotal"))->text(),
                 QStringLiteral("30"));
        // The same widgets, without a restart, are refilled for bob and are empty.
        QCOMPARE(contacts->count(), 0);
        QCOMPARE(groups->count(), 0);
        // Only the fixed default entry remains, because bob has no signatures.
        QCOMPARE(comboTexts(signatures), QStringList{QStringLiteral("No Signature")});
        // bob chose not to be remembered: alice's remembered login is gone too.
        QCOMPARE(app.scalar(QStringLiteral("Select count(*) From tblLastUserAutoLogin")).toInt(),
                 0);
        // bob's outbox, history and signature windows are all empty; each has its own close
        // button.
        throughWindow(
            main.get(), 20, QStringLiteral("frmOutBox"),
            [](QWidget* window) {
                QCOMPARE(child<QListWidget>(window, QStringLiteral("lvOutBox"))->count(), 0);
                click(window, QStringLiteral("imgButtonwhitesm")); // Close
            },
            true);
        throughWindow(
            main.get(), 21, QStringLiteral("frmSentMessage"),
            [](QWidget* window) {
                QCOMPARE(child<QListWidget>(window, QStringLiteral("lvHistory"))->count(), 0);
                click(window, QStringLiteral("imgButtonCancel")); // Close
            },
            true);
        throughWindow(
            main.get(), 22, QStringLiteral("frmSignatures"),
            [](QWidget* window) {
                // The Signatures window's own combo has no fixed "No Signature" entry, so its
                // count is 0.
                QCOMPARE(child<QComboBox>(window, QStringLiteral("cboSignature"))->count(), 0);
                click(window, QStringLiteral("Label4")); // Close
            },
            true);
        VERIFY_BOXES();

        // alice's records are all still in the file, under her account.
        QCOMPARE(count(QStringLiteral("tblContacts"), alice), 2);
        // Switching users deletes nothing of alice's.
        QCOMPARE(count(QStringLiteral("tblDistLists"), alice), 1);
        QCOMPARE(count(QStringLiteral("tblSignatures"), alice), 1);
        QCOMPARE(count(QStringLiteral("tblSentMessages"), alice), 1);
        // bob owns no rows in any of the five tables, tblOutBox included.
        for (const QString& table :
             {QStringLiteral("tblContacts"), QStringLiteral("tblDistLists"),
              QStringLiteral("tblSignatures"), QStringLiteral("tblSentMessages"),
              QStringLiteral("tblOutBox")})
            QCOMPARE(count(table, bob), 0);
        // Two accounts, one for alice and one for bob.
        QCOMPARE(app.scalar(QStringLiteral("Select count(*) From tblUserAccounts")).toInt(), 2);
        QCOMPARE(app.folder.errorLog(), QString());
        // Still 1: switching user did not shut the program down.
        QCOMPARE(app.shutDowns, 1);
        // Cleared before `app` is destroyed at the end of the slot, so m_app never points at a
        // destroyed harness.
        m_app = nullptr;
    }
};

// QTEST_MAIN supplies main(), which sets up the application object and runs the test slot.
QTEST_MAIN(JourneyTest)
#include "journey_test.moc"
