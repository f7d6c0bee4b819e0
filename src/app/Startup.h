#pragma once

#include <memory>
#include <QString>

namespace vantrelo {

struct AppContext;
class MainWindow;
class Registry;

// The program's start: settings, the checks for the components it needs, the database, the
// Loading window, the main window, and the automatic login or the login dialog.
class Startup
{
public:
    Startup(AppContext& context, const Registry& registry);

    // Runs the start-up steps in their order. Returns the main window when the program goes on
    // running; nothing when a step stopped it (ShutDown has then been called).
    std::unique_ptr<MainWindow> Main();

    // Closes the database and ends the process at once. Used as the context's shutDown.
    static void ShutDown(AppContext& context);

private:
    void stop(const QString& message);
    void stopUnexpectedly(const QString& description, long long number);

    AppContext& m_ctx;
    const Registry& m_registry;
};

} // namespace vantrelo
