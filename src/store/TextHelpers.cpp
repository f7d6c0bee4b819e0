/*
 * Small text conversions for SQL literals, XML text and mobile numbers; each returns a new string
 * and leaves its argument untouched.
 */
#include "TextHelpers.h"

#include <QLocale>

namespace vantrelo {

QString SqlQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

QString XmlEscape(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString escaped = text;
    // The ampersand must be replaced first; done later, it would turn the & of entities already
    // added into &amp;lt; and the like.
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    escaped.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return escaped;
}

QString ToIntlNumber(const QString& number)
{
    // Only the leading 0 is dropped: "07700900123" becomes "447700900123".
    if (number.startsWith(QLatin1String("07")))
        return QLatin1String("44") + number.mid(1);
    return number;
}

bool IsNumber(const QString& text)
{
    if (text.isNull())
        return false;
    const QString trimmed = text.trimmed();
    // The conversion below also knows "inf" and "nan"; a mobile number needs a digit.
    if (!std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    bool ok = false;
    QLocale::system().toDouble(trimmed, &ok);
    // A text the system locale rejects is tried again in the C locale, so "12.5" still passes
    // where the decimal separator is a comma.
    if (!ok)
        QLocale::c().toDouble(trimmed, &ok);
    return ok;
}

} // namespace vantrelo
