/*
 * Two-list membership editing shared by the contact's-groups and group-members dialogs. The base
 * class builds the lists and arrow commands; subclasses supply the member and candidate entries
 * and how one id joins or leaves, all keyed on the id held in their own variable. Every arrow
 * click runs change, which reads the selected entry's id, makes one store call and reloads both
 * lists through LoadForm. The caller sets the id variable and calls LoadForm before showing the
 * dialog.
 */
#include "MembershipDialog.h"

#include "AppContext.h"
#include "Failure.h"
#include "HeadingLabel.h"
#include "StoreFailure.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vantrelo {

namespace {

QListWidget* addList(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true); // keeps long lists quick to fill
    list->setGeometry(geometry);
    return list;
}

} // namespace

MembershipDialog::MembershipDialog(const Names& names, AppContext& context,
                                   MainWindowOps& mainWindow)
    : AddressBookDialog(104, context, mainWindow)
{
    setObjectName(QString::fromLatin1(names.form));
    // Empty here; the caller supplies the text through setHeading once the record is known.
    m_heading = addHeading("Label3", QString(), {16, 4, 323, 28});

    addLabel("Label2", names.leftHeading, {14, 48, 136, 18});
    m_members = addList(this, names.leftList, {14, 68, 136, 236});
    addLabel("Label1", names.rightHeading, {205, 48, 136, 18});
    m_candidates = addList(this, names.rightList, {205, 68, 136, 236});

    QPushButton* add = addCommand(
        {"Image1", "Label5", "cmdAdd", QStringLiteral("<"), "imgButtonplainsm", {158, 150}});
    QPushButton* remove = addCommand(
        {"Image3", "Label6", "cmdRemove", QStringLiteral(">"), "imgButtonplainsm", {158, 180}});
    QPushButton* close = addCommand(
        {"Image2", "Label4", "cmdCancel", QStringLiteral("Close"), "imgDialogButton", {278, 318}});
    connect(add, &QPushButton::clicked, this, &MembershipDialog::addSelected);
    connect(remove, &QPushButton::clicked, this, &MembershipDialog::removeSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_members, m_candidates);
}

void MembershipDialog::setHeading(const QString& text)
{
    m_heading->setHeading(text);
}

void MembershipDialog::LoadForm()
{
    // One book serves both reads.
    const AddressBook book(m_ctx.db, m_ctx.account.accountId);
    // Both cleared first: should a read fail, neither list keeps entries from before.
    m_members->clear();
    m_candidates->clear();
    FillList(m_members, memberEntries(book));
    FillList(m_candidates, candidateEntries(book));
}

void MembershipDialog::addSelected()
{
    // The id joins as given: ContactGroupsDialog passes group ids, GroupMembersDialog passes
    // contact ids.
    change(m_candidates, [this](AddressBook& book, qint32 id) { join(book, id); });
}

void MembershipDialog::removeSelected()
{
    change(m_members, [this](AddressBook& book, qint32 id) { leave(book, id); });
}

template <typename Change> void MembershipDialog::change(QListWidget* source, Change work)
{
    const QListWidgetItem* selected = SelectedEntry(source);
    // With nothing selected on this side there is no store call and no refill.
    if (!selected)
        return;
    try {
        AddressBook book(m_ctx.db, m_ctx.account.accountId);
        work(book, EntryId(selected));
        // The refill also runs after a success, so the entry moves across to the other list and
        // the selection is lost.
        LoadForm();
    } catch (const Failure& failure) {
        // Only this dialog's lists are reloaded; unlike ReportAndRefill, the main window's lists
        // are left untouched.
        reportStoreFailure(this, m_ctx.title(), failure);
        try {
            LoadForm();
        } catch (const Failure&) {
            // Told once already; the lists stay as far as they could be read.
        }
    }
}

ContactGroupsDialog::ContactGroupsDialog(AppContext& context, MainWindowOps& mainWindow)
    : MembershipDialog({"frmContactsDList", "lboxContLists", QStringLiteral("Contact's Groups"),
                        "lboxDistList", QStringLiteral("Groups")},
                       context, mainWindow)
{
    setWindowTitle(QStringLiteral("Contact's Groups"));
}

ListEntries ContactGroupsDialog::memberEntries(const AddressBook& book) const
{
    return book.groupsOfContact(varContactId);
}

ListEntries ContactGroupsDialog::candidateEntries(const AddressBook& book) const
{
    return book.groupsWithoutContact(varContactId);
}

void ContactGroupsDialog::join(AddressBook& book, qint32 distId)
{
    // Both subclasses pass the contact first and the group second to the membership calls.
    book.addMembership(varContactId, distId);
}

void ContactGroupsDialog::leave(AddressBook& book, qint32 distId)
{
    book.removeMembership(varContactId, distId);
}

GroupMembersDialog::GroupMembersDialog(AppContext& context, MainWindowOps& mainWindow)
    : MembershipDialog({"frmDistMembers", "lboxListMembers", QStringLiteral("List Members"),
                        "lboxContacts", QStringLiteral("Contacts")},
                       context, mainWindow)
{
    setWindowTitle(QStringLiteral("List Members"));
}

ListEntries GroupMembersDialog::memberEntries(const AddressBook& book) const
{
    return book.membersOfGroup(varDistId);
}

ListEntries GroupMembersDialog::candidateEntries(const AddressBook& book) const
{
    return book.contactsOutsideGroup(varDistId);
}

// The same addMembership call as in ContactGroupsDialog, with the passed id as the contact and
// varDistId as the group.
void GroupMembersDialog::join(AddressBook& book, qint32 contactId)
{
    book.addMembership(contactId, varDistId);
}

void GroupMembersDialog::leave(AddressBook& book, qint32 contactId)
{
    book.removeMembership(contactId, varDistId);
}

} // namespace vantrelo
