#pragma once

#include <optional>
#include <QString>

namespace vantrelo {

// The program's settings, read from vantrelo.ini in the application folder. Every key has a
// default; a file that exists but cannot be read or parsed is an error, never silently ignored.
class Settings
{
public:
    static constexpr const char* kFileName = "vantrelo.ini";

    // The built-in values, as used when the file or a key is missing.
    Settings();

    // Reads <folder>/vantrelo.ini. On a malformed file returns nothing and sets *error.
    static std::optional<Settings> load(const QString& folder, QString* error);

    // Writes the given values to <folder>/vantrelo.ini (used by tests and the run script).
    void save(const QString& folder) const;

    // Every page address resolves under this; it always ends with "/".
    QString gatewayBaseAddress() const { return m_gatewayBaseAddress; }
    void setGatewayBaseAddress(const QString& address);

    QString databasePassword() const { return m_databasePassword; }
    void setDatabasePassword(const QString& password) { m_databasePassword = password; }

    QString messageBoxTitle() const { return m_messageBoxTitle; }
    void setMessageBoxTitle(const QString& title) { m_messageBoxTitle = title; }

    int httpTimeoutSeconds() const { return m_httpTimeoutSeconds; }
    void setHttpTimeoutSeconds(int seconds) { m_httpTimeoutSeconds = seconds; }

private:
    QString m_gatewayBaseAddress;
    QString m_databasePassword;
    QString m_messageBoxTitle;
    int m_httpTimeoutSeconds;
};

} // namespace vantrelo
