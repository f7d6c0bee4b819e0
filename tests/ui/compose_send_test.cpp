// Gathering recipients, the counters, sending through the local gateway and saving to the
// outbox, all through the main window's real controls.
#include "AppHarness.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "MessageDocument.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace vantrelo;

namespace {

// Each test gets its own harness with a single account, alice with password secret and `credits`
// credits (100 unless given). The database is opened and alice logged in before the main window is
// built from that context, shown and refreshed.
struct Fixture
{
    AppHarness app;
    std::unique_ptr<MainWindow> main;

    explicit Fixture(qint64 credits = 100)
        : app({{QStringLiteral("alice"), QStringLiteral("secret"), credits}})
    {
        app.openDatabase();
        app.logIn(QStringLiteral("alice"), QStringLiteral("secret"));
        main = std::make_unique<MainWindow>(app.ctx);
        main->show();
        main->loginRefresh();
    }
    // Looks up a named child of the main window. T defaults to QWidget for controls that are only
    // clicked.
    template <typename T = QWidget> T* find(const QString& name) const
    {
        return child<T>(main.get(), name);
    }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }
    // The list's display texts, for example "(447700900123)" for a typed number or "Friends (d)"
    // for a group.
    QStringList recipients() const { return main->recipientEntries(); }

    // Writes straight into tblContacts without going through any dialog. An account of 0 means the
    // logged-in account; any other value plants a row that belongs to a different account. Returns
    // the new row's id.
    qint32 addContact(const QString& name, const QString& number, qint32 account = 0)
    {
        app.ctx.db.execute(QStringLiteral("Insert Into tblContacts(fldAccId, fldName, fldNumber) "
                                          "values(?, ?, ?)"),
                           {account ? account : app.ctx.account.accountId, name, number});
        return static_cast<qint32>(app.ctx.db.lastInsertId());
    }
    // Creates a list owned by the logged-in account and links each member id to the new list id.
    // An empty members list gives a group with no rows in tblDistMembers.
    qint32 addGroup(const QString& name, const QList<qint32>& members)
    {
        app.ctx.db.execute(QStringLiteral("Insert Into tblDistLists(fldAccId, fldDistName) "
                                          "values(?, ?)"),
                           {app.ctx.account.accountId, name});
        const auto id = static_cast<qint32>(app.ctx.db.lastInsertId());
        for (qint32 member : members)
            app.ctx.db.execute(QStringLiteral("Insert Into tblDistMembers(fldContactId, fldDistId) "
                                              "values(?, ?)"),
                               {member, id});
        return id;
    }
    // Return in the number box is what adds the number. An accepted number empties the box, and a
    // rejected one leaves its text for editing.
    void typeNumber(const QString& number) const
    {
        auto* box = find<QLineEdit>(QStringLiteral("txtNumber"));
        box->setText(number);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Picks the item whose text matches exactly and presses Return to add it. QVERIFY2 records a
    // failure naming the text when no item matches.
    void selectAndAdd(const QString& list, const QString& text) const
    {
        auto* box = find<QListWidget>(list);
        const auto items = box->findItems(text, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        box->setCurrentItem(items.first());
        QTest::keyClick(box, Qt::Key_Return);
    }
    void typeMessage(const QString& text) const
    {
        find<QPlainTextEdit>(QStringLiteral("txtMessage"))->setPlainText(text);
    }
    // An empty box queues no expectation, so the click must raise no box at all. Otherwise the
    // given text, icon and the context title are expected. imgButton_0 is the send control
    // throughout these tests.
    void send(const QString& box, QMessageBox::Icon icon = QMessageBox::Information) const
    {
        if (!box.isEmpty())
            MessageBox::expect(box, icon, app.ctx.title());
        QTest::mouseClick(find(QStringLiteral("imgButton_0")), Qt::LeftButton);
    }
    // Counts every row of tblSentMessages, whatever account it belongs to.
    int sentRows() const
    {
        return app.scalar(QStringLiteral("Select count(*) From tblSentMessages")).toInt();
    }
};

// The success text shared by every accepted send.
const QString kSent = QStringLiteral("Message/s Sent Successfully.");

} // namespace

class ComposeSendTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedNumbers()
    {
        Fixture f;
        // The leading "+" is dropped and the number is shown in brackets. The box empties and
        // recipientsChanged becomes set.
        f.typeNumber(QStringLiteral("+447700900123"));
        QCOMPARE(f.recipients(), QStringList{QStringLiteral("(447700900123)")});
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("txtNumber"))->text(), QString());
        QVERIFY(f.main->recipientsChanged());

        // The same again stays in the box; a lone "+" empties it silently.
        f.typeNumber(QStringLiteral("447700900123"));
        QCOMPARE(f.recipients().size(), 1);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("txtNumber"))->text(),
                 QStringLiteral("447700900123"));
        f.typeNumber(QStringLiteral("+"));
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("txtNumber"))->text(), QString());

        // A space makes the number non-numeric. The notice is shown, the box keeps its text, and
        // the list and count stay at one.
        MessageBox::expect(QStringLiteral("Please enter a valid mobile number. It must be purely "
                                          "numeric."),
                           QMessageBox::Information, f.app.ctx.title());
        f.typeNumber(QStringLiteral("0770 0900123"));
        VERIFY_BOXES();
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("txtNumber"))->text(),
                 QStringLiteral("0770 0900123"));
        QCOMPARE(f.recipients().size(), 1);
        QCOMPARE(f.main->recipientCount(), 1);
    }

    void contactsAndGroupsCountByMembers()
    {
        Fixture f;
        const qint32 anna = f.addContact(QStringLiteral("Anna"), QStringLiteral("07700900123"));
        const qint32 bob = f.addContact(QStringLiteral("Bob"), QStringLiteral("07700900456"));
        const qint32 cy = f.addContact(QStringLiteral("Cy"), QStringLiteral("07700900789"));
        f.addGroup(QStringLiteral("Friends"), {anna, bob, cy});
        f.addGroup(QStringLiteral("Empty"), {});
        // Another account's contact in a group of the same name never counts.
        const qint32 stranger = f.addContact(QStringLiteral("Zed"), QStringLiteral("1"), 999);
        // The positional insert assumes the first column holds the contact and the second the list
        // id, with Friends being list 1 as the first list created.
        f.app.ctx.db.execute(QStringLiteral("Insert Into tblDistMembers values(?, 1)"), {stranger});
        // Both lists are reloaded because rows were inserted behind the window's back.
        f.main->LoadContacts();
        f.main->LoadDistLists();

        f.selectAndAdd(QStringLiteral("lboxContacts"), QStringLiteral("Anna - (07700900123)"));
        // Adding Anna a second time leaves a single entry, as the comparison below shows.
        f.selectAndAdd(QStringLiteral("lboxContacts"), QStringLiteral("Anna - (07700900123)"));
        f.selectAndAdd(QStringLiteral("lboxDistList"), QStringLiteral("Friends"));
        f.selectAndAdd(QStringLiteral("lboxDistList"), QStringLiteral("Empty"));
        QCOMPARE(f.recipients(),
                 (QStringList{QStringLiteral("Anna - (07700900123)"), QStringLiteral("Friends (d)"),
                              QStringLiteral("Empty (d)")}));
        QCOMPARE(f.main->recipientCount(), 4); // Anna, then Friends' three, then none

        // 200 characters make two message parts, so 4 recipients × 2 parts = 8 to send.
        f.typeMessage(QString(200, QLatin1Char('x')));
        QCOMPARE(f.label(QStringLiteral("lbTotalToSend")), QStringLiteral("8"));
        auto* numbers = f.find<QListWidget>(QStringLiteral("lboxNumbers"));
        numbers->setCurrentRow(0);
        // imgButton_18 removes the selected first row, Anna. That leaves 3 recipients × 2 parts =
        // 6.
        QTest::mouseClick(f.find(QStringLiteral("imgButton_18")), Qt::LeftButton);
        QCOMPARE(f.main->recipientCount(), 3);
        QCOMPARE(f.label(QStringLiteral("lbTotalToSend")), QStringLiteral("6"));

        // A group deleted in the address book still stands in the list and counts nothing.
        f.app.ctx.db.execute(
            QStringLiteral("Delete From tblDistLists Where fldDistName = 'Friends'"));
        // CountRecipients reads the group members from the database again. With Friends gone and
        // Anna already removed, the count falls to 0 while both group entries stay listed.
        f.main->CountRecipients();
        QCOMPARE(f.main->recipientCount(), 0);
        // imgButton_2 empties the whole list, and the total follows it down to 0.
        QTest::mouseClick(f.find(QStringLiteral("imgButton_2")), Qt::LeftButton);
        QVERIFY(f.recipients().isEmpty());
        QCOMPARE(f.label(QStringLiteral("lbTotalToSend")), QStringLiteral("0"));
    }

    void recipientsChangedFollowsItsRules()
    {
        Fixture f;
        f.addContact(QStringLiteral("Anna"), QStringLiteral("07700900123"));
        f.main->LoadContacts();
        f.main->LoadDistLists();
        // Loading contacts and lists alone leaves recipientsChanged cleared.
        QVERIFY(!f.main->recipientsChanged());
        f.main->RunCommand(12); // no contact selected
        QVERIFY(!f.main->recipientsChanged());
        f.main->RunCommand(17); // no group selected: set all the same
        QVERIFY(f.main->recipientsChanged());
    }

    // lbMsgLen reads "parts / characters left", and the figures match parts of 160 characters. One
    // character gives 1 part with 159 left. 161 characters give 2 parts with 320 − 161 = 159 left.
    void counters()
    {
        Fixture f;
        f.app.ctx.db.execute(
            QStringLiteral("Insert Into tblSignatures(fldAccId, fldSig) values(?, ?)"),
            {f.app.ctx.account.accountId, QStringLiteral("Sig12")});
        // LoadSigs fills cboSignature. Index 0 adds nothing to the count, as the "0 / 0" for an
        // empty message shows.
        f.main->LoadSigs();
        QCOMPARE(f.label(QStringLiteral("lbMsgLen")), QStringLiteral("0 / 0"));
        f.typeMessage(QStringLiteral("a"));
        QCOMPARE(f.label(QStringLiteral("lbMsgLen")), QStringLiteral("1 / 159"));
        f.typeMessage(QString(161, QLatin1Char('a')));
        QCOMPARE(f.label(QStringLiteral("lbMsgLen")), QStringLiteral("2 / 159"));
        // A line break counts two.
        f.typeMessage(QString(79, QLatin1Char('a')) + QLatin1Char('\n') +
                      QString(79, QLatin1Char('b')));
        // 79 + 2 + 79 = 160, which fills one part exactly and leaves 0.
        QCOMPARE(f.label(QStringLiteral("lbMsgLen")), QStringLiteral("1 / 0"));
        f.typeMessage(QString());
        auto* signature = f.find<QComboBox>(QStringLiteral("cboSignature"));
        // The user picks the signature from the keyboard.
        QTest::keyClick(signature, Qt::Key_Down);
        QCOMPARE(signature->currentIndex(), 1);
        // With Sig12 chosen and no message, 160 − 153 = 7 characters are counted: two more than
        // the signature's own five.
        QCOMPARE(f.label(QStringLiteral("lbMsgLen")), QStringLiteral("1 / 153"));
        QTest::keyClick(signature, Qt::Key_Up);
        // Moving back to index 0 takes the signature out of the count again.
        QCOMPARE(f.label(QStringLiteral("lbMsgLen")), QStringLiteral("0 / 0"));
    }

    void acceptedSendIsRecordedAndCharged()
    {
        Fixture f;
        const qint32 anna = f.addContact(QStringLiteral("Anna"), QStringLiteral("07700900111"));
        const qint32 bob = f.addContact(QStringLiteral("Bob"), QStringLiteral("447700900222"));
        f.addGroup(QStringLiteral("Team"), {anna, bob});
        f.main->LoadDistLists();
        // The typed number plus Team's two members make three numbers. At one credit each, the
        // balance falls from 100 to 97.
        f.typeNumber(QStringLiteral("07700900123"));
        f.selectAndAdd(QStringLiteral("lboxDistList"), QStringLiteral("Team"));
        // The text mixes XML special characters, both quote kinds, a line break and non-ASCII
        // letters, so escaping and encoding both show up in the posted body.
        const QString text = QString::fromUtf8("Tom & Jerry <b> \"q\" 'a'\nŻółw");
        f.typeMessage(text);
        // Clearing the journal leaves only this send's request in it.
        f.app.gateway.clearJournal();

        f.send(kSent);
        VERIFY_BOXES();
        QVERIFY(f.main->isEnabled());
        // An accepted send clears recipientsChanged, which is why the next click on the same list
        // asks first.
        QVERIFY(!f.main->recipientsChanged());
        QCOMPARE(f.app.gateway.balance(QStringLiteral("alice")), 97);
        QCOMPARE(f.label(QStringLiteral("lbCreditTotal")), QStringLiteral("97"));
        QCOMPARE(f.recipients().size(), 2); // the list survives a send

        const QList<QJsonObject> journal = f.app.gateway.journal();
        QCOMPARE(journal.size(), 1);
        const QString posted = journal.first().value(QStringLiteral("body")).toString();
        MessageFields fields;
        fields.userName = QStringLiteral("alice");
        fields.password = QStringLiteral("secret");
        // Three parts: one single-part message for each of the three numbers.
        fields.messagesToSend = 3;
        fields.recipients = {QStringLiteral("(07700900123)"), QStringLiteral("Team (d)")};
        // The expected document carries the text with \r\n line breaks, so the window must turn
        // each \n into \r\n before posting.
        fields.text = QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        // The resolver answers every group with Team's two numbers. The built documents must then
        // equal both the posted body and the copy kept in history.
        const SendDocuments expected = BuildSendDocuments(fields, [](const QString&) {
            return QStringList{QStringLiteral("07700900111"), QStringLiteral("447700900222")};
        });
        QCOMPARE(posted, expected.posted);
        // The numbers keep list order, typed number first. Each leading 0 appears as 44 in the
        // posted body.
        QVERIFY(posted.contains(QStringLiteral("<number>447700900123</number><number>447700900111"
                                               "</number><number>447700900222</number>")));
        QCOMPARE(f.app.scalar(QStringLiteral("Select fldXMLmsg From tblSentMessages")).toString(),
                 expected.sentCopy);

        // The same recipients again: the question first; No sends nothing.
        MessageBox::expect(
            QStringLiteral("You have not changed the recipients. Do you wish to send "
                           "this message?"),
            QMessageBox::Critical, QString(), QMessageBox::No);
        // Clicked directly rather than through send(), because answering No must raise no success
        // box. The journal stays at one request.
        QTest::mouseClick(f.find(QStringLiteral("imgButton_0")), Qt::LeftButton);
        VERIFY_BOXES();
        QCOMPARE(f.app.gateway.journal().size(), 1);
        MessageBox::expect(
            QStringLiteral("You have not changed the recipients. Do you wish to send "
                           "this message?"),
            QMessageBox::Critical, QString(), QMessageBox::Yes);
        // Answering Yes sends again and adds a second history row.
        f.send(kSent);
        VERIFY_BOXES();
        QCOMPARE(f.sentRows(), 2);
    }

    // Columns are the sendsms.asp answer and the box text expected. Codes 01 to 04 get fixed
    // texts. The 05 answer, an unknown answer and an empty answer are each shown exactly as
    // received. Only the unknown and empty rows leave recipientsChanged cleared.
    void refusalsStoreNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("changed"); // RecipientsChanged afterwards
        QTest::newRow("01") << "01"
                            << "Error Sending XML Please Contact Support." << true;
        QTest::newRow("02") << "02"
                            << "Wrong username password. Nothing sent. You are not authorised to "
                               "send messages or you have entered the wrong username and password "
                               "combination. Please contact support."
                            << true;
        QTest::newRow("03") << "03"
                            << "Nothing sent.\r\nNot Enough Credits" << true;
        QTest::newRow("04") << "04"
                            << "Nothing sent. Error at server!" << true;
        QTest::newRow("05") << "05 Blocked by operator"
                            << "05 Blocked by operator" << true;
        QTest::newRow("unknown") << "99 what"
                                 << "99 what" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void refusalsStoreNothing()
    {
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(bool, changed);
        Fixture f;
        f.typeNumber(QStringLiteral("07700900123"));
        f.typeMessage(QStringLiteral("hello"));
        // The first send to one number costs one credit. Every row must then keep the label at 99,
        // proving a refused send reads no balance.
        f.send(kSent); // a first accepted send clears RecipientsChanged
        // Only sendsms.asp is told what to answer. The question is queued before the answer's box
        // because the boxes appear in that order.
        f.app.gateway.control(
            {{QStringLiteral("answer"), QJsonObject{{QStringLiteral("sendsms.asp"), answer}}}});
        MessageBox::expect(
            QStringLiteral("You have not changed the recipients. Do you wish to send "
                           "this message?"),
            QMessageBox::Critical, QString(), QMessageBox::Yes);
        MessageBox::expect(box, QMessageBox::Information, f.app.ctx.title());
        QTest::mouseClick(f.find(QStringLiteral("imgButton_0")), Qt::LeftButton);
        VERIFY_BOXES();
        // A refused send adds no history row and writes no error log.
        QCOMPARE(f.sentRows(), 1);
        QCOMPARE(f.main->recipientsChanged(), changed);
        QCOMPARE(f.label(QStringLiteral("lbCreditTotal")), QStringLiteral("99"));
        QCOMPARE(f.app.folder.errorLog(), QString());
    }

    // Both answers start with 00, yet neither has an opening bracket followed later by a closing
    // one, so no balance can be cut out.
    void acceptedSendWithAnUncuttableBalanceIsStillRecorded_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no closing bracket") << "00 Credits(42";
        QTest::newRow("closing before opening") << "00) Credits(42";
    }
    void acceptedSendWithAnUncuttableBalanceIsStillRecorded()
    {
        QFETCH(QString, answer);
        Fixture f;
        f.app.gateway.control(
            {{QStringLiteral("answer"), QJsonObject{{QStringLiteral("sendsms.asp"), answer}}}});
        f.typeNumber(QStringLiteral("07700900123"));
        f.typeMessage(QStringLiteral("hello"));
        f.send(kSent);
        VERIFY_BOXES();
        QCOMPARE(f.sentRows(), 1);
        // No balance was read, so the label keeps the starting 100, yet the send is still
        // recorded.
        QCOMPARE(f.label(QStringLiteral("lbCreditTotal")), QStringLiteral("100"));
        QCOMPARE(f.app.folder.errorLog(), QString());
    }

    void acceptedSendWhoseHistoryCannotBeWrittenIsStillReportedAsSent()
    {
        Fixture f;
        f.typeNumber(QStringLiteral("07700900123"));
        f.typeMessage(QStringLiteral("hello"));
        // Dropping tblSentMessages through a second connection makes the history insert fail only
        // after the gateway has accepted.
        f.app.folder.openDatabase()->execute(QStringLiteral("Drop Table tblSentMessages"));
        // The success box comes first, then the warning carrying the database error and the
        // failing statement.
        MessageBox::expect(kSent, QMessageBox::Information, f.app.ctx.title());
        MessageBox::expect(QStringLiteral("The message was sent, but it could not be added to the "
                                          "sent messages history.\r\n\r\nno such table: "
                                          "tblSentMessages (Insert Into tblSentMessages(fldAccId, "
                                          "fldXMLmsg) values(?, ?))"),
                           QMessageBox::Warning, f.app.ctx.title());
        QTest::mouseClick(f.find(QStringLiteral("imgButton_0")), Qt::LeftButton);
        VERIFY_BOXES();
        // Charged once, shown as sent, and a second click asks before sending again.
        QCOMPARE(f.app.gateway.balance(QStringLiteral("alice")), 99);
        QCOMPARE(f.label(QStringLiteral("lbCreditTotal")), QStringLiteral("99"));
        QVERIFY(!f.main->recipientsChanged());
        // The log line is the context name frmMainSendMessage followed directly by the error text.
        QVERIFY(
            f.app.folder.errorLog().startsWith(QStringLiteral("frmMainSendMessageno such table")));
    }

    // A status of 0 leaves the gateway alone. The refused row instead points at port 9 on
    // localhost, and its log check covers only the context name.
    void failedExchangesAreLoggedAndRetryWorks_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QString>("log");
        QTest::newRow("404")
            << 404 << false
            << "frmMainSendMessageGateway server could not be found (404 Error)404\r\n";
        QTest::newRow("500")
            << 500 << false
            << "frmMainSendMessageAn unexpected HTTP Status value was returned500\r\n";
        QTest::newRow("refused") << 0 << true << "frmMainSendMessage";
    }
    void failedExchangesAreLoggedAndRetryWorks()
    {
        QFETCH(int, status);
        QFETCH(bool, down);
        QFETCH(QString, log);
        Fixture f;
        const QString address = f.app.ctx.settings.gatewayBaseAddress();
        if (status)
            f.app.gateway.control({{QStringLiteral("status"), status}});
        if (down)
            f.app.ctx.settings.setGatewayBaseAddress(QStringLiteral("http://127.0.0.1:9/"));
        f.typeNumber(QStringLiteral("07700900123"));
        f.typeMessage(QStringLiteral("hello"));
        // Each failure shows the context's connectionFailureMessage. The window must be enabled
        // again, with no override cursor left, nothing recorded and exactly one log line.
        f.send(f.app.ctx.connectionFailureMessage);
        VERIFY_BOXES();
        QVERIFY(f.main->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(f.sentRows(), 0);
        QVERIFY2(f.app.folder.errorLog().startsWith(log), qPrintable(f.app.folder.errorLog()));
        QCOMPARE(f.app.folder.errorLog().count(QStringLiteral("\r\n")), 1);

        // The gateway is reset and its address restored before the retry.
        f.app.gateway.control({{QStringLiteral("reset"), true}});
        f.app.ctx.settings.setGatewayBaseAddress(address);
        f.send(kSent); // no question: the failed send left RecipientsChanged set or unchanged
        VERIFY_BOXES();
        QCOMPARE(f.sentRows(), 1);
    }

    // Each row breaks one rule that is checked before any request. The rows fix the order: over
    // 100 numbers wins over being logged out, logged out wins over no recipients, and no
    // recipients wins over an empty message.
    void checksComeBeforeAnything_data()
    {
        QTest::addColumn<int>("numbers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("box");
        QTest::newRow("101 numbers") << 101 << "" << false
                                     << "You have exceeded the 100 maximum number of recipients. "
                                        "Please make sure it is under 100.";
        QTest::newRow("logged out")
            << 0 << "hi" << false << "Please enter your username and password";
        QTest::newRow("no recipients") << 0 << "" << true
                                       << "Please add a number to the Recipients List to send a "
                                          "message.";
        QTest::newRow("no message") << 1 << "" << true << "Please complete your message!";
    }
    void checksComeBeforeAnything()
    {
        QFETCH(int, numbers);
        QFETCH(QString, message);
        QFETCH(bool, loggedIn);
        QFETCH(QString, box);
        Fixture f;
        QList<qint32> members;
        for (int i = 0; i < numbers; ++i)
            members << f.addContact(QStringLiteral("c%1").arg(i), QStringLiteral("0770%1").arg(i));
        // The group is created even for 0 numbers, but it is only added to the list when it has
        // members.
        f.addGroup(QStringLiteral("Many"), members);
        f.main->LoadDistLists();
        if (numbers)
            f.selectAndAdd(QStringLiteral("lboxDistList"), QStringLiteral("Many"));
        f.typeMessage(message);
        if (!loggedIn)
            f.app.ctx.account = CurrentAccount{f.app.ctx.account.accountId, {}, {}};
        f.app.gateway.clearJournal();
        f.send(box);
        VERIFY_BOXES();
        // No row of any kind reaches the gateway.
        QCOMPARE(f.app.gateway.journal().size(), 0);
        const auto windows = QApplication::topLevelWidgets();
        // A logged-out send is expected to open the visible, non-modal frmOptions window, unless
        // the 101-number check stops the send first.
        const bool loginOpen = std::any_of(windows.begin(), windows.end(), [](QWidget* w) {
            return w->objectName() == QLatin1String("frmOptions") && w->isVisible() &&
                   !w->isModal();
        });
        QCOMPARE(loginOpen, !loggedIn && numbers <= 100);
    }

    void hundredNumbersPass()
    {
        // Exactly 100 numbers pass the limit. With 1000 credits the send costs 100, leaving 900.
        Fixture f(1000);
        QList<qint32> members;
        for (int i = 0; i < 100; ++i)
            members << f.addContact(QStringLiteral("c%1").arg(i), QStringLiteral("0770%1").arg(i));
        f.addGroup(QStringLiteral("Hundred"), members);
        f.main->LoadDistLists();
        f.selectAndAdd(QStringLiteral("lboxDistList"), QStringLiteral("Hundred"));
        f.typeMessage(QStringLiteral("hi"));
        f.send(kSent);
        VERIFY_BOXES();
        QCOMPARE(f.app.gateway.balance(QStringLiteral("alice")), 900);
    }

    void saveToOutboxExpandsGroupsAtSavingTime()
    {
        Fixture f;
        const qint32 anna = f.addContact(QStringLiteral("Anna"), QStringLiteral("07700900111"));
        const qint32 bob = f.addContact(QStringLiteral("Bob"), QStringLiteral("07700900222"));
        f.addGroup(QStringLiteral("Team"), {anna, bob});
        f.main->LoadDistLists();
        f.typeNumber(QStringLiteral("07700900123"));
        f.selectAndAdd(QStringLiteral("lboxDistList"), QStringLiteral("Team"));
        f.typeMessage(QStringLiteral("it's later"));
        // imgButton_19 saves to the outbox. Team is expanded into its members' numbers at that
        // moment.
        QTest::mouseClick(f.find(QStringLiteral("imgButton_19")), Qt::LeftButton);
        VERIFY_BOXES();

        const QString copy =
            f.app.scalar(QStringLiteral("Select fldXMLmsg From tblOutBox")).toString();
        // The outbox copy holds an empty password element. Its numbers are stored as entered, with
        // no 44 rewriting as in a send.
        QVERIFY(copy.contains(QStringLiteral("<password></password>")));
        QVERIFY(copy.contains(QStringLiteral("<numbers><number>07700900123</number><number>"
                                             "07700900111</number><number>07700900222</number>"
                                             "</numbers>")));
        // The apostrophe is escaped as &apos; inside the message element.
        QVERIFY(copy.contains(QStringLiteral("<message>it&apos;s later</message>")));
        // A successful save clears the recipients, the message and both counters.
        QVERIFY(f.recipients().isEmpty());
        QCOMPARE(f.label(QStringLiteral("lbMsgLen")), QStringLiteral("0 / 0"));
        QCOMPARE(f.label(QStringLiteral("lbTotalToSend")), QStringLiteral("0"));

        MessageBox::expect(
            QStringLiteral("There is no message or recipients to save to send later."),
            QMessageBox::Information, f.app.ctx.title());
        // RunCommand(19) with nothing composed shows the notice instead of saving.
        f.main->RunCommand(19);
        VERIFY_BOXES();
    }

    void failedSaveKeepsTheMessage()
    {
        Fixture f;
        f.typeNumber(QStringLiteral("07700900123"));
        f.typeMessage(QStringLiteral("keep me"));
        // Dropping tblOutBox makes the save's insert fail. The box quotes the database error and
        // the statement.
        f.app.folder.openDatabase()->execute(QStringLiteral("Drop Table tblOutBox"));
        MessageBox::expect(
            QStringLiteral("The message could not be saved to the outbox; it is still "
                           "here to send or save again.\r\n\r\nno such table: "
                           "tblOutBox (Insert Into tblOutBox(fldAccId, fldXMLmsg) "
                           "values(?, ?))"),
            QMessageBox::Information, f.app.ctx.title());
        QTest::mouseClick(f.find(QStringLiteral("imgButton_19")), Qt::LeftButton);
        VERIFY_BOXES();
        // The recipients, the text and the window's enabled state all survive the failed save.
        QCOMPARE(f.recipients(), QStringList{QStringLiteral("(07700900123)")});
        QCOMPARE(f.main->messageText(), QStringLiteral("keep me"));
        QVERIFY(f.main->isEnabled());
    }
};

QTEST_MAIN(ComposeSendTest)
#include "compose_send_test.moc"
