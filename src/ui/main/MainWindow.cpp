/*
 * Builds the main window from MainWindowUi and wires its indexed picture buttons, list
 * double-clicks and Return keys to the recipient, address book, signature and folder commands.
 * Address book and signature work is handed to AddressBookCommands and MainSignatures, which share
 * the context and the window's widgets. Indexed commands and widget events run through guarded, so
 * a database Failure is reported and the command stops instead of the exception leaving the slot.
 * Activation recounts recipients, shows the user name and warns once about unsent outbox messages.
 * Closing the window closes every other visible top-level window.
 */
#include "MainWindow.h"

#include "AddressBookCommands.h"
#include "AppContext.h"
#include "CaptionLabel.h"
#include "CreditsWindow.h"
#include "LoginDialog.h"
#include "MainSignatures.h"
#include "MainWindowUi.h"
#include "MessageBox.h"
#include "OutboxWindow.h"
#include "PictureButton.h"
#include "SentMessagesWindow.h"
#include "ShellOpen.h"
#include "SignaturesWindow.h"
#include "StoreFailure.h"
#include "WindowDragger.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace vantrelo {

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QWidget(parent), m_ctx(context), m_ui(std::make_unique<MainWindowUi>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vantrelo"));
    // The widgets are created here, and the list and combo pointers handed to the helpers below
    // are read only after this call.
    m_ui->setup(this);
    m_addressBook =
        std::make_unique<AddressBookCommands>(m_ctx, *this, m_ui->lboxContacts, m_ui->lboxDistList);
    // The callback lets the helper trigger UpdateMsgCounters, whose count includes the chosen
    // signature's length.
    m_signatures = std::make_unique<MainSignatures>(m_ctx, m_ui->cboSignature,
                                                    [this] { UpdateMsgCounters(); });
    connectControls();
    auto* dragger = new WindowDragger(this);
    connect(dragger, &WindowDragger::backgroundPointerMoved, this, &MainWindow::backgroundHovered);

    // The window's load: counters reset, the remembered login read, the reminder not yet shown.
    m_counts = countMessage(0, -1);
    LoginDialog::ReadAutoLogin(m_ctx);
    m_reminderShown = false;
}

MainWindow::~MainWindow()
{
    if (m_ctx.shutDown)
        m_ctx.shutDown();
}

void MainWindow::connectControls()
{
    // Each button's map key is its command index, captured by value, so the button stored under 19
    // runs RunCommand(19), which is SaveToOutbox.
    for (auto it = m_ui->buttons.cbegin(); it != m_ui->buttons.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QAbstractButton::clicked, this, [this, index] { RunCommand(index); });
    }
    connect(m_ui->cmdClose, &QAbstractButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdMinimise, &QAbstractButton::clicked, this, &QWidget::showMinimized);

    // The counters follow every edit of the message.
    connect(m_ui->txtMessage, &QPlainTextEdit::textChanged, this,
            [this] { guarded([this] { UpdateMsgCounters(); }); });
    connect(m_ui->lboxContacts, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { AddContactRecipient(); }); });
    connect(m_ui->lboxDistList, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { AddGroupRecipient(); }); });
    connect(m_ui->lboxNumbers, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { RemoveRecipient(); }); });

    // These widgets are filtered for Return and Enter keys, and the message editor also for losing
    // focus.
    for (QWidget* watched :
         {static_cast<QWidget*>(m_ui->txtNumber), static_cast<QWidget*>(m_ui->lboxContacts),
          static_cast<QWidget*>(m_ui->lboxDistList), static_cast<QWidget*>(m_ui->lboxNumbers),
          static_cast<QWidget*>(m_ui->txtMessage)})
        watched->installEventFilter(this);
    for (auto it = m_ui->hints.cbegin(); it != m_ui->hints.cend(); ++it) {
        // Hover events are switched on so that entering a hinted widget reaches eventFilter, which
        // puts its hint in the status label.
        it.key()->setAttribute(Qt::WA_Hover);
        it.key()->installEventFilter(this);
    }
}

void MainWindow::guarded(const std::function<void()>& work)
{
    // Statements that fail in a command are reported; the lists keep what the database holds.
    try {
        work();
    } catch (const Failure& failure) {
        reportStoreFailure(this, m_ctx.title(), failure);
    }
}

void MainWindow::RunCommand(int index)
{
    // An unlisted index does nothing. Index 1 clears the message and recounts recipients, 6 shows
    // the menu frame above the other widgets, and 20 to 22 open the folder windows.
    guarded([this, index] {
        switch (index) {
        case 0:
            SendSMSViaWebXML();
            break;
        case 1:
            ClearMessage();
            CountRecipients();
            break;
        case 2:
            ClearRecipients();
            break;
        case 3:
            CreditsWindow::showFor(m_ctx, this);
            break;
        case 4:
            openHelp();
            break;
        case 5:
            OpenLogin();
            break;
        case 6:
            m_ui->frameMenu->show();
            m_ui->frameMenu->raise();
            break;
        case 7:
            AddSingleNumber();
            break;
        case 8:
            m_addressBook->OpenAddContact();
            break;
        case 9:
            m_addressBook->OpenEditContact();
            break;
        case 10:
            m_addressBook->DeleteContact();
            break;
        case 11:
            m_addressBook->OpenContactsDList();
            break;
        case 12:
            AddContactRecipient();
            break;
        case 13:
            m_addressBook->OpenAddDist();
            break;
        case 14:
            m_addressBook->OpenEditDist();
            break;
        case 15:
            m_addressBook->DeleteDist();
            break;
        case 16:
            m_addressBook->OpenDistMembers();
            break;
        case 17:
            AddGroupRecipient();
            break;
        case 18:
            RemoveRecipient();
            break;
        case 19:
            SaveToOutbox();
            break;
        case 20:
        case 21:
        case 22:
            showFolderWindow(index);
            break;
        default:
            break;
        }
    });
}

void MainWindow::showFolderWindow(int index)
{
    // The menu frame is hidden before the modal dialog opens; 20 is the outbox, 21 is sent
    // messages and any other index is signatures.
    m_ui->frameMenu->hide();
    if (index == 20)
        OutboxWindow(m_ctx, *this).exec();
    else if (index == 21)
        SentMessagesWindow(m_ctx, this).exec();
    else
        SignaturesWindow(m_ctx, *this).exec();
    // After the dialog ends, the activation work runs so the counts and the user label reflect
    // what it changed.
    onActivated();
}

void MainWindow::openHelp()
{
    // Without a shell opener the help command does nothing.
    if (m_ctx.shell)
        m_ctx.shell->open(this,
                          QDir(m_ctx.helpFolder).filePath(QStringLiteral("vantrelohelp.html")));
}

void MainWindow::OpenLogin()
{
    LoginDialog dialog(m_ctx, *this);
    dialog.exec();
    // Refreshes the user label after a possible change of login.
    onActivated();
}

void MainWindow::LoadContacts()
{
    m_addressBook->LoadContacts();
}

void MainWindow::LoadDistLists()
{
    m_addressBook->LoadDistLists();
}

void MainWindow::LoadSigs()
{
    m_signatures->LoadSigs();
}

void MainWindow::onActivated()
{
    guarded([this] { CountRecipients(); });
    m_ui->Label3->setText(QStringLiteral("User: ") + m_ctx.account.webUserName);
    // The flag is set before the reminder is shown, so neither a failed query nor the reactivation
    // after the reminder box closes shows it again.
    if (!m_reminderShown) {
        m_reminderShown = true;
        guarded([this] { showOutboxReminder(); });
    }
}

void MainWindow::showOutboxReminder()
{
    // A single outbox row for the account is enough; the rows are closed before the message box
    // opens.
    RowSet rows = m_ctx.db.query(
        QStringLiteral("Select * From tblOutBox Where fldAccId = ? Order by fldDateTime"),
        {m_ctx.account.accountId});
    const bool unsent = !rows.eof();
    rows.close();
    if (unsent)
        MessageBox::show(this, QStringLiteral("You have unsent messages in your outbox."),
                         QMessageBox::NoIcon, QString());
}

void MainWindow::setStatus(const QString& text)
{
    m_ui->Label6->setText(text);
}

bool MainWindow::event(QEvent* event)
{
    // The activation work runs before the base class handles the event.
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Both hover and plain enter events show the hint; a widget with no entry in hints leaves the
    // status unchanged.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::Enter) {
        const auto hint = m_ui->hints.constFind(static_cast<QWidget*>(watched));
        if (hint != m_ui->hints.constEnd())
            setStatus(hint.value());
    } else if (event->type() == QEvent::FocusOut && watched == m_ui->txtMessage) {
        guarded([this] { UpdateMsgCounters(); });
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and keypad Enter are consumed for the four listed widgets; in the message editor
        // they fall through, so a line break is typed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_ui->txtNumber)
                guarded([this] { AddSingleNumber(); });
            else if (watched == m_ui->lboxContacts)
                guarded([this] { AddContactRecipient(); });
            else if (watched == m_ui->lboxDistList)
                guarded([this] { AddGroupRecipient(); });
            else if (watched == m_ui->lboxNumbers)
                guarded([this] { RemoveRecipient(); });
            else
                return QWidget::eventFilter(watched, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::backgroundHovered()
{
    // Moving over the background clears the status hint and closes the menu frame that command 6
    // opened.
    setStatus(QString());
    m_ui->frameMenu->hide();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window unloads every other window too.
    const auto windows = QApplication::topLevelWidgets();
    // Only visible windows other than this one are closed; the close is then accepted.
    for (QWidget* window : windows) {
        if (window != this && window->isVisible())
            window->close();
    }
    event->accept();
}

} // namespace vantrelo
