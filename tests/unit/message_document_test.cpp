/*
 * Checks how message documents are built, checked and read back. Recipient entries are parsed into
 * numbers or group names, and groups are expanded through a group lookup into number elements.
 * These go into a posted document and an outbox document. The posted one has the password, a
 * signature line and 07 numbers rewritten to 447; the outbox one has an empty password, no
 * signature and numbers as typed. Posted text must pass CheckWellFormed before
 * PreparePostedDocument makes a UTF-8 body, and ReadStoredDocument parses stored copies back into
 * numbers and text, throwing a Failure with a numeric code when it cannot.
 */
#include "Failure.h"
#include "MessageDocument.h"
#include "MessageDocumentReader.h"
#include "RecipientEntry.h"

#include <QHash>
#include <QTest>

using namespace vantrelo;

namespace {

// Lines ended by CR LF, the last one included, as every message document is written.
QString crlfLines(const QStringList& lines)
{
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// Builds the whole expected document: a header with user, password and total, then a body with the
// number elements and one message line, each line ending in CRLF. Arguments are inserted verbatim,
// so callers pass text that is already escaped.
QString document(const QString& user, const QString& password, const QString& total,
                 const QString& numbers, const QString& messageLine)
{
    return crlfLines({"<?xml version=\"1.0\"?>", "<mydocument>", "<header>",
                      "<username>" + user + "</username>", "<password>" + password + "</password>",
                      "<messagestosend>" + total + "</messagestosend>", "</header>", "<body>",
                      "<numbers>" + numbers + "</numbers>",
                      "<message>" + messageLine + "</message>", "</body>", "</mydocument>"});
}

// The member query as the address book would answer it.
QStringList members(const QString& group)
{
    // Fixed group table for the lookup. QHash::value returns an empty list for any name not in it,
    // so "Gone" behaves like "Empty". "Friends" mixes a national and an international number so
    // that both conversions are exercised.
    static const QHash<QString, QStringList> groups = {
        {"Friends", {"07700900456", "447700900789"}},
        {"Empty", {}},
    };
    return groups.value(group);
}

// Fills MessageFields in brace order (user, password, total, recipients, signature, text) with a
// fixed user and password. std::nullopt means no signature was chosen, which differs from an empty
// signature.
MessageFields fields(const QStringList& recipients, const QString& text, int total,
                     std::optional<QString> signature = std::nullopt)
{
    return {QStringLiteral("alice"),
            QStringLiteral("s3cret"),
            total,
            recipients,
            std::move(signature),
            text};
}

} // namespace

class MessageDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void entryReaders_data();
    void entryReaders();
    void numberElements_data();
    void numberElements();
    void buildsDocuments_data();
    void buildsDocuments();
    void sentCopyDiffersOnlyInPassword();
    void groupWithoutLookupFails();
    void checksWellFormedness_data();
    void checksWellFormedness();
    void postedBodyIsUtf8OrEmpty();
    void readsStoredCopyBack_data();
    void readsStoredCopyBack();
    void readsNumbersAndFirstMessageOnly();
    void refusesUnreadableCopies_data();
    void refusesUnreadableCopies();
};

void MessageDocumentTest::entryReaders_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");

    // The number is the text inside the parentheses, with or without a name and a dash before
    // them. An entry without an opening parenthesis followed later by a closing one is returned
    // whole.
    QTest::newRow("number entry") << "(07700900123)" << false << ""
                                  << "07700900123";
    QTest::newRow("contact entry") << "Anna - (447700900123)" << false << ""
                                   << "447700900123";
    QTest::newRow("restored contact") << "Anna (07700900123)" << false << ""
                                      << "07700900123";
    QTest::newRow("bare number") << "07700900123" << false << ""
                                 << "07700900123";
    // A "(d)" mark makes the entry a group, and entryNumber then yields "d". groupName yields the
    // text before the first " (d)", so "My (d) list (d)" names "My". When the mark has no space
    // before it, as in "x(d)" or "(d)", the name is empty.
    QTest::newRow("group") << "Friends (d)" << true << "Friends"
                           << "d";
    QTest::newRow("group, mark twice") << "My (d) list (d)" << true << "My"
                                       << "d";
    QTest::newRow("mark at the start") << "(d)" << true << ""
                                       << "d";
    QTest::newRow("mark second") << "x(d)" << true << ""
                                 << "d";
    QTest::newRow("open without close") << "Anna (0770" << false << ""
                                        << "Anna (0770";
    QTest::newRow("close before open") << "a)b(c" << false << ""
                                       << "a)b(c";
    // An empty entry is not a group, and its number is the empty entry itself.
    QTest::newRow("empty") << "" << false << ""
                           << "";
}

void MessageDocumentTest::entryReaders()
{
    QFETCH(QString, entry);
    QFETCH(bool, group);
    QFETCH(QString, name);
    QFETCH(QString, number);

    QCOMPARE(isGroupEntry(entry), group);
    QCOMPARE(entryNumber(entry), number);
    // groupName is checked only on group rows; its result for other entries is not part of these
    // cases.
    if (group)
        QCOMPARE(groupName(entry), name);
}

void MessageDocumentTest::numberElements_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("outbox");

    // The posted form rewrites a leading 07 as 447, while the outbox keeps the typed digits.
    // Numbers not starting with 07, like the landline below, pass through unchanged in both forms.
    QTest::newRow("national") << "(07700900123)"
                              << "<number>447700900123</number>"
                              << "<number>07700900123</number>";
    QTest::newRow("international") << "(447700900123)"
                                   << "<number>447700900123</number>"
                                   << "<number>447700900123</number>";
    QTest::newRow("landline") << "0207946000"
                              << "<number>0207946000</number>"
                              << "<number>0207946000</number>";
    QTest::newRow("contact") << "Anna - (07700900123)"
                             << "<number>447700900123</number>"
                             << "<number>07700900123</number>";
    // Both forms escape the number for XML after the prefix rewrite, so "07&1" becomes "447&amp;1"
    // and "07&amp;1".
    QTest::newRow("escaped") << "(07&1)"
                             << "<number>447&amp;1</number>"
                             << "<number>07&amp;1</number>";
    // A group expands to one element per member in lookup order, and each member is converted like
    // a typed number.
    QTest::newRow("group") << "Friends (d)"
                           << "<number>447700900456</number><number>447700900789</number>"
                           << "<number>07700900456</number><number>447700900789</number>";
    // An empty or unknown group adds no elements and does not fail.
    QTest::newRow("group without members") << "Empty (d)"
                                           << ""
                                           << "";
    QTest::newRow("group gone") << "Gone (d)"
                                << ""
                                << "";
}

void MessageDocumentTest::numberElements()
{
    QFETCH(QString, entry);
    QFETCH(QString, posted);
    QFETCH(QString, outbox);

    QCOMPARE(GetNumbersXML(entry, members), posted);
    QCOMPARE(GetOutboxNumbersXML(entry, members), outbox);
}

void MessageDocumentTest::buildsDocuments_data()
{
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("hasSignature");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("outbox");

    // The posted document has the password and the 447 form; the outbox copy has an empty password
    // and the typed number. A CRLF inside the text is kept as it is.
    QTest::newRow("two-line message")
        << QStringList{"(07700900123)"} << "Hello\r\nsee you" << 1 << false << ""
        << document("alice", "s3cret", "1", "<number>447700900123</number>", "Hello\r\nsee you")
        << document("alice", "", "1", "<number>07700900123</number>", "Hello\r\nsee you");

    // A chosen signature becomes the first line of the posted message, joined to the text by CRLF,
    // and is left out of the outbox. Both documents escape &, < and >.
    QTest::newRow("signature with ampersand")
        << QStringList{"(447700900123)"} << "Call me <now>" << 1 << true << "Tom & Co"
        << document("alice", "s3cret", "1", "<number>447700900123</number>",
                    "Tom &amp; Co\r\nCall me &lt;now&gt;")
        << document("alice", "", "1", "<number>447700900123</number>", "Call me &lt;now&gt;");

    QTest::newRow("number and two-member group")
        << QStringList{"(07700900123)", "Friends (d)"} << "Hi" << 3 << false << ""
        << document("alice", "s3cret", "3",
                    "<number>447700900123</number><number>447700900456</number>"
                    "<number>447700900789</number>",
                    "Hi")
        << document("alice", "", "3",
                    "<number>07700900123</number><number>07700900456</number>"
                    "<number>447700900789</number>",
                    "Hi");

    const QString long161(161, QLatin1Char('x'));
    // The total 6 matches totalToSend: 161 characters need 2 texts, and there are 3 recipients.
    QTest::newRow("3 recipients, 161 characters")
        << QStringList{"(07700900001)", "(07700900002)", "(07700900003)"} << long161 << 6 << false
        << ""
        << document("alice", "s3cret", "6",
                    "<number>447700900001</number><number>447700900002</number>"
                    "<number>447700900003</number>",
                    long161)
        << document("alice", "", "6",
                    "<number>07700900001</number><number>07700900002</number>"
                    "<number>07700900003</number>",
                    long161);

    // With no recipients and no text, the numbers and message elements are empty but all other
    // lines stay.
    QTest::newRow("empty lists") << QStringList{} << "" << 0 << false << ""
                                 << document("alice", "s3cret", "0", "", "")
                                 << document("alice", "", "0", "", "");

    // A chosen but empty signature still adds its CRLF, so the posted message starts with a blank
    // line.
    QTest::newRow("empty signature still takes its line")
        << QStringList{} << "Hi" << 0 << true << ""
        << document("alice", "s3cret", "0", "", "\r\nHi") << document("alice", "", "0", "", "Hi");
}

void MessageDocumentTest::buildsDocuments()
{
    QFETCH(QStringList, recipients);
    QFETCH(QString, text);
    QFETCH(int, total);
    QFETCH(bool, hasSignature);
    QFETCH(QString, signature);
    QFETCH(QString, posted);
    QFETCH(QString, outbox);

    const MessageFields message =
        fields(recipients, text, total, hasSignature ? std::optional(signature) : std::nullopt);
    const SendDocuments sent = BuildSendDocuments(message, members);
    QCOMPARE(sent.posted, posted);
    QCOMPARE(BuildOutboxDocument(message, members), outbox);
    // Every posted document built here must pass the well-formedness check.
    QCOMPARE(CheckWellFormed(sent.posted), int(kDocumentWellFormed));
}

void MessageDocumentTest::sentCopyDiffersOnlyInPassword()
{
    // The password holds all five XML-special characters, so each predefined entity, &apos; and
    // &quot; included, must appear in the posted header.
    MessageFields message = fields({"(07700900123)", "Friends (d)"}, "Hi", 3, "Tom");
    message.password = QStringLiteral("p<w>&'\"");
    const SendDocuments sent = BuildSendDocuments(message, members);

    QVERIFY(sent.posted.contains("<password>p&lt;w&gt;&amp;&apos;&quot;</password>\r\n"));
    // The sent copy must equal the posted text with only the password element emptied; numbers,
    // signature and total stay as posted.
    QString expected = sent.posted;
    expected.replace("<password>p&lt;w&gt;&amp;&apos;&quot;</password>", "<password></password>");
    QCOMPARE(sent.sentCopy, expected);
}

void MessageDocumentTest::groupWithoutLookupFails()
{
    // A default GroupLookup cannot resolve a group, so expanding one throws Failure. A plain
    // number needs no lookup and still converts.
    QVERIFY_THROWS_EXCEPTION(Failure, GetNumbersXML("Friends (d)", GroupLookup()));
    QCOMPARE(GetNumbersXML("(07700900123)", GroupLookup()), "<number>447700900123</number>");
}

void MessageDocumentTest::checksWellFormedness_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    // A real built document is the baseline for the rows below.
    const QString good = BuildSendDocuments(fields({"(07700900123)"}, "Hi", 1), members).posted;
    QTest::newRow("built document") << good << int(kDocumentWellFormed);
    QTest::newRow("empty text") << "" << int(kDocumentPrematureEnd);
    QTest::newRow("declaration only") << "<?xml version=\"1.0\"?>\r\n"
                                      << int(kDocumentPrematureEnd);
    // Halving the text leaves open elements, so it ends early rather than being malformed.
    QTest::newRow("cut short") << good.left(good.size() / 2) << int(kDocumentPrematureEnd);
    QTest::newRow("mismatched tags") << "<a><b></a>" << int(kDocumentNotWellFormed);
    QTest::newRow("two roots") << "<a/><b/>" << int(kDocumentNotWellFormed);
    // XML predefines only five entities, so &nbsp; without a DTD is not well-formed.
    QTest::newRow("unknown entity") << "<a>&nbsp;</a>" << int(kDocumentNotWellFormed);
    // The built document is rejected, because 0x07 and 0x0B are not allowed as XML 1.0 characters
    // even though the builder accepted them.
    QTest::newRow("control character in the text")
        << BuildSendDocuments(fields({}, QStringLiteral("bell\x07"), 0), members).posted
        << int(kDocumentNotWellFormed);
    QTest::newRow("vertical tab in the signature")
        << BuildSendDocuments(fields({}, "Hi", 0, QStringLiteral("\x0b")), members).posted
        << int(kDocumentNotWellFormed);
    // An unpaired high surrogate is not a valid character, so the document is rejected as not
    // well-formed.
    QTest::newRow("lone surrogate")
        << BuildSendDocuments(fields({}, QString(QChar(0xD800)), 0), members).posted
        << int(kDocumentNotWellFormed);
}

void MessageDocumentTest::checksWellFormedness()
{
    QFETCH(QString, text);
    QFETCH(int, code);

    QCOMPARE(CheckWellFormed(text), code);
    // Every result code, success included, must be zero or negative.
    QVERIFY(code <= 0);
}

void MessageDocumentTest::postedBodyIsUtf8OrEmpty()
{
    // Mixes accented letters, the euro sign and a character outside the Basic Multilingual Plane,
    // so the body must be UTF-8 rather than a single-byte encoding.
    const QString text = QStringLiteral("Grüße aus Köln – 10 € \U0001F600");
    const QString good = BuildSendDocuments(fields({"(07700900123)"}, text, 1), members).posted;
    const PostedDocument posted = PreparePostedDocument(good);
    QCOMPARE(posted.check, int(kDocumentWellFormed));
    QCOMPARE(posted.body, good.toUtf8());
    QVERIFY(posted.body.contains(QStringLiteral("€").toUtf8()));

    // A second root after the document fails the check, and then no body is prepared at all.
    const PostedDocument failed = PreparePostedDocument(good + QStringLiteral("<extra/>"));
    QCOMPARE(failed.check, int(kDocumentNotWellFormed));
    QVERIFY(failed.body.isEmpty());
}

void MessageDocumentTest::readsStoredCopyBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasSignature");
    QTest::addColumn<QString>("signature");

    // Each text must come back exactly: markup characters, CRLF, non-ASCII, and text that already
    // looks like an entity and must not be unescaped twice.
    QTest::newRow("special characters") << "a<b & c>'d' \"e\"" << false << "";
    QTest::newRow("two lines") << "first\r\nsecond\r\n" << false << "";
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße – ½ € 😀") << false << "";
    QTest::newRow("signature") << "Hi & bye" << true << "Tom & \"Co\"";
    QTest::newRow("entity-looking text") << "&amp; &lt;" << false << "";
}

void MessageDocumentTest::readsStoredCopyBack()
{
    QFETCH(QString, text);
    QFETCH(bool, hasSignature);
    QFETCH(QString, signature);

    const MessageFields message =
        fields({"(07700900123)", "Friends (d)", "Anna (0207946000)"}, text, 3,
               hasSignature ? std::optional(signature) : std::nullopt);
    // What the user sees again: line breaks as LF, as the parser gives them.
    const auto lf = [](QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); };

    // The sent copy reads back with posted-form numbers, group members expanded in place, and the
    // signature as the first line of the message.
    const StoredMessage sent = ReadStoredDocument(BuildSendDocuments(message, members).sentCopy);
    QCOMPARE(sent.numbers,
             QStringList({"447700900123", "447700900456", "447700900789", "0207946000"}));
    QCOMPARE(sent.message, lf(hasSignature ? signature + "\r\n" + text : text));

    // The outbox copy keeps the numbers as typed and holds only the text, even when a signature
    // was chosen.
    const StoredMessage outbox = ReadStoredDocument(BuildOutboxDocument(message, members));
    QCOMPARE(outbox.numbers,
             QStringList({"07700900123", "07700900456", "447700900789", "0207946000"}));
    QCOMPARE(outbox.message, lf(text));
}

void MessageDocumentTest::readsNumbersAndFirstMessageOnly()
{
    // Every number element counts, however deeply it is nested, and CDATA is read as literal text.
    // Only the first message element is used, with the text of its nested elements joined on;
    // later messages are ignored.
    const StoredMessage stored =
        ReadStoredDocument("<r><number>1</number><x><number>2<![CDATA[<3>]]></number></x>"
                           "<message>first <b>bold</b><message>inner</message></message>"
                           "<message>second</message><number>4</number></r>");
    QCOMPARE(stored.numbers, QStringList({"1", "2<3>", "4"}));
    QCOMPARE(stored.message, "first boldinner");
}

void MessageDocumentTest::refusesUnreadableCopies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    const QString good = BuildOutboxDocument(fields({"(07700900123)"}, "Hi", 1), members);
    QTest::newRow("empty") << "" << int(kDocumentPrematureEnd);
    // Dropping the last 20 characters cuts into the closing tags.
    QTest::newRow("cut short") << good.left(good.size() - 20) << int(kDocumentPrematureEnd);
    QTest::newRow("not XML") << "Hello, world" << int(kDocumentNotWellFormed);
    // An unescaped & in the text makes the copy malformed.
    QTest::newRow("raw ampersand")
        << QString(good).replace("Hi", "Fish & chips") << int(kDocumentNotWellFormed);
    // A well-formed copy without a message element gets its own code.
    QTest::newRow("no message element")
        << QString(good).replace("<message>Hi</message>", "") << int(kDocumentWithoutMessage);
    // The nested entity definitions would expand to 32 × 16⁴ = 2 097 152 characters in the
    // message; the reader must refuse the document with the not-well-formed code.
    QTest::newRow("entity expansion bomb")
        << "<!DOCTYPE m [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
           "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
           "<message>&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</message>"
        << int(kDocumentNotWellFormed);
}

void MessageDocumentTest::refusesUnreadableCopies()
{
    QFETCH(QString, text);
    QFETCH(int, number);

    // Each unreadable copy must throw, and the Failure must carry the row's code and a description
    // starting "The stored message".
    try {
        ReadStoredDocument(text);
        QFAIL("an unreadable copy was read");
    } catch (const Failure& failure) {
        QCOMPARE(failure.number(), number);
        QVERIFY(failure.description().startsWith("The stored message"));
    }
}

QTEST_GUILESS_MAIN(MessageDocumentTest)
#include "message_document_test.moc"
