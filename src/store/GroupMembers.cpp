#include "GroupMembers.h"

#include "Database.h"

namespace vantrelo {

namespace {
// The group's rows first, then its memberships, then each member: CROSS JOIN keeps that order,
// so a count reads only the group's own members rather than every contact of the account.
const char* const kFromWhere =
    " FROM tblDistLists CROSS JOIN tblDistMembers ON tblDistMembers.fldDistId = "
    "tblDistLists.fldDistId CROSS JOIN tblContacts ON tblContacts.fldContactId = "
    "tblDistMembers.fldContactId WHERE tblDistLists.fldDistName = ? COLLATE UNICASE AND "
    "tblContacts.fldAccId = ?";
} // namespace

QStringList GroupMemberNumbers(Database& db, qint32 accountId, const QString& groupName)
{
    QStringList numbers;
    RowSet rows =
        db.query(QStringLiteral("SELECT tblContacts.fldNumber") + QLatin1String(kFromWhere),
                 {groupName, accountId});
    for (; !rows.eof(); rows.moveNext())
        numbers << rows.text(QStringLiteral("fldNumber"));
    rows.close();
    return numbers;
}

int GroupMemberCount(Database& db, qint32 accountId, const QString& groupName)
{
    RowSet rows = db.query(QStringLiteral("SELECT count(*) AS n") + QLatin1String(kFromWhere),
                           {groupName, accountId});
    return static_cast<int>(rows.integer(QStringLiteral("n")));
}

} // namespace vantrelo
