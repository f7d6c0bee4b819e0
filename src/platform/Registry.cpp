/*
 * Reads text from registry values and keeps a case-insensitive table of values. RegQueryString
 * asks the subclass's queryValue, keeps only plain strings and cuts their bytes at the first NUL.
 * TableRegistry files every value under its root with the key path and value name case-folded, so
 * that lookups ignore letter case. setString adds the NUL that RegQueryString cuts at.
 */
#include "Registry.h"

namespace vantrelo {

QString Registry::RegQueryString(RegistryRoot root, const QString& keyPath,
                                 const QString& valueName) const
{
    const std::optional<RegistryValue> value = queryValue(root, keyPath, valueName);
    if (!value || value->type != RegistryType::PlainString)
        return QString();
    const QByteArray& data = value->data;
    // Stored "abc\0def\0" reads as "abc"; data with no NUL is decoded whole.
    const qsizetype nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

void TableRegistry::set(RegistryRoot root, const QString& keyPath, const QString& valueName,
                        RegistryValue value)
{
    m_values[makeKey(root, keyPath, valueName)] = std::move(value);
}

void TableRegistry::setString(RegistryRoot root, const QString& keyPath, const QString& valueName,
                              const QString& text)
{
    set(root, keyPath, valueName, {RegistryType::PlainString, text.toUtf8() + '\0'});
}

std::optional<RegistryValue> TableRegistry::queryValue(RegistryRoot root, const QString& keyPath,
                                                       const QString& valueName) const
{
    const auto found = m_values.find(makeKey(root, keyPath, valueName));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

TableRegistry::Key TableRegistry::makeKey(RegistryRoot root, const QString& keyPath,
                                          const QString& valueName)
{
    // Folding both names makes "Software\X" and "SOFTWARE\x" the same entry; the root is compared
    // as it is.
    return {root, {keyPath.toCaseFolded(), valueName.toCaseFolded()}};
}

} // namespace vantrelo
