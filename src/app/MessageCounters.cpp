/*
 * Counts the 160-character texts a message needs and the room left in the last one, and scales
 * texts by recipients.
 */
#include "MessageCounters.h"

namespace vantrelo {

QString MessageCounts::display() const
{
    return QString::number(texts) + QLatin1String(" / ") + QString::number(remaining);
}

MessageCounts countMessage(qint64 messageLength, qint64 signatureLength)
{
    MessageCounts counts;
    counts.totalChars = messageLength + (signatureLength >= 0 ? signatureLength + 2 : 0);
    // This is ceiling division. For 321 characters it gives 2 full texts plus 1 for the leftover,
    // so 3 texts, and remaining is 3 * 160 - 321 = 159.
    counts.texts = counts.totalChars / MessageCounts::kTextLength +
                   (counts.totalChars % MessageCounts::kTextLength != 0 ? 1 : 0);
    counts.remaining = counts.texts * MessageCounts::kTextLength - counts.totalChars;
    return counts;
}

qint64 totalToSend(qint64 recipients, qint64 textsPerMessage)
{
    return recipients * textsPerMessage;
}

} // namespace vantrelo
