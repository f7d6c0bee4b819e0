#pragma once

#include <QString>

namespace vantrelo {

// Readers of the recipients list's entry texts: "(07700900123)", "Anna - (07700900123)",
// "Anna (07700900123)", "07700900123" stand for one number each, "Friends (d)" for a group.

// An entry that contains "(d)" anywhere is a group entry.
bool isGroupEntry(const QString& entry);

// A group entry's name: the characters before the " (d)" that the list appends to the name,
// i.e. the first (position of "(d)", counted from 1, less 2) characters. An entry too short for
// that gives an empty name.
QString groupName(const QString& entry);

// The number an entry stands for: the text strictly between its first "(" and the first ")"
// after it, or the whole entry when it has no such pair.
QString entryNumber(const QString& entry);

} // namespace vantrelo
