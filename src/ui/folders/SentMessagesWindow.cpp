/*
 * Builds the message history dialog: the list holds the account's rows of tblSentMessages by send
 * time, and choosing one shows its recipients, as contact names where known, in one list and its
 * text in a read-only box. Deleting one message or the whole history first needs the account's web
 * user name and password typed into the two fields, then a Yes to a confirmation. Every command
 * runs inside guarded, which on a database failure reports it, empties both panes and refills the
 * list.
 */
#include "SentMessagesWindow.h"

#include "AppContext.h"
#include "CaptionLabel.h" // before PictureButton.h, which needs the whole type
#include "DialogControls.h"
#include "FolderList.h"
#include "FolderTexts.h"
#include "MessageBox.h"
#include "MessageDocumentReader.h"
#include "PictureButton.h"
#include "StoreFailure.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrelo {

SentMessagesWindow::SentMessagesWindow(AppContext& context, QWidget* owner)
    : SkinnedDialog(103, owner), m_ctx(context)
{
    setObjectName(QStringLiteral("frmSentMessage"));
    setModal(true);
    setWindowTitle(QStringLiteral("Message History"));

    makeHeading(this, QStringLiteral("Label3"), QStringLiteral("Message History"));
    m_history = new QListWidget(this);
    m_history->setObjectName(QStringLiteral("lvHistory"));
    m_history->setGeometry(16, 46, 200, 228);
    // Unlike the outbox, the chosen id is passed straight on to LoadHistoryMessage.
    m_entries = new FolderList(
        m_history, [this](qint32 id) { guarded([this, id] { LoadHistoryMessage(id); }); });

    makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Numbers Sent To"),
              {232, 44, 210, 18});
    m_numbers = new QListWidget(this);
    m_numbers->setObjectName(QStringLiteral("lboxNumbers"));
    m_numbers->setGeometry(232, 62, 210, 92);
    makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Message"), {232, 160, 210, 18});
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("txtMessage"));
    m_message->setGeometry(232, 178, 210, 96);
    m_message->setReadOnly(true);

    QLabel* userLabel = makeLabel(this, QStringLiteral("lblUsername"), QStringLiteral("Username :"),
                                  {16, 286, 80, 22});
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("txtUsername"));
    m_userName->setGeometry(96, 286, 120, 22);
    userLabel->setBuddy(m_userName);
    QLabel* passwordLabel = makeLabel(this, QStringLiteral("lblPassword"),
                                      QStringLiteral("Password :"), {16, 314, 80, 22});
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setGeometry(96, 314, 120, 22);
    // The password is masked as typed; both fields are read only when a delete is asked for.
    m_password->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_password);

    const CommandButton remove = makeCommandButton(
        this, {"cmdDelete", "Delete Message", "Image1", "Label4", true}, {232, 287});
    const CommandButton clear = makeCommandButton(
        this, {"cmdClearHistory", "Clear History", "Image2", "Label5", true}, {232, 315});
    const CommandButton close =
        makeCommandButton(this, {"cmdClose", "Close", "imgButtonCancel", "Label6"}, {379, 315});
    connect(remove.command, &QPushButton::clicked, this,
            [this] { guarded([this] { DeleteMessage(); }); });
    connect(clear.command, &QPushButton::clicked, this,
            [this] { guarded([this] { ClearHistory(); }); });
    connect(close.command, &QPushButton::clicked, this, &QDialog::reject);

    // The note names the gateway address from the settings; its text can be selected with the
    // mouse but not edited.
    QLabel* note = makeLabel(this, QStringLiteral("Label7"),
                             QStringLiteral("To view message delivery status please log onto ") +
                                 m_ctx.settings.gatewayBaseAddress(),
                             {16, 346, 426, 34});
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    setTabOrder(m_history, m_numbers);
    setTabOrder(m_numbers, m_message);
    setTabOrder(m_message, m_userName);
    setTabOrder(m_userName, m_password);
    setTabOrder(m_password, remove.picture);
    setTabOrder(remove.picture, clear.picture);
    setTabOrder(clear.picture, close.picture);

    // Read inside guarded, so a failure while building is reported and leaves the list empty.
    guarded([this] { LoadHistory(); });
}

void SentMessagesWindow::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Failure& failure) {
        reportStoreFailure(this, m_ctx.title(), failure);
        // The panes are emptied too, so they do not keep showing a message that the refilled list
        // may no longer hold.
        clearShownMessage();
        try {
            LoadHistory();
        } catch (const Failure&) {
            m_entries->clear(); // nothing can be read, so nothing is listed
        }
    }
}

void SentMessagesWindow::clearShownMessage()
{
    m_message->clear();
    m_numbers->clear();
}

void SentMessagesWindow::LoadHistory()
{
    m_entries->clear();
    RowSet rows = m_ctx.db.query(QStringLiteral("SELECT fldMsgID, fldDateSent FROM "
                                                "tblSentMessages WHERE fldAccId = ? ORDER BY "
                                                "fldDateSent, fldMsgID"),
                                 {m_ctx.account.accountId});
    m_entries->fill(rows, QStringLiteral("fldMsgID"), QStringLiteral("fldDateSent"));
}

void SentMessagesWindow::LoadHistoryMessage(qint32 id)
{
    // Emptied first, so a missing row or a damaged copy leaves both panes blank rather than
    // showing the previous message.
    clearShownMessage();
    RowSet rows = m_ctx.db.query(QStringLiteral("SELECT fldXMLmsg FROM tblSentMessages WHERE "
                                                "fldMsgID = ? AND fldAccId = ?"),
                                 {id, m_ctx.account.accountId});
    if (rows.eof())
        return;
    const QString document = rows.text(QStringLiteral("fldXMLmsg"));
    rows.close();

    StoredMessage stored;
    try {
        stored = ReadStoredDocument(document);
    } catch (const Failure& failure) {
        // A copy the reader cannot parse is reported with the reader's description, and the panes
        // stay empty.
        MessageBox::show(this,
                         QStringLiteral("This sent message is damaged and cannot be shown.\r\n"
                                        "\r\n") +
                             failure.description(),
                         QMessageBox::Warning, m_ctx.title());
        return;
    }

    QStringList entries;
    entries.reserve(stored.numbers.size());
    for (const QString& number : std::as_const(stored.numbers))
        entries << NumberToName(m_ctx.db, m_ctx.account.accountId, HistoryDisplayNumber(number));
    m_numbers->addItems(entries);
    // The text box keeps line feeds, which is what the reader gives back.
    m_message->setPlainText(stored.message);
}

// Both values must equal the account's web credentials exactly, case included; no trimming is
// done.
bool SentMessagesWindow::ConfirmLogin(const QString& userName, const QString& password) const
{
    // Nobody logged in has nothing to confirm with.
    if (m_ctx.account.accountId == 0)
        return false;
    return password == m_ctx.account.webPassword && userName == m_ctx.account.webUserName;
}

void SentMessagesWindow::DeleteMessage()
{
    // The credentials are checked before the selection, so with wrong ones the user is told so
    // even when nothing is selected.
    if (!ConfirmLogin(m_userName->text(), m_password->text())) {
        MessageBox::information(this,
                                QStringLiteral("Incorrect username and password. Please confirm "
                                               "to delete the message."),
                                m_ctx.title());
        return;
    }
    const auto id = m_entries->selectedId();
    if (!id) {
        // An empty title makes MessageBox use the application title, where the other boxes here
        // use the context's title.
        MessageBox::information(this, QStringLiteral("Please select a message to delete."),
                                QString());
        return;
    }
    // The box defaults to No, so only an explicit Yes deletes.
    if (!MessageBox::askYesNo(this, QStringLiteral("Are you sure you wish to delete this message?"),
                              QMessageBox::Critical, QString()))
        return;
    m_ctx.db.execute(
        QStringLiteral("DELETE FROM tblSentMessages WHERE fldMsgID = ? AND fldAccId = ?"),
        {*id, m_ctx.account.accountId});
    // The panes are emptied and the list read again, so the deleted entry and its details
    // disappear together.
    clearShownMessage();
    LoadHistory();
}

void SentMessagesWindow::ClearHistory()
{
    if (!ConfirmLogin(m_userName->text(), m_password->text())) {
        MessageBox::information(this,
                                QStringLiteral("Incorrect username and password. Please confirm "
                                               "to delete the message history."),
                                m_ctx.title());
        return;
    }
    if (!MessageBox::askYesNo(this,
                              QStringLiteral("Are you sure you wish to clear all messages in "
                                             "history?"),
                              QMessageBox::Critical, QString()))
        return;
    // Removes every sent copy of this account in one statement; other accounts' history is
    // untouched.
    m_ctx.db.execute(QStringLiteral("DELETE FROM tblSentMessages WHERE fldAccId = ?"),
                     {m_ctx.account.accountId});
    clearShownMessage();
    // The list is emptied directly without reading the table again, since the statement removed
    // all of the account's rows.
    m_entries->clear();
}

} // namespace vantrelo
