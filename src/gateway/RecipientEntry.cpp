/*
 * Reads the recipients list's entry texts with plain substring searches for "(d)" and parentheses;
 * nothing here checks that a result is a number or a known group.
 */
#include "RecipientEntry.h"

namespace vantrelo {

namespace {
const QLatin1String kGroupMark("(d)");
}

bool isGroupEntry(const QString& entry)
{
    return entry.contains(kGroupMark);
}

QString groupName(const QString& entry)
{
    const qsizetype markIndex = entry.indexOf(kGroupMark); // position from 1 is markIndex + 1
    if (markIndex < 1)
        return {};
    // For "Friends (d)" the mark is at index 8, so left(7) gives "Friends"; the character just
    // before the mark is dropped whatever it is.
    return entry.left(markIndex - 1);
}

QString entryNumber(const QString& entry)
{
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    if (open < 0)
        return entry;
    const qsizetype close = entry.indexOf(QLatin1Char(')'), open + 1);
    if (close < 0)
        return entry;
    return entry.mid(open + 1, close - open - 1);
}

} // namespace vantrelo
