#pragma once

#include <optional>
#include <QString>
#include <vector>

namespace vantrelo {

class Database;

// One entry of an address-book list: the text shown and the record id kept beside it.
struct ListEntry
{
    qint32 id = 0;
    QString text;
};
using ListEntries = std::vector<ListEntry>;

struct ContactRecord
{
    QString name;
    QString number;
};

// The main window's contact entry: "Anna - (447700900123)". The recipients list reads the
// number back from the text after the first "(".
QString ContactEntryText(const QString& name, const QString& number);

// The address book of one account: contacts, groups and who belongs to which group. Every
// statement binds its values and is confined to the account, so an id that belongs to another
// account reads as missing and changes nothing. Texts are ordered by name ignoring case, ties by
// id. Store failures throw vantrelo::Failure.
class AddressBook
{
public:
    AddressBook(Database& db, qint32 accountId) : m_db(db), m_accountId(accountId) {}

    // Main-window lists.
    ListEntries contactEntries() const; // ContactEntryText, id fldContactId
    ListEntries groupEntries() const;   // group name, id fldDistId

    std::optional<ContactRecord> contact(qint32 contactId) const;
    std::optional<QString> groupName(qint32 distId) const;

    qint32 addContact(const QString& name, const QString& number);
    // False when the account has no such contact; nothing changes then.
    bool updateContact(qint32 contactId, const QString& name, const QString& number);
    qint32 addGroup(const QString& name);
    bool renameGroup(qint32 distId, const QString& name);

    // Delete the record together with its memberships, all or nothing.
    bool deleteContact(qint32 contactId);
    bool deleteGroup(qint32 distId);

    // Membership lists. A contact's groups and the groups it is not in; a group's members and
    // the contacts outside it (member entries show the name alone). A contact or group of
    // another account gives empty lists.
    ListEntries groupsOfContact(qint32 contactId) const;
    ListEntries groupsWithoutContact(qint32 contactId) const;
    ListEntries membersOfGroup(qint32 distId) const;
    ListEntries contactsOutsideGroup(qint32 distId) const;

    // Adds the pair unless it exists already or either side is not the account's; true when a
    // row was added.
    bool addMembership(qint32 contactId, qint32 distId);
    // Removes the pair (every copy of it) when both sides are the account's.
    bool removeMembership(qint32 contactId, qint32 distId);

private:
    Database& m_db;
    qint32 m_accountId;
};

} // namespace vantrelo
