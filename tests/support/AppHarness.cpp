/*
 * Builds the harness for window tests: a gateway process, a temporary application folder whose
 * settings point at it, and an AppContext wired to a recording shell and a counting shutdown, plus
 * a helper that acts on the next modal dialog. openDatabase must run before logIn, since logIn
 * writes through ctx.db.
 */
#include "AppHarness.h"

#include "LiveRegistry.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "Startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

using namespace vantrelo;

namespace {
// Starts from the test defaults and points them at this gateway's loopback address, with a
// 3-second HTTP time-out.
Settings settingsFor(const GatewayProcess& gateway)
{
    Settings settings = TempAppFolder::testSettings();
    settings.setGatewayBaseAddress(gateway.baseAddress());
    settings.setHttpTimeoutSeconds(3);
    return settings;
}
} // namespace

// gateway is built before folder because it is declared first in AppHarness.h; folder's settings
// need gateway's address, so that order of declaration must stay.
AppHarness::AppHarness(const QList<GatewayProcess::Account>& accounts,
                       const QStringList& gatewayOptions)
    : gateway(accounts, gatewayOptions), folder(settingsFor(gateway))
{
    // Points the configuration home at the temporary folder, so the program under test does not
    // read or write the real user's configuration.
    qputenv("XDG_CONFIG_HOME",
            QDir(folder.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    ctx.shell = &shell;
    ctx.helpFolder = folder.path();
    // Counts shutdown requests and closes the database instead of ending the test process.
    ctx.shutDown = [this] {
        ++shutDowns;
        if (ctx.db.isOpen())
            ctx.db.close();
    };
    MessageBox::reset();
    MessageBox::setTestMode(true);
}

AppHarness::~AppHarness()
{
    MessageBox::setTestMode(false);
    MessageBox::reset();
}

void AppHarness::openDatabase()
{
    ctx.folder = folder.path();
    ctx.settings = folder.settings();
    ctx.log = ErrorLog(folder.path(), ctx.title());
    ctx.connectionFailureMessage = connectionFailureMessage();
    ctx.versionNumber = 101;
    // Opens with the password from the settings assigned just above.
    ctx.db.open(folder.databasePath(), folder.settings().databasePassword());
}

void AppHarness::logIn(const QString& user, const QString& password)
{
    ctx.db.execute(QStringLiteral("Insert Into tblUserAccounts(fldWebUserName) Values(?)"), {user});
    // The new row's id becomes the logged-in account id.
    ctx.account.accountId = static_cast<qint32>(ctx.db.lastInsertId());
    ctx.account.webUserName = user;
    ctx.account.webPassword = password;
}

std::unique_ptr<MainWindow> AppHarness::startProgram()
{
    const LiveRegistry registry;
    Startup startup(ctx, registry);
    return startup.Main();
}

void whenModal(std::function<void(QWidget*)> work, int timeoutMs)
{
    // A modal already showing at the time of the call is skipped, so work runs only on a dialog
    // that opens later.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    // Held by a shared pointer because the lambda captures by value and is stored in the
    // connection.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            work(modal);
        } else if (started->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            qWarning("no modal window opened within %d ms", timeoutMs);
        }
    });
    // Polls every 20 ms; the timer has no parent and deletes itself once a dialog is found or the
    // time runs out.
    timer->start(20);
}
