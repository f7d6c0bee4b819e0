/*
 * Tests HttpTransport against the gateway executable: the status and decoded text it returns, the
 * header and body bytes it sends, and the Failure it throws for a time-out, dropped connections, a
 * refused port and a plain server reached over https. Control commands set up each case and the
 * gateway's journal shows what actually arrived. One gateway serves all tests; init resets it and
 * empties the journal so each test counts only its own requests.
 */
#include "Failure.h"
#include "GatewayProcess.h"
#include "HttpTransport.h"

#include <memory>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>

using namespace vantrelo;

namespace {

// Headers of a journaled request whose name matches, whatever its case.
QJsonArray headersNamed(const QJsonObject& entry, const QString& name)
{
    // Collects every matching pair rather than the first, so a caller can check that a header went
    // out once and not twice under different spellings.
    QJsonArray found;
    for (const QJsonValue header : entry.value("headers").toArray())
        if (header.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
            found.append(header);
    return found;
}

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort()
{
    // Listening on port 0 makes the system assign a free port, whose number is returned after the
    // listener is gone.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // closed again when probe goes
}

} // namespace

class HttpTransportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void returnsStatusAndText_data();
    void returnsStatusAndText();
    void sendsOneHeaderExactly_data();
    void sendsOneHeaderExactly();
    void sendsBodyBytesUnchanged();
    void failures_data();
    void failures();
    void refusedConnectionFails();
    void refusesPlainServerOverHttps();

private:
    std::unique_ptr<GatewayProcess> m_gateway;
};

void HttpTransportTest::initTestCase()
{
    m_gateway = std::make_unique<GatewayProcess>();
}

void HttpTransportTest::init()
{
    m_gateway->control({{"reset", true}});
    m_gateway->clearJournal();
}

void HttpTransportTest::returnsStatusAndText_data()
{
    QTest::addColumn<QJsonObject>("setup");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    // answer makes the gateway reply to the named page with this fixed text, so the test chooses
    // the exact text HttpTransport must decode.
    QTest::newRow("200") << QJsonObject{{"answer", QJsonObject{{"fixed.asp", "all well"}}}}
                         << "fixed.asp" << 200 << "all well";
    // Non-ASCII characters check that the answer text is decoded as UTF-8.
    QTest::newRow("200, UTF-8 answer")
        << QJsonObject{{"answer", QJsonObject{{"fixed.asp", QStringLiteral("Grüße – 5 €")}}}}
        << "fixed.asp" << 200 << QStringLiteral("Grüße – 5 €");
    QTest::newRow("200, empty answer")
        << QJsonObject{{"answer", QJsonObject{{"fixed.asp", ""}}}} << "fixed.asp" << 200 << "";
    // With no setup the 404 text comes from the gateway itself, and HttpTransport returns it as a
    // response rather than throwing.
    QTest::newRow("404, unknown page")
        << QJsonObject{} << "missing.asp" << 404 << "The page missing.asp does not exist.";
    // Configured error statuses also come back as responses with the gateway's text, not as
    // Failure.
    QTest::newRow("500") << QJsonObject{{"status", 500}} << "getcredits.asp" << 500
                         << "Status 500 as configured.";
    QTest::newRow("503") << QJsonObject{{"status", 503}} << "sendsms.asp" << 503
                         << "Status 503 as configured.";
    QTest::newRow("403") << QJsonObject{{"status", 403}} << "login_ta.asp" << 403
                         << "Status 403 as configured.";
    // A 200 ms delay stays well inside the 5-second time-out used by the test.
    QTest::newRow("delayed but in time")
        << QJsonObject{{"delayMs", 200}, {"answer", QJsonObject{{"fixed.asp", "late"}}}}
        << "fixed.asp" << 200 << "late";
}

void HttpTransportTest::returnsStatusAndText()
{
    QFETCH(QJsonObject, setup);
    QFETCH(QString, page);
    QFETCH(int, status);
    QFETCH(QString, text);

    m_gateway->control(setup);
    // The argument to HttpTransport is the time-out in seconds; the header name and value are
    // passed apart from the body.
    const HttpResponse response = HttpTransport(5).post(QUrl(m_gateway->baseAddress() + page),
                                                        "Content-Type", "text/plain", "x");
    QCOMPARE(response.status, status);
    QCOMPARE(response.text, text);
}

void HttpTransportTest::sendsOneHeaderExactly_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("value");

    // The header name's case must reach the gateway exactly as given, with no second content-type
    // added beside it.
    QTest::newRow("small t") << QByteArray("Content-type") << QByteArray("text/xml");
    QTest::newRow("capital T") << QByteArray("Content-Type")
                               << QByteArray("application/x-www-form-urlencoded");
}

void HttpTransportTest::sendsOneHeaderExactly()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, value);

    HttpTransport(5).post(QUrl(m_gateway->baseAddress() + "new.asp"), name, value, "a=1");
    const QList<QJsonObject> journal = m_gateway->journal();
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal.first().value("method").toString(), "POST");
    // Matched without regard to case, so a second header under another spelling would also be
    // counted.
    const QJsonArray contentTypes = headersNamed(journal.first(), "content-type");
    QCOMPARE(contentTypes.size(), 1);
    QCOMPARE(contentTypes.first().toArray().at(0).toString(), QString::fromLatin1(name));
    QCOMPARE(contentTypes.first().toArray().at(1).toString(), QString::fromLatin1(value));
}

void HttpTransportTest::sendsBodyBytesUnchanged()
{
    // CRLF pairs, an entity and multibyte UTF-8 characters must arrive byte for byte, with no
    // change to line endings or encoding.
    const QByteArray body = QStringLiteral("<a>Grüße\r\n&amp; €</a>\r\n").toUtf8();
    HttpTransport(5).post(QUrl(m_gateway->baseAddress() + "new.asp"), "Content-type", "text/xml",
                          body);
    const QList<QJsonObject> journal = m_gateway->journal();
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal.first().value("body").toString().toUtf8(), body);
    const QJsonArray lengths = headersNamed(journal.first(), "content-length");
    // Content-Length counts UTF-8 bytes, not characters: ü, ß and € each take more than one byte.
    QCOMPARE(lengths.first().toArray().at(1).toString().toLongLong(), body.size());
}

void HttpTransportTest::failures_data()
{
    QTest::addColumn<QJsonObject>("setup");
    QTest::addColumn<int>("timeoutSeconds");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");

    // A 3000 ms delay against a 1-second time-out: the request is cancelled and the Failure states
    // the time-out in its own words.
    QTest::newRow("time-out") << QJsonObject{{"delayMs", 3000}} << 1
                              << int(QNetworkReply::OperationCanceledError)
                              << "The gateway did not answer within 1 second.";
    // A connection dropped before any answer is not retried: the body could post a message twice.
    QTest::newRow("closed without answer")
        << QJsonObject{{"close", "at-once"}} << 5 << int(QNetworkReply::ContentReSendError)
        << "closed the connection without answering; the request was not sent again.";
    // Here the gateway starts its answer and then closes, which is reported as the remote host
    // closing the connection.
    QTest::newRow("closed mid-answer")
        << QJsonObject{{"close", "mid-answer"}} << 5 << int(QNetworkReply::RemoteHostClosedError)
        << "closed the connection before its answer was complete.";
}

void HttpTransportTest::failures()
{
    QFETCH(QJsonObject, setup);
    QFETCH(int, timeoutSeconds);
    QFETCH(int, number);
    QFETCH(QString, description);

    m_gateway->control(setup);
    try {
        HttpTransport(timeoutSeconds)
            .post(QUrl(m_gateway->baseAddress() + "getcredits.asp"), "Content-Type",
                  "application/x-www-form-urlencoded", "user=alice&password=secret");
        QFAIL("the request did not fail");
    } catch (const Failure& failure) {
        // The number is the QNetworkReply error code, so each kind of fault is told apart.
        QCOMPARE(failure.number(), number);
        QVERIFY2(failure.description().contains(description), qPrintable(failure.description()));
    }
    // Whatever the fault, the gateway saw the request exactly once.
    QCOMPARE(m_gateway->journal().size(), 1);
}

void HttpTransportTest::refusedConnectionFails()
{
    const quint16 port = closedPort();
    try {
        HttpTransport(5).post(QUrl(QStringLiteral("http://127.0.0.1:%1/login_ta.asp").arg(port)),
                              "Content-Type", "application/x-www-form-urlencoded", "user=a");
        QFAIL("the request did not fail");
    } catch (const Failure& failure) {
        QCOMPARE(failure.number(), int(QNetworkReply::ConnectionRefusedError));
        // The description names the full URL, port included.
        QCOMPARE(failure.description(),
                 QStringLiteral("The gateway at http://127.0.0.1:%1/login_ta.asp refused the "
                                "connection.")
                     .arg(port));
    }
}

// Certificate and handshake checks stay on: a server that does not speak TLS is a failure,
// never a silent fallback.
void HttpTransportTest::refusesPlainServerOverHttps()
{
    // Same host and port with only the scheme changed, so the client attempts a TLS handshake with
    // a server that speaks plain HTTP.
    QString address = m_gateway->baseAddress();
    address.replace("http://", "https://");
    try {
        HttpTransport(5).post(QUrl(address + "getcredits.asp"), "Content-Type", "text/plain", "x");
        QFAIL("a plain server was accepted over https");
    } catch (const Failure& failure) {
        QCOMPARE(failure.number(), int(QNetworkReply::SslHandshakeFailedError));
        QVERIFY(failure.description().startsWith("No secure connection to the gateway"));
    }
}

QTEST_GUILESS_MAIN(HttpTransportTest)
#include "http_transport_test.moc"
