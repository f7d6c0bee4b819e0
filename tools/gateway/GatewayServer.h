#pragma once

#include "Behaviour.h"
#include "GatewayPages.h"
#include "HttpConnection.h"
#include "Journal.h"

#include <QTcpServer>

namespace vantrelo::gateway {

class Accounts;

// Listens on 127.0.0.1, journals every page request, applies the configured faults and lets the
// pages answer. POST /__control changes the behaviour at run time; it is neither journaled nor
// subject to the faults, so a test can always reach it.
class GatewayServer : public QObject
{
    Q_OBJECT

public:
    GatewayServer(Accounts& accounts, const Journal& journal, const Behaviour& behaviour,
                  const ConnectionLimits& limits, QObject* parent = nullptr);

    bool listen(quint16 port, QString* error);
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();
    void handle(HttpConnection* connection, const HttpRequest& request);
    HttpAnswer control(const HttpRequest& request);
    void deliver(HttpConnection* connection, const HttpAnswer& answer, CloseMode close) const;

    QTcpServer m_server;
    Accounts& m_accounts;
    const Journal& m_journal;
    const Behaviour m_initial;
    Behaviour m_behaviour;
    ConnectionLimits m_limits;
    GatewayPages m_pages;
};

} // namespace vantrelo::gateway
