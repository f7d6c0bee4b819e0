/*
 * Checks message documents for well-formedness and reads back stored copies. CheckWellFormed runs
 * Qt's stream reader over the whole text and maps its error to a DocumentCheck code. Unpaired
 * surrogates are found by a separate scan, since the reader accepts them. PreparePostedDocument
 * turns the check's result into the body to post. ReadStoredDocument walks the tokens once,
 * gathering the text of every <number> element and of the first <message>, and throws Failure for
 * a parse error, a surrogate or a missing message.
 */
#include "MessageDocumentReader.h"

#include "Failure.h"

#include <optional>
#include <QXmlStreamReader>
#include <vector>

namespace vantrelo {

namespace {

int checkCode(const QXmlStreamReader& reader)
{
    switch (reader.error()) {
    case QXmlStreamReader::NoError:
        return kDocumentWellFormed;
    case QXmlStreamReader::NotWellFormedError:
        return kDocumentNotWellFormed;
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return kDocumentPrematureEnd;
    case QXmlStreamReader::UnexpectedElementError:
        return kDocumentUnexpectedElement;
    default:
        // CustomError and any other reader error fall under the generic code.
        return kDocumentOtherFault;
    }
}

// The reader refuses control characters itself but lets a lone surrogate through, which no XML
// document may hold and which UTF-8 cannot carry.
bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// The text of an element, gathered while it is open; nested elements add theirs to it.
struct OpenElement
{
    qsizetype depth;
    bool isNumber;
    QString text;
};

} // namespace

int CheckWellFormed(const QString& document)
{
    // The scan runs before parsing, so such a text reports kDocumentNotWellFormed even where the
    // reader would accept it.
    if (hasLoneSurrogate(document))
        return kDocumentNotWellFormed;
    QXmlStreamReader reader(document);
    // The reader reports an error only when it reaches it, so the whole text must be read; a text
    // cut short shows up as PrematureEndOfDocumentError at the end.
    while (!reader.atEnd())
        reader.readNext();
    return checkCode(reader);
}

PostedDocument PreparePostedDocument(const QString& document)
{
    const int check = CheckWellFormed(document);
    return {check, check == kDocumentWellFormed ? document.toUtf8() : QByteArray()};
}

StoredMessage ReadStoredDocument(const QString& document)
{
    StoredMessage stored;
    std::optional<QString> message;
    bool messageStarted = false; // only the first <message> counts, even one nested in another
    // The elements whose text is being gathered, innermost last; depth tells which end tag closes
    // which one.
    std::vector<OpenElement> open;
    qsizetype depth = 0;

    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // depth counts every open element, not just the stacked ones, so each OpenElement's
            // depth matches exactly one later EndElement.
            ++depth;
            const bool isNumber = reader.name() == QLatin1String("number");
            const bool isFirstMessage =
                !messageStarted && reader.name() == QLatin1String("message");
            if (isNumber || isFirstMessage)
                open.push_back({depth, isNumber, QString()});
            messageStarted = messageStarted || isFirstMessage;
            break;
        }
        case QXmlStreamReader::Characters:
            // Text goes to every open entry, so <message>a<number>1</number>b</message> gives the
            // number "1" and the message "a1b".
            for (OpenElement& element : open)
                element.text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            // Only the innermost stacked element can close here; the depth check passes over end
            // tags of unstacked elements, such as a </b> inside a <number>.
            if (!open.empty() && open.back().depth == depth) {
                OpenElement& done = open.back();
                if (done.isNumber)
                    stored.numbers.append(done.text);
                else
                    message = done.text;
                open.pop_back();
            }
            --depth;
            break;
        default:
            break;
        }
    }
    // Errors are checked after the loop; numbers gathered before the error are discarded with the
    // throw.
    if (reader.hasError())
        throw Failure(QStringLiteral("The stored message cannot be read: %1 (line %2, column %3).")
                          .arg(reader.errorString())
                          .arg(reader.lineNumber())
                          .arg(reader.columnNumber()),
                      checkCode(reader));
    // The scan follows the parse here, so a copy with both faults reports the reader's error.
    if (hasLoneSurrogate(document))
        throw Failure(QStringLiteral("The stored message cannot be read: it holds a character "
                                     "that XML does not allow."),
                      kDocumentNotWellFormed);
    // An empty <message/> still sets message to an empty text; only a document without the element
    // throws.
    if (!message)
        throw Failure(QStringLiteral("The stored message has no message text."),
                      kDocumentWithoutMessage);
    stored.message = *message;
    return stored;
}

} // namespace vantrelo
