/*
 * Data-driven tests for the text helpers. Each _data slot declares columns and rows, and the slot
 * of the same name runs once per row, reading that row's values with QFETCH. SqlQuote, XmlEscape,
 * ToIntlNumber and IsNumber are checked against expected results, and separate slots cover null
 * input.
 */
#include "TextHelpers.h"

#include <QTest>

using namespace vantrelo;

class TextHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only apostrophes change, each doubled, so two in a row become four. Quotes, percent signs
    // and line breaks pass through.
    void sqlQuote_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("apostrophes") << "O'Neil's"
                                     << "O''Neil''s";
        QTest::newRow("two apostrophes") << "''"
                                         << "''''";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("others untouched") << "a\"b%c\r\nd"
                                          << "a\"b%c\r\nd";
    }
    void sqlQuote()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The copy lets the test check that SqlQuote leaves its argument unchanged.
        const QString before = input;
        QCOMPARE(SqlQuote(input), expected);
        QCOMPARE(input, before);
    }

    // Ampersand, angle brackets, apostrophe and double quote are each replaced. An existing entity
    // is escaped again, so &amp; becomes &amp;amp;, and accented letters and line breaks stay.
    void xmlEscape_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all five") << "a<b & c>'d'"
                                  << "a&lt;b &amp; c&gt;&apos;d&apos;";
        QTest::newRow("double quote") << "\""
                                      << "&quot;";
        QTest::newRow("entity escaped again") << "&amp;"
                                              << "&amp;amp;";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("line breaks and letters stay")
            << QString::fromUtf8("é\r\nß") << QString::fromUtf8("é\r\nß");
    }
    void xmlEscape()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(XmlEscape(input), expected);
    }

    // A null string must stay null rather than turn into an empty one, which the empty row above
    // cannot tell apart.
    void xmlEscapeKeepsNull() { QVERIFY(XmlEscape(QString()).isNull()); }

    void toIntlNumber_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Only a leading 07 is rewritten, to 447, as 07700900123 becomes 447700900123. A lone 0, a
        // 02 number, one without a leading zero, one with a plus and one already starting 44 stay
        // as they are, and blanks after the prefix are kept.
        QTest::newRow("07 national") << "07700900123"
                                     << "447700900123";
        QTest::newRow("no leading zero") << "7700900123"
                                         << "7700900123";
        QTest::newRow("already international") << "447700900123"
                                               << "447700900123";
        QTest::newRow("landline") << "0207946000"
                                  << "0207946000";
        QTest::newRow("one character") << "0"
                                       << "0";
        QTest::newRow("plus") << "+447700900123"
                              << "+447700900123";
        QTest::newRow("blanks further on stay") << "07 700"
                                                << "447 700";
    }
    void toIntlNumber()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(ToIntlNumber(input), expected);
    }

    void isNumber_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("expected");
        // Surrounding blanks, a decimal point, a sign and an exponent are accepted. A blank
        // inside, letters other than the exponent, empty or blank-only text, the word inf and a
        // second decimal point are refused.
        QTest::newRow("digits") << "07700900123" << true;
        QTest::newRow("blanks around") << " 07700900123 " << true;
        QTest::newRow("decimal") << "12.5" << true;
        QTest::newRow("sign") << "-12" << true;
        QTest::newRow("exponent") << "1e5" << true;
        QTest::newRow("blank inside") << "0770 0900123" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("letter inside") << "0770a" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank only") << "   " << false;
        QTest::newRow("infinity word") << "inf" << false;
        QTest::newRow("two decimal points") << "1.2.3" << false;
    }
    void isNumber()
    {
        QFETCH(QString, input);
        QFETCH(bool, expected);
        QCOMPARE(IsNumber(input), expected);
    }

    // A null string is not a number.
    void isNumberOfNull() { QVERIFY(!IsNumber(QString())); }
};

QTEST_GUILESS_MAIN(TextHelpersTest)
#include "text_helpers_test.moc"
