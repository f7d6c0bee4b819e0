#pragma once

#include "AddressBookDialog.h"

class QLineEdit;

namespace vantrelo {

// frmAddContact and frmEditContact: the name and number of one contact of the current account.
// A save strips "+" from the number and parentheses from the name (writing the cleaned texts
// back into the boxes), checks that the number is numeric, stores, refills the main window's
// contacts list and closes.
class ContactDialog : public AddressBookDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Add,
        Edit
    };

    ContactDialog(Mode mode, AppContext& context, MainWindowOps& mainWindow);

    // Edit: the contact to change, set before LoadContact.
    qint32 varContactId = 0;

    // Edit: reads the contact into the boxes; a contact the account does not have shows "Error"
    // and leaves them empty. Store failures throw.
    void LoadContact();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();

    Mode m_mode;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_number = nullptr;
};

} // namespace vantrelo
