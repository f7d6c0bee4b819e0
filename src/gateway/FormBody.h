#pragma once

#include <QByteArray>
#include <QString>

namespace vantrelo {

// An application/x-www-form-urlencoded body: "name=value" fields in the order added, joined by
// "&", with nothing before the first or after the last.
//
// Each value is percent-encoded as UTF-8 (letters, digits and "-._~" stay as they are). Without
// it a password holding "&", "+" or "%" would reach the gateway cut short or changed; plain
// letters and digits give the very same bytes as an unencoded body.
class FormBody
{
public:
    FormBody& add(const char* name, const QString& value);
    QByteArray toByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace vantrelo
