/*
 * A modal dialog that lists the logged-in account's stored signatures in a combo box and lets the
 * user add, overwrite or delete them through picture buttons. Each command that writes to the
 * database runs inside guarded, which reports a Failure and reloads the list while keeping the
 * typed text. A successful Add, Update or Delete ends with LoadSigs, so the combo box mirrors the
 * stored rows. Closing through reject asks the main window to rebuild its own signature list
 * before the dialog ends.
 */
#include "SignaturesWindow.h"

#include "AppContext.h"
#include "CaptionLabel.h" // before PictureButton.h, which needs the whole type
#include "DialogControls.h"
#include "MainWindowOps.h"
#include "MessageBox.h"
#include "PictureButton.h"
#include "StoreFailure.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrelo {

namespace {

// Both Add and Update show this when the text box is empty; the check tests only for zero length,
// so a box holding only spaces passes.
const QString kEnterSignature = QStringLiteral("Please enter a Signature in the box!");

} // namespace

SignaturesWindow::SignaturesWindow(AppContext& context, MainWindowOps& mainWindow)
    : SkinnedDialog(102, mainWindow.mainWidget()), m_ctx(context), m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmSignatures"));
    setModal(true);
    setWindowTitle(QStringLiteral("Message Signatures"));

    makeHeading(this, QStringLiteral("Label3"), QStringLiteral("Message Signatures"));
    // Each entry's text is a stored signature and its item data is that row's fldId, which
    // selectedId reads back.
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("cboSignature"));
    m_list->setGeometry(16, 46, 228, 24);
    QLabel* label =
        makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Signature"), {16, 76, 228, 18});
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtSignature"));
    m_text->setGeometry(16, 94, 228, 24);
    label->setBuddy(m_text);

    const CommandButton add =
        makeCommandButton(this, {"cmdAdd", "Add", "imgButtonwhitesm", "Label6"}, {16, 130});
    const CommandButton edit =
        makeCommandButton(this, {"Command1", "Edit", "Image1", "Label7"}, {98, 130});
    const CommandButton update =
        makeCommandButton(this, {"cmdUpdate", "Update", "imgButtonwhitelg", "Label5"}, {181, 130});
    const CommandButton remove =
        makeCommandButton(this, {"cmdDelete", "Delete", "Image3", "Label2"}, {57, 160});
    const CommandButton close =
        makeCommandButton(this, {"cmdClose", "Close", "Image2", "Label4"}, {140, 160});
    // Add, Update and Delete write to the database, so they run inside guarded; Edit only copies
    // text between widgets and runs without it.
    connect(add.command, &QPushButton::clicked, this, [this] { guarded([this] { Add(); }); });
    connect(edit.command, &QPushButton::clicked, this, [this] { Edit(); });
    connect(update.command, &QPushButton::clicked, this, [this] { guarded([this] { Update(); }); });
    connect(remove.command, &QPushButton::clicked, this, [this] { guarded([this] { Delete(); }); });
    // Close goes through reject, which rebuilds the main window's list before the dialog ends.
    connect(close.command, &QPushButton::clicked, this, &SignaturesWindow::reject);

    setTabOrder(m_list, m_text);
    setTabOrder(m_text, add.picture);
    setTabOrder(add.picture, edit.picture);
    setTabOrder(edit.picture, update.picture);
    setTabOrder(update.picture, remove.picture);
    setTabOrder(remove.picture, close.picture);

    // If this first load fails, guarded reports it, tries the load once more and empties the list
    // if that also fails.
    guarded([this] { LoadSigs(); });
}

void SignaturesWindow::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Failure& failure) {
        reportStoreFailure(this, m_ctx.title(), failure);
        // The typed text stays for another try; the list shows what is stored.
        const QString typed = m_text->text();
        // LoadSigs empties the text box, so the text saved above is put back after the reload.
        try {
            LoadSigs();
        } catch (const Failure&) {
            m_list->clear();
        }
        m_text->setText(typed);
    }
}

void SignaturesWindow::LoadSigs()
{
    m_list->clear();
    m_text->clear();
    // Only the logged-in account's rows are read, in ascending fldId order.
    RowSet rows = m_ctx.db.query(QStringLiteral("SELECT fldId, fldSig FROM tblSignatures WHERE "
                                                "fldAccId = ? ORDER BY fldId"),
                                 {m_ctx.account.accountId});
    for (; !rows.eof(); rows.moveNext())
        m_list->addItem(rows.text(QStringLiteral("fldSig")),
                        static_cast<qint32>(rows.integer(QStringLiteral("fldId"))));
    // With no rows the index stays at -1, so currentData is empty and selectedId returns 0; Update
    // and Delete check the count first.
    if (m_list->count() > 0)
        m_list->setCurrentIndex(0);
}

qint32 SignaturesWindow::selectedId() const
{
    return m_list->currentData().toInt();
}

void SignaturesWindow::Add()
{
    if (m_text->text().isEmpty()) {
        MessageBox::information(this, kEnterSignature, m_ctx.title());
        return;
    }
    m_ctx.db.execute(QStringLiteral("INSERT INTO tblSignatures (fldAccId, fldSig) VALUES (?, ?)"),
                     {m_ctx.account.accountId, m_text->text()});
    // The reload also empties the text box, so a successful Add leaves it blank.
    LoadSigs();
}

void SignaturesWindow::Edit()
{
    // Copies the selected signature into the text box so it can be changed and written back with
    // Update.
    m_text->setText(m_list->currentText());
}

void SignaturesWindow::Update()
{
    if (m_list->count() == 0)
        return;
    if (m_text->text().isEmpty()) {
        MessageBox::information(this, kEnterSignature, m_ctx.title());
        return;
    }
    // Overwrites the selected row, matched by its fldId and the current account.
    m_ctx.db.execute(
        QStringLiteral("UPDATE tblSignatures SET fldSig = ? WHERE fldId = ? AND fldAccId = ?"),
        {m_text->text(), selectedId(), m_ctx.account.accountId});
    LoadSigs();
}

void SignaturesWindow::Delete()
{
    if (m_list->count() == 0)
        return;
    if (!MessageBox::askYesNo(this,
                              QStringLiteral("Are you sure you wish to delete this Signature?"),
                              QMessageBox::Critical, QString()))
        return;
    m_ctx.db.execute(QStringLiteral("DELETE FROM tblSignatures WHERE fldId = ? AND fldAccId = ?"),
                     {selectedId(), m_ctx.account.accountId});
    m_text->clear();
    LoadSigs();
}

void SignaturesWindow::reject()
{
    try {
        // The main window's list is rebuilt whichever way this dialog closes; a failure there is
        // reported and the dialog still closes.
        m_main.LoadSigs();
    } catch (const Failure& failure) {
        reportStoreFailure(this, m_ctx.title(), failure);
    }
    SkinnedDialog::reject();
}

} // namespace vantrelo
