#pragma once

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

// A text read back from a stored copy, with the line feeds the XML reader delivers turned back
// into the CR LF pairs the message was written with.
QString WithCrLf(const QString& parsedText);

} // namespace vantrelo
