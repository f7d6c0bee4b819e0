/*
 * Answers the gateway's HTTP pages. answer picks a handler in a fixed order: a fixed answer from
 * Behaviour for the page, then the static information pages, then the four exchange pages, which
 * need POST; anything else gets 404. The exchanges read url-encoded forms, or for sendsms.asp an
 * XML message document, check the user against Accounts and reply in plain text. send is the only
 * one that changes data, lowering the sender's credits.
 */
#include "GatewayPages.h"

#include "Accounts.h"

#include <cstdio>
#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

namespace vantrelo::gateway {

namespace {

struct WebPage
{
    // The name the page is requested under, followed by the title and text of its HTML answer.
    const char* name;
    const char* title;
    const char* text;
};

const WebPage kWebPages[] = {
    {"new.asp", "Open a new account", "Choose a user name and a password to open an account."},
    {"forgotlogindetails.asp", "Forgotten login details",
     "Enter the mobile number of your account and your login details will be sent to it."},
    {"credits.asp", "Buy credits", "Choose how many credits to add to your account."},
    {"download.asp", "Download Vantrelo", "The newest version of Vantrelo is ready to download."},
    {"xml_install.asp", "XML component", "Vantrelo needs an XML component to talk to us."},
};

// Form fields the standard way: "+" is a blank, %XX a byte, the bytes UTF-8. The first field
// of a name counts.
QHash<QString, QString> decodeForm(const QByteArray& body)
{
    // For example, user=a+b&user=c&flag gives user as "a b" and flag a null value. The + is
    // replaced before percent decoding, so %2B still decodes to a literal +.
    QHash<QString, QString> fields;
    for (QByteArray part : body.split('&')) {
        if (part.isEmpty())
            continue;
        part.replace('+', ' ');
        // Without =, indexOf gives -1 and the whole part becomes the name.
        const qsizetype eq = part.indexOf('=');
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(part.left(eq)));
        const QString value =
            eq < 0 ? QString()
                   : QString::fromUtf8(QByteArray::fromPercentEncoding(part.mid(eq + 1)));
        if (!fields.contains(name))
            fields.insert(name, value);
    }
    return fields;
}

// The login page receives user name and password with every apostrophe doubled.
QString undoQuoteDoubling(QString text)
{
    // O''Neil becomes O'Neil.
    return text.replace(QLatin1String("''"), QLatin1String("'"));
}

// The parts of a message document the gateway acts on.
struct SendRequest
{
    QString user;
    QString password;
    QString messagesToSend;
    int numbers = 0;
};

bool readDocument(const QByteArray& body, SendRequest* request)
{
    // Walks the document keeping the stack of open element names. Text is taken only directly
    // inside mydocument/header/username, password or messagestosend, and each
    // mydocument/body/numbers/number element is counted. Text is appended because one element's
    // text can arrive in several character events, and a malformed document makes the function
    // return false.
    QXmlStreamReader reader(body);
    QStringList path;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            path.append(reader.name().toString());
            if (path == QStringList{"mydocument", "body", "numbers", "number"})
                ++request->numbers;
            break;
        case QXmlStreamReader::EndElement:
            path.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (path.size() == 3 && path[0] == QLatin1String("mydocument") &&
                path[1] == QLatin1String("header")) {
                if (path[2] == QLatin1String("username"))
                    request->user += reader.text();
                else if (path[2] == QLatin1String("password"))
                    request->password += reader.text();
                else if (path[2] == QLatin1String("messagestosend"))
                    request->messagesToSend += reader.text();
            }
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

} // namespace

GatewayPages::GatewayPages(Accounts& accounts) : m_accounts(accounts) {}

HttpAnswer GatewayPages::answer(const HttpRequest& request, const Behaviour& behaviour)
{
    // Lookups ignore case because the page is lower-cased here and every stored page name is lower
    // case.
    const QString page = request.page().toLower();
    const auto fixed = behaviour.answers.constFind(page);
    // A fixed answer comes before everything else, even the 404 and method checks.
    if (fixed != behaviour.answers.cend())
        return HttpAnswer::text(200, *fixed);

    for (const WebPage& web : kWebPages)
        if (page == QLatin1String(web.name))
            return HttpAnswer::html(QLatin1String(web.title), QLatin1String(web.text));

    static const QStringList exchanges = {"login_ta.asp", "getcredits.asp", "appversion.asp",
                                          "sendsms.asp"};
    if (!exchanges.contains(page))
        return HttpAnswer::text(404, QStringLiteral("The page %1 does not exist.").arg(page));
    // The information pages above answer any method; only the exchanges insist on POST, and they
    // name it in the Allow header.
    if (request.method != "POST") {
        HttpAnswer refused = HttpAnswer::text(405, QStringLiteral("Only POST is accepted here."));
        refused.extraHeaders.append(qMakePair(QByteArray("Allow"), QByteArray("POST")));
        return refused;
    }
    if (page == QLatin1String("login_ta.asp"))
        return login(request.body);
    if (page == QLatin1String("getcredits.asp"))
        return credits(request.body, behaviour);
    if (page == QLatin1String("appversion.asp"))
        return version(request.body, behaviour);
    return send(request.body);
}

HttpAnswer GatewayPages::login(const QByteArray& body) const
{
    const QHash<QString, QString> form = decodeForm(body);
    // Apostrophes are un-doubled for the login page only; credits and send compare the user name
    // and password as received.
    const bool accepted =
        m_accounts.verify(undoQuoteDoubling(form.value(QStringLiteral("user"))),
                          undoQuoteDoubling(form.value(QStringLiteral("password"))));
    return HttpAnswer::text(200, accepted ? QStringLiteral("Yes") : QStringLiteral("No"));
}

HttpAnswer GatewayPages::credits(const QByteArray& body, const Behaviour& behaviour) const
{
    // A notice is answered before the login check, so every caller sees it: notice Closed with
    // noticeUnload set gives Message:Closed UNLOAD.
    if (!behaviour.notice.isEmpty())
        return HttpAnswer::text(
            200, QStringLiteral("Message:") + behaviour.notice +
                     (behaviour.noticeUnload ? QStringLiteral(" UNLOAD") : QString()));
    const QHash<QString, QString> form = decodeForm(body);
    const QString user = form.value(QStringLiteral("user"));
    if (!m_accounts.verify(user, form.value(QStringLiteral("password"))))
        return HttpAnswer::text(200, QStringLiteral("Error: wrong user name or password."));
    // find cannot return null here, since verify has just found the user.
    return HttpAnswer::text(200, QString::number(m_accounts.find(user)->credits));
}

HttpAnswer GatewayPages::version(const QByteArray& body, const Behaviour& behaviour) const
{
    bool ok = false;
    const int sent = decodeForm(body).value(QStringLiteral("appversion")).toInt(&ok);
    // With latestVersion 101, appversion=101 or 102 gets yes, while 100 gets no; a missing or
    // non-numeric value also gets no.
    return HttpAnswer::text(200, ok && sent >= behaviour.latestVersion ? QStringLiteral("yes")
                                                                       : QStringLiteral("no"));
}

HttpAnswer GatewayPages::send(const QByteArray& body)
{
    SendRequest request;
    bool countOk = false;
    // The codes run 01 for a bad document or count, 02 for a wrong login, 03 for too few credits,
    // 04 for a failed save and 00 for success, each sent with status 200.
    if (body.isEmpty() || !readDocument(body, &request))
        return HttpAnswer::text(200, QStringLiteral("01 The message document is not valid XML."));
    const qint64 count = request.messagesToSend.toLongLong(&countOk);
    if (!countOk || count < 0)
        return HttpAnswer::text(200, QStringLiteral("01 messagestosend is not a count."));
    if (!m_accounts.verify(request.user, request.password))
        return HttpAnswer::text(200, QStringLiteral("02 Wrong user name or password."));
    const qint64 balance = m_accounts.find(request.user)->credits;
    // A balance of 10 with messagestosend 3 leaves 7 and answers 00 Credits(7); 11 would answer 03
    // and change nothing. A count of 0 passes and writes the balance back unchanged.
    if (count > balance)
        return HttpAnswer::text(200, QStringLiteral("03 Not enough credits."));
    QString error;
    if (!m_accounts.setCredits(request.user, balance - count, &error)) {
        // The reason goes to standard error, and the client gets only the code.
        std::fprintf(stderr, "vantrelo-gateway: %s\n", qPrintable(error));
        return HttpAnswer::text(200, QStringLiteral("04 The balance could not be updated."));
    }
    return HttpAnswer::text(200, QStringLiteral("00 Credits(%1)").arg(balance - count));
}

} // namespace vantrelo::gateway
