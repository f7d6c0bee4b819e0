#pragma once

#include "AppContext.h"
#include "GatewayProcess.h"
#include "RecordingShellOpen.h"
#include "TempAppFolder.h"

#include <functional>
#include <memory>
#include <QApplication>
#include <QTest>

namespace vantrelo {
class MainWindow;
}

// Everything a window test needs, all real: a local gateway on loopback, an application folder
// with an encrypted database and settings pointing at that gateway, the run's shared state, and
// a shell "open" that records instead of starting a browser. ShutDown is recorded instead of
// ending the test process. Message boxes must be queued with MessageBox::expect.
class AppHarness
{
public:
    explicit AppHarness(const QList<GatewayProcess::Account>& accounts = {{QStringLiteral("alice"),
                                                                           QStringLiteral("secret"),
                                                                           100}},
                        const QStringList& gatewayOptions = {});
    ~AppHarness();

    GatewayProcess gateway;
    TempAppFolder folder;
    vantrelo::AppContext ctx;
    vantrelo::RecordingShellOpen shell;
    int shutDowns = 0;

    // The run's state as start-up leaves it, without the checks and windows: settings, log and
    // the open database.
    void openDatabase();
    // Makes `user` the logged-in account, with its local account row.
    void logIn(const QString& user, const QString& password);
    // Runs the program's start-up with the machine's live component readings.
    std::unique_ptr<vantrelo::MainWindow> startProgram();

    // A single value from a second connection to the database file.
    QVariant scalar(const QString& sql, const vantrelo::Params& params = {}) const
    {
        return folder.scalar(sql, params);
    }
};

// Runs `work` on the next modal window that opens (a dialog shown with exec()), from the event
// loop, so the test can fill it in and close it.
void whenModal(std::function<void(QWidget*)> work, int timeoutMs = 5000);

// The child of `root` with this objectName, failing the test when there is none.
template <typename T> T* child(QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// Fails the current test when a message box came unexpected or an expected one never came.
#define VERIFY_BOXES()                                                                             \
    do {                                                                                           \
        QVERIFY2(vantrelo::MessageBox::failures().isEmpty(),                                       \
                 qPrintable(vantrelo::MessageBox::failures().join(QLatin1Char('\n'))));            \
        QCOMPARE(vantrelo::MessageBox::pending(), 0);                                              \
    } while (false)
