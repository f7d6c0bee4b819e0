/*
 * Drives the message counters through table-driven rows. countMessage turns a message length and
 * an optional signature length into a number of texts, a "texts / remaining" display and a total
 * character count. totalToSend multiplies texts by recipients. The rows cover the 160-character
 * boundaries, the signature's extra characters, and values too large for 16 or 32 bits.
 */
#include "MessageCounters.h"

#include <QTest>

using namespace vantrelo;

class MessageCountersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void counts_data()
    {
        QTest::addColumn<qint64>("message");
        QTest::addColumn<qint64>("signature"); // -1: none chosen
        QTest::addColumn<QString>("display");
        QTest::addColumn<qint64>("totalChars");
        QTest::newRow("empty") << qint64(0) << qint64(-1) << "0 / 0" << qint64(0);
        QTest::newRow("one") << qint64(1) << qint64(-1) << "1 / 159" << qint64(1);
        // 160 characters fill one text exactly, so 0 remain; at 161 a second text starts, leaving
        // 320 - 161 = 159.
        QTest::newRow("160") << qint64(160) << qint64(-1) << "1 / 0" << qint64(160);
        QTest::newRow("161") << qint64(161) << qint64(-1) << "2 / 159" << qint64(161);
        QTest::newRow("320") << qint64(320) << qint64(-1) << "2 / 0" << qint64(320);
        // A chosen signature adds two characters beyond its own length: 148 + 10 + 2 = 160, which
        // is exactly one full text.
        QTest::newRow("148 + signature 10") << qint64(148) << qint64(10) << "1 / 0" << qint64(160);
        // 0 + 5 + 2 = 7 characters, so one text with 160 - 7 = 153 left.
        QTest::newRow("signature alone") << qint64(0) << qint64(5) << "1 / 153" << qint64(7);
        QTest::newRow("beyond 16 bits") << qint64(40000) << qint64(-1) << "250 / 0"
                                        << qint64(40000);
    }
    void counts()
    {
        QFETCH(qint64, message);
        QFETCH(qint64, signature);
        QFETCH(QString, display);
        QFETCH(qint64, totalChars);
        const MessageCounts counts = countMessage(message, signature);
        QCOMPARE(counts.display(), display);
        QCOMPARE(counts.totalChars, totalChars);
    }

    void totals()
    {
        // 200 characters need 2 texts, so 4 recipients give 8 and 3 give 6.
        QCOMPARE(totalToSend(4, countMessage(200, -1).texts), 8);
        QCOMPARE(totalToSend(3, countMessage(200, -1).texts), 6);
        QCOMPARE(totalToSend(0, 3), 0);
        // The product 10 000 000 000 is beyond the 32-bit range, so the result is compared as a
        // qint64.
        QCOMPARE(totalToSend(100000, 100000), qint64(10000000000));
    }
};

QTEST_GUILESS_MAIN(MessageCountersTest)
#include "message_counters_test.moc"
