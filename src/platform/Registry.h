#pragma once

#include <map>
#include <optional>
#include <QByteArray>
#include <QString>
#include <utility>

namespace vantrelo {

// The predefined roots a key path is read under. Only the machine-wide root is ever read.
enum class RegistryRoot
{
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
};
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

// The stored kind of a value. Only PlainString is ever read as text.
enum class RegistryType
{
    PlainString,      // REG_SZ
    ExpandableString, // REG_EXPAND_SZ
    MultiString,      // REG_MULTI_SZ
    Binary,           // REG_BINARY
    DWord,            // REG_DWORD
    QWord,            // REG_QWORD
};

// A value as stored: its kind and its raw bytes (strings in their single-byte form, usually
// with a terminating NUL).
struct RegistryValue
{
    RegistryType type = RegistryType::PlainString;
    QByteArray data;
};

// Read-only access to named values under a key path. Key paths and value names are compared
// without regard to letter case; an empty value name stands for the key's default value.
class Registry
{
public:
    virtual ~Registry() = default;

    // The text of a plain string value, cut at its first NUL; the empty text for a missing key
    // or value and for every other kind of value (expandable strings and numbers included).
    QString RegQueryString(RegistryRoot root, const QString& keyPath,
                           const QString& valueName) const;

protected:
    // The value's kind and data, or nothing when the key or the value is missing or unreadable.
    virtual std::optional<RegistryValue> queryValue(RegistryRoot root, const QString& keyPath,
                                                    const QString& valueName) const = 0;
};

// A registry answered from a table, for driving the checks with any set of values.
class TableRegistry : public Registry
{
public:
    void set(RegistryRoot root, const QString& keyPath, const QString& valueName,
             RegistryValue value);
    // A plain string value stored as the platform stores it: the bytes and a terminating NUL.
    void setString(RegistryRoot root, const QString& keyPath, const QString& valueName,
                   const QString& text);

protected:
    std::optional<RegistryValue> queryValue(RegistryRoot root, const QString& keyPath,
                                            const QString& valueName) const override;

private:
    using Key = std::pair<RegistryRoot, std::pair<QString, QString>>;
    static Key makeKey(RegistryRoot root, const QString& keyPath, const QString& valueName);

    std::map<Key, RegistryValue> m_values;
};

} // namespace vantrelo
