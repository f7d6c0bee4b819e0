#include "GroupMembers.h"

#include "Database.h"

namespace vantrelo {

namespace {
const char* const kFromWhere =
    " FROM (tblDistMembers INNER JOIN tblContacts ON tblDistMembers.fldContactId = "
    "tblContacts.fldContactId) INNER JOIN tblDistLists ON tblDistMembers.fldDistId = "
    "tblDistLists.fldDistId WHERE tblDistLists.fldDistName = ? COLLATE UNICASE AND "
    "tblContacts.fldAccId = ?";
}

QStringList GroupMemberNumbers(Database& db, qint32 accountId, const QString& groupName)
{
    QStringList numbers;
    RowSet rows = db.query(QStringLiteral("SELECT tblContacts.fldNumber") +
                               QLatin1String(kFromWhere),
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
