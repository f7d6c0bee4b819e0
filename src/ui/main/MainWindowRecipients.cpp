// The recipients list: entries typed as numbers, copied from contacts, or whole groups, and the
// count of numbers they stand for.
#include "AppContext.h"
#include "GroupMembers.h"
#include "MainWindow.h"
#include "MainWindowUi.h"
#include "MessageBox.h"
#include "RecipientEntry.h"
#include "TextHelpers.h"

#include <QLineEdit>
#include <QListWidget>

namespace vantrelo {

namespace {
// Compares each entry's full text exactly, in a linear scan. "(123)" and "123" count as different
// entries, so every caller must build an entry in its final form before checking.
bool listHolds(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return true;
    }
    return false;
}
} // namespace

// Returns a snapshot of the list's texts in display order. The counting, sending and outbox code
// all read the recipients through it rather than through the widget.
QStringList MainWindow::recipientEntries() const
{
    QStringList entries;
    for (int i = 0; i < m_ui->lboxNumbers->count(); ++i)
        entries << m_ui->lboxNumbers->item(i)->text();
    return entries;
}

// Every '+' is stripped, and the stripped text is written back into the box before it is checked.
// For example, "+447700900123" becomes "447700900123" in the box and the entry "(447700900123)".
// Empty text and duplicates are ignored silently and the typed text stays in the box. Only text
// that passes `IsNumber` is added, after which the box is cleared.
void MainWindow::AddSingleNumber()
{
    QString text = m_ui->txtNumber->text();
    text.remove(QLatin1Char('+'));
    m_ui->txtNumber->setText(text);
    const QString entry = QLatin1Char('(') + text + QLatin1Char(')');
    if (!text.isEmpty() && !listHolds(m_ui->lboxNumbers, entry)) {
        if (IsNumber(text)) {
            m_ui->lboxNumbers->addItem(entry);
            m_ui->txtNumber->clear();
            m_recipientsChanged = true;
        } else {
            MessageBox::information(
                this,
                QStringLiteral("Please enter a valid mobile number. It must be purely numeric."),
                m_ctx.title());
        }
    }
    // Runs on every path, even when nothing was added, so the count always matches the list.
    CountRecipients();
}

void MainWindow::AddContactRecipient()
{
    const QListWidgetItem* contact = m_ui->lboxContacts->currentItem();
    // A list can have a current item that is not selected, so both are required. The contact's
    // text is added exactly as shown, without wrapping it.
    if (contact && contact->isSelected() && !listHolds(m_ui->lboxNumbers, contact->text())) {
        m_ui->lboxNumbers->addItem(contact->text());
        m_recipientsChanged = true;
    }
    CountRecipients();
}

void MainWindow::AddGroupRecipient()
{
    const QListWidgetItem* group = m_ui->lboxDistList->currentItem();
    if (group && group->isSelected()) {
        // The " (d)" suffix keeps a group entry distinct, in the duplicate check, from a contact
        // entry with the same text.
        const QString entry = group->text() + QLatin1String(" (d)");
        if (!listHolds(m_ui->lboxNumbers, entry))
            m_ui->lboxNumbers->addItem(entry);
    }
    CountRecipients();
    // Set on every run, whether or not an entry was added.
    m_recipientsChanged = true;
}

void MainWindow::RemoveRecipient()
{
    QListWidgetItem* entry = m_ui->lboxNumbers->currentItem();
    if (entry && entry->isSelected()) {
        // `takeItem` only detaches the item from the list; the `delete` frees it.
        delete m_ui->lboxNumbers->takeItem(m_ui->lboxNumbers->row(entry));
        m_recipientsChanged = true;
    }
    CountRecipients();
}

void MainWindow::ClearRecipients()
{
    m_ui->lboxNumbers->clear();
    m_recipientsChanged = true;
    CountRecipients();
}

// Unlike `ClearRecipients`, this leaves `m_recipientsChanged` and `m_recipientCount` untouched. A
// caller that refills the list this way must call `CountRecipients` itself.
void MainWindow::clearRecipientEntries()
{
    m_ui->lboxNumbers->clear();
}

void MainWindow::appendRecipientEntry(const QString& entry)
{
    // There is no duplicate check and no recount here, unlike the interactive add methods.
    m_ui->lboxNumbers->addItem(entry);
}

// A group entry counts as its number of members in the database, and any other entry counts as
// one. For example, two numbers plus a group of 5 members gives 7. `UpdateTotalToSend` then works
// from the new `m_recipientCount`.
void MainWindow::CountRecipients()
{
    qint64 count = 0;
    for (const QString& entry : recipientEntries()) {
        if (isGroupEntry(entry))
            count += GroupMemberCount(m_ctx.db, m_ctx.account.accountId, groupName(entry));
        else
            ++count;
    }
    m_recipientCount = count;
    UpdateTotalToSend();
}

} // namespace vantrelo
