#pragma once

#include <QString>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace vantrelo {

struct AppContext;
class MainWindowOps;

// The main window's address book: fills its contacts and groups lists and carries out the
// commands on them (add, edit and delete a contact or a group, edit group membership). Dialogs
// open modally over the main window. A statement that fails inside a command is reported and
// the lists are refilled from what the database holds.
class AddressBookCommands
{
public:
    AddressBookCommands(AppContext& context, MainWindowOps& mainWindow, QListWidget* contacts,
                        QListWidget* groups);

    // Refill the lists for the current account. The list is cleared first, so on a store
    // failure (thrown as vantrelo::Failure) it stays empty.
    void LoadContacts();
    void LoadDistLists();

    void OpenAddContact();
    void OpenEditContact();
    void DeleteContact();
    void OpenContactsDList();

    void OpenAddDist();
    void OpenEditDist();
    void DeleteDist();
    void OpenDistMembers();

private:
    // The selected entry, or null after showing the message that asks for one.
    QListWidgetItem* selection(QListWidget* list, const QString& message) const;
    bool confirmDelete(const QString& question) const;
    QWidget* owner() const;

    AppContext& m_ctx;
    MainWindowOps& m_main;
    QListWidget* m_contacts;
    QListWidget* m_groups;
};

} // namespace vantrelo
