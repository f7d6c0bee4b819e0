#pragma once

#include <optional>
#include <QString>

namespace vantrelo {

// Readers of the gateway's answer texts. Every comparison is exact and case-sensitive.

// Error-log descriptions for an exchange that got a status other than 200.
inline constexpr const char kNotFoundStatusLogText[] =
    "Gateway server could not be found (404 Error)";
inline constexpr const char kUnexpectedStatusLogText[] =
    "An unexpected HTTP Status value was returned";
// The first for 404, the second for every other status.
QString StatusFailureLogText(int status);

// The send answer's result code: its first two characters, fewer when the answer is shorter.
QString SendResultCode(const QString& answer);

// The new balance in a send answer: the text between the answer's first "(" and its first ")",
// looked for only when the answer contains "Credits(". Nothing when there is no such answer or
// it cannot be cut (no ")" or a ")" before the "("): the message was accepted and charged all
// the same, so a malformed balance must not turn the send into a failure.
std::optional<QString> SendBalance(const QString& answer);

// What a credits answer is, tested in this order.
enum class CreditsAnswer
{
    Error,          // contains "Error"
    Balance,        // the whole text reads as a number
    Notice,         // contains "Message:"
    NoticeAndClose, // contains "Message:" and "UNLOAD": the gateway orders the program to end
    Other
};
CreditsAnswer ReadCreditsAnswer(const QString& answer);

// The text shown for a notice: the answer from its seventh character on.
QString CreditsNoticeText(const QString& answer);

// True when the whole text reads as a number by the locale-aware conversion IsNumber uses,
// without trimming it first.
bool ReadsAsNumber(const QString& text);

// The version answer is exactly "no": a newer version exists.
bool IsOutdatedVersionAnswer(const QString& answer);

// The login answer is exactly "Yes".
bool IsLoginAccepted(const QString& answer);

} // namespace vantrelo
