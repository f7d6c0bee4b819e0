#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vantrelo {

// What came back from the gateway: the HTTP status and the body decoded as UTF-8. A status other
// than 200 is an answer too; only a request that got no HTTP answer at all is a failure.
struct HttpResponse
{
    int status = 0;
    QString text;
};

// A blocking POST from the caller's point of view: the request runs under a local event loop
// that returns once the whole answer is in, or the time-out has passed. User input is held back
// meanwhile; the caller disables its window itself. Certificate checks stay on for https.
class HttpTransport
{
public:
    explicit HttpTransport(int timeoutSeconds);

    int timeoutSeconds() const { return m_timeoutSeconds; }

    // Sends exactly one header of our own besides the transport's defaults. Connection failures,
    // time-outs and TLS failures throw vantrelo::Failure with the QNetworkReply::NetworkError
    // value as the number.
    HttpResponse post(const QUrl& address, const QByteArray& headerName,
                      const QByteArray& headerValue, const QByteArray& body) const;

private:
    int m_timeoutSeconds;
};

} // namespace vantrelo
