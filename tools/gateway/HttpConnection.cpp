/*
 * Reads HTTP/1.0 and 1.1 requests from one socket as a state machine. Head collects bytes up to
 * the blank line, Body reads exactly Content-Length bytes, Answering waits for the handler's
 * answer, and Closing ends the connection. process drives Head and Body and calls the handler once
 * a request is whole; answer, closeWithoutAnswer or answerPartlyAndClose then ends Answering. One
 * single-shot timer is the idle timeout between requests and the request timeout once a first byte
 * arrives. Every refusal goes through refuse, which forces an answer that closes the connection.
 */
#include "HttpConnection.h"

#include <optional>
#include <QTcpSocket>

namespace vantrelo::gateway {

namespace {

bool isToken(const QByteArray& text)
{
    // Together with the byte range test below, this keeps a token to printable ASCII with no space
    // or separator.
    static const QByteArray separators = "()<>@,;:\\\"/[]?={} \t";
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) >= 127 ||
            separators.contains(c))
            return false;
    return true;
}

// Refuses what cannot become a request line (binary data, a TLS hello) at once instead of
// waiting for a head that never comes.
bool startsLikeRequest(const QByteArray& buffer)
{
    const qsizetype space = buffer.indexOf(' ');
    const QByteArray method = space < 0 ? buffer : buffer.left(space);
    // With no space yet, the whole buffer is the method so far and only has to be a valid token.
    // "GE" waits for more bytes, but a first byte below 33 is refused at once.
    return space < 0 ? method.isEmpty() || isToken(method) : isToken(method);
}

// A Content-Length is digits only; several of them must agree.
bool readContentLength(const HeaderList& headers, qint64* length)
{
    std::optional<qint64> found;
    for (const auto& [name, value] : headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray digits = value.trimmed();
        // Fifteen digits at most keeps toLongLong far inside qint64, since the largest value is
        // 999999999999999.
        bool ok = !digits.isEmpty() && digits.size() <= 15;
        for (const char c : digits)
            ok = ok && c >= '0' && c <= '9';
        // A repeated header with the same value is accepted. With "5" and "6", the request is
        // refused.
        if (!ok || (found && *found != digits.toLongLong()))
            return false;
        found = digits.toLongLong();
    }
    *length = found.value_or(0);
    return true;
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const ConnectionLimits& limits, Handler handler,
                               QObject* parent)
    : QObject(parent), m_socket(socket), m_limits(limits), m_handler(std::move(handler))
{
    m_socket->setParent(this);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &HttpConnection::onDeadline);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::process);
    // The socket is a child of this object, so deleteLater removes both once either side
    // disconnects.
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_deadline.start(m_limits.idleTimeoutMs);
    // Called once here in case bytes arrived before readyRead was connected.
    process();
}

void HttpConnection::process()
{
    while (m_state == State::Head || m_state == State::Body) {
        if (m_state == State::Head) {
            const bool wasIdle = m_buffer.isEmpty();
            // Never reads past maxHeadBytes in total, so a head that is too large is noticed
            // without buffering more.
            m_buffer += m_socket->read(m_limits.maxHeadBytes - m_buffer.size());
            // Stripped before the empty check, so bare line ends neither start the request clock
            // nor fail startsLikeRequest as "\r\n" would.
            while (m_buffer.startsWith("\r\n")) // stray line ends between requests
                m_buffer.remove(0, 2);
            if (m_buffer.isEmpty())
                return;
            if (wasIdle) // the clock for a whole request starts with its first byte
                m_deadline.start(m_limits.requestTimeoutMs);
            if (!startsLikeRequest(m_buffer)) {
                refuse(400, QStringLiteral("This is not an HTTP request."));
                return;
            }
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                // With no blank line yet, a full buffer means the head cannot fit. Otherwise the
                // loop waits for more bytes.
                if (m_buffer.size() >= m_limits.maxHeadBytes)
                    refuse(431, QStringLiteral("The request head is too large."));
                return;
            }
            // On failure, parseHead has already sent the refusal.
            if (!parseHead(headEnd))
                return;
            m_state = State::Body;
        }
        // Body bytes already read with the head count toward the body. Only the rest is read, so
        // later bytes stay in the socket for the next request.
        const qint64 missing = m_bodyLength - m_buffer.size();
        if (missing > 0)
            m_buffer += m_socket->read(missing);
        if (m_buffer.size() < m_bodyLength)
            return;
        m_request.body = m_buffer.left(m_bodyLength);
        m_buffer.remove(0, m_bodyLength);
        m_state = State::Answering;
        // The timer is stopped before the handler runs, so a delayed answer is not cut off by a
        // 408. If the handler answers at once, answer() sets Head again and this loop goes on with
        // the next request.
        m_deadline.stop();
        m_handler(this, m_request);
    }
}

bool HttpConnection::parseHead(qsizetype headEnd)
{
    // CRs are removed line by line below, so lines inside the head may end in a bare LF. The
    // head's end still needs "\r\n\r\n".
    const QList<QByteArray> lines = m_buffer.left(headEnd).split('\n');
    // The +4 drops the blank line, leaving any body bytes at the front of the buffer.
    m_buffer.remove(0, headEnd + 4);
    m_request = HttpRequest();

    const auto withoutCr = [](const QByteArray& line) {
        return line.endsWith('\r') ? line.chopped(1) : line;
    };
    const QList<QByteArray> parts = withoutCr(lines.first()).split(' ');
    // "POST /login HTTP/1.1" passes. A target that does not start with "/", such as "*", is
    // refused, and so is a request line with a double space, which splits into more than three
    // parts.
    if (parts.size() != 3 || !isToken(parts[0]) || !parts[1].startsWith('/') ||
        (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0")) {
        refuse(400, QStringLiteral("The request line is not understood."));
        return false;
    }
    m_request.method = parts[0];
    m_request.target = parts[1];
    m_request.version = parts[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = withoutCr(lines[i]);
        const qsizetype colon = line.indexOf(':');
        // colon <= 0 refuses both an empty name and a line with no colon. A space before the colon
        // fails the token test.
        if (colon <= 0 || !isToken(line.left(colon))) {
            refuse(400, QStringLiteral("A header line is not understood."));
            return false;
        }
        m_request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // Any Transfer-Encoding is refused rather than read, even alongside a Content-Length.
    if (!m_request.header("Transfer-Encoding").isEmpty()) {
        refuse(501, QStringLiteral("Only bodies with a Content-Length are accepted."));
        return false;
    }
    if (!readContentLength(m_request.headers, &m_bodyLength)) {
        refuse(400, QStringLiteral("The Content-Length is not understood."));
        return false;
    }
    if (m_bodyLength > m_limits.maxBodyBytes) {
        refuse(413, QStringLiteral("The body is larger than %1 bytes.").arg(m_limits.maxBodyBytes));
        return false;
    }
    return true;
}

void HttpConnection::answer(const HttpAnswer& answer)
{
    // A second answer, or one after the connection has closed, does nothing.
    if (m_state != State::Answering)
        return;
    // Refused requests carry "Connection: close", so their answer always ends in close().
    const bool keepAlive = m_request.keepAlive();
    m_socket->write(answer.serialise(keepAlive));
    if (!keepAlive) {
        close();
        return;
    }
    m_state = State::Head;
    m_deadline.start(m_limits.idleTimeoutMs);
    // A request sent right behind this one may already be waiting.
    QMetaObject::invokeMethod(this, &HttpConnection::process, Qt::QueuedConnection);
}

void HttpConnection::closeWithoutAnswer()
{
    if (m_state == State::Answering)
        close();
}

void HttpConnection::answerPartlyAndClose(const HttpAnswer& answer)
{
    if (m_state != State::Answering)
        return;
    HttpAnswer broken = answer;
    // An empty body becomes "  ": 2 bytes are announced and 1 is sent. A body of "x" becomes "x
    // ", and 1 of its 3 bytes is sent.
    if (broken.body.size() < 2) // so that half of it falls short of the length announced
        broken.body += "  ";
    // serialise(false) announces "Connection: close", which matches the close that follows.
    const QByteArray whole = broken.serialise(false);
    const qsizetype headEnd = whole.indexOf("\r\n\r\n") + 4;
    // With a 10-byte body, the whole head and 5 body bytes are written.
    m_socket->write(whole.left(headEnd + broken.body.size() / 2));
    close();
}

void HttpConnection::refuse(int status, const QString& reason)
{
    // Forcing Answering lets answer() accept the refusal even in the middle of a head or body. The
    // fresh request with "Connection: close" makes that answer close the connection.
    m_state = State::Answering;
    m_request = HttpRequest();
    m_request.version = "HTTP/1.1";
    m_request.headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
    answer(HttpAnswer::text(status, reason));
}

void HttpConnection::onDeadline()
{
    // An empty buffer in Head means no request has begun, so an idle connection closes without a
    // 408. In Answering the timer has been stopped, and Closing is left alone.
    if (m_state == State::Head && m_buffer.isEmpty())
        close(); // idle keep-alive connection
    else if (m_state == State::Head || m_state == State::Body)
        refuse(408, QStringLiteral("The request did not arrive in time."));
}

void HttpConnection::close()
{
    m_state = State::Closing;
    m_deadline.stop();
    m_socket->disconnectFromHost(); // sends what is written first
}

} // namespace vantrelo::gateway
