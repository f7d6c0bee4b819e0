#pragma once

#include "SkinnedDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantrelo {

struct AppContext;
class MainWindowOps;
class PictureButton;

// frmOptions: checks a user name and password with the gateway, maps the name to a local account,
// makes it the current one and, when asked, remembers it for the next start.
class LoginDialog : public SkinnedDialog
{
    Q_OBJECT

public:
    LoginDialog(AppContext& context, MainWindowOps& mainWindow);

    // Loads the remembered login, if there is one, into the current account.
    static void ReadAutoLogin(AppContext& context);

    // Opens a login dialog that does not block the main window (after a send without a login).
    static void showModeless(AppContext& context, MainWindowOps& mainWindow);

    void Login();
    void Exit();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void prefill();
    void openPage(const QString& page);
    void completeLogin(); // steps after the gateway said "Yes"

    AppContext& m_ctx;
    MainWindowOps& m_main;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QComboBox* m_autoLogin = nullptr;
    QPushButton* m_cmdLogin = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

} // namespace vantrelo
