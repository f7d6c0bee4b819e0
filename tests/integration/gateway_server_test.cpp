/*
 * Drives the gateway executable through GatewayProcess with hand-written HTTP bytes and checks its
 * status codes, HTML pages, pipelining, time-outs, request journal, control commands, saved
 * balances and command-line handling. One gateway with account alice (100 credits) and a 300 ms
 * request time-out serves most tests. init resets its settings and empties its journal before each
 * test, so no test sees another's state or journal lines. Tests that need their own accounts or
 * options start a separate GatewayProcess, which stops when it goes out of scope.
 */
#include "GatewayProcess.h"

#include <memory>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Content-Length is computed from body, and any extra header lines go after it and before the
// blank line, so a caller can add Connection: close or a second, conflicting Content-Length.
QByteArray post(const QByteArray& page, const QByteArray& body, const QByteArray& extra = {})
{
    return "POST /" + page +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + extra + "\r\n" + body;
}

// Everything before the first CRLF, e.g. "HTTP/1.1 404 Not Found"; an answer without any CRLF
// comes back whole.
QByteArray statusLine(const QByteArray& answer)
{
    return answer.left(answer.indexOf("\r\n"));
}

// Expects a complete head: the body starts four bytes, the length of CRLF CRLF, after the first
// blank line begins.
QByteArray bodyOf(const QByteArray& answer)
{
    return answer.mid(answer.indexOf("\r\n\r\n") + 4);
}

} // namespace

class GatewayServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void answersMalformedRequests_data();
    void answersMalformedRequests();
    void servesWebPages_data();
    void servesWebPages();
    void answersPipelinedRequestsInOrder();
    void closesSlowRequests();
    void journalsRequestsAsReceived();
    void refusesBadControlCommands_data();
    void refusesBadControlCommands();
    void keepsBalancesAcrossRestarts();
    void takesFaultsFromCommandLine();
    void refusesBadCommandLine();

private:
    // Created once in initTestCase, so the executable starts only once for all test functions that
    // share it.
    std::unique_ptr<GatewayProcess> m_gateway;
};

void GatewayServerTest::initTestCase()
{
    // The 300 ms request time-out is what closesSlowRequests waits for, and alice's 100 credits
    // are what getcredits.asp answers in the checks below.
    m_gateway =
        std::make_unique<GatewayProcess>(QList<GatewayProcess::Account>{{"alice", "secret", 100}},
                                         QStringList{"--request-timeout-ms", "300"});
}

void GatewayServerTest::init()
{
    // reset brings the control settings back to their start-up values, and the emptied journal
    // lets journal checks count only the current test's requests.
    m_gateway->control({{"reset", true}});
    m_gateway->clearJournal();
}

void GatewayServerTest::answersMalformedRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");

    QTest::newRow("garbage") << QByteArray("\x01\x02garbage\r\n\r\n") << QByteArray("400");
    QTest::newRow("no version") << QByteArray("GET /new.asp\r\n\r\n") << QByteArray("400");
    QTest::newRow("bad header") << QByteArray("GET / HTTP/1.1\r\nno colon\r\n\r\n")
                                << QByteArray("400");
    // The computed "Content-Length: 0" is followed by a second Content-Length whose value is not a
    // number.
    QTest::newRow("bad length") << post("login_ta.asp", "", "Content-Length: x\r\n")
                                << QByteArray("400");
    QTest::newRow("chunked") << QByteArray("POST /sendsms.asp HTTP/1.1\r\nTransfer-Encoding: "
                                           "chunked\r\n\r\n0\r\n\r\n")
                             << QByteArray("501");
    // 1048577 is 2^20 + 1, and no body bytes follow, so the 413 must come from the declared length
    // alone, before any body is read.
    QTest::newRow("oversized body")
        << QByteArray("POST /sendsms.asp HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n")
        << QByteArray("413");
    // A single header value of 20000 bytes makes the head too large, which is answered with 431.
    QTest::newRow("oversized head")
        << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(20000, 'a') + "\r\n\r\n")
        << QByteArray("431");
    // exchangeRaw reads until the peer closes or its deadline passes, so these well-formed
    // requests ask for Connection: close to end the exchange promptly.
    QTest::newRow("unknown page") << post("nothing.asp", "", "Connection: close\r\n")
                                  << QByteArray("404");
    QTest::newRow("exchange by GET")
        << QByteArray("GET /login_ta.asp HTTP/1.1\r\nConnection: close\r\n\r\n")
        << QByteArray("405");
    QTest::newRow("control by GET")
        << QByteArray("GET /__control HTTP/1.1\r\nConnection: close\r\n\r\n") << QByteArray("405");
    // The explicit length 11 keeps the bytes after the embedded zero byte, which the C-string
    // constructor would cut off.
    QTest::newRow("TLS hello") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                               << QByteArray("400");
}

void GatewayServerTest::answersMalformedRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);

    const QByteArray answer = m_gateway->exchangeRaw(request);
    // The space after the code makes the match cover the whole status code; on failure the first
    // 200 bytes of the answer are printed.
    QVERIFY2(statusLine(answer).startsWith("HTTP/1.1 " + status + ' '), answer.left(200));
    // Still serving afterwards.
    QCOMPARE(bodyOf(m_gateway->exchangeRaw(
                 post("getcredits.asp", "user=alice&password=secret", "Connection: close\r\n"))),
             "100");
}

void GatewayServerTest::servesWebPages_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("page");

    // Five pages times two methods gives ten rows, each named like "GET new.asp".
    for (const char* page :
         {"new.asp", "forgotlogindetails.asp", "credits.asp", "download.asp", "xml_install.asp"})
        for (const char* method : {"GET", "POST"})
            QTest::addRow("%s %s", method, page) << QByteArray(method) << QByteArray(page);
}

void GatewayServerTest::servesWebPages()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, page);

    // Every page must answer with UTF-8 HTML whatever the method; the explicit Content-Length: 0
    // gives even the GET a declared empty body.
    const QByteArray answer = m_gateway->exchangeRaw(
        method + " /" + page +
        " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    QCOMPARE(statusLine(answer), "HTTP/1.1 200 OK");
    QVERIFY(answer.contains("Content-Type: text/html; charset=utf-8\r\n"));
    QVERIFY(bodyOf(answer).startsWith("<!DOCTYPE html>"));
}

void GatewayServerTest::answersPipelinedRequestsInOrder()
{
    // All three requests go out in one write, and only the last asks to close, so the gateway must
    // answer all three on one connection before it closes.
    const QByteArray answers = m_gateway->exchangeRaw(
        post("getcredits.asp", "user=alice&password=secret") +
        post("appversion.asp", "appversion=101") +
        post("login_ta.asp", "user=alice&password=wrong&version=101", "Connection: close\r\n"));
    QCOMPARE(answers.count("HTTP/1.1 200 OK"), 3);
    // Each answer is found by its body right after a blank line: 100 credits, "yes" for the
    // version check, "No" for the wrong password; positive, increasing offsets prove the order.
    const qsizetype credits = answers.indexOf("\r\n\r\n100");
    const qsizetype version = answers.indexOf("\r\n\r\nyes");
    const qsizetype login = answers.indexOf("\r\n\r\nNo");
    QVERIFY(credits > 0 && credits < version && version < login);
}

void GatewayServerTest::closesSlowRequests()
{
    QElapsedTimer clock;
    clock.start();
    // Half a head, never finished: the gateway gives up after its request time-out (300 ms).
    const QByteArray answer = m_gateway->exchangeRaw("POST /sendsms.asp HTTP/1.1\r\nHost:", 5000);
    QCOMPARE(statusLine(answer), "HTTP/1.1 408 Request Timeout");
    // The client deadline is 5000 ms, so finishing under 4000 shows that the gateway closed the
    // connection itself rather than the read running out of time.
    QVERIFY(clock.elapsed() < 4000);

    // "<mydocument>" is 12 bytes and chopped(5) drops "ment>", so only 7 of the 12 declared bytes
    // arrive and the gateway must time out waiting for the rest.
    const QByteArray bodyMissing =
        m_gateway->exchangeRaw(post("sendsms.asp", "<mydocument>").chopped(5), 5000);
    QCOMPARE(statusLine(bodyMissing), "HTTP/1.1 408 Request Timeout");
}

void GatewayServerTest::journalsRequestsAsReceived()
{
    // Header names in mixed case, a value padded with spaces and a query string all go in; the
    // body is exactly the 11 declared bytes.
    m_gateway->exchangeRaw("POST /getcredits.asp?x=1 HTTP/1.1\r\nhost: h\r\nContent-type: "
                           "text/xml\r\nX-Extra:  spaced \r\nContent-Length: 11\r\n"
                           "Connection: close\r\n\r\nuser=alice&");
    m_gateway->control({{"status", 500}}); // control requests are not journaled

    const QList<QJsonObject> journal = m_gateway->journal();
    QCOMPARE(journal.size(), 1);
    const QJsonObject entry = journal.first();
    // page drops the leading slash and the query, while target below keeps both.
    QCOMPARE(entry.value("page").toString(), "getcredits.asp");
    QCOMPARE(entry.value("method").toString(), "POST");
    QCOMPARE(entry.value("target").toString(), "/getcredits.asp?x=1");
    QCOMPARE(entry.value("body").toString(), "user=alice&");
    // Headers are journaled as [name, value] pairs in arrival order, with names as sent and values
    // stripped of surrounding spaces.
    const QJsonArray expected =
        QJsonDocument::fromJson(R"([["host","h"],["Content-type","text/xml"],
        ["X-Extra","spaced"],["Content-Length","11"],["Connection","close"]])")
            .array();
    QCOMPARE(entry.value("headers").toArray(), expected);
    // Only the presence of the receipt time is checked, since its value differs on each run.
    QVERIFY(!entry.value("time").toString().isEmpty());
}

void GatewayServerTest::refusesBadControlCommands_data()
{
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("not JSON") << QByteArray("{status");
    QTest::newRow("unknown key") << QByteArray(R"({"stauts": 500})");
    QTest::newRow("status out of range") << QByteArray(R"({"status": 42})");
    QTest::newRow("bad close mode") << QByteArray(R"({"close": "sometimes"})");
    QTest::newRow("new account without password") << QByteArray(R"({"account": {"user": "bob"}})");
    QTest::newRow("negative credits")
        << QByteArray(R"({"account": {"user": "alice", "credits": -1}})");
    // A valid status key must not take effect when another key in the same command is refused, so
    // a command is applied whole or not at all.
    QTest::newRow("good key before a bad one") << QByteArray(R"({"status": 500, "x": 1})");
}

void GatewayServerTest::refusesBadControlCommands()
{
    QFETCH(QByteArray, body);

    // Built by hand rather than through control(), which throws on any answer but 200.
    const QByteArray answer = m_gateway->exchangeRaw(
        "POST /__control HTTP/1.1\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body);
    QCOMPARE(statusLine(answer), "HTTP/1.1 400 Bad Request");
    // Nothing changed.
    const QJsonObject state = m_gateway->control({});
    // control({}) returns the state without changing it; status 0 is what init's reset left.
    QCOMPARE(state.value("status").toInt(), 0);
    QCOMPARE(m_gateway->balance("alice"), 100);
}

void GatewayServerTest::keepsBalancesAcrossRestarts()
{
    // A gateway of its own, so the spent credits and the new account leave the shared gateway
    // untouched.
    GatewayProcess gateway({{"carol", "pw", 10}});
    // dave is created only through a control command, so his balance after the restart shows that
    // control changes are saved as well.
    gateway.control(
        {{"account", QJsonObject{{"user", "dave"}, {"password", "x"}, {"credits", 3}}}});
    const QByteArray document = "<mydocument><header><username>carol</username><password>pw"
                                "</password><messagestosend>4</messagestosend></header>"
                                "<body><numbers><number>1</number></numbers><message>m</message>"
                                "</body></mydocument>";
    // carol starts at 10 and the balance falls by the 4 in messagestosend, though only one number
    // is listed: 10 − 4 = 6.
    QCOMPARE(bodyOf(gateway.exchangeRaw(post("sendsms.asp", document, "Connection: close\r\n"))),
             "00 Credits(6)");

    // restart passes no --account options, so the balances read afterwards can only come from the
    // accounts file written before it.
    gateway.restart();
    QCOMPARE(gateway.balance("carol"), 6);
    QCOMPARE(gateway.balance("dave"), 3);
    QFile file(gateway.accountsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray accounts =
        QJsonDocument::fromJson(file.readAll()).object().value("accounts").toArray();
    // carol and dave, both stored in the file.
    QCOMPARE(accounts.size(), 2);
}

void GatewayServerTest::takesFaultsFromCommandLine()
{
    GatewayProcess gateway({{"alice", "secret", 1}},
                           {"--status", "503", "--notice", "Hello", "--notice-unload",
                            "--latest-version", "200", "--delay-ms", "10"});
    // Every fault option given on the command line shows up in the control state under its own
    // key.
    const QJsonObject state = gateway.control({});
    QCOMPARE(state.value("status").toInt(), 503);
    QCOMPARE(state.value("notice").toString(), "Hello");
    QCOMPARE(state.value("noticeUnload").toBool(), true);
    QCOMPARE(state.value("latestVersion").toInt(), 200);
    QCOMPARE(state.value("delayMs").toInt(), 10);
    // With status 503 set at start-up, even a getcredits.asp request with an empty body is
    // answered 503.
    QCOMPARE(statusLine(gateway.exchangeRaw(post("getcredits.asp", "", "Connection: close\r\n"))),
             "HTTP/1.1 503 Service Unavailable");

    // reset returns to the start-up state, not to built-in values
    gateway.control({{"status", 0}, {"notice", ""}});
    // The reset answer carries the state after resetting, so 503 is back although status was set
    // to 0 just before.
    QCOMPARE(gateway.control({{"reset", true}}).value("status").toInt(), 503);
}

void GatewayServerTest::refusesBadCommandLine()
{
    // A non-numeric status keeps the gateway from printing its listening line, and GatewayProcess
    // turns that into std::runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, GatewayProcess({}, {"--status", "abc"}));
    // An account with an empty password and negative credits is refused the same way at start-up.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, GatewayProcess({{"nopassword", "", -5}}, {}));
}

QTEST_GUILESS_MAIN(GatewayServerTest)
#include "gateway_server_test.moc"
