/*
 * Classifies and cuts apart the gateway's text answers with plain substring and equality tests,
 * keeping no state between calls.
 */
#include "GatewayAnswers.h"

#include <algorithm>
#include <QLocale>

namespace vantrelo {

QString StatusFailureLogText(int status)
{
    return QLatin1String(status == 404 ? kNotFoundStatusLogText : kUnexpectedStatusLogText);
}

QString SendResultCode(const QString& answer)
{
    return answer.left(2);
}

std::optional<QString> SendBalance(const QString& answer)
{
    if (!answer.contains(QLatin1String("Credits(")))
        return std::nullopt;
    // Both searches start at the beginning of the answer. "Credits(42)" gives "42", and a missing
    // ")" makes close -1, which gives nothing.
    const qsizetype open = answer.indexOf(QLatin1Char('('));
    const qsizetype close = answer.indexOf(QLatin1Char(')'));
    if (close < open)
        return std::nullopt;
    return answer.mid(open + 1, close - open - 1);
}

CreditsAnswer ReadCreditsAnswer(const QString& answer)
{
    // An answer containing "Error" is an error even if it also reads as a number or contains
    // "Message:".
    if (answer.contains(QLatin1String("Error")))
        return CreditsAnswer::Error;
    if (ReadsAsNumber(answer))
        return CreditsAnswer::Balance;
    if (answer.contains(QLatin1String("Message:")))
        return answer.contains(QLatin1String("UNLOAD")) ? CreditsAnswer::NoticeAndClose
                                                        : CreditsAnswer::Notice;
    return CreditsAnswer::Other;
}

QString CreditsNoticeText(const QString& answer)
{
    // An answer of six characters or fewer gives an empty text.
    return answer.mid(6);
}

bool ReadsAsNumber(const QString& text)
{
    // The conversion also knows "inf" and "nan"; a balance needs a digit.
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    bool ok = false;
    // "1.5" always reads through the C fallback, and "1,5" reads only where the system locale uses
    // a comma.
    QLocale::system().toDouble(text, &ok);
    if (!ok)
        QLocale::c().toDouble(text, &ok);
    return ok;
}

bool IsOutdatedVersionAnswer(const QString& answer)
{
    return answer == QLatin1String("no");
}

bool IsLoginAccepted(const QString& answer)
{
    return answer == QLatin1String("Yes");
}

} // namespace vantrelo
