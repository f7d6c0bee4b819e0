/*
 * Builds form bodies field by field: adding user "a b" and then password "x&y" gives
 * "user=a%20b&password=x%26y".
 */
#include "FormBody.h"

#include <QUrl>

namespace vantrelo {

FormBody& FormBody::add(const char* name, const QString& value)
{
    if (!m_bytes.isEmpty())
        m_bytes += '&';
    m_bytes += name;
    m_bytes += '=';
    m_bytes += QUrl::toPercentEncoding(value);
    return *this;
}

} // namespace vantrelo
