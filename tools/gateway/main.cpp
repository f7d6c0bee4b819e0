// vantrelo-gateway: a local gateway that answers the program's four exchanges and serves its web
// pages, on 127.0.0.1 only. Prints "listening on 127.0.0.1:PORT" as its first line and nothing
// else on stdout; problems go to stderr.

#include "Accounts.h"
#include "Behaviour.h"
#include "GatewayServer.h"
#include "Journal.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>

using namespace vantrelo::gateway;

namespace {

// Every startup error exits with status 2.
int fail(const QString& message)
{
    std::fprintf(stderr, "vantrelo-gateway: %s\n", qPrintable(message));
    return 2;
}

bool readNumber(const QCommandLineParser& parser, const QString& name, int low, int high,
                int* value)
{
    // An option that is not given leaves *value as it was, so the caller's initial value stays.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    *value = parser.value(name).toInt(&ok);
    // Text that is not a number and out-of-range numbers both fail: "--status 99" fails, and
    // "--status 503" passes.
    return ok && *value >= low && *value <= high;
}

// "user:password:credits"; the password may itself hold ":".
bool readAccount(const QString& text, Account* account)
{
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    const qsizetype last = text.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    // first <= 0 refuses an empty user name, and last == first refuses text with a single colon,
    // such as "ann:40".
    if (first <= 0 || last == first)
        return false;
    account->user = text.left(first);
    // "ann:pa:ss:40" gives user "ann", password "pa:ss" and 40 credits. "ann::5" gives an empty
    // password.
    account->password = text.mid(first + 1, last - first - 1);
    account->credits = text.mid(last + 1).toLongLong(&ok);
    // Credits that are not a number, or are negative, refuse the whole account.
    return ok && account->credits >= 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantrelo-gateway"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local SMS gateway for Vantrelo."));
    parser.addHelpOption();
    parser.addOptions({
        {"port", "Port on 127.0.0.1; 0 picks a free one.", "N", "0"},
        {"accounts", "Accounts file (JSON), created and kept up to date.", "FILE"},
        {"account", "An account, added or replacing the file's one of that user.",
         "user:password:credits"},
        {"journal", "Append every request to FILE as one JSON object per line.", "FILE"},
        {"notice", "Answer credit requests with \"Message:\" and TEXT.", "TEXT"},
        {"notice-unload", "Append \" UNLOAD\" to the notice: the program is to close."},
        {"latest-version", "The newest program version number.", "N", "101"},
        {"status", "Answer every request with this HTTP status.", "N"},
        {"delay-ms", "Wait this long before answering.", "N"},
        {"close", "Close each connection without answering."},
        {"close-mid-answer", "Break each answer off in the middle."},
        {"request-timeout-ms", "Time allowed for one request to arrive.", "N", "5000"},
    });
    parser.process(app);

    Behaviour behaviour;
    ConnectionLimits limits;
    int port = 0;
    if (!readNumber(parser, "port", 0, 65535, &port))
        return fail(QStringLiteral("--port needs a number from 0 to 65535."));
    if (!readNumber(parser, "latest-version", 0, 65535, &behaviour.latestVersion))
        return fail(QStringLiteral("--latest-version needs a number from 0 to 65535."));
    if (!readNumber(parser, "status", 100, 599, &behaviour.status))
        return fail(QStringLiteral("--status needs an HTTP status from 100 to 599."));
    if (!readNumber(parser, "delay-ms", 0, 600000, &behaviour.delayMs))
        return fail(QStringLiteral("--delay-ms needs a number of milliseconds."));
    if (!readNumber(parser, "request-timeout-ms", 1, 600000, &limits.requestTimeoutMs))
        return fail(QStringLiteral("--request-timeout-ms needs a number of milliseconds."));
    behaviour.notice = parser.value("notice");
    behaviour.noticeUnload = parser.isSet("notice-unload");
    if (parser.isSet("close"))
        behaviour.close = CloseMode::AtOnce;
    // If both flags are given, --close-mid-answer wins because it is applied last.
    if (parser.isSet("close-mid-answer"))
        behaviour.close = CloseMode::MidAnswer;

    Accounts accounts(parser.value("accounts"));
    QString error;
    if (!accounts.load(&error))
        return fail(error);
    // --account may be repeated. Each one is applied in order after the file is loaded, and the
    // first bad one stops startup.
    for (const QString& text : parser.values("account")) {
        Account account;
        if (!readAccount(text, &account))
            return fail(QStringLiteral("--account needs user:password:credits, not %1.").arg(text));
        if (!accounts.put(account, &error))
            return fail(error);
    }

    // An empty --journal value gives a Journal that records nothing.
    const Journal journal(parser.value("journal"));
    GatewayServer server(accounts, journal, behaviour, limits);
    // readNumber has bounded the port to 0 to 65535, so the cast keeps its value.
    if (!server.listen(static_cast<quint16>(port), &error))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(error));
    // Printed only once listening has succeeded. With port 0, it shows the port actually chosen.
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
    // Flushed at once, because stdout to a pipe is buffered and a reader waits for this line.
    std::fflush(stdout);
    return app.exec();
}
