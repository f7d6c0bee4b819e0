/*
 * Accepts local TCP connections and wraps each one in an HttpConnection whose handler passes every
 * complete request to handle. Requests for the control page are answered at once. Every other
 * request is journaled, then answered with the configured status or by the pages, and delivered
 * now or after the configured delay in the configured close mode. m_behaviour is the live
 * behaviour that control changes, and m_initial keeps the behaviour given at construction for
 * applyControl.
 */
#include "GatewayServer.h"

#include "Accounts.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>

namespace vantrelo::gateway {

namespace {
// Compared with HttpRequest::page(), which drops the leading "/" and any query, so a target of
// "/__control?x=1" matches too.
const QLatin1String kControlPage("__control");
}

GatewayServer::GatewayServer(Accounts& accounts, const Journal& journal, const Behaviour& behaviour,
                             const ConnectionLimits& limits, QObject* parent)
    : QObject(parent), m_accounts(accounts), m_journal(journal), m_initial(behaviour),
      m_behaviour(behaviour), m_limits(limits), m_pages(accounts)
{
    connect(&m_server, &QTcpServer::newConnection, this, &GatewayServer::accept);
}

bool GatewayServer::listen(quint16 port, QString* error)
{
    // Port 0 lets the system pick a free port, and port() reports the chosen one afterwards.
    if (m_server.listen(QHostAddress::LocalHost, port))
        return true;
    *error = m_server.errorString();
    return false;
}

void GatewayServer::accept()
{
    // Loops until the queue is empty, because one newConnection signal may stand for several
    // waiting connections.
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new HttpConnection( // owned by this server through the Qt parent
            socket, m_limits,
            [this](HttpConnection* connection, const HttpRequest& request) {
                handle(connection, request);
            },
            this);
}

void GatewayServer::handle(HttpConnection* connection, const HttpRequest& request)
{
    if (request.page() == kControlPage) {
        connection->answer(control(request));
        return;
    }
    m_journal.record(request);
    // A nonzero configured status replaces the pages for every request: with status 503, each page
    // gets "Status 503 as configured.".
    const HttpAnswer answer =
        m_behaviour.status != 0
            ? HttpAnswer::text(m_behaviour.status,
                               QStringLiteral("Status %1 as configured.").arg(m_behaviour.status))
            : m_pages.answer(request, m_behaviour);
    // The answer and close mode are captured by value below, so a control request that arrives
    // during the delay does not change an answer that is already pending.
    const CloseMode close = m_behaviour.close;
    if (m_behaviour.delayMs <= 0) {
        deliver(connection, answer, close);
        return;
    }
    // The connection is the timer's context: a client that gives up meanwhile takes the
    // pending answer with it.
    QTimer::singleShot(m_behaviour.delayMs, connection,
                       [this, connection, answer, close] { deliver(connection, answer, close); });
}

void GatewayServer::deliver(HttpConnection* connection, const HttpAnswer& answer,
                            CloseMode close) const
{
    switch (close) {
    case CloseMode::AtOnce:
        connection->closeWithoutAnswer();
        break;
    case CloseMode::MidAnswer:
        connection->answerPartlyAndClose(answer);
        break;
    case CloseMode::Never:
        connection->answer(answer);
        break;
    }
}

HttpAnswer GatewayServer::control(const HttpRequest& request)
{
    // The method is checked before the body, so a GET gets 405 whatever it carries.
    if (request.method != "POST")
        return HttpAnswer::text(405, QStringLiteral("Control takes POST with a JSON object."));
    QJsonParseError parseError;
    const QJsonDocument command = QJsonDocument::fromJson(request.body, &parseError);
    // An empty body gets past this check even though parsing it fails, and it reaches applyControl
    // as an empty object.
    if (!request.body.isEmpty() && !command.isObject())
        return HttpAnswer::text(400, QStringLiteral("The control body is not a JSON object: %1")
                                         .arg(parseError.errorString()));
    QString error;
    if (!applyControl(command.object(), m_initial, m_behaviour, m_accounts, &error))
        return HttpAnswer::text(400, error);
    // The reply is the live behaviour with the account balances added, so the caller can see what
    // its command did.
    QJsonObject state = m_behaviour.toJson();
    state.insert(QStringLiteral("accounts"), m_accounts.balances());
    HttpAnswer answer;
    answer.contentType = "application/json";
    answer.body = QJsonDocument(state).toJson(QJsonDocument::Compact);
    return answer;
}

} // namespace vantrelo::gateway
