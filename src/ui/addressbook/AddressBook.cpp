/*
 * Runs the address-book SQL for one account. Each method binds the account id, together with the
 * ids it is given, into a statement run through the Database, then turns the rows into ListEntries
 * or optional records. Two-column lists go through readEntries, which walks a RowSet to its end
 * and closes it. Deleting a contact or group, together with its tblDistMembers rows, happens in
 * one Transaction. Every query, join and subquery also checks fldAccId, so an id of another
 * account matches no row.
 */
#include "AddressBook.h"

#include "Database.h"

namespace vantrelo {

namespace {

// Reads (id, text) rows; the text of a NULL field is empty.
ListEntries readEntries(RowSet rows)
{
    ListEntries entries;
    // The row set is taken by value, moved in from the caller's query, so closing it here ends
    // that statement. Column 0 must hold the id and column 1 the text.
    for (; !rows.eof(); rows.moveNext())
        entries.push_back(
            {static_cast<qint32>(rows.fieldAt(0).toLongLong()), rows.fieldAt(1).toString()});
    rows.close();
    return entries;
}

} // namespace

QString ContactEntryText(const QString& name, const QString& number)
{
    return name + QLatin1String(" - (") + number + QLatin1Char(')');
}

ListEntries AddressBook::contactEntries() const
{
    ListEntries entries;
    // Contacts sort by name ignoring case, then by id, so two contacts with the same name keep a
    // stable order.
    RowSet rows = m_db.query(QStringLiteral("SELECT fldContactId, fldName, fldNumber FROM "
                                            "tblContacts WHERE fldAccId = ? ORDER BY fldName "
                                            "COLLATE UNICASE, fldContactId"),
                             {m_accountId});
    for (; !rows.eof(); rows.moveNext())
        entries.push_back(
            {static_cast<qint32>(rows.fieldAt(0).toLongLong()),
             ContactEntryText(rows.fieldAt(1).toString(), rows.fieldAt(2).toString())});
    rows.close();
    return entries;
}

ListEntries AddressBook::groupEntries() const
{
    return readEntries(m_db.query(QStringLiteral("SELECT fldDistId, fldDistName FROM tblDistLists "
                                                 "WHERE fldAccId = ? ORDER BY fldDistName "
                                                 "COLLATE UNICASE, fldDistId"),
                                  {m_accountId}));
}

std::optional<ContactRecord> AddressBook::contact(qint32 contactId) const
{
    RowSet rows = m_db.query(QStringLiteral("SELECT fldName, fldNumber FROM tblContacts WHERE "
                                            "fldContactId = ? AND fldAccId = ?"),
                             {contactId, m_accountId});
    // An id of another account matches no row and gives nullopt; the row set is finalised by its
    // destructor on return.
    if (rows.eof())
        return std::nullopt;
    return ContactRecord{rows.fieldAt(0).toString(), rows.fieldAt(1).toString()};
}

std::optional<QString> AddressBook::groupName(qint32 distId) const
{
    RowSet rows = m_db.query(QStringLiteral("SELECT fldDistName FROM tblDistLists WHERE "
                                            "fldDistId = ? AND fldAccId = ?"),
                             {distId, m_accountId});
    if (rows.eof())
        return std::nullopt;
    return rows.fieldAt(0).toString();
}

qint32 AddressBook::addContact(const QString& name, const QString& number)
{
    m_db.execute(QStringLiteral("INSERT INTO tblContacts (fldAccId, fldName, fldNumber) "
                                "VALUES (?, ?, ?)"),
                 {m_accountId, name, number});
    // The new id is read right after the insert on the same connection and narrowed to qint32.
    return static_cast<qint32>(m_db.lastInsertId());
}

bool AddressBook::updateContact(qint32 contactId, const QString& name, const QString& number)
{
    return m_db.execute(QStringLiteral("UPDATE tblContacts SET fldName = ?, fldNumber = ? "
                                       "WHERE fldContactId = ? AND fldAccId = ?"),
                        {name, number, contactId, m_accountId}) > 0;
}

qint32 AddressBook::addGroup(const QString& name)
{
    m_db.execute(QStringLiteral("INSERT INTO tblDistLists (fldAccId, fldDistName) VALUES (?, ?)"),
                 {m_accountId, name});
    return static_cast<qint32>(m_db.lastInsertId());
}

bool AddressBook::renameGroup(qint32 distId, const QString& name)
{
    // As with updateContact, a changed-row count above 0 gives true; an id of another account
    // changes nothing and gives false.
    return m_db.execute(QStringLiteral("UPDATE tblDistLists SET fldDistName = ? WHERE "
                                       "fldDistId = ? AND fldAccId = ?"),
                        {name, distId, m_accountId}) > 0;
}

bool AddressBook::deleteContact(qint32 contactId)
{
    Transaction transaction(m_db);
    // Memberships go first, and the subquery limits them to a contact of this account, so another
    // account's links survive a foreign id. Both deletes commit together.
    m_db.execute(QStringLiteral("DELETE FROM tblDistMembers WHERE fldContactId = ? AND "
                                "fldContactId IN (SELECT fldContactId FROM tblContacts WHERE "
                                "fldAccId = ?)"),
                 {contactId, m_accountId});
    const int deleted =
        m_db.execute(QStringLiteral("DELETE FROM tblContacts WHERE fldContactId = ? AND "
                                    "fldAccId = ?"),
                     {contactId, m_accountId});
    transaction.commit();
    return deleted > 0;
}

bool AddressBook::deleteGroup(qint32 distId)
{
    Transaction transaction(m_db);
    // Same order as deleteContact: first the group's member rows, only when the group is this
    // account's, then the group itself.
    m_db.execute(QStringLiteral("DELETE FROM tblDistMembers WHERE fldDistId = ? AND fldDistId "
                                "IN (SELECT fldDistId FROM tblDistLists WHERE fldAccId = ?)"),
                 {distId, m_accountId});
    const int deleted = m_db.execute(
        QStringLiteral("DELETE FROM tblDistLists WHERE fldDistId = ? AND fldAccId = ?"),
        {distId, m_accountId});
    transaction.commit();
    return deleted > 0;
}

ListEntries AddressBook::groupsOfContact(qint32 contactId) const
{
    return readEntries(m_db.query(
        QStringLiteral("SELECT DISTINCT d.fldDistId, d.fldDistName FROM (tblDistLists d INNER "
                       "JOIN tblDistMembers m ON d.fldDistId = m.fldDistId) INNER JOIN "
                       "tblContacts c ON c.fldContactId = m.fldContactId WHERE m.fldContactId = "
                       "? AND d.fldAccId = ? AND c.fldAccId = ? ORDER BY d.fldDistName COLLATE "
                       "UNICASE, d.fldDistId"),
        {contactId, m_accountId, m_accountId}));
}

ListEntries AddressBook::groupsWithoutContact(qint32 contactId) const
{
    return readEntries(m_db.query(
        QStringLiteral("SELECT fldDistId, fldDistName FROM tblDistLists WHERE fldAccId = ? AND "
                       "fldDistId NOT IN (SELECT fldDistId FROM tblDistMembers WHERE "
                       "fldContactId = ? AND fldDistId IS NOT NULL) AND EXISTS (SELECT 1 FROM "
                       "tblContacts WHERE fldContactId = ? AND fldAccId = ?) ORDER BY "
                       "fldDistName COLLATE UNICASE, fldDistId"),
        {m_accountId, contactId, contactId, m_accountId}));
}

ListEntries AddressBook::membersOfGroup(qint32 distId) const
{
    return readEntries(m_db.query(
        QStringLiteral("SELECT DISTINCT c.fldContactId, c.fldName FROM (tblContacts c INNER "
                       "JOIN tblDistMembers m ON c.fldContactId = m.fldContactId) INNER JOIN "
                       "tblDistLists d ON d.fldDistId = m.fldDistId WHERE m.fldDistId = ? AND "
                       "c.fldAccId = ? AND d.fldAccId = ? ORDER BY c.fldName COLLATE UNICASE, "
                       "c.fldContactId"),
        {distId, m_accountId, m_accountId}));
}

ListEntries AddressBook::contactsOutsideGroup(qint32 distId) const
{
    return readEntries(m_db.query(
        QStringLiteral("SELECT fldContactId, fldName FROM tblContacts WHERE fldAccId = ? AND "
                       "fldContactId NOT IN (SELECT fldContactId FROM tblDistMembers WHERE "
                       "fldDistId = ? AND fldContactId IS NOT NULL) AND EXISTS (SELECT 1 FROM "
                       "tblDistLists WHERE fldDistId = ? AND fldAccId = ?) ORDER BY fldName "
                       "COLLATE UNICASE, fldContactId"),
        {m_accountId, distId, distId, m_accountId}));
}

bool AddressBook::addMembership(qint32 contactId, qint32 distId)
{
    // The SELECT over both tables yields one row only when the contact and the group both belong
    // to the account and the pair is not yet stored; otherwise nothing is inserted and the call
    // returns false. Example: contact 5 of this account with group 9 of another account gives zero
    // rows.
    return m_db.execute(
               QStringLiteral(
                   "INSERT INTO tblDistMembers (fldContactId, fldDistId) SELECT c.fldContactId, "
                   "d.fldDistId FROM tblContacts c, tblDistLists d WHERE c.fldContactId = ? AND "
                   "c.fldAccId = ? AND d.fldDistId = ? AND d.fldAccId = ? AND NOT EXISTS "
                   "(SELECT 1 FROM tblDistMembers m WHERE m.fldContactId = c.fldContactId AND "
                   "m.fldDistId = d.fldDistId)"),
               {contactId, m_accountId, distId, m_accountId}) > 0;
}

bool AddressBook::removeMembership(qint32 contactId, qint32 distId)
{
    return m_db.execute(
               QStringLiteral("DELETE FROM tblDistMembers WHERE fldContactId = ? AND fldDistId = "
                              "? AND EXISTS (SELECT 1 FROM tblContacts WHERE fldContactId = ? "
                              "AND fldAccId = ?) AND EXISTS (SELECT 1 FROM tblDistLists WHERE "
                              "fldDistId = ? AND fldAccId = ?)"),
               {contactId, distId, contactId, m_accountId, distId, m_accountId}) > 0;
}

} // namespace vantrelo
