/*
 * Handles the main window's address-book commands on its contact and group lists. Each command
 * reads the selected entry's id and then either opens a contact, group or membership dialog with
 * it, or deletes the record through a fresh AddressBook for the current account and reloads the
 * main window's list. A Failure while loading a dialog or deleting goes to ReportAndRefill, and
 * the dialog is not shown.
 */
#include "AddressBookCommands.h"

#include "AddressBook.h"
#include "AddressBookDialog.h"
#include "AppContext.h"
#include "ContactDialog.h"
#include "Failure.h"
#include "GroupDialog.h"
#include "MainWindowOps.h"
#include "MembershipDialog.h"
#include "MessageBox.h"

#include <QListWidget>

namespace vantrelo {

namespace {
const char* const kSelectContact = "Please select a contact.";
const char* const kSelectGroup = "Please select a Group.";
} // namespace

AddressBookCommands::AddressBookCommands(AppContext& context, MainWindowOps& mainWindow,
                                         QListWidget* contacts, QListWidget* groups)
    : m_ctx(context), m_main(mainWindow), m_contacts(contacts), m_groups(groups)
{
}

QWidget* AddressBookCommands::owner() const
{
    return m_main.mainWidget();
}

void AddressBookCommands::LoadContacts()
{
    m_contacts->clear();
    // A fresh AddressBook is built for each load, so it always uses the account id the context
    // holds at that moment.
    FillList(m_contacts, AddressBook(m_ctx.db, m_ctx.account.accountId).contactEntries());
}

void AddressBookCommands::LoadDistLists()
{
    m_groups->clear();
    FillList(m_groups, AddressBook(m_ctx.db, m_ctx.account.accountId).groupEntries());
}

QListWidgetItem* AddressBookCommands::selection(QListWidget* list, const QString& message) const
{
    // A null result means nothing is selected; the message box has already told the user, so
    // callers just return.
    QListWidgetItem* selected = SelectedEntry(list);
    if (!selected)
        MessageBox::information(owner(), message, m_ctx.title());
    return selected;
}

bool AddressBookCommands::confirmDelete(const QString& question) const
{
    return MessageBox::askYesNo(owner(), question, QMessageBox::Question, m_ctx.title());
}

void AddressBookCommands::OpenAddContact()
{
    ContactDialog dialog(ContactDialog::Mode::Add, m_ctx, m_main);
    dialog.exec();
}

void AddressBookCommands::OpenEditContact()
{
    const QListWidgetItem* selected = selection(m_contacts, QString::fromLatin1(kSelectContact));
    if (!selected)
        return;
    ContactDialog dialog(ContactDialog::Mode::Edit, m_ctx, m_main);
    // The id must be set before LoadContact, which reads the record for it; a load failure reports
    // and returns without showing the dialog.
    dialog.varContactId = EntryId(selected);
    try {
        dialog.LoadContact();
    } catch (const Failure& failure) {
        ReportAndRefill(owner(), m_ctx, m_main, failure);
        return;
    }
    dialog.exec();
}

void AddressBookCommands::DeleteContact()
{
    const QListWidgetItem* selected = selection(m_contacts, QString::fromLatin1(kSelectContact));
    if (!selected ||
        !confirmDelete(QStringLiteral("Are you sure you wish to delete this contact? ")))
        return;
    try {
        // A false result, for a contact already gone, still reloads the list, which then drops the
        // stale entry.
        AddressBook(m_ctx.db, m_ctx.account.accountId).deleteContact(EntryId(selected));
        m_main.LoadContacts();
    } catch (const Failure& failure) {
        ReportAndRefill(owner(), m_ctx, m_main, failure);
    }
}

void AddressBookCommands::OpenContactsDList()
{
    const QListWidgetItem* selected =
        selection(m_contacts, QStringLiteral("Please select a Contact."));
    if (!selected)
        return;
    ContactGroupsDialog dialog(m_ctx, m_main);
    dialog.varContactId = EntryId(selected);
    // The heading repeats the list entry text, so a contact shows as its name with the number in
    // brackets.
    dialog.setHeading(QStringLiteral("Contact: ") + selected->text());
    try {
        dialog.LoadForm();
    } catch (const Failure& failure) {
        ReportAndRefill(owner(), m_ctx, m_main, failure);
        return;
    }
    dialog.exec();
}

void AddressBookCommands::OpenAddDist()
{
    // Add mode needs no id or load step, so the dialog opens straight away.
    GroupDialog dialog(GroupDialog::Mode::Add, m_ctx, m_main);
    dialog.exec();
}

void AddressBookCommands::OpenEditDist()
{
    const QListWidgetItem* selected = selection(m_groups, QString::fromLatin1(kSelectGroup));
    if (!selected)
        return;
    GroupDialog dialog(GroupDialog::Mode::Edit, m_ctx, m_main);
    dialog.varDistId = EntryId(selected);
    try {
        dialog.LoadDist();
    } catch (const Failure& failure) {
        ReportAndRefill(owner(), m_ctx, m_main, failure);
        return;
    }
    dialog.exec();
}

void AddressBookCommands::DeleteDist()
{
    const QListWidgetItem* selected = selection(m_groups, QString::fromLatin1(kSelectGroup));
    if (!selected || !confirmDelete(QStringLiteral("Are you sure you wish to delete this Group? ")))
        return;
    try {
        AddressBook(m_ctx.db, m_ctx.account.accountId).deleteGroup(EntryId(selected));
        // After a delete, the whole group list is reloaded from the database.
        m_main.LoadDistLists();
    } catch (const Failure& failure) {
        ReportAndRefill(owner(), m_ctx, m_main, failure);
    }
}

void AddressBookCommands::OpenDistMembers()
{
    const QListWidgetItem* selected = selection(m_groups, QString::fromLatin1(kSelectGroup));
    if (!selected)
        return;
    GroupMembersDialog dialog(m_ctx, m_main);
    dialog.varDistId = EntryId(selected);
    dialog.setHeading(QStringLiteral("Group : ") + selected->text());
    try {
        // A load failure reports and returns, so the dialog never opens.
        dialog.LoadForm();
    } catch (const Failure& failure) {
        ReportAndRefill(owner(), m_ctx, m_main, failure);
        return;
    }
    dialog.exec();
}

} // namespace vantrelo
