/*
 * Runs the real `GatewayClient` against a local `GatewayProcess` holding three accounts. It checks
 * both the bytes each request puts on the wire and how the answer readers interpret the replies.
 * The process is started once per test case, and `init` resets it before every data row. Rows then
 * adjust it through `control`, and assertions read back its journal of received requests and its
 * stored balances. Each row is made by a `_data` function; an `Exchange` lambda lets one test body
 * drive login, credits, version or send alike.
 */
#include "Failure.h"
#include "GatewayAnswers.h"
#include "GatewayClient.h"
#include "GatewayProcess.h"
#include "MessageDocument.h"
#include "MessageDocumentReader.h"

#include <functional>
#include <memory>
#include <QJsonArray>
#include <QNetworkReply>
#include <QTest>

using namespace vantrelo;

namespace {

// The version the client reports; the version rows compare the gateway's latest version against
// it.
constexpr int kVersion = 101;

// Journal headers are [name, value] arrays. Every header whose name matches case-insensitively is
// collected, so `wireForm` can demand exactly one and then check its exact spelling.
QJsonArray contentTypeHeaders(const QJsonObject& entry)
{
    QJsonArray found;
    for (const QJsonValue header : entry.value("headers").toArray())
        if (header.toArray().at(0).toString().compare("content-type", Qt::CaseInsensitive) == 0)
            found.append(header);
    return found;
}

// One plain recipient, no signature and the text "Hi". The group resolver is left empty because
// there is no group entry. The result is the same prepared body that the window posts.
QByteArray documentBody(const QString& user, const QString& password, int total)
{
    const MessageFields fields{user, password, total, {"(07700900123)"}, std::nullopt, "Hi"};
    return PreparePostedDocument(BuildSendDocuments(fields, {}).posted).body;
}

using Exchange = std::function<HttpResponse(const GatewayClient&)>;

} // namespace

// Lets `QFETCH` carry these types as test-data columns.
Q_DECLARE_METATYPE(Exchange)
Q_DECLARE_METATYPE(vantrelo::CreditsAnswer)

class GatewayExchangesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void wireForm_data();
    void wireForm();
    void login_data();
    void login();
    void credits_data();
    void credits();
    void version_data();
    void version();
    void send_data();
    void send();
    void statusFailuresComeBackAsAnswers_data();
    void statusFailuresComeBackAsAnswers();
    void networkFailuresThrow();
    void baseAddressGetsSlash();

private:
    // A new client with a 5-second timeout for each exchange.
    GatewayClient client() const { return GatewayClient(m_gateway->baseAddress(), 5); }

    std::unique_ptr<GatewayProcess> m_gateway;
};

void GatewayExchangesTest::initTestCase()
{
    // The accounts are a plain one with 100 credits, one whose name and password contain
    // apostrophes with 5, and one with a non-ASCII name and a password containing &, +, % and a
    // blank with 7.
    m_gateway = std::make_unique<GatewayProcess>(QList<GatewayProcess::Account>{
        {"alice", "secret", 100},
        {"o'neil", "it's", 5},
        {QStringLiteral("jürgen"), "a&b+c%d e", 7},
    });
}

void GatewayExchangesTest::init()
{
    // Puts the first account back to 100 credits and clears the journal, so each row sees only its
    // own requests; `wireForm` relies on the journal holding exactly one.
    m_gateway->control(
        {{"reset", true}, {"account", QJsonObject{{"user", "alice"}, {"credits", 100}}}});
    m_gateway->clearJournal();
}

void GatewayExchangesTest::wireForm_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QString>("headerValue");
    QTest::addColumn<QByteArray>("body");

    const QString form = "application/x-www-form-urlencoded";
    QTest::newRow("login") << Exchange([](const GatewayClient& c) {
        return c.login("alice", "secret", kVersion);
    }) << "login_ta.asp"
                           << "Content-Type" << form
                           << QByteArray("user=alice&password=secret&version=101");
    // Login doubles each apostrophe (%27%27), while the credits row below sends it single (%27);
    // the two rows pin that difference.
    QTest::newRow("login doubles quotes")
        << Exchange([](const GatewayClient& c) { return c.login("o'neil", "it's", kVersion); })
        << "login_ta.asp"
        << "Content-Type" << form << QByteArray("user=o%27%27neil&password=it%27%27s&version=101");
    QTest::newRow("credits keeps single quotes")
        << Exchange([](const GatewayClient& c) { return c.credits("o'neil", "it's"); })
        << "getcredits.asp"
        << "Content-Type" << form << QByteArray("user=o%27neil&password=it%27s");
    // UTF-8 percent-encoding: ü becomes %C3%BC, & %26, + %2B, % %25, and a blank %20 rather than
    // '+'.
    QTest::newRow("credits encodes & + % blank")
        << Exchange([](const GatewayClient& c) {
               return c.credits(QStringLiteral("jürgen"), "a&b+c%d e");
           })
        << "getcredits.asp"
        << "Content-Type" << form << QByteArray("user=j%C3%BCrgen&password=a%26b%2Bc%25d%20e");
    QTest::newRow("version") << Exchange([](const GatewayClient& c) { return c.version(kVersion); })
                             << "appversion.asp"
                             << "Content-Type" << form << QByteArray("appversion=101");
    // Sending is the one form with a lower-case "Content-type" header and an XML body instead of
    // form fields.
    QTest::newRow("send") << Exchange([](const GatewayClient& c) {
        return c.send(documentBody("alice", "secret", 1));
    }) << "sendsms.asp"
                          << "Content-type"
                          << "text/xml" << documentBody("alice", "secret", 1);
}

void GatewayExchangesTest::wireForm()
{
    QFETCH(Exchange, exchange);
    QFETCH(QString, page);
    QFETCH(QString, headerName);
    QFETCH(QString, headerValue);
    QFETCH(QByteArray, body);

    // The status is checked first, so a failed exchange stops the row before the journal is read.
    QCOMPARE(exchange(client()).status, 200);
    const QList<QJsonObject> journal = m_gateway->journal();
    QCOMPARE(journal.size(), 1);
    const QJsonObject request = journal.first();
    QCOMPARE(request.value("method").toString(), "POST");
    QCOMPARE(request.value("target").toString(), "/" + page);
    const QJsonArray contentTypes = contentTypeHeaders(request);
    QCOMPARE(contentTypes.size(), 1);
    QCOMPARE(contentTypes.first().toArray().at(0).toString(), headerName);
    QCOMPARE(contentTypes.first().toArray().at(1).toString(), headerValue);
    QCOMPARE(request.value("body").toString().toUtf8(), body);
}

void GatewayExchangesTest::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("right") << "alice"
                           << "secret" << true;
    QTest::newRow("wrong password") << "alice"
                                    << "Secret" << false;
    QTest::newRow("unknown user") << "bob"
                                  << "secret" << false;
    QTest::newRow("apostrophes") << "o'neil"
                                 << "it's" << true;
    QTest::newRow("separators and non-ASCII") << QStringLiteral("jürgen") << "a&b+c%d e" << true;
    // "a" is what the password would shrink to if its ampersand were left unencoded, so the
    // gateway must refuse it.
    QTest::newRow("cut at the ampersand would pass as a")
        << QStringLiteral("jürgen") << "a" << false;
}

void GatewayExchangesTest::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);

    const HttpResponse response = client().login(user, password, kVersion);
    QCOMPARE(response.status, 200);
    QCOMPARE(IsLoginAccepted(response.text), accepted);
}

void GatewayExchangesTest::credits_data()
{
    QTest::addColumn<QJsonObject>("setup");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<CreditsAnswer>("kind");
    QTest::addColumn<QString>("shown");

    // The setup object is passed through `control` before the request. Empty setups keep the state
    // that `init` restored.
    QTest::newRow("balance") << QJsonObject{} << "alice"
                             << "secret" << CreditsAnswer::Balance << "100";
    QTest::newRow("balance, encoded password") << QJsonObject{} << QStringLiteral("jürgen")
                                               << "a&b+c%d e" << CreditsAnswer::Balance << "7";
    QTest::newRow("apostrophe travels single") << QJsonObject{} << "o'neil"
                                               << "it's" << CreditsAnswer::Balance << "5";
    QTest::newRow("wrong password") << QJsonObject{} << "alice"
                                    << "nope" << CreditsAnswer::Error << "";
    QTest::newRow("notice") << QJsonObject{{"notice", "Closed on Friday"}} << "alice"
                            << "secret" << CreditsAnswer::Notice << "e:Closed on Friday";
    QTest::newRow("notice and close")
        << QJsonObject{{"notice", "Please update"}, {"noticeUnload", true}} << "alice"
        << "secret" << CreditsAnswer::NoticeAndClose << "e:Please update UNLOAD";
}

void GatewayExchangesTest::credits()
{
    QFETCH(QJsonObject, setup);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(CreditsAnswer, kind);
    QFETCH(QString, shown);

    m_gateway->control(setup);
    const HttpResponse response = client().credits(user, password);
    QCOMPARE(response.status, 200);
    QCOMPARE(ReadCreditsAnswer(response.text), kind);
    // Balance rows compare the raw answer text; notice rows compare only what `CreditsNoticeText`
    // extracts.
    if (kind == CreditsAnswer::Balance)
        QCOMPARE(response.text, shown);
    if (kind == CreditsAnswer::Notice || kind == CreditsAnswer::NoticeAndClose)
        QCOMPARE(CreditsNoticeText(response.text), shown);
}

void GatewayExchangesTest::version_data()
{
    QTest::addColumn<int>("latest");
    QTest::addColumn<bool>("outdated");

    // Outdated only when the gateway's latest version is above `kVersion`, so an older latest
    // version also reads as current.
    QTest::newRow("current") << 101 << false;
    QTest::newRow("older than ours") << 100 << false;
    QTest::newRow("newer exists") << 102 << true;
}

void GatewayExchangesTest::version()
{
    QFETCH(int, latest);
    QFETCH(bool, outdated);

    m_gateway->control({{"latestVersion", latest}});
    const HttpResponse response = client().version(kVersion);
    QCOMPARE(response.status, 200);
    QCOMPARE(IsOutdatedVersionAnswer(response.text), outdated);
}

void GatewayExchangesTest::send_data()
{
    QTest::addColumn<QJsonObject>("setup");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("hasBalance");
    QTest::addColumn<qint64>("balanceAfter");

    // Six messages from 100 credits leave 94, and 100 leave 0. Asking for 101 gets "03" with the
    // balance still at 100.
    QTest::newRow("accepted") << QJsonObject{} << documentBody("alice", "secret", 6) << "00" << true
                              << qint64(94);
    QTest::newRow("accepted, whole balance")
        << QJsonObject{} << documentBody("alice", "secret", 100) << "00" << true << qint64(0);
    QTest::newRow("wrong password")
        << QJsonObject{} << documentBody("alice", "Secret", 6) << "02" << false << qint64(100);
    QTest::newRow("not enough credits")
        << QJsonObject{} << documentBody("alice", "secret", 101) << "03" << false << qint64(100);
    // "<broken" fails the check and is posted as an empty body, which the gateway answers with
    // "01".
    QTest::newRow("empty body after a failed check")
        << QJsonObject{} << PreparePostedDocument("<broken").body << "01" << false << qint64(100);
    // The answer override makes the gateway reply with its own words, which the window shows
    // unchanged for "05".
    QTest::newRow("refused in the gateway's words")
        << QJsonObject{{"answer", QJsonObject{{"sendsms.asp", "05 Blocked number"}}}}
        << documentBody("alice", "secret", 6) << "05" << false << qint64(100);
}

void GatewayExchangesTest::send()
{
    QFETCH(QJsonObject, setup);
    QFETCH(QByteArray, body);
    QFETCH(QString, code);
    QFETCH(bool, hasBalance);
    QFETCH(qint64, balanceAfter);

    m_gateway->control(setup);
    const HttpResponse response = client().send(body);
    QCOMPARE(response.status, 200);
    QCOMPARE(SendResultCode(response.text), code);
    const std::optional<QString> balance = SendBalance(response.text);
    QCOMPARE(balance.has_value(), hasBalance);
    if (hasBalance)
        QCOMPARE(balance->toLongLong(), balanceAfter);
    // Reads the balance from the gateway itself, independent of what the answer text claimed.
    QCOMPARE(m_gateway->balance("alice"), balanceAfter);
}

void GatewayExchangesTest::statusFailuresComeBackAsAnswers_data()
{
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<int>("status");

    const QList<QPair<const char*, Exchange>> exchanges = {
        {"send", [](const GatewayClient& c) { return c.send(documentBody("alice", "secret", 1)); }},
        {"credits", [](const GatewayClient& c) { return c.credits("alice", "secret"); }},
        {"version", [](const GatewayClient& c) { return c.version(kVersion); }},
        {"login", [](const GatewayClient& c) { return c.login("alice", "secret", kVersion); }},
    };
    // Four exchanges times two statuses give eight rows, named like "send 404".
    for (const auto& [name, exchange] : exchanges)
        for (const int status : {404, 500})
            QTest::addRow("%s %d", name, status) << exchange << status;
}

void GatewayExchangesTest::statusFailuresComeBackAsAnswers()
{
    QFETCH(Exchange, exchange);
    QFETCH(int, status);

    m_gateway->control({{"status", status}});
    const HttpResponse response = exchange(client());
    // An error status comes back as a normal response carrying that status and the gateway's text;
    // no exception is thrown.
    QCOMPARE(response.status, status);
    QCOMPARE(response.text, QStringLiteral("Status %1 as configured.").arg(status));
    // Even a send that failed this way must leave the credits untouched.
    QCOMPARE(m_gateway->balance("alice"), 100);
}

void GatewayExchangesTest::networkFailuresThrow()
{
    // The gateway waits 3000 ms while the client below allows 1 s, so the request is abandoned.
    // The `Failure` then carries `OperationCanceledError`, and `QFAIL` is reached only if nothing
    // was thrown.
    m_gateway->control({{"delayMs", 3000}});
    try {
        GatewayClient(m_gateway->baseAddress(), 1).credits("alice", "secret");
        QFAIL("the exchange did not time out");
    } catch (const Failure& failure) {
        QCOMPARE(failure.number(), int(QNetworkReply::OperationCanceledError));
    }
}

void GatewayExchangesTest::baseAddressGetsSlash()
{
    QString base = m_gateway->baseAddress();
    // Drops the trailing slash so the client has to add it back.
    base.chop(1);
    const GatewayClient withoutSlash(base, 5);
    QCOMPARE(withoutSlash.baseAddress(), m_gateway->baseAddress());
    QCOMPARE(withoutSlash.pageAddress("download.asp").toString(),
             m_gateway->baseAddress() + "download.asp");
    QCOMPARE(withoutSlash.version(kVersion).text, "yes");
}

// Runs with only a core application: the network code needs an event loop but no widgets.
QTEST_GUILESS_MAIN(GatewayExchangesTest)
#include "gateway_exchanges_test.moc"
