/*
 * Header lookup, page name and keep-alive decision for requests. Building text or HTML answers,
 * and turning an answer into the bytes written to the socket.
 */
#include "HttpMessage.h"

#include <QUrl>

namespace vantrelo::gateway {

QByteArray HttpRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString HttpRequest::page() const
{
    // "/__control?x=1" gives "__control", and percent escapes such as "%20" are decoded after the
    // query is cut off.
    QByteArray path = target;
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    if (path.startsWith('/'))
        path.remove(0, 1);
    return QUrl::fromPercentEncoding(path);
}

bool HttpRequest::keepAlive() const
{
    const QByteArray connection = header("Connection").trimmed().toLower();
    // HTTP/1.0 keeps the connection only when asked with "keep-alive". Any other version keeps it
    // unless asked with "close".
    if (version == "HTTP/1.0")
        return connection == "keep-alive";
    return connection != "close";
}

HttpAnswer HttpAnswer::text(int status, const QString& text)
{
    HttpAnswer answer;
    answer.status = status;
    answer.body = text.toUtf8();
    return answer;
}

HttpAnswer HttpAnswer::html(const QString& title, const QString& paragraph)
{
    HttpAnswer answer;
    answer.contentType = "text/html; charset=utf-8";
    answer.body = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1"
                                 "</title></head>\n<body><h1>%1</h1><p>%2</p></body></html>\n")
                      .arg(title.toHtmlEscaped(), paragraph.toHtmlEscaped())
                      .toUtf8();
    return answer;
}

QByteArray HttpAnswer::serialise(bool keepAlive) const
{
    // An unlisted status still gets a status line, for example "HTTP/1.1 418 Status".
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                       "\r\nContent-Type: " + contentType +
                       "\r\nContent-Length: " + QByteArray::number(body.size()) +
                       "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n";
    // Extra headers follow the four fixed ones, in their list order.
    for (const auto& [name, value] : extraHeaders)
        bytes += name + ": " + value + "\r\n";
    return bytes + "\r\n" + body;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        // Any status not listed above falls back to this phrase.
        return "Status";
    }
}

} // namespace vantrelo::gateway
