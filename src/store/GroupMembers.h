#pragma once

#include <QStringList>

namespace vantrelo {

class Database;

// The numbers of a group: fldNumber of every contact of the account that is a member of a group
// of that name (names compare without regard to case; two groups of one name both count).
QStringList GroupMemberNumbers(Database& db, qint32 accountId, const QString& groupName);

// How many numbers GroupMemberNumbers would give, counted by the database.
int GroupMemberCount(Database& db, qint32 accountId, const QString& groupName);

} // namespace vantrelo
