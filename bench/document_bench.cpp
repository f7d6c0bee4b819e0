// Message documents at the recipients limit: building, checking and reading one must stay far
// below anything a user would notice on the send button.

#include "MessageDocument.h"
#include "MessageDocumentReader.h"

#include <QTest>

using namespace vantrelo;

namespace {

// 100 recipients (the send limit): 90 number entries and a group of 10, with a long text.
MessageFields largestMessage()
{
    MessageFields fields;
    fields.userName = QStringLiteral("alice");
    fields.password = QStringLiteral("s3cret&more");
    fields.messagesToSend = 700;
    for (int i = 0; i < 90; ++i)
        fields.recipients.append(
            QStringLiteral("Contact %1 - (07700900%2)").arg(i).arg(i, 3, 10, QLatin1Char('0')));
    fields.recipients.append(QStringLiteral("Team (d)"));
    fields.signature = QStringLiteral("Tom & Co <sales>");
    fields.text =
        QString(QStringLiteral("Fish & chips <tonight>, 'bring' \"friends\"\r\n")).repeated(25);
    return fields;
}

QStringList team(const QString&)
{
    QStringList numbers;
    for (int i = 0; i < 10; ++i)
        numbers.append(QStringLiteral("07700911%1").arg(i, 3, 10, QLatin1Char('0')));
    return numbers;
}

} // namespace

class DocumentBench : public QObject
{
    Q_OBJECT

private slots:
    void build();
    void checkAndEncode();
    void readStoredCopy();
};

void DocumentBench::build()
{
    const MessageFields fields = largestMessage();
    SendDocuments documents;
    QBENCHMARK
    {
        documents = BuildSendDocuments(fields, team);
    }
    QVERIFY(documents.posted.size() > 1000);
}

void DocumentBench::checkAndEncode()
{
    const QString posted = BuildSendDocuments(largestMessage(), team).posted;
    PostedDocument prepared;
    QBENCHMARK
    {
        prepared = PreparePostedDocument(posted);
    }
    QCOMPARE(prepared.check, int(kDocumentWellFormed));
}

void DocumentBench::readStoredCopy()
{
    const QString copy = BuildSendDocuments(largestMessage(), team).sentCopy;
    StoredMessage stored;
    QBENCHMARK
    {
        stored = ReadStoredDocument(copy);
    }
    QCOMPARE(stored.numbers.size(), 100);
}

QTEST_GUILESS_MAIN(DocumentBench)
#include "document_bench.moc"
