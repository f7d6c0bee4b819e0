#pragma once

#include "HttpMessage.h"

#include <functional>
#include <QObject>
#include <QTimer>

class QTcpSocket;

namespace vantrelo::gateway {

struct ConnectionLimits
{
    qsizetype maxHeadBytes = 16 * 1024;
    qint64 maxBodyBytes = 1024 * 1024;
    int requestTimeoutMs = 5000; // from a request's first byte to its last
    int idleTimeoutMs = 30000;   // between requests on a kept-alive connection
};

// One client connection: reads requests one at a time, hands each complete one to the handler
// and waits for its answer before reading the next. Anything malformed, too large or too slow
// gets its error status and the connection is closed. Deletes itself once the socket closes.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(HttpConnection* connection, const HttpRequest& request)>;

    // Takes ownership of the socket.
    HttpConnection(QTcpSocket* socket, const ConnectionLimits& limits, Handler handler,
                   QObject* parent);

    // Each of these ends the request last handed to the handler.
    void answer(const HttpAnswer& answer);
    void closeWithoutAnswer();
    // Sends the head and part of the body, then closes: an answer broken off in the middle.
    void answerPartlyAndClose(const HttpAnswer& answer);

private:
    enum class State
    {
        Head,
        Body,
        Answering,
        Closing
    };

    void process();
    bool parseHead(qsizetype headEnd);
    void refuse(int status, const QString& reason);
    void onDeadline();
    void close();

    QTcpSocket* m_socket;
    ConnectionLimits m_limits;
    Handler m_handler;
    State m_state = State::Head;
    QByteArray m_buffer;
    HttpRequest m_request;
    qint64 m_bodyLength = 0;
    QTimer m_deadline;
};

} // namespace vantrelo::gateway
