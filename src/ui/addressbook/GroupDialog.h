#pragma once

#include "AddressBookDialog.h"

class QLineEdit;

namespace vantrelo {

// frmAddDist and frmEditDist: the name of one group of the current account. A save strips
// parentheses from the name (the recipients list marks groups with " (d)"), writes the cleaned
// name back into the box, stores, refills the main window's groups list and closes.
class GroupDialog : public AddressBookDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        Add,
        Edit
    };

    GroupDialog(Mode mode, AppContext& context, MainWindowOps& mainWindow);

    // Edit: the group to rename, set before LoadDist.
    qint32 varDistId = 0;

    // Edit: reads the group's name into the box; a group the account does not have shows
    // "Error" and leaves it empty. Store failures throw.
    void LoadDist();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();

    Mode m_mode;
    QLineEdit* m_name = nullptr;
};

} // namespace vantrelo
