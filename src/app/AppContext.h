#pragma once

#include "CurrentAccount.h"
#include "Database.h"
#include "ErrorLog.h"
#include "Settings.h"

#include <memory>
#include <QString>
#include <functional>

namespace vantrelo {

class ShellOpen;

// The state that the whole run shares: settings, the one database connection, the error log,
// the logged-in account and the texts built once at start-up.
struct AppContext
{
    QString folder;     // the application folder: database, settings, error log
    QString helpFolder; // where the help page is installed
    Settings settings;
    Database db;
    ErrorLog log{QString()};
    CurrentAccount account;
    QString connectionFailureMessage;
    qint16 versionNumber = 101;
    ShellOpen* shell = nullptr; // not owned
    // Closes the database and ends the process at once; tests put a recorder in its place.
    std::function<void()> shutDown;

    QString title() const { return settings.messageBoxTitle(); }
    QString pageAddress(const QString& page) const { return settings.gatewayBaseAddress() + page; }
};

// The message shown whenever a gateway exchange fails.
QString connectionFailureMessage();

// The program version number: major, minor and revision written one after another (1.0.1: 101).
qint16 programVersionNumber(int major, int minor, int revision);

} // namespace vantrelo
