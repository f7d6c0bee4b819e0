#pragma once

#include <QString>

namespace vantrelo {

// Doubles every apostrophe, for a text placed between the apostrophes of an SQL literal.
QString SqlQuote(const QString& text);

// Replaces & < > " ' by their XML entities, in that order. A null or empty text comes back as is.
QString XmlEscape(const QString& text);

// "07..." becomes "447..."; every other text comes back unchanged.
QString ToIntlNumber(const QString& number);

// True when the trimmed text reads as a number (digits, sign, one decimal separator, group
// separators or an exponent). A null or empty text gives false.
bool IsNumber(const QString& text);

} // namespace vantrelo
