#include "HttpTransport.h"

#include "Failure.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <cstring>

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
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("The gateway at %1 closed the connection without answering; the "
                              "request was not sent again.")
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

// The request body as a device that can be read once. When a connection drops before any answer
// has come, Qt's HTTP stack quietly posts the request again; a gateway that had already accepted
// a message would then send (and charge) it twice. A body that cannot be rewound makes that
// second attempt fail instead, and the caller reports the failure.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), m_data(std::move(data))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override
    {
        return (m_data.size() - m_position) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return m_position >= m_data.size(); }

protected:
    qint64 readData(char* out, qint64 maximum) override
    {
        const qint64 count = std::min<qint64>(maximum, m_data.size() - m_position);
        if (count <= 0)
            return -1;
        std::memcpy(out, m_data.constData() + m_position, static_cast<size_t>(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_position = 0;
};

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

    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* const upload = new OneShotBody(body, &manager);
    QNetworkReply* const reply = manager.post(request, upload); // owned by the manager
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
