#include "HttpTransport.h"

#include "Failure.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vantrelo {

namespace {

// Qt reports 4xx and 5xx answers as errors of their own; those still carry a status and a body
// and are answers for the caller to judge, unlike the network-level errors below 200.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    const int code = error;
    return (code >= QNetworkReply::ContentAccessDenied &&
            code <= QNetworkReply::UnknownContentError) ||
           code == QNetworkReply::ProtocolInvalidOperationError ||
           (code >= QNetworkReply::InternalServerError &&
            code <= QNetworkReply::UnknownServerError);
}

QString describe(QNetworkReply::NetworkError error, const QUrl& address, const QString& detail)
{
    const QString where = address.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The gateway at %1 refused the connection.").arg(where);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The gateway's host %1 could not be found.").arg(address.host());
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The gateway at %1 closed the connection before its answer was "
                              "complete.")
            .arg(where);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("The connection to the gateway at %1 timed out.").arg(where);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("No secure connection to the gateway at %1 could be made: %2")
            .arg(where, detail);
    default:
        return QStringLiteral("The request to the gateway at %1 failed: %2").arg(where, detail);
    }
}

} // namespace

HttpTransport::HttpTransport(int timeoutSeconds) : m_timeoutSeconds(timeoutSeconds) {}

HttpResponse HttpTransport::post(const QUrl& address, const QByteArray& headerName,
                                 const QByteArray& headerValue, const QByteArray& body) const
{
    // A manager of its own per request: nothing of one exchange carries over to the next.
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    // Set as a raw header so its name keeps the caller's spelling; Qt then sees a content type
    // and adds no default one of its own.
    request.setRawHeader(headerName, headerValue);

    QNetworkReply* const reply = manager.post(request, body); // owned by the manager
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    // One deadline for the whole exchange, so a server that trickles bytes cannot hold the
    // program beyond it.
    deadline.start(m_timeoutSeconds * 1000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    const QNetworkReply::NetworkError error = reply->error();
    if (timedOut)
        throw Failure(
            QStringLiteral("The gateway did not answer within %1 %2.")
                .arg(m_timeoutSeconds)
                .arg(m_timeoutSeconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")),
            error);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (error == QNetworkReply::NoError || isHttpStatusError(error)))
        return {status.toInt(), QString::fromUtf8(reply->readAll())};
    if (error == QNetworkReply::NoError)
        throw Failure(QStringLiteral("The gateway at %1 gave no HTTP status.")
                          .arg(address.toDisplayString(QUrl::RemoveUserInfo)),
                      QNetworkReply::ProtocolFailure);
    throw Failure(describe(error, address, reply->errorString()), error);
}

} // namespace vantrelo
