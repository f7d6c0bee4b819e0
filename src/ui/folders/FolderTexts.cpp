/*
 * Helpers that turn stored folder data into display text: contact names for numbers, national
 * forms of history numbers, local entry times and CR LF line breaks.
 */
#include "FolderTexts.h"

#include "Database.h"

#include <QDateTime>

namespace vantrelo {

QString NumberToName(Database& db, qint32 accountId, const QString& number)
{
    RowSet rows = db.query(QStringLiteral("SELECT fldName FROM tblContacts WHERE fldAccId = ? "
                                          "AND fldNumber = ? ORDER BY fldContactId LIMIT 1"),
                           {accountId, number});
    if (rows.eof())
        return number;
    return rows.text(QStringLiteral("fldName")) + QStringLiteral(" (") + number + QLatin1Char(')');
}

// "447123456789" becomes "0" plus "7123456789", that is "07123456789".
QString HistoryDisplayNumber(const QString& stored)
{
    if (stored.startsWith(QLatin1String("447")))
        return QLatin1Char('0') + stored.mid(2);
    return stored;
}

QString FolderDateText(const QString& storedTime, const QLocale& locale)
{
    return FolderDateFormatter(locale).text(storedTime);
}

QString FolderDateFormatter::text(const QString& storedTime)
{
    const QDateTime utc = QDateTime::fromString(storedTime, Qt::ISODateWithMs);
    if (!utc.isValid())
        return storedTime;
    constexpr qint64 kQuarterHour = 15 * 60;
    // Floor division, so times before the epoch fall into the right quarter: -1 second gives
    // quarter -1, not 0, and 1800 seconds gives quarter 2.
    const qint64 quarter =
        utc.toSecsSinceEpoch() / kQuarterHour - (utc.toSecsSinceEpoch() % kQuarterHour < 0 ? 1 : 0);
    const auto known = m_offsets.constFind(quarter);
    int offset = 0;
    if (known != m_offsets.constEnd()) {
        offset = *known;
    } else {
        // Only the first time seen in each quarter asks the system; later times in the same
        // quarter reuse the stored offset.
        offset = utc.toLocalTime().offsetFromUtc();
        m_offsets.insert(quarter, offset);
    }
    return m_locale.toString(utc.toOffsetFromUtc(offset), QLocale::ShortFormat);
}

QString WithCrLf(const QString& parsedText)
{
    QString text = parsedText;
    // Pairs are folded to single line feeds first, so "a\r\nb\rc" becomes "a\nb\nc" and then
    // "a\r\nb\r\nc" instead of gaining a second CR.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace vantrelo
