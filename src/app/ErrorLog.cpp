/*
 * Keeps an append-only error log in the given folder and, when asked, passes a title and a
 * formatted error text to a notifier callback; write catches anything thrown while writing or
 * notifying, so any error path can call it.
 */
#include "ErrorLog.h"

#include <QDir>
#include <QFile>

namespace vantrelo {

ErrorLog::ErrorLog(QString folder, QString messageBoxTitle, Notifier notifier)
    : m_folder(std::move(folder)), m_title(std::move(messageBoxTitle)),
      m_notifier(std::move(notifier))
{
}

QString ErrorLog::filePath() const
{
    return QDir(m_folder).filePath(QString::fromLatin1(kFileName));
}

void ErrorLog::write(const QString& windowName, const QString& procedureName,
                     const QString& description, long long number, bool showMessage) const noexcept
{
    try {
        QFile file(filePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            // Fields are joined with no separator and the line ends in CRLF: window "Main",
            // procedure "Load", description "x" and number 5 give "MainLoadx5".
            const QString line = windowName + procedureName + description +
                                 QString::number(number) + QLatin1String("\r\n");
            file.write(line.toUtf8());
            file.close();
        }
    } catch (...) {
        // The log is best effort: its caller goes on whatever happens here.
    }
    // With no notifier set, the error is only written to the file.
    if (!showMessage || !m_notifier)
        return;
    try {
        const QString crlf = QStringLiteral("\r\n");
        m_notifier(m_title + QLatin1String(" Error..."),
                   QLatin1String("The following error has occured in your program: ") + crlf +
                       crlf + description + crlf + crlf + QLatin1String("Error Number: ") +
                       QString::number(number));
    } catch (...) {
    }
}

} // namespace vantrelo
