/*
 * Turns each gateway exchange into one blocking POST through the transport. The send posts a ready
 * document with an XML content type, while credits, version and login post form bodies built by
 * FormBody. A page address is the base address, ending in "/", followed by the page name.
 */
#include "GatewayClient.h"

#include "FormBody.h"
#include "TextHelpers.h"

namespace vantrelo {

namespace {
// The send page is written with a small "t", the form pages with a capital one; both reach the
// gateway exactly so.
const QByteArray kSendHeaderName = QByteArrayLiteral("Content-type");
const QByteArray kSendHeaderValue = QByteArrayLiteral("text/xml");
const QByteArray kFormHeaderName = QByteArrayLiteral("Content-Type");
const QByteArray kFormHeaderValue = QByteArrayLiteral("application/x-www-form-urlencoded");
} // namespace

// The slash is added here as well, so a client built from any base address forms page addresses
// correctly.
GatewayClient::GatewayClient(const QString& baseAddress, int timeoutSeconds)
    : m_baseAddress(baseAddress.endsWith(QLatin1Char('/')) ? baseAddress
                                                           : baseAddress + QLatin1Char('/')),
      m_transport(timeoutSeconds)
{
}

QUrl GatewayClient::pageAddress(const QString& page) const
{
    // Plain concatenation: a base ending ".../app/" plus "getcredits.asp" gives
    // ".../app/getcredits.asp".
    return QUrl(m_baseAddress + page);
}

HttpResponse GatewayClient::send(const QByteArray& documentBody) const
{
    return m_transport.post(pageAddress(QLatin1String(kSendPage)), kSendHeaderName,
                            kSendHeaderValue, documentBody);
}

HttpResponse GatewayClient::credits(const QString& userName, const QString& password) const
{
    return postForm(kCreditsPage,
                    FormBody().add("user", userName).add("password", password).toByteArray());
}

HttpResponse GatewayClient::version(int programVersion) const
{
    return postForm(kVersionPage,
                    FormBody().add("appversion", QString::number(programVersion)).toByteArray());
}

HttpResponse GatewayClient::login(const QString& typedUserName, const QString& typedPassword,
                                  int programVersion) const
{
    // Unlike credits, these fields go through SqlQuote before FormBody percent-encodes them, so
    // one apostrophe goes out as "%27%27".
    return postForm(kLoginPage, FormBody()
                                    .add("user", SqlQuote(typedUserName))
                                    .add("password", SqlQuote(typedPassword))
                                    .add("version", QString::number(programVersion))
                                    .toByteArray());
}

HttpResponse GatewayClient::postForm(const char* page, const QByteArray& body) const
{
    return m_transport.post(pageAddress(QLatin1String(page)), kFormHeaderName, kFormHeaderValue,
                            body);
}

} // namespace vantrelo
