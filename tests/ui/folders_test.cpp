// The outbox and the sent history, driven through their real widgets on a real database file.

#include "FoldersFixture.h"
#include "FolderTexts.h"
#include "OutboxWindow.h"
#include "SentMessagesWindow.h"

#include <QLineEdit>
#include <QPushButton>

#include <ctime>

using namespace folders_test;

namespace {

// Tests the outbox window, the sent-history window and the free functions they use (NumberToName,
// HistoryDisplayNumber, FolderDateText and FolderDateFormatter) against contacts, groups, outbox
// rows and sent rows seeded through a Fixture built in each slot. The windows are driven by
// clicking list entries, captions and pictures. The tests then check the main window's message
// text and recipients, the rows left in each table and the lists shown. Boxes are queued with
// MessageBox::expect before the click that raises them, and expectNoOtherBoxes checks that the
// record is empty afterwards. initTestCase fixes the time zone that the date expectations assume,
// and kTitle is the settings' box title.
const QString kTitle = TempAppFolder::testSettings().messageBoxTitle();

// Texts that must come back exactly as they were typed.
void addMessageTexts()
{
    // Shared rows for tests that store a message and load it back. They cover markup and quote
    // characters, CRLF line breaks, non-ASCII text including a character outside the Basic
    // Multilingual Plane, and the empty text.
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("See you at 8");
    QTest::newRow("markup characters") << QStringLiteral("Fish & chips < 5 > 3 \"quoted\" 'it''s'");
    QTest::newRow("line breaks") << QStringLiteral("Line one\r\nLine two\r\n\r\nLine four");
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße aus Köln – 東京 😀");
    QTest::newRow("empty") << QString();
}

// Every scripted box must have been shown, and no box may have appeared unasked.
void expectNoOtherBoxes()
{
    QCOMPARE(MessageBox::failures(), QStringList());
    QCOMPARE(MessageBox::pending(), 0);
}

} // namespace

// QtTest runs initTestCase before any test slot and runs the slots in declaration order.
class FoldersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Stored times are UTC; the lists show them in a fixed local zone three hours ahead.
        qputenv("TZ", "VTZ-3");
        // tzset makes the C library reread TZ, so local-time conversions in this process use the
        // new zone.
        tzset();
    }

    void numberToName_data()
    {
        // Seeded contacts are Cara, then Dan and Abe sharing one number, and Eve under the other
        // account. A match is shown as 'Name (number)', and anything else as the number alone.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("contact") << QStringLiteral("07700900123")
                                 << QStringLiteral("Cara (07700900123)");
        // Dan was added before Abe, and the expectation is that the earlier contact names a shared
        // number.
        QTest::newRow("first of two with one number")
            << QStringLiteral("07700900555") << QStringLiteral("Dan (07700900555)");
        QTest::newRow("unknown") << QStringLiteral("07700900999") << QStringLiteral("07700900999");
        QTest::newRow("another account's contact")
            << QStringLiteral("07700900777") << QStringLiteral("07700900777");
        // Without the leading 0 the number does not match Cara's: numbers are compared as text,
        // not as values.
        QTest::newRow("compared as text")
            << QStringLiteral("7700900123") << QStringLiteral("7700900123");
        // Quotes in the number are matched literally, find no contact, and the number comes back
        // unchanged.
        QTest::newRow("quote in the number")
            << QStringLiteral("0' OR '1'='1") << QStringLiteral("0' OR '1'='1");
    }
    void numberToName()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        f.addContact(me, QStringLiteral("Cara"), QStringLiteral("07700900123"));
        f.addContact(me, QStringLiteral("Dan"), QStringLiteral("07700900555"));
        f.addContact(me, QStringLiteral("Abe"), QStringLiteral("07700900555"));
        f.addContact(f.otherAccount, QStringLiteral("Eve"), QStringLiteral("07700900777"));
        QCOMPARE(NumberToName(f.ctx.db, me, number), expected);
    }

    void historyDisplayNumber_data()
    {
        // A stored number starting with 447 loses the 44 and gains a leading 0, so 447700900123
        // becomes 07700900123 and 447 alone becomes 07. Anything else, including 44 followed by
        // another digit, is shown as stored.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("international UK mobile") << "447700900123"
                                                 << "07700900123";
        QTest::newRow("short number") << "12345"
                                      << "12345";
        QTest::newRow("other country") << "15551234567"
                                       << "15551234567";
        QTest::newRow("44 but not 447") << "441632960001"
                                        << "441632960001";
        QTest::newRow("447 alone") << "447"
                                   << "07";
        QTest::newRow("empty") << ""
                               << "";
    }
    void historyDisplayNumber()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(HistoryDisplayNumber(stored), shown);
    }

    void folderDateText_data()
    {
        // With the zone three hours ahead, 08:19:14.123Z shows as 11:19:14.123 local, and 22:30Z
        // on the last day of the year moves into the next date and year. A text that does not
        // parse is returned as it was.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("local");
        QTest::newRow("morning") << "2026-12-15T08:19:14.123Z"
                                 << QDateTime(QDate(2026, 12, 15), QTime(11, 19, 14, 123));
        QTest::newRow("crosses midnight")
            << "2026-12-31T22:30:00.000Z" << QDateTime(QDate(2027, 1, 1), QTime(1, 30));
        QTest::newRow("not a time") << "yesterday" << QDateTime();
    }
    void folderDateText()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, local);
        // The expectation goes through the system locale's short format, so the test holds in any
        // locale. An invalid expected time marks the case where the stored text itself comes back.
        const QString expected =
            local.isValid() ? QLocale::system().toString(local, QLocale::ShortFormat) : stored;
        QCOMPARE(FolderDateText(stored), expected);
    }

    void folderDatesFollowSummerTime()
    {
        // A zone one hour ahead of UTC in winter and two in summer, changing at 01:00 UTC on
        // the last Sundays of March and October.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "XST-1XDT,M3.5.0/2,M10.5.0/3");
        tzset();
        struct Case
        {
            QString stored;
            QDateTime wallClock;
        };
        // On the March day 00:59Z is 01:59 winter time and 01:00Z is already 03:00, so no local
        // 02:xx appears. On the October day 00:59Z is 02:59 summer time and 01:00Z is 02:00 again,
        // so the hour repeats.
        const QList<Case> cases = {
            {"2026-03-29T00:44:00.000Z", {QDate(2026, 3, 29), QTime(1, 44)}},
            {"2026-03-29T00:59:00.000Z", {QDate(2026, 3, 29), QTime(1, 59)}},
            {"2026-03-29T01:00:00.000Z", {QDate(2026, 3, 29), QTime(3, 0)}},
            {"2026-03-29T01:14:00.000Z", {QDate(2026, 3, 29), QTime(3, 14)}},
            {"2026-10-25T00:59:00.000Z", {QDate(2026, 10, 25), QTime(2, 59)}},
            {"2026-10-25T01:00:00.000Z", {QDate(2026, 10, 25), QTime(2, 0)}},
            {"2026-12-15T08:19:14.123Z", {QDate(2026, 12, 15), QTime(9, 19, 14)}},
        };
        // One formatter for the whole list, as a folder list uses it.
        FolderDateFormatter dates;
        QStringList got, expected;
        for (const Case& c : cases) {
            // The expectation builds a zero-offset date-time from the wall-clock digits, so
            // formatting prints exactly those digits with no zone conversion.
            got << dates.text(c.stored);
            expected << QLocale::system().toString(
                QDateTime(c.wallClock.date(), c.wallClock.time(), Qt::UTC).toOffsetFromUtc(0),
                QLocale::ShortFormat);
        }
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(got, expected);
    }

    // ----- outbox -----

    void outboxListsOwnRowsOldestFirst()
    {
        // Rows go in out of time order, with a tie at 09:00 and another account's earlier row
        // stored directly through f.store.
        Fixture f;
        const qint32 later = f.saveToOutbox({"07700900001"}, "later", "2026-12-15T09:00:00.000Z");
        f.store("tblOutBox", f.otherAccount, "<x/>", "2026-12-15T07:00:00.000Z");
        const qint32 first = f.saveToOutbox({"07700900002"}, "first", "2026-12-15T08:00:00.000Z");
        const qint32 tie = f.saveToOutbox({"07700900003"}, "tie", "2026-12-15T09:00:00.000Z");

        OutboxWindow window(f.ctx, *f.main);
        auto* list = child<QListWidget>(&window, "lvOutBox");
        QVERIFY(list);
        // Only this account's rows are listed, sorted by time, and the two 09:00 rows keep their
        // insertion order.
        QCOMPARE(entryIds(list), (QList<qint32>{first, later, tie}));
        // The first entry's text is its stored time, 08:00Z, shown as 11:00 in the test's zone in
        // the locale's short format.
        QCOMPARE(list->item(0)->text(),
                 QLocale::system().toString(QDateTime(QDate(2026, 12, 15), QTime(11, 0)),
                                            QLocale::ShortFormat));
        expectNoOtherBoxes();
    }

    void outboxEntryLoadsMessage_data() { addMessageTexts(); }
    void outboxEntryLoadsMessage()
    {
        QFETCH(QString, text);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        // The recipients are stored in three forms: a contact entry, a bare number in brackets,
        // and a group name marked with (d).
        f.addContact(me, "Cara", "07700900123");
        const qint32 gus = f.addContact(me, "Gus", "447700900201");
        const qint32 hal = f.addContact(me, "Hal", "+44 7700 900202");
        f.addGroup(me, "Friends", {gus, hal});
        const qint32 id =
            f.saveToOutbox({"Cara - (07700900123)", "(07700900999)", "Friends (d)"}, text);
        // The main window starts with text and a recipient entry of its own, and loading the
        // outbox entry must replace both.
        f.main->setMessageText("to be replaced");
        f.main->appendRecipientEntry("old entry");

        OutboxWindow window(f.ctx, *f.main);
        window.show();
        clickEntry(child<QListWidget>(&window, "lvOutBox"), 0);

        // Group members come in the order the store gives them, each as its contact.
        const QMap<QString, QString> members = {{"447700900201", "Gus (447700900201)"},
                                                {"+44 7700 900202", "Hal (+44 7700 900202)"}};
        // Cara is found by her number, the unknown number appears bare, and the group adds one
        // entry per member.
        QStringList expected = {"Cara (07700900123)", "07700900999"};
        for (const QString& number : GroupMemberNumbers(f.ctx.db, me, "Friends"))
            expected << members.value(number);
        QCOMPARE(f.main->recipients(), expected);
        QCOMPARE(f.main->messageText(), text);
        // Loading an entry leaves its outbox row stored.
        QCOMPARE(f.count("tblOutBox", "fldMsgID = ?", {id}), 1);
        expectNoOtherBoxes();
    }

    void outboxChoosingAgainReloads()
    {
        Fixture f;
        f.saveToOutbox({"07700900001"}, "one");
        f.saveToOutbox({"07700900002"}, "two");
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        auto* list = child<QListWidget>(&window, "lvOutBox");

        // The keyboard chooses as well as the mouse.
        list->setFocus();
        // Starting with no current entry, the first Down lands on entry 0 and the second on entry
        // 1, whose message is two.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(f.main->messageText(), QStringLiteral("two"));

        // A click on the entry already chosen loads it back over the user's changes.
        f.main->setMessageText("edited");
        clickEntry(list, 1);
        QCOMPARE(f.main->messageText(), QStringLiteral("two"));
        QCOMPARE(f.main->recipients(), QStringList{"07700900002"});
        expectNoOtherBoxes();
    }

    void outboxSelectTakesMessageOut()
    {
        Fixture f;
        const qint32 keep = f.saveToOutbox({"07700900001"}, "stays");
        const qint32 take = f.saveToOutbox({"07700900002"}, "taken");
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        clickEntry(child<QListWidget>(&window, "lvOutBox"), 1);
        // Label1 is Select. It accepts the dialog, loads the chosen message and deletes only that
        // message's row from the outbox.
        clickCaption(&window, "Label1");

        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        QCOMPARE(f.main->messageText(), QStringLiteral("taken"));
        QCOMPARE(f.main->recipients(), QStringList{"07700900002"});
        QCOMPARE(f.count("tblOutBox", "fldMsgID = ?", {take}), 0);
        QCOMPARE(f.count("tblOutBox", "fldMsgID = ?", {keep}), 1);
        expectNoOtherBoxes();
    }

    void outboxDelete_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void outboxDelete()
    {
        QFETCH(bool, yes);
        Fixture f;
        const qint32 keep = f.saveToOutbox({"07700900001"}, "stays");
        const qint32 gone = f.saveToOutbox({"07700900002"}, "deleted");
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        auto* list = child<QListWidget>(&window, "lvOutBox");
        // Entry 1 is loaded before Delete, so the test can see that Yes also clears the main
        // window's text and recipients while No leaves them.
        clickEntry(list, 1);

        // Unlike the signature manager's delete question, this one carries kTitle.
        MessageBox::expect("Are you sure you wish to delete this outbox message?",
                           QMessageBox::Critical, kTitle, yes ? QMessageBox::Yes : QMessageBox::No);
        clickCaption(&window, "Label2");
        expectNoOtherBoxes();

        QCOMPARE(f.count("tblOutBox", "fldMsgID = ?", {gone}), yes ? 0 : 1);
        QCOMPARE(entryIds(list), (yes ? QList<qint32>{keep} : QList<qint32>{keep, gone}));
        QCOMPARE(f.main->messageText(), yes ? QString() : QStringLiteral("deleted"));
        QCOMPARE(f.main->recipients(), yes ? QStringList() : QStringList{"07700900002"});
        // The window stays open whatever the answer.
        QVERIFY(window.isVisible());
    }

    void outboxNothingSelected_data()
    {
        // Select and Delete with nothing chosen, on an empty outbox and on one with a row but no
        // current entry. Each must show its information box and change nothing.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("empty");
        QTest::newRow("Select, empty outbox") << "Label1"
                                              << "Please select a message from the list." << true;
        QTest::newRow("Delete, empty outbox")
            << "Label2"
            << "Please select an outbox message to delete." << true;
        QTest::newRow("Select, none chosen") << "Label1"
                                             << "Please select a message from the list." << false;
        QTest::newRow("Delete, none chosen")
            << "Label2"
            << "Please select an outbox message to delete." << false;
    }
    void outboxNothingSelected()
    {
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(bool, empty);
        Fixture f;
        if (!empty)
            f.saveToOutbox({"07700900001"}, "saved");
        f.main->setMessageText("mine");
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        QCOMPARE(child<QListWidget>(&window, "lvOutBox")->count(), empty ? 0 : 1);

        MessageBox::expect(message, QMessageBox::Information, kTitle);
        clickCaption(&window, caption);
        expectNoOtherBoxes();
        QVERIFY(window.isVisible());
        QCOMPARE(f.main->messageText(), QStringLiteral("mine"));
        // Neither the main window's text nor the stored rows change, and the window stays open.
        QCOMPARE(f.count("tblOutBox"), empty ? 0 : 1);
    }

    void outboxCloseKeepsRowAndLoadedMessage()
    {
        Fixture f;
        f.saveToOutbox({"07700900001"}, "kept");
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        clickEntry(child<QListWidget>(&window, "lvOutBox"), 0);
        // Label4 is Close. It rejects the dialog but keeps the loaded message in the main window
        // and the row in the outbox.
        clickCaption(&window, "Label4");
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(f.main->messageText(), QStringLiteral("kept"));
        QCOMPARE(f.count("tblOutBox"), 1);
        expectNoOtherBoxes();
    }

    void outboxDamagedCopy_data()
    {
        // Three stored documents that cannot be read as a message: text cut off inside an element,
        // well-formed XML with no message element, and an empty string.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("command"); // what the user does after choosing the entry
        QTest::newRow("not XML, Select") << "<mydocument><numbers><number>07"
                                         << "Label1";
        QTest::newRow("no message element, Select")
            << "<?xml version=\"1.0\"?><mydocument><body><numbers><number>07700900001</number>"
               "</numbers></body></mydocument>"
            << "Label1";
        QTest::newRow("empty text, Close") << ""
                                           << "Label4";
    }
    void outboxDamagedCopy()
    {
        QFETCH(QString, document);
        QFETCH(QString, command);
        Fixture f;
        // f.store writes the document as given, so the damaged text reaches the window unchanged.
        const qint32 id = f.store("tblOutBox", f.ctx.account.accountId, document);
        f.main->setMessageText("mine\r\nstays");
        f.main->appendRecipientEntry("Cara (07700900123)");

        OutboxWindow window(f.ctx, *f.main);
        window.show();
        clickEntry(child<QListWidget>(&window, "lvOutBox"), 0);
        // Choosing the entry raises one warning that was not queued. reset then empties the
        // record, so the boxes of the following command are counted on their own.
        QCOMPARE(MessageBox::failures().size(), 1);
        QVERIFY(MessageBox::failures().first().startsWith("unexpected box: [warning|" + kTitle +
                                                          "] This outbox message is damaged"));
        MessageBox::reset();

        // Select on the damaged entry says so again and takes nothing; Close just closes.
        const bool select = command == QLatin1String("Label1");
        clickCaption(&window, command);
        const int boxes = MessageBox::failures().size();
        MessageBox::reset();
        // Select on a damaged entry warns once more and keeps the window open, while Close shows
        // nothing and closes it.
        QCOMPARE(boxes, select ? 1 : 0);
        QCOMPARE(window.isVisible(), select);
        // Neither the choice nor the command touches the main window's text or recipients, and the
        // damaged row stays stored.
        QCOMPARE(f.main->messageText(), QStringLiteral("mine\r\nstays"));
        QCOMPARE(f.main->recipients(), QStringList{"Cara (07700900123)"});
        QCOMPARE(f.count("tblOutBox", "fldMsgID = ?", {id}), 1);
    }

    void outboxPlacedBesideMainWindow()
    {
        Fixture f;
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        // The window opens at a fixed offset from the main window's position, has a fixed size, is
        // modal and is parented to the main window.
        QCOMPARE(window.pos(), f.main->pos() + QPoint(-27, 20));
        QCOMPARE(window.size(), QSize(260, 200));
        QVERIFY(window.isModal());
        QCOMPARE(window.parentWidget(), f.main.get());
    }

    void outboxFailedDeleteIsReported()
    {
        Fixture f;
        f.saveToOutbox({"07700900001"}, "saved");
        // The trigger aborts every DELETE on tblOutBox, so the confirmed delete fails in the
        // database.
        f.executeElsewhere("CREATE TRIGGER refuse BEFORE DELETE ON tblOutBox BEGIN "
                           "SELECT RAISE(ABORT, 'deleting is refused here'); END");
        OutboxWindow window(f.ctx, *f.main);
        window.show();
        auto* list = child<QListWidget>(&window, "lvOutBox");
        clickEntry(list, 0);

        MessageBox::expect("Are you sure you wish to delete this outbox message?",
                           QMessageBox::Critical, kTitle, QMessageBox::Yes);
        clickCaption(&window, "Label2");
        // The queued question was answered, and the database error arrived as exactly one
        // unexpected warning titled kTitle with the trigger's text.
        QCOMPARE(MessageBox::pending(), 0);
        QCOMPARE(MessageBox::failures().size(), 1);
        QVERIFY(MessageBox::failures().first().startsWith("unexpected box: [warning|" + kTitle));
        QVERIFY(MessageBox::failures().first().contains("deleting is refused here"));
        // The row is still stored, so it is still listed and still loaded.
        QCOMPARE(f.count("tblOutBox"), 1);
        QCOMPARE(list->count(), 1);
        QCOMPARE(f.main->messageText(), QStringLiteral("saved"));
    }

    // ----- sent history -----

    void historyShowsMessage_data()
    {
        // A null QString marks a row without a signature and becomes std::nullopt below. The empty
        // text with a signature shows the signature and a line break.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("signature"); // null: none chosen
        QTest::newRow("plain, no signature") << "See you at 8" << QString();
        QTest::newRow("line breaks, signature")
            << "Line one\r\nLine two" << QStringLiteral("-- Anna & Co <office>");
        QTest::newRow("non-ASCII, signature") << "Grüße – 東京 😀" << QStringLiteral("Ünal's");
        QTest::newRow("empty text, signature") << "" << QStringLiteral("Sig");
    }
    void historyShowsMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, signature);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        f.addContact(me, "Bob", "07700900123");
        f.addContact(me, "Intl", "447700900555");
        const std::optional<QString> sig =
            signature.isNull() ? std::nullopt : std::optional<QString>(signature);
        // The first recipient is stored in the contact form. The test expects the others in the
        // forms the history shows after HistoryDisplayNumber.
        f.recordSent(me, {"Bob - (07700900123)", "447700900555", "12345", "15551234567"}, text,
                     sig);

        SentMessagesWindow window(f.ctx, f.main.get());
        window.show();
        clickEntry(child<QListWidget>(&window, "lvHistory"), 0);

        // Stored as 447700900123 and 447700900555: shown in national form, so the contact saved
        // in international form is not found.
        QCOMPARE(entryTexts(child<QListWidget>(&window, "lboxNumbers")),
                 QStringList({"Bob (07700900123)", "07700900555", "12345", "15551234567"}));
        // The expected text is the signature, a line break and then the message, or the message
        // alone. The test converts CRLF to \n because the read-only text box returns its lines
        // that way.
        QString expected = sig ? *sig + "\r\n" + text : text;
        expected.replace("\r\n", "\n");
        QCOMPARE(child<QPlainTextEdit>(&window, "txtMessage")->toPlainText(), expected);
        QVERIFY(child<QPlainTextEdit>(&window, "txtMessage")->isReadOnly());
        expectNoOtherBoxes();
    }

    void historyListsOwnRowsOldestFirst()
    {
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        // The last argument is the stored time. b is recorded before a but listed after it, and
        // the other account's row is left out.
        const qint32 b = f.recordSent(me, {"1"}, "b", {}, "2026-12-15T10:00:00.000Z");
        f.recordSent(f.otherAccount, {"1"}, "x", {}, "2026-12-15T09:00:00.000Z");
        const qint32 a = f.recordSent(me, {"1"}, "a", {}, "2026-12-15T08:00:00.000Z");
        SentMessagesWindow window(f.ctx, f.main.get());
        QCOMPARE(entryIds(child<QListWidget>(&window, "lvHistory")), (QList<qint32>{a, b}));
    }

    void confirmLogin_data()
    {
        // ConfirmLogin must match the logged-in account's web user name and password exactly. Case
        // differences, a trailing blank or swapped fields fail, and with nobody logged in even two
        // empty strings are refused.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("exact") << true << "Anna"
                               << "s3cret&Pw" << true;
        QTest::newRow("user name case") << true << "ANNA"
                                        << "s3cret&Pw" << false;
        QTest::newRow("password case") << true << "Anna"
                                       << "S3cret&Pw" << false;
        QTest::newRow("trailing blank") << true << "Anna "
                                        << "s3cret&Pw" << false;
        QTest::newRow("swapped") << true << "s3cret&Pw"
                                 << "Anna" << false;
        QTest::newRow("nobody logged in, nothing typed") << false << ""
                                                         << "" << false;
    }
    void confirmLogin()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, confirmed);
        Fixture f;
        // A default-constructed CurrentAccount is what the row calls nobody logged in.
        if (!loggedIn)
            f.ctx.account = CurrentAccount();
        SentMessagesWindow window(f.ctx, f.main.get());
        QCOMPARE(window.ConfirmLogin(user, password), confirmed);
    }

    void historyDeleteMessage_data()
    {
        // boxes holds the texts expected in order, yes is the answer to the question when one is
        // asked, and deleted is the expected outcome.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QStringList>("boxes"); // the texts shown, in order
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("deleted");
        const QString wrong = "Incorrect username and password. Please confirm to delete the "
                              "message.";
        const QString none = "Please select a message to delete.";
        const QString sure = "Are you sure you wish to delete this message?";
        QTest::newRow("user name in another case")
            << "anna"
            << "s3cret&Pw" << true << QStringList{wrong} << false << false;
        QTest::newRow("wrong password")
            << "Anna"
            << "s3cret&pw" << true << QStringList{wrong} << false << false;
        QTest::newRow("nothing typed") << ""
                                       << "" << true << QStringList{wrong} << false << false;
        // With wrong credentials and nothing chosen, the refusal about credentials comes first,
        // not the one about the selection.
        QTest::newRow("credentials first, before the selection")
            << "Anna"
            << "" << false << QStringList{wrong} << false << false;
        // With correct credentials and nothing chosen, the selection refusal appears instead.
        QTest::newRow("nothing chosen")
            << "Anna"
            << "s3cret&Pw" << false << QStringList{none} << false << false;
        QTest::newRow("answered No") << "Anna"
                                     << "s3cret&Pw" << true << QStringList{sure} << false << false;
        QTest::newRow("answered Yes") << "Anna"
                                      << "s3cret&Pw" << true << QStringList{sure} << true << true;
    }
    void historyDeleteMessage()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, choose);
        QFETCH(QStringList, boxes);
        QFETCH(bool, yes);
        QFETCH(bool, deleted);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        const qint32 keep = f.recordSent(me, {"447700900001"}, "one");
        const qint32 target = f.recordSent(me, {"447700900002"}, "two");
        SentMessagesWindow window(f.ctx, f.main.get());
        window.show();
        auto* list = child<QListWidget>(&window, "lvHistory");
        if (choose)
            clickEntry(list, 1);
        QTest::keyClicks(child<QLineEdit>(&window, "txtUsername"), user);
        QTest::keyClicks(child<QLineEdit>(&window, "txtPassword"), password);

        // The question is Critical with no title and takes Yes or No. The credential refusal is
        // Information titled kTitle, and the selection refusal is Information with no title. The
        // two refusals are answered Ok.
        for (const QString& text : std::as_const(boxes)) {
            const bool question = text.startsWith("Are you sure");
            const bool commonTitle = text.startsWith("Incorrect");
            MessageBox::expect(text, question ? QMessageBox::Critical : QMessageBox::Information,
                               commonTitle ? kTitle : QString(),
                               question ? (yes ? QMessageBox::Yes : QMessageBox::No)
                                        : QMessageBox::Ok);
        }
        // Label4 is the Delete Message caption.
        clickCaption(&window, "Label4");
        expectNoOtherBoxes();

        QCOMPARE(f.count("tblSentMessages", "fldMsgID = ?", {target}), deleted ? 0 : 1);
        QCOMPARE(entryIds(list), (deleted ? QList<qint32>{keep} : QList<qint32>{keep, target}));
        auto* shown = child<QPlainTextEdit>(&window, "txtMessage");
        // The chosen message stays shown unless it was deleted. After a deletion, or with nothing
        // chosen, the text box is empty.
        QCOMPARE(shown->toPlainText(), (choose && !deleted) ? QStringLiteral("two") : QString());
        // The typed credentials stay for further deletions.
        QCOMPARE(child<QLineEdit>(&window, "txtPassword")->text(), password);
    }

    void historyClear_data()
    {
        // The password typed is always the account's own, so only the user name and the answer
        // vary.
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("wrong user") << "ANNA" << true << false;
        QTest::newRow("answered No") << "Anna" << false << false;
        QTest::newRow("answered Yes") << "Anna" << true << true;
    }
    void historyClear()
    {
        QFETCH(QString, user);
        QFETCH(bool, yes);
        QFETCH(bool, cleared);
        Fixture f;
        const qint32 me = f.ctx.account.accountId;
        f.recordSent(me, {"1"}, "one");
        f.recordSent(me, {"2"}, "two");
        f.recordSent(f.otherAccount, {"3"}, "theirs");
        SentMessagesWindow window(f.ctx, f.main.get());
        window.show();
        auto* list = child<QListWidget>(&window, "lvHistory");
        // An entry is chosen first so the test can see that a clear also empties the numbers list.
        clickEntry(list, 0);
        QTest::keyClicks(child<QLineEdit>(&window, "txtUsername"), user);
        QTest::keyClicks(child<QLineEdit>(&window, "txtPassword"), f.ctx.account.webPassword);

        // Whether the user name matches the account decides which box is expected: the question,
        // or the credential refusal.
        if (user == f.ctx.account.webUserName)
            MessageBox::expect("Are you sure you wish to clear all messages in history?",
                               QMessageBox::Critical, QString(),
                               yes ? QMessageBox::Yes : QMessageBox::No);
        else
            MessageBox::expect("Incorrect username and password. Please confirm to delete the "
                               "message history.",
                               QMessageBox::Information, kTitle);
        clickCaption(&window, "Label5");
        expectNoOtherBoxes();

        // A clear removes every row of this account and none of the other account's, and empties
        // both lists. lboxNumbers held the one number of the chosen entry.
        QCOMPARE(f.count("tblSentMessages", "fldAccId = ?", {me}), cleared ? 0 : 2);
        QCOMPARE(f.count("tblSentMessages", "fldAccId = ?", {f.otherAccount}), 1);
        QCOMPARE(list->count(), cleared ? 0 : 2);
        QCOMPARE(child<QListWidget>(&window, "lboxNumbers")->count(), cleared ? 0 : 1);
    }

    void historyEmptyClearStillAsks()
    {
        Fixture f;
        SentMessagesWindow window(f.ctx, f.main.get());
        window.show();
        QTest::keyClicks(child<QLineEdit>(&window, "txtUsername"), "Anna");
        QTest::keyClicks(child<QLineEdit>(&window, "txtPassword"), f.ctx.account.webPassword);
        // Even with no history the question is asked. Answering Yes leaves the empty list as it is
        // and shows no other box.
        MessageBox::expect("Are you sure you wish to clear all messages in history?",
                           QMessageBox::Critical, QString(), QMessageBox::Yes);
        clickCaption(&window, "Label5");
        expectNoOtherBoxes();
        QCOMPARE(child<QListWidget>(&window, "lvHistory")->count(), 0);
    }

    void historyDamagedCopy()
    {
        Fixture f;
        // An unclosed message element cannot be parsed. Choosing it gives one warning, leaves both
        // the numbers list and the text empty, and keeps the row.
        f.store("tblSentMessages", f.ctx.account.accountId, "<mydocument><message>unclosed");
        SentMessagesWindow window(f.ctx, f.main.get());
        window.show();
        clickEntry(child<QListWidget>(&window, "lvHistory"), 0);
        QCOMPARE(MessageBox::failures().size(), 1);
        QVERIFY(MessageBox::failures().first().startsWith("unexpected box: [warning|" + kTitle +
                                                          "] This sent message is damaged"));
        QCOMPARE(child<QListWidget>(&window, "lboxNumbers")->count(), 0);
        QCOMPARE(child<QPlainTextEdit>(&window, "txtMessage")->toPlainText(), QString());
        QCOMPARE(f.count("tblSentMessages"), 1);
    }

    // ----- the controls of both windows -----

    void controlsCarryTheirNames_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Flat name-text pairs for the outbox, added as rows whose names start with the window's
        // object name.
        const QStringList outbox = {"Label3",    "Message Outbox", "Label1",           "Select",
                                    "Label2",    "Delete",         "Label4",           "Close",
                                    "cmdSelect", "Select",         "cmdDelete",        "Delete",
                                    "cmdClose",  "Close",          "imgButtonwhitelg", "Select",
                                    "Image1",    "Delete",         "imgButtonwhitesm", "Close"};
        for (int i = 0; i < outbox.size(); i += 2)
            QTest::addRow("frmOutBox %s", qPrintable(outbox[i]))
                << false << outbox[i] << outbox[i + 1];
        // Label7's expected text ends with the gateway address from the test settings, so the row
        // follows whatever the settings hold.
        const QString note = "To view message delivery status please log onto " +
                             TempAppFolder::testSettings().gatewayBaseAddress();
        const QStringList history = {"Label3",          "Message History", "Label1",
                                     "Numbers Sent To", "Label2",          "Message",
                                     "lblUsername",     "Username :",      "lblPassword",
                                     "Password :",      "Label4",          "Delete Message",
                                     "Label5",          "Clear History",   "Label6",
                                     "Close",           "cmdDelete",       "Delete Message",
                                     "cmdClearHistory", "Clear History",   "cmdClose",
                                     "Close",           "Image1",          "Delete Message",
                                     "Image2",          "Clear History",   "imgButtonCancel",
                                     "Close",           "Label7",          note};
        for (int i = 0; i < history.size(); i += 2)
            QTest::addRow("frmSentMessage %s", qPrintable(history[i]))
                << true << history[i] << history[i + 1];
    }
    void controlsCarryTheirNames()
    {
        QFETCH(bool, history);
        QFETCH(QString, name);
        QFETCH(QString, text);
        Fixture f;
        // Both windows are held as QDialog so the same checks run on either.
        std::unique_ptr<QDialog> window;
        if (history)
            window = std::make_unique<SentMessagesWindow>(f.ctx, f.main.get());
        else
            window = std::make_unique<OutboxWindow>(f.ctx, *f.main);
        QCOMPARE(window->objectName(), history ? "frmSentMessage" : "frmOutBox");
        window->show();
        QWidget* control = child<QWidget>(window.get(), name);
        QVERIFY(control);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QCOMPARE(label->text(), text);
            // The text fits: a wrapped label in its height, any other on one line.
            const QSize needed = label->wordWrap()
                                     ? QSize(label->width(), label->heightForWidth(label->width()))
                                     : label->fontMetrics().size(Qt::TextSingleLine, text);
            // On failure the message names the control and the size its text needs.
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(QStringLiteral("%1 needs %2x%3")
                                    .arg(name)
                                    .arg(needed.width())
                                    .arg(needed.height())));
        } else if (auto* command = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(command->text(), text);
            QVERIFY(command->isHidden());
        } else {
            auto* picture = qobject_cast<PictureButton*>(control);
            QVERIFY(picture);
            QCOMPARE(picture->caption()->text(), text);
        }
    }

    void picturesAndCaptionsRunTheirCommand_data()
    {
        // Three ways to close the history window: its picture, its caption and the hidden command.
        // Each must hide the dialog and reject it.
        QTest::addColumn<QString>("clicked");
        QTest::newRow("picture") << "imgButtonCancel";
        QTest::newRow("caption") << "Label6";
        QTest::newRow("hidden command") << "cmdClose";
    }
    void picturesAndCaptionsRunTheirCommand()
    {
        QFETCH(QString, clicked);
        Fixture f;
        SentMessagesWindow window(f.ctx, f.main.get());
        window.show();
        // A hidden button gets click() directly, and pictures and captions get a real left click.
        if (auto* command = child<QPushButton>(&window, clicked))
            command->click();
        else
            QTest::mouseClick(child<QWidget>(&window, clicked), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    void historyPasswordIsMasked()
    {
        Fixture f;
        SentMessagesWindow window(f.ctx, f.main.get());
        // The password field masks its characters. The fixed size is checked here on a window that
        // was never shown.
        QCOMPARE(child<QLineEdit>(&window, "txtPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(window.size(), QSize(458, 392));
    }
};

// Generates main, which creates the application object the widgets need and runs every test slot.
QTEST_MAIN(FoldersTest)
#include "folders_test.moc"
