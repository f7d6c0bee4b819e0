/*
 * Builds the outbox dialog and carries out its commands: the list comes from tblOutBox for the
 * logged-in account, and a chosen entry's stored document is read and written into the main window
 * through MainWindowOps. Each command runs inside guarded, which reports a database failure and
 * refills the list from what is stored. Select loads first and deletes the stored copy only after
 * the load succeeds; Delete removes the copy and empties the main window's message and recipients.
 */
#include "OutboxWindow.h"

#include "AppContext.h"
#include "CaptionLabel.h" // before PictureButton.h, which needs the whole type
#include "DialogControls.h"
#include "FolderList.h"
#include "FolderTexts.h"
#include "MainWindowOps.h"
#include "MessageBox.h"
#include "MessageDocumentReader.h"
#include "PictureButton.h"
#include "StoreFailure.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace vantrelo {

namespace {

// Where the window stands relative to the main window's top-left corner.
constexpr QPoint kOffsetFromMain{-27, 20};

} // namespace

OutboxWindow::OutboxWindow(AppContext& context, MainWindowOps& mainWindow)
    : SkinnedDialog(102, mainWindow.mainWidget()), m_ctx(context), m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmOutBox"));
    setModal(true);
    setWindowTitle(QStringLiteral("Message Outbox"));

    makeHeading(this, QStringLiteral("Label3"), QStringLiteral("Message Outbox"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvOutBox"));
    m_list->setGeometry(16, 46, 228, 114);
    // The reported id is ignored; loadChosen reads the selection again, which is already set by
    // the time the list reports a choice.
    m_entries = new FolderList(m_list, [this](qint32) { guarded([this] { loadChosen(); }); });

    const CommandButton select =
        makeCommandButton(this, {"cmdSelect", "Select", "imgButtonwhitelg", "Label1"}, {16, 168});
    const CommandButton remove =
        makeCommandButton(this, {"cmdDelete", "Delete", "Image1", "Label2"}, {98, 168});
    const CommandButton close =
        makeCommandButton(this, {"cmdClose", "Close", "imgButtonwhitesm", "Label4"}, {181, 168});
    connect(select.command, &QPushButton::clicked, this, [this] { guarded([this] { Select(); }); });
    connect(remove.command, &QPushButton::clicked, this, [this] { guarded([this] { Delete(); }); });
    connect(close.command, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_list, select.picture);
    setTabOrder(select.picture, remove.picture);
    setTabOrder(remove.picture, close.picture);

    // A failed read while the dialog is built is reported by guarded and leaves the list empty
    // instead of stopping construction.
    guarded([this] { LoadOutBox(); });
}

void OutboxWindow::showEvent(QShowEvent* event)
{
    SkinnedDialog::showEvent(event);
    // Only shows the program asks for move the window, e.g. a main window at (100, 200) puts it at
    // (73, 220); a show the window system brings, such as restoring, keeps its place.
    if (!event->spontaneous())
        if (QWidget* main = m_main.mainWidget())
            move(main->window()->frameGeometry().topLeft() + kOffsetFromMain);
}

void OutboxWindow::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Failure& failure) {
        reportStoreFailure(this, m_ctx.title(), failure);
        // The refill can fail as well; then the list is emptied rather than left with entries that
        // may no longer exist.
        try {
            LoadOutBox();
        } catch (const Failure&) {
            m_entries->clear(); // nothing can be read, so nothing is listed
        }
    }
}

void OutboxWindow::LoadOutBox()
{
    m_entries->clear();
    RowSet rows = m_ctx.db.query(QStringLiteral("SELECT fldMsgID, fldDateTime FROM tblOutBox "
                                                "WHERE fldAccId = ? ORDER BY fldDateTime, "
                                                "fldMsgID"),
                                 {m_ctx.account.accountId});
    m_entries->fill(rows, QStringLiteral("fldMsgID"), QStringLiteral("fldDateTime"));
}

bool OutboxWindow::loadChosen()
{
    const auto id = m_entries->selectedId();
    if (!id) {
        MessageBox::information(this, QStringLiteral("Please select a message from the list."),
                                m_ctx.title());
        return false;
    }
    return LoadOutBoxMessage(*id);
}

bool OutboxWindow::LoadOutBoxMessage(qint32 id)
{
    RowSet rows = m_ctx.db.query(
        QStringLiteral("SELECT fldXMLmsg FROM tblOutBox WHERE fldMsgID = ? AND fldAccId = ?"),
        {id, m_ctx.account.accountId});
    // A missing row still counts as loaded, with the main window emptied, so Select goes on to
    // delete and close.
    if (rows.eof()) {
        // Gone meanwhile: there is nothing left to show.
        m_main.setMessageText(QString());
        m_main.clearRecipientEntries();
        return true;
    }
    const QString document = rows.text(QStringLiteral("fldXMLmsg"));
    rows.close();

    StoredMessage stored;
    try {
        stored = ReadStoredDocument(document);
    } catch (const Failure& failure) {
        MessageBox::show(this,
                         QStringLiteral("This outbox message is damaged and cannot be loaded. "
                                        "Your current message and recipients are unchanged.\r\n"
                                        "\r\n") +
                             failure.description(),
                         QMessageBox::Warning, m_ctx.title());
        return false;
    }

    // Every name is looked up before the main window changes, so a failed lookup leaves it as
    // it was.
    QStringList entries;
    entries.reserve(stored.numbers.size());
    for (const QString& number : std::as_const(stored.numbers))
        entries << NumberToName(m_ctx.db, m_ctx.account.accountId, number);

    // The text is emptied before the recipients change and set last, once every recipient entry is
    // in place.
    m_main.setMessageText(QString());
    m_main.clearRecipientEntries();
    for (const QString& entry : std::as_const(entries))
        m_main.appendRecipientEntry(entry);
    // setMessageText takes CR LF line breaks, so the reader's line feeds are turned back into
    // pairs.
    m_main.setMessageText(WithCrLf(stored.message));
    return true;
}

void OutboxWindow::Select()
{
    const auto id = m_entries->selectedId();
    // The id is taken before loading; the delete runs only when loading succeeded in filling the
    // main window.
    if (!loadChosen())
        return;
    m_ctx.db.execute(QStringLiteral("DELETE FROM tblOutBox WHERE fldMsgID = ? AND fldAccId = ?"),
                     {*id, m_ctx.account.accountId});
    // If the delete fails, guarded reports it and refills the list, while the main window keeps
    // the loaded message.
    accept();
}

void OutboxWindow::Delete()
{
    const auto id = m_entries->selectedId();
    if (!id) {
        MessageBox::information(this, QStringLiteral("Please select an outbox message to delete."),
                                m_ctx.title());
        return;
    }
    // The box defaults to No, so Enter or Escape keeps the message.
    if (!MessageBox::askYesNo(
            this, QStringLiteral("Are you sure you wish to delete this outbox message?"),
            QMessageBox::Critical, m_ctx.title()))
        return;
    m_ctx.db.execute(QStringLiteral("DELETE FROM tblOutBox WHERE fldMsgID = ? AND fldAccId = ?"),
                     {*id, m_ctx.account.accountId});
    LoadOutBox();
    // The main window is emptied after every delete, whether or not it held the deleted message.
    m_main.clearRecipientEntries();
    m_main.setMessageText(QString());
}

} // namespace vantrelo
