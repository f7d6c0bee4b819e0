// Vantrelo: a desktop client for a web SMS gateway.
#include "AppContext.h"
#include "DesktopShellOpen.h"
#include "LiveRegistry.h"
#include "MainWindow.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrelo"));
    QApplication::setApplicationVersion(QStringLiteral(VANTRELO_VERSION));

    vantrelo::AppContext context;
    vantrelo::DesktopShellOpen shell;
    context.shell = &shell;
    const vantrelo::LiveRegistry registry;
    vantrelo::Startup startup(context, registry);
    std::unique_ptr<vantrelo::MainWindow> window = startup.Main();
    if (!window)
        return 1;
    const int code = app.exec();
    window.reset(); // its termination ends the run through ShutDown
    return code;
}
