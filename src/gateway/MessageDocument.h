#pragma once

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

namespace vantrelo {

// The numbers of a group's members, by group name, in the order the store gives them. The
// caller runs the member query on its database connection.
using GroupLookup = std::function<QStringList(const QString& groupName)>;

// The <number> elements of one recipients entry, each number in international form. A group
// entry yields one element per member, none for a group without members.
QString GetNumbersXML(const QString& entry, const GroupLookup& lookup);

// As GetNumbersXML, with every number exactly as it stands in the entry or the contact.
QString GetOutboxNumbersXML(const QString& entry, const GroupLookup& lookup);

// What a message document says. Texts come in as the user sees them, line breaks as CR LF.
struct MessageFields
{
    QString userName;
    QString password;
    // The total of texts to charge, as the counters last computed it; never recomputed here.
    int messagesToSend = 0;
    QStringList recipients;           // entries of the recipients list, first to last
    std::optional<QString> signature; // set when the user chose one
    QString text;
};

// The document posted to the gateway and the copy kept of it once accepted. The copy is the
// same text with an empty password; both share one expansion of the groups.
struct SendDocuments
{
    QString posted;
    QString sentCopy;
};
SendDocuments BuildSendDocuments(const MessageFields& fields, const GroupLookup& lookup);

// The copy saved to send later: numbers as they stand, no signature, empty password.
QString BuildOutboxDocument(const MessageFields& fields, const GroupLookup& lookup);

} // namespace vantrelo
