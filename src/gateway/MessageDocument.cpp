/*
 * Builds the XML message documents posted to the gateway and kept as copies. Each recipients entry
 * becomes <number> elements, with a group entry expanded through the caller's lookup. documentText
 * then wraps those elements with the header fields and the message text. BuildSendDocuments
 * expands the entries once and renders that text twice, with and without the password.
 * BuildOutboxDocument renders the numbers unconverted and leaves out the signature. A lookup that
 * throws propagates out of every builder.
 */
#include "MessageDocument.h"

#include "Failure.h"
#include "RecipientEntry.h"
#include "TextHelpers.h"

namespace vantrelo {

namespace {

const QLatin1String kLineEnd("\r\n");

QStringList entryNumbers(const QString& entry, const GroupLookup& lookup)
{
    if (!isGroupEntry(entry))
        return {entryNumber(entry)};
    // A group entry with an empty lookup throws, numbered 0, so no document is ever built with a
    // group's members silently left out.
    if (!lookup)
        throw Failure(
            QStringLiteral("No group member lookup was given for the group entry %1.").arg(entry),
            0);
    return lookup(groupName(entry));
}

QString numberElements(const QString& entry, const GroupLookup& lookup, bool international)
{
    QString elements;
    for (const QString& number : entryNumbers(entry, lookup)) {
        elements += QLatin1String("<number>");
        // Escaping comes after the conversion, so whatever ToIntlNumber returns is what gets
        // escaped.
        elements += XmlEscape(international ? ToIntlNumber(number) : number);
        elements += QLatin1String("</number>");
    }
    return elements;
}

QString element(const char* name, const QString& value)
{
    // Only the value is escaped, so name must already be a valid element name; each element ends
    // its own line.
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + XmlEscape(value) +
           QLatin1String("</") + QLatin1String(name) + QLatin1Char('>') + kLineEnd;
}

// One line per table row, each ended by CR LF, the last included; no indentation.
QString documentText(const MessageFields& fields, const QString& password, const QString& numbers,
                     bool withSignature)
{
    QString text;
    text += QLatin1String("<?xml version=\"1.0\"?>") + kLineEnd;
    text += QLatin1String("<mydocument>") + kLineEnd;
    text += QLatin1String("<header>") + kLineEnd;
    text += element("username", fields.userName);
    text += element("password", password);
    text += element("messagestosend", QString::number(fields.messagesToSend));
    text += QLatin1String("</header>") + kLineEnd;
    text += QLatin1String("<body>") + kLineEnd;
    text += QLatin1String("<numbers>") + numbers + QLatin1String("</numbers>") + kLineEnd;
    // No line end follows the opening tag, so a chosen signature sits on the first line inside the
    // element, then CR LF, then the text.
    text += QLatin1String("<message>");
    if (withSignature && fields.signature)
        text += XmlEscape(*fields.signature) + kLineEnd;
    text += XmlEscape(fields.text) + QLatin1String("</message>") + kLineEnd;
    text += QLatin1String("</body>") + kLineEnd;
    text += QLatin1String("</mydocument>") + kLineEnd;
    return text;
}

} // namespace

QString GetNumbersXML(const QString& entry, const GroupLookup& lookup)
{
    return numberElements(entry, lookup, true);
}

QString GetOutboxNumbersXML(const QString& entry, const GroupLookup& lookup)
{
    return numberElements(entry, lookup, false);
}

SendDocuments BuildSendDocuments(const MessageFields& fields, const GroupLookup& lookup)
{
    QString numbers;
    for (const QString& entry : fields.recipients)
        numbers += GetNumbersXML(entry, lookup);
    // Both texts share the one numbers string, so each group lookup runs once even though two
    // documents come out; they differ only in the password.
    return {documentText(fields, fields.password, numbers, true),
            documentText(fields, QString(), numbers, true)};
}

QString BuildOutboxDocument(const MessageFields& fields, const GroupLookup& lookup)
{
    QString numbers;
    for (const QString& entry : fields.recipients)
        numbers += GetOutboxNumbersXML(entry, lookup);
    // The false passed here drops the signature even when fields.signature is set.
    return documentText(fields, QString(), numbers, false);
}

} // namespace vantrelo
