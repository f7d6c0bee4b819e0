#pragma once

#include "AddressBookDialog.h"

class QListWidget;

namespace vantrelo {

// The two mirror-image membership dialogs: current memberships on the left, candidates on the
// right, "<" joins the selected candidate and ">" takes the selected member out. Every click
// stores one change at once and refills both lists from the database, leaving nothing selected;
// an arrow with nothing selected on its side does nothing.
class MembershipDialog : public AddressBookDialog
{
    Q_OBJECT

public:
    // Sets the heading (Label3); a long one is fitted to the header band.
    void setHeading(const QString& text);

    // Fills both lists for the record set in the id variable. Store failures throw.
    void LoadForm();

protected:
    struct Names
    {
        const char* form;
        const char* leftList;
        QString leftHeading;
        const char* rightList;
        QString rightHeading;
    };
    MembershipDialog(const Names& names, AppContext& context, MainWindowOps& mainWindow);

    virtual ListEntries memberEntries(const AddressBook& book) const = 0;
    virtual ListEntries candidateEntries(const AddressBook& book) const = 0;
    virtual void join(AddressBook& book, qint32 candidateId) = 0;
    virtual void leave(AddressBook& book, qint32 memberId) = 0;

private:
    void addSelected();
    void removeSelected();
    template <typename Change> void change(QListWidget* source, Change work);

    HeadingLabel* m_heading = nullptr;
    QListWidget* m_members = nullptr;
    QListWidget* m_candidates = nullptr;
};

// frmContactsDList: the groups of one contact.
class ContactGroupsDialog : public MembershipDialog
{
    Q_OBJECT

public:
    ContactGroupsDialog(AppContext& context, MainWindowOps& mainWindow);

    qint32 varContactId = 0; // set before LoadForm

protected:
    ListEntries memberEntries(const AddressBook& book) const override;
    ListEntries candidateEntries(const AddressBook& book) const override;
    void join(AddressBook& book, qint32 distId) override;
    void leave(AddressBook& book, qint32 distId) override;
};

// frmDistMembers: the members of one group.
class GroupMembersDialog : public MembershipDialog
{
    Q_OBJECT

public:
    GroupMembersDialog(AppContext& context, MainWindowOps& mainWindow);

    qint32 varDistId = 0; // set before LoadForm

protected:
    ListEntries memberEntries(const AddressBook& book) const override;
    ListEntries candidateEntries(const AddressBook& book) const override;
    void join(AddressBook& book, qint32 contactId) override;
    void leave(AddressBook& book, qint32 contactId) override;
};

} // namespace vantrelo
