/*
 * Builds the layout of an empty database. A fixed array of SQL texts holds eight CREATE TABLE
 * statements followed by ten CREATE INDEX statements. schemaStatements turns that array into a
 * QStringList in the same order, and createSchema runs the list inside one transaction.
 * schemaTables repeats the table names by hand, in the order of the CREATE TABLE statements, so
 * adding or renaming a table means changing both places.
 */
#include "Schema.h"

#include "Database.h"

namespace vantrelo {

namespace {

// Insertion time in UTC with milliseconds; ISO text sorts in time order.
#define NOW_DEFAULT "DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))"

// Tables come before indexes because each CREATE INDEX names a table that must already exist. No
// statement says IF NOT EXISTS, so running them on a database that already holds one of these
// tables fails at that statement.
const char* const kStatements[] = {
    "CREATE TABLE tblUserAccounts ("
    " fldAccId INTEGER PRIMARY KEY AUTOINCREMENT,"
    " fldWebUserName TEXT)",

    "CREATE TABLE tblLastUserAutoLogin ("
    " fldAccId INTEGER,"
    " fldWebUserName TEXT,"
    " fldWebPassword TEXT)",

    "CREATE TABLE tblContacts ("
    " fldContactId INTEGER PRIMARY KEY AUTOINCREMENT,"
    " fldAccId INTEGER,"
    " fldName TEXT,"
    " fldNumber TEXT)",

    "CREATE TABLE tblDistLists ("
    " fldDistId INTEGER PRIMARY KEY AUTOINCREMENT,"
    " fldAccId INTEGER,"
    " fldDistName TEXT)",

    "CREATE TABLE tblDistMembers ("
    " fldContactId INTEGER,"
    " fldDistId INTEGER)",

    "CREATE TABLE tblSignatures ("
    " fldId INTEGER PRIMARY KEY AUTOINCREMENT,"
    " fldAccId INTEGER,"
    " fldSig TEXT,"
    " fldDefault INTEGER DEFAULT 0)",

    "CREATE TABLE tblOutBox ("
    " fldMsgID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " fldAccId INTEGER,"
    " fldXMLmsg TEXT,"
    " fldDateTime TEXT " NOW_DEFAULT ")",

    "CREATE TABLE tblSentMessages ("
    " fldMsgID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " fldAccId INTEGER,"
    " fldXMLmsg TEXT,"
    " fldDateSent TEXT " NOW_DEFAULT ")",

    // Lookups by account, by name and by membership stay fast with many rows.
    "CREATE INDEX idxUserAccountsName ON tblUserAccounts (fldWebUserName)",
    "CREATE INDEX idxContactsAccName ON tblContacts (fldAccId, fldName)",
    "CREATE INDEX idxContactsAccNumber ON tblContacts (fldAccId, fldNumber)",
    "CREATE INDEX idxDistListsAccName ON tblDistLists (fldAccId, fldDistName)",
    "CREATE INDEX idxDistListsName ON tblDistLists (fldDistName)",
    "CREATE INDEX idxDistMembersContact ON tblDistMembers (fldContactId, fldDistId)",
    "CREATE INDEX idxDistMembersDist ON tblDistMembers (fldDistId, fldContactId)",
    "CREATE INDEX idxSignaturesAcc ON tblSignatures (fldAccId)",
    "CREATE INDEX idxOutBoxAccTime ON tblOutBox (fldAccId, fldDateTime)",
    "CREATE INDEX idxSentAccTime ON tblSentMessages (fldAccId, fldDateSent)",
};

#undef NOW_DEFAULT

} // namespace

QStringList schemaStatements()
{
    QStringList list;
    // Each C string is read as UTF-8, and the list keeps the array's order of 18 statements.
    for (const char* statement : kStatements)
        list << QString::fromUtf8(statement);
    return list;
}

QStringList schemaTables()
{
    return {QStringLiteral("tblUserAccounts"), QStringLiteral("tblLastUserAutoLogin"),
            QStringLiteral("tblContacts"),     QStringLiteral("tblDistLists"),
            QStringLiteral("tblDistMembers"),  QStringLiteral("tblSignatures"),
            QStringLiteral("tblOutBox"),       QStringLiteral("tblSentMessages")};
}

void createSchema(Database& db)
{
    // The commit runs only after all 18 statements have returned, so a statement that throws skips
    // it.
    Transaction transaction(db);
    for (const QString& statement : schemaStatements())
        db.execute(statement);
    transaction.commit();
}

} // namespace vantrelo
