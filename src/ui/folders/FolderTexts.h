#pragma once

#include <QHash>
#include <QLocale>
#include <QString>

namespace vantrelo {

class Database;

// The display text for a recipient number: "Name (number)" when a contact of the account has
// exactly that number (the first such contact by id), otherwise the number itself.
QString NumberToName(Database& db, qint32 accountId, const QString& number);

// The number a sent copy holds, as the history shows it: an international UK mobile number
// ("447...") goes back to its national form ("07..."); any other number is shown as stored.
QString HistoryDisplayNumber(const QString& stored);

// The entry text for a stored insertion time (UTC, ISO 8601 with milliseconds): the local time
// in the locale's short date-and-time form. A text that is no such time is shown as stored.
QString FolderDateText(const QString& storedTime, const QLocale& locale = QLocale::system());

// FolderDateText for a whole list. Asking the system for the local time of every entry is slow
// with thousands of them, so the offset from UTC is remembered per quarter hour of UTC time;
// offsets change only at such boundaries.
class FolderDateFormatter
{
public:
    explicit FolderDateFormatter(const QLocale& locale = QLocale::system()) : m_locale(locale) {}

    QString text(const QString& storedTime);

private:
    QLocale m_locale;
    QHash<qint64, int> m_offsets; // quarter hours since the epoch -> seconds east of UTC
};

// A text read back from a stored copy, with the line feeds the XML reader delivers turned back
// into the CR LF pairs the message was written with.
QString WithCrLf(const QString& parsedText);

} // namespace vantrelo
