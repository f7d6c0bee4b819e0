#pragma once

#include "Behaviour.h"
#include "HttpMessage.h"

namespace vantrelo::gateway {

class Accounts;

// The gateway's pages: the four exchanges (POST only) and the small web pages the program opens
// in a browser. Anything else is 404.
class GatewayPages
{
public:
    explicit GatewayPages(Accounts& accounts);

    HttpAnswer answer(const HttpRequest& request, const Behaviour& behaviour);

private:
    HttpAnswer login(const QByteArray& body) const;
    HttpAnswer credits(const QByteArray& body, const Behaviour& behaviour) const;
    HttpAnswer version(const QByteArray& body, const Behaviour& behaviour) const;
    HttpAnswer send(const QByteArray& body);

    Accounts& m_accounts;
};

} // namespace vantrelo::gateway
