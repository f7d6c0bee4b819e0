#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vantrelo::gateway {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as it arrived: header names keep their case and order.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QByteArray version;
    HeaderList headers;
    QByteArray body;

    // The first header of that name, compared without regard to case; empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The page asked for: the target's path without the leading "/" and without any query.
    QString page() const;
    bool keepAlive() const;
};

// One answer to write back.
struct HttpAnswer
{
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    HeaderList extraHeaders;

    static HttpAnswer text(int status, const QString& text);
    static HttpAnswer html(const QString& title, const QString& paragraph);

    // Status line, headers and body; Content-Length always set.
    QByteArray serialise(bool keepAlive) const;
};

QByteArray reasonPhrase(int status);

} // namespace vantrelo::gateway
