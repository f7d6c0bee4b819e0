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

QString HistoryDisplayNumber(const QString& stored)
{
    if (stored.startsWith(QLatin1String("447")))
        return QLatin1Char('0') + stored.mid(2);
    return stored;
}

QString FolderDateText(const QString& storedTime, const QLocale& locale)
{
    const QDateTime utc = QDateTime::fromString(storedTime, Qt::ISODateWithMs);
    if (!utc.isValid())
        return storedTime;
    return locale.toString(utc.toLocalTime(), QLocale::ShortFormat);
}

QString WithCrLf(const QString& parsedText)
{
    QString text = parsedText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace vantrelo
