/*
 * Runs the user login. The dialog builds its fields and picture buttons, fills them from the
 * remembered login row, and on Login asks the gateway to check the name and password. An accepted
 * login makes the name the current account, creating a tblUserAccounts row for a new name, and
 * with AutoLogin Yes it stores a protected password in tblLastUserAutoLogin. Each attempt first
 * empties that table, and done reloads the account from it, so the remembered row and the context
 * stay in step.
 */
#include "LoginDialog.h"

#include "AppContext.h"
#include "BusyGuard.h"
#include "CaptionLabel.h"
#include "DataProtection.h"
#include "DialogControls.h"
#include "GatewayAnswers.h"
#include "GatewayClient.h"
#include "MainWindowOps.h"
#include "MessageBox.h"
#include "PictureButton.h"
#include "ShellOpen.h"
#include "SkinLayout.h"
#include "SkinResources.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrelo {

namespace {
// The database connection is not usable: nothing is logged for this one.
const long long kConnectionNotUsable = 3709;

// Adds a fixed-position label and returns it; the label is a child of the parent, so Qt deletes it
// with the dialog.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}
} // namespace

LoginDialog::LoginDialog(AppContext& context, MainWindowOps& mainWindow)
    : SkinnedDialog(105, mainWindow.mainWidget()), m_ctx(context), m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    buildControls();
    prefill();
}

void LoginDialog::buildControls()
{
    makeHeading(this, QStringLiteral("Label1"), QStringLiteral("User Login"));

    addLabel(this, "lblUsername", QStringLiteral("Username :"), {16, 50, 80, 22});
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("txtUsername"));
    m_user->setGeometry(100, 50, 144, 22);

    addLabel(this, "lblPassword", QStringLiteral("Password :"), {16, 80, 80, 22});
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setGeometry(100, 80, 144, 22);
    // The dialog watches the password box so that eventFilter can clear it when it gains focus.
    m_password->installEventFilter(this);

    addLabel(this, "Label2", QStringLiteral("AutoLogin :"), {16, 110, 80, 22});
    m_autoLogin = new QComboBox(this);
    m_autoLogin->setObjectName(QStringLiteral("cboAutoLogin"));
    m_autoLogin->setGeometry(100, 110, 70, 22);
    m_autoLogin->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    m_autoLogin->setCurrentIndex(0);

    // The hidden buttons carry the commands; the pictures click them.
    m_cmdLogin = new QPushButton(QStringLiteral("Login"), this);
    m_cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    m_cmdLogin->hide();
    connect(m_cmdLogin, &QPushButton::clicked, this, &LoginDialog::Login);
    m_cmdClose = new QPushButton(QStringLiteral("Exit"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->hide();
    connect(m_cmdClose, &QPushButton::clicked, this, &LoginDialog::Exit);

    auto* login = new PictureButton(this);
    login->setObjectName(QStringLiteral("imgLoginButton"));
    login->setLook(buttonPicture(QStringLiteral("imgLogin")),
                   buttonPicture(QStringLiteral("imgLoginPressed")));
    login->move(100, 142);
    // Each picture button only clicks its hidden command button, so the mouse, the Enter key and
    // the default-button handling all end in the same Login or Exit slot.
    connect(login, &QAbstractButton::clicked, m_cmdLogin, &QPushButton::click);
    auto* exit = new PictureButton(this);
    exit->setObjectName(QStringLiteral("imgExitButton"));
    exit->setLook(buttonPicture(QStringLiteral("imgExit")),
                  buttonPicture(QStringLiteral("imgExitPressed")));
    exit->move(100 + login->width() + 8, 142);
    connect(exit, &QAbstractButton::clicked, m_cmdClose, &QPushButton::click);

    auto* newUser = new PictureButton(this);
    newUser->setObjectName(QStringLiteral("Image2"));
    newUser->setPicture(buttonPicture(QStringLiteral("imgButtonplainlg")));
    newUser->setCaption(QStringLiteral("New User"), QStringLiteral("Label4"));
    newUser->move(16, 172);
    connect(newUser, &QAbstractButton::clicked, this,
            [this] { openPage(QStringLiteral("new.asp")); });
    auto* forgot = new PictureButton(this);
    forgot->setObjectName(QStringLiteral("Image1"));
    forgot->setPicture(buttonPicture(QStringLiteral("imgButtonplainlg")).scaled(130, 16));
    forgot->setCaption(QStringLiteral("Forgot login details"), QStringLiteral("Label3"));
    forgot->move(114, 172);
    connect(forgot, &QAbstractButton::clicked, this,
            [this] { openPage(QStringLiteral("forgotlogindetails.asp")); });

    m_cmdLogin->setDefault(true);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_autoLogin);
}

void LoginDialog::prefill()
{
    // Only the first row is read. A remembered row switches AutoLogin to Yes even when its name or
    // password is NULL, so logging in again keeps the login remembered.
    RowSet rows = m_ctx.db.query(QStringLiteral("Select * From tblLastUserAutoLogin "));
    if (!rows.eof()) {
        const QVariant user = rows.field(QStringLiteral("fldWebUserName"));
        const QVariant password = rows.field(QStringLiteral("fldWebPassword"));
        if (!user.isNull())
            m_user->setText(user.toString());
        if (!password.isNull())
            m_password->setText(DataProtection().unprotect(password.toString()));
        m_autoLogin->setCurrentIndex(1);
    }
}

void LoginDialog::showEvent(QShowEvent* event)
{
    SkinnedDialog::showEvent(event);
    // Focus goes to the user name box rather than the password box, so opening the dialog does not
    // clear a prefilled password.
    m_user->setFocus();
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the password box empties it: a remembered password is used only when the user
    // logs in without touching it.
    if (watched == m_password && event->type() == QEvent::FocusIn)
        m_password->clear();
    return SkinnedDialog::eventFilter(watched, event);
}

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter logs in from anywhere in the dialog; the command button itself is hidden.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Clicking the hidden button reaches Login through the same signal the picture button
        // uses.
        m_cmdLogin->click();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

void LoginDialog::ReadAutoLogin(AppContext& context)
{
    RowSet rows = context.db.query(QStringLiteral("Select * From tblLastUserAutoLogin"));
    if (rows.eof())
        return;
    const QVariant id = rows.field(QStringLiteral("fldAccId"));
    const QVariant user = rows.field(QStringLiteral("fldWebUserName"));
    const QVariant password = rows.field(QStringLiteral("fldWebPassword"));
    // A NULL id gives 0, and a NULL name or password gives a null string, so an all-NULL row
    // clears the current account rather than keeping the old values.
    context.account.accountId = id.isNull() ? 0 : static_cast<qint32>(id.toLongLong());
    context.account.webUserName = user.isNull() ? QString() : user.toString();
    context.account.webPassword =
        password.isNull() ? QString() : DataProtection().unprotect(password.toString());
}

void LoginDialog::showModeless(AppContext& context, MainWindowOps& mainWindow)
{
    auto* dialog = new LoginDialog(context, mainWindow);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
}

void LoginDialog::Login()
{
    BusyGuard busy(this);
    bool succeeded = false;
    try {
        // The remembered login is removed before the gateway is asked, so a failed or refused
        // attempt, or a success with AutoLogin No, leaves nothing remembered.
        m_ctx.db.execute(QStringLiteral("Delete From tblLastUserAutoLogin"));
        const GatewayClient gateway(m_ctx.settings.gatewayBaseAddress(),
                                    m_ctx.settings.httpTimeoutSeconds());
        const HttpResponse response =
            gateway.login(m_user->text(), m_password->text(), m_ctx.versionNumber);
        // There are three outcomes: status 200 with an accepted answer completes the login; 200
        // with any other answer means a wrong name or password; any other status counts as a
        // connection failure and is logged with its status text.
        if (response.status == 200 && IsLoginAccepted(response.text)) {
            completeLogin();
            succeeded = true;
        } else if (response.status == 200) {
            MessageBox::show(this,
                             QStringLiteral("Login Failed. Please Check Your Username Password "
                                            "Combination."),
                             QMessageBox::NoIcon, QString());
        } else {
            MessageBox::information(this, m_ctx.connectionFailureMessage, m_ctx.title());
            m_ctx.log.write(objectName(), QStringLiteral("cmdLogin_Click"),
                            StatusFailureLogText(response.status), response.status);
        }
    } catch (const Failure& failure) {
        // Failures with any other number are logged under the cmdLogin_Click name; in both cases
        // the user sees the connection failure message.
        if (failure.number() != kConnectionNotUsable)
            m_ctx.log.write(objectName(), QStringLiteral("cmdLogin_Click"), failure.description(),
                            failure.number());
        // Busy ends before this message box, and return skips the success steps below.
        busy.release();
        MessageBox::information(this, m_ctx.connectionFailureMessage, m_ctx.title());
        return;
    }
    busy.release();
    if (succeeded) {
        // Credits are refreshed and the dialog accepted only after a completed login; accept ends
        // in done, which reads the remembered login back into the account.
        m_main.RefreshCredits();
        accept();
    }
}

void LoginDialog::completeLogin()
{
    const QString user = m_user->text();
    const QString password = m_password->text();
    m_ctx.account.webUserName = user;
    m_ctx.account.webPassword = password;

    // Names match ignoring case under the UNICASE collation, and ORDER BY fldAccId takes the
    // lowest id when several rows share a name.
    const QString find =
        QStringLiteral("SELECT fldAccId, fldWebUserName From tblUserAccounts "
                       "WHERE fldWebUserName = ? COLLATE UNICASE ORDER BY fldAccId");
    RowSet rows = m_ctx.db.query(find, {user});
    if (rows.eof()) {
        // The first row set is closed, which finalises its statement, before the insert runs.
        rows.close();
        m_ctx.db.execute(QStringLiteral("Insert Into tblUserAccounts(fldWebUserName) Values(?)"),
                         {user});
        // The same query runs again so that the id comes from the row just added; the new row set
        // is moved into rows.
        rows = m_ctx.db.query(find, {user});
    }
    m_ctx.account.accountId = static_cast<qint32>(rows.integer(QStringLiteral("fldAccId")));
    rows.close();

    if (m_autoLogin->currentText() == QLatin1String("Yes")) {
        // The password is kept protected for this user only; if it cannot be protected it is
        // not kept at all.
        const QString stored = DataProtection().protect(password);
        // An empty password is kept even though its protected form may be empty.
        if (!stored.isEmpty() || password.isEmpty())
            m_ctx.db.execute(QStringLiteral("Insert Into tblLastUserAutoLogin "
                                            "(fldAccId,fldWebUserName,fldWebPassword) "
                                            "Values(?, ?, ?)"),
                             {m_ctx.account.accountId, user, stored});
    }
    // The main window refreshes for the new account only after the account id has been set.
    m_main.loginRefresh();
}

void LoginDialog::Exit()
{
    // close() rejects a visible dialog, which runs done and reloads the remembered login before
    // any shutDown callback is called.
    close();
    if (m_ctx.shutDown)
        m_ctx.shutDown();
}

void LoginDialog::done(int result)
{
    // Unloading the dialog reads the remembered login again.
    try {
        // After a login with AutoLogin Yes, this rereads the row just stored. With No, the table
        // is empty and the account keeps what completeLogin set.
        ReadAutoLogin(m_ctx);
    } catch (const Failure&) {
        // The account already holds what the login made of it.
    }
    SkinnedDialog::done(result);
}

void LoginDialog::openPage(const QString& page)
{
    if (m_ctx.shell)
        m_ctx.shell->open(this, m_ctx.pageAddress(page));
}

} // namespace vantrelo
