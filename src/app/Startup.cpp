/*
 * Drives the program start in order: settings, the error log, the prerequisite checks, the
 * database connection, the Loading window, the main window, then an automatic login refresh or the
 * login dialog. Each failing step shows a critical box and calls the context's shutDown, which by
 * default closes the database and ends the process at once.
 */
#include "Startup.h"

#include "AppContext.h"
#include "AppFolder.h"
#include "LoadingWindow.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PrerequisiteChecks.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <unistd.h>

namespace vantrelo {

Startup::Startup(AppContext& context, const Registry& registry)
    : m_ctx(context), m_registry(registry)
{
    // A shutDown already set in the context is kept.
    if (!m_ctx.shutDown)
        m_ctx.shutDown = [&context] { ShutDown(context); };
}

void Startup::ShutDown(AppContext& context)
{
    if (context.db.isOpen())
        context.db.close();
    // The C streams are flushed by hand because _exit ends the process without running exit
    // handlers or destructors.
    std::fflush(nullptr);
    ::_exit(0);
}

void Startup::stop(const QString& message)
{
    MessageBox::show(nullptr, message, QMessageBox::Critical, m_ctx.title());
    m_ctx.shutDown();
}

void Startup::stopUnexpectedly(const QString& description, long long number)
{
    m_ctx.log.write(QStringLiteral("frmMain"), QString::fromLatin1(kStartUpProcedure), description,
                    number);
    stop(startupErrorMessage());
}

std::unique_ptr<MainWindow> Startup::Main()
{
    // The settings come first: they hold the common message-box title.
    const AppFolders folders = appFolders();
    m_ctx.folder = folders.data;
    if (m_ctx.helpFolder.isEmpty())
        m_ctx.helpFolder = folders.help;
    QString settingsError;
    const auto settings = Settings::load(m_ctx.folder, &settingsError);
    if (!settings) {
        // No settings were read, so the box gets an empty title.
        MessageBox::show(nullptr, settingsError, QMessageBox::Critical, QString());
        m_ctx.shutDown();
        return nullptr;
    }
    m_ctx.settings = *settings;
    // The log is rebuilt once the folder and title are known; its notifier shows an information
    // box.
    m_ctx.log =
        ErrorLog(m_ctx.folder, m_ctx.title(), [](const QString& title, const QString& text) {
            MessageBox::information(nullptr, text, title);
        });

    StartupInputs inputs;
    inputs.databasePath = QDir(m_ctx.folder).filePath(QStringLiteral("vantrelo.mdb"));
    inputs.databasePassword = m_ctx.settings.databasePassword();
    inputs.gatewayBaseAddress = m_ctx.settings.gatewayBaseAddress();
    const StartupVerdict verdict = runPrerequisiteChecks(m_registry, inputs);
    m_ctx.connectionFailureMessage = connectionFailureMessage();
    m_ctx.versionNumber = programVersionNumber(VANTRELO_VERSION_MAJOR, VANTRELO_VERSION_MINOR,
                                               VANTRELO_VERSION_PATCH);
    // Unexpected is tested before passed(): it is also a failure, but it is logged with the
    // type-mismatch number before the general message is shown.
    if (verdict.failure == StartupFailure::Unexpected) {
        stopUnexpectedly(verdict.logDescription, kTypeMismatch);
        return nullptr;
    }
    if (!verdict.passed()) {
        stop(verdict.message);
        return nullptr;
    }

    try {
        m_ctx.db.openConnectionString(verdict.connectionString);
    } catch (const Failure& failure) {
        stopUnexpectedly(failure.description(), failure.number());
        return nullptr;
    }

    LoadingWindow loading;
    loading.show();

    std::unique_ptr<MainWindow> main;
    try {
        main = std::make_unique<MainWindow>(m_ctx);
    } catch (const Failure& failure) {
        // The Loading window closes before the stop message so it does not stay visible behind it.
        loading.close();
        stopUnexpectedly(failure.description(), failure.number());
        return nullptr;
    }
    // Centred on the screen when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main->move(screen->availableGeometry().center() - main->rect().center());
    main->show();
    main->activateWindow();
    main->onActivated();
    main->setFocus();

    // Both stored web credentials must be non-empty for the automatic refresh; otherwise the modal
    // dialog runs and the window is activated again afterwards.
    if (!m_ctx.account.webPassword.isEmpty() && !m_ctx.account.webUserName.isEmpty()) {
        main->loginRefresh();
    } else {
        LoginDialog login(m_ctx, *main);
        login.exec();
        main->onActivated();
    }
    loading.close();
    return main;
}

} // namespace vantrelo
