/*
 * Add and rename dialog for one group of the current account, with a single name box above the
 * shared footer. For renaming, the caller sets varDistId and calls LoadDist. Save checks that the
 * name is non-empty, removes parentheses, stores through AddressBook and refills the main window's
 * groups list.
 */
#include "GroupDialog.h"

#include "AppContext.h"
#include "Failure.h"
#include "MainWindowOps.h"
#include "MessageBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantrelo {

GroupDialog::GroupDialog(Mode mode, AppContext& context, MainWindowOps& mainWindow)
    : AddressBookDialog(102, context, mainWindow), m_mode(mode)
{
    const bool add = mode == Mode::Add;
    setObjectName(add ? QStringLiteral("frmAddDist") : QStringLiteral("frmEditDist"));
    setWindowTitle(add ? QStringLiteral("Add Group") : QStringLiteral("Edit Group"));

    addHeading("Label2", windowTitle(), {16, 8, 228, 20});
    addLabel("Label1", QStringLiteral("Name"), {20, 74, 58, 22});
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->setMaxLength(50);
    m_name->setGeometry(80, 74, 160, 22);

    QPushButton* save = addSaveAndCancel(add);
    connect(save, &QPushButton::clicked, this, &GroupDialog::save);
}

void GroupDialog::LoadDist()
{
    const std::optional<QString> name =
        AddressBook(m_ctx.db, m_ctx.account.accountId).groupName(varDistId);
    // With no such group for the account, the message shows and the box stays as it was.
    if (!name) {
        MessageBox::show(this, QStringLiteral("Error"), QMessageBox::NoIcon, QString());
        return;
    }
    m_name->setText(*name);
}

void GroupDialog::showEvent(QShowEvent* event)
{
    AddressBookDialog::showEvent(event);
    m_name->setFocus();
}

void GroupDialog::save()
{
    if (m_name->text().isEmpty()) {
        MessageBox::information(this,
                                m_mode == Mode::Add
                                    ? QStringLiteral("Pleaes complete the name field.")
                                    : QStringLiteral("Please complete the name field."),
                                QString());
        return;
    }
    // Parentheses are removed after the empty check, so "Team (A)" is stored as "Team A".
    m_name->setText(QString(m_name->text()).remove(QLatin1Char('(')).remove(QLatin1Char(')')));

    try {
        AddressBook book(m_ctx.db, m_ctx.account.accountId);
        // Add mode inserts a new group; edit mode renames the group varDistId names.
        if (m_mode == Mode::Add)
            book.addGroup(m_name->text());
        else
            book.renameGroup(varDistId, m_name->text());
    } catch (const Failure& failure) {
        reportFailure(failure); // nothing was stored; the dialog stays open to try again
        return;
    }
    // The name is already stored, so a failed refill is reported and the dialog still closes.
    try {
        m_main.LoadDistLists();
    } catch (const Failure& failure) {
        reportFailure(failure);
    }
    accept();
}

} // namespace vantrelo
