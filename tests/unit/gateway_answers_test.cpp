/*
 * Tests the pure helpers that parse text replies from the messaging gateway and the builder that
 * encodes form bodies. Each slot pairs a `_data` table of reply strings with a check that calls
 * the helper directly, so no network is involved. The tables set out the rules: result codes,
 * balances in parentheses, credit-reply kinds, exact-match version and login replies, status log
 * texts, and percent-encoding of form fields.
 */
#include "FormBody.h"
#include "GatewayAnswers.h"

#include <QTest>

using namespace vantrelo;

// Registers `CreditsAnswer` with the meta-type system so it can be used as a QTest data column.
Q_DECLARE_METATYPE(vantrelo::CreditsAnswer)

class GatewayAnswersTest : public QObject
{
    Q_OBJECT

private slots:
    void sendAnswer_data();
    void sendAnswer();
    void creditsAnswer_data();
    void creditsAnswer();
    void versionAndLoginAnswers_data();
    void versionAndLoginAnswers();
    void statusLogTexts();
    void formBody_data();
    void formBody();
};

void GatewayAnswersTest::sendAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("hasBalance");
    QTest::addColumn<QString>("balance");

    // The code is the first two characters or fewer ("0" gives "0"). A balance needs the exact
    // word "Credits" and a closing parenthesis after the first opening one, and is the text
    // between them.
    QTest::newRow("accepted with balance") << "00 Credits(97)"
                                           << "00" << true << "97";
    QTest::newRow("accepted, no balance") << "00 Message sent"
                                          << "00" << false << "";
    QTest::newRow("first parenthesis wins") << "00 (ok) Credits(97)"
                                            << "00" << true << "ok";
    QTest::newRow("anything between") << "00Credits(n/a)"
                                      << "00" << true << "n/a";
    QTest::newRow("empty balance") << "00 Credits()"
                                   << "00" << true << "";
    QTest::newRow("no closing parenthesis") << "00 Credits(97"
                                            << "00" << false << "";
    QTest::newRow("closing before opening") << "00) Credits(97"
                                            << "00" << false << "";
    QTest::newRow("lower case credits") << "00 credits(97)"
                                        << "00" << false << "";
    QTest::newRow("refused with words") << "05 Blocked"
                                        << "05" << false << "";
    QTest::newRow("one character") << "0"
                                   << "0" << false << "";
    QTest::newRow("empty") << ""
                           << "" << false << "";
}

void GatewayAnswersTest::sendAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QString, code);
    QFETCH(bool, hasBalance);
    QFETCH(QString, balance);

    // The code is checked for every row, while the balance text is compared only when one is
    // expected.
    QCOMPARE(SendResultCode(answer), code);
    const std::optional<QString> read = SendBalance(answer);
    QCOMPARE(read.has_value(), hasBalance);
    if (hasBalance)
        QCOMPARE(*read, balance);
}

void GatewayAnswersTest::creditsAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<CreditsAnswer>("kind");
    QTest::addColumn<QString>("notice");

    // "Error" with that exact case outranks numbers and notices. Plain numbers, decimal or
    // negative, count as a balance, but "inf" and "1 2" do not. "UNLOAD" only matters together
    // with a notice.
    QTest::newRow("whole number") << "250" << CreditsAnswer::Balance << "";
    QTest::newRow("decimal") << "12.5" << CreditsAnswer::Balance << "";
    QTest::newRow("negative") << "-3" << CreditsAnswer::Balance << "";
    QTest::newRow("error") << "Error: bad login" << CreditsAnswer::Error << "";
    QTest::newRow("error wins over number") << "250 Error" << CreditsAnswer::Error << "";
    QTest::newRow("error wins over notice") << "Message:Error ahead" << CreditsAnswer::Error << "";
    QTest::newRow("lower-case error is no error") << "error" << CreditsAnswer::Other << "";
    QTest::newRow("notice") << "Message:Service ends Friday" << CreditsAnswer::Notice
                            << "e:Service ends Friday";
    QTest::newRow("notice and close")
        << "Message:Update now UNLOAD" << CreditsAnswer::NoticeAndClose << "e:Update now UNLOAD";
    QTest::newRow("unload without notice") << "UNLOAD" << CreditsAnswer::Other << "";
    QTest::newRow("letters") << "abc" << CreditsAnswer::Other << "";
    QTest::newRow("digits with a blank between") << "1 2" << CreditsAnswer::Other << "";
    QTest::newRow("inf is no balance") << "inf" << CreditsAnswer::Other << "";
    QTest::newRow("empty") << "" << CreditsAnswer::Other << "";
}

void GatewayAnswersTest::creditsAnswer()
{
    QFETCH(QString, answer);
    QFETCH(CreditsAnswer, kind);
    QFETCH(QString, notice);

    QCOMPARE(ReadCreditsAnswer(answer), kind);
    // Notice text is compared only for the two notice kinds; other rows leave their notice column
    // empty.
    if (kind == CreditsAnswer::Notice || kind == CreditsAnswer::NoticeAndClose)
        QCOMPARE(CreditsNoticeText(answer), notice);
}

void GatewayAnswersTest::versionAndLoginAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("outdated");
    QTest::addColumn<bool>("accepted");

    // Both replies must match exactly: only "no" means outdated and only "Yes" means accepted, so
    // a different case, a trailing blank, or a line end gives false.
    QTest::newRow("no") << "no" << true << false;
    QTest::newRow("No") << "No" << false << false;
    QTest::newRow("no and blank") << "no " << false << false;
    QTest::newRow("no and line end") << "no\r\n" << false << false;
    QTest::newRow("yes") << "yes" << false << false;
    QTest::newRow("Yes") << "Yes" << false << true;
    QTest::newRow("Yes and line end") << "Yes\n" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void GatewayAnswersTest::versionAndLoginAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, outdated);
    QFETCH(bool, accepted);

    QCOMPARE(IsOutdatedVersionAnswer(answer), outdated);
    QCOMPARE(IsLoginAccepted(answer), accepted);
}

void GatewayAnswersTest::statusLogTexts()
{
    // Only 404 has its own text; every other status, including 0, gets the same general text.
    QCOMPARE(StatusFailureLogText(404), "Gateway server could not be found (404 Error)");
    for (const int status : {500, 403, 302, 0})
        QCOMPARE(StatusFailureLogText(status), "An unexpected HTTP Status value was returned");
}

void GatewayAnswersTest::formBody_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("body");

    // Letters, digits and . - _ ~ stay as they are. Other characters become %XX of their UTF-8
    // bytes, with a space as %20 rather than '+', and empty values still write "key=".
    QTest::newRow("letters and digits") << "alice"
                                        << "Secret42" << QByteArray("user=alice&password=Secret42");
    QTest::newRow("unreserved marks") << "a.b-c_d~e"
                                      << "x" << QByteArray("user=a.b-c_d~e&password=x");
    QTest::newRow("separators") << "a&b"
                                << "1+2=3 %" << QByteArray("user=a%26b&password=1%2B2%3D3%20%25");
    QTest::newRow("apostrophe") << "o'neil"
                                << "''" << QByteArray("user=o%27neil&password=%27%27");
    QTest::newRow("non-ASCII") << QStringLiteral("jürgen") << QStringLiteral("€")
                               << QByteArray("user=j%C3%BCrgen&password=%E2%82%AC");
    QTest::newRow("empty values") << ""
                                  << "" << QByteArray("user=&password=");
}

void GatewayAnswersTest::formBody()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, body);

    // `add` returns the builder, so fields chain and appear in the order they were added.
    QCOMPARE(FormBody().add("user", user).add("password", password).toByteArray(), body);
}

QTEST_GUILESS_MAIN(GatewayAnswersTest)
#include "gateway_answers_test.moc"
