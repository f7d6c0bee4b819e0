/*
 * Writes one compact JSON line per request to the journal file, or nothing when the path is empty.
 * A failure to open or write is reported on stderr, and the request goes on as usual.
 */
#include "Journal.h"

#include <cstdio>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vantrelo::gateway {

Journal::Journal(QString filePath) : m_filePath(std::move(filePath)) {}

void Journal::record(const HttpRequest& request) const
{
    if (m_filePath.isEmpty())
        return;
    QJsonArray headers;
    for (const auto& [name, value] : request.headers)
        headers.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(value)});
    const QJsonObject entry{
        {QStringLiteral("page"), request.page()},
        {QStringLiteral("method"), QString::fromLatin1(request.method)},
        {QStringLiteral("target"), QString::fromLatin1(request.target)},
        {QStringLiteral("version"), QString::fromLatin1(request.version)},
        {QStringLiteral("headers"), headers},
        {QStringLiteral("body"), QString::fromUtf8(request.body)},
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};

    // A new QFile on each call, closed when it goes out of scope at the end of record.
    QFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n') < 0)
        std::fprintf(stderr, "vantrelo-gateway: the journal %s cannot be written: %s\n",
                     qPrintable(m_filePath), qPrintable(file.errorString()));
}

} // namespace vantrelo::gateway
