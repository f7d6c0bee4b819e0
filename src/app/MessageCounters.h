#pragma once

#include <QString>
#include <QtGlobal>

namespace vantrelo {

// How many 160-character texts a message takes. A chosen signature counts with the message,
// together with the line break (two characters) that joins them. Counts are 64-bit, so no
// message is long enough to overflow them.
struct MessageCounts
{
    static constexpr qint64 kTextLength = 160;

    qint64 totalChars = 0;  // message, plus signature and 2 when a signature is chosen
    qint64 texts = 0;       // whole texts needed; 0 for an empty message
    qint64 remaining = 160; // characters left in the last text

    // "texts / remaining", as the main window shows it.
    QString display() const;
};

// signatureLength < 0 means no signature is chosen.
MessageCounts countMessage(qint64 messageLength, qint64 signatureLength);

// Texts to send: recipient numbers times texts per message.
qint64 totalToSend(qint64 recipients, qint64 textsPerMessage);

} // namespace vantrelo
