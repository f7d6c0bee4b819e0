#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantrelo {

// Results of the well-formedness check: 0 for a well-formed document, otherwise a negative
// code naming the kind of fault, shown to the user as "Error (code = -N)".
enum DocumentCheck : int
{
    kDocumentWellFormed = 0,
    kDocumentNotWellFormed = -1, // bad syntax, mismatched tags, characters XML forbids
    kDocumentPrematureEnd = -2,  // empty text, no root element, elements left open
    kDocumentUnexpectedElement = -3,
    kDocumentOtherFault = -4,
    kDocumentWithoutMessage = -5 // a stored copy that has no <message> element
};

// Parses the whole text; never fetches anything from outside.
int CheckWellFormed(const QString& document);

// What goes on the wire for a message document: the check's result and the body. The body is
// the document in UTF-8 when well-formed and empty otherwise; an empty body is still posted,
// and the gateway answers it like any other request.
struct PostedDocument
{
    int check = kDocumentWellFormed;
    QByteArray body;
};
PostedDocument PreparePostedDocument(const QString& document);

// What the outbox and the history show of a stored copy: the texts of the <number> elements in
// document order and the text of the first <message> element, entities resolved. The parser
// turns CR LF into LF; the message comes back so.
struct StoredMessage
{
    QStringList numbers;
    QString message;
};
// Throws vantrelo::Failure, with the check's code as the number, for a malformed copy or one
// without a <message> element.
StoredMessage ReadStoredDocument(const QString& document);

} // namespace vantrelo
