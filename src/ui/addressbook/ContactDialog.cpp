/*
 * Add and edit dialog for one contact: two length-limited boxes for name and number above the
 * shared Add/Update and Cancel footer. For editing, the caller sets varContactId and calls
 * LoadContact before showing the dialog. Save then validates and cleans the texts, stores them
 * through AddressBook under the current account and refills the main window's contacts list.
 */
#include "ContactDialog.h"

#include "AppContext.h"
#include "Failure.h"
#include "MainWindowOps.h"
#include "MessageBox.h"
#include "TextHelpers.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantrelo {

ContactDialog::ContactDialog(Mode mode, AppContext& context, MainWindowOps& mainWindow)
    : AddressBookDialog(102, context, mainWindow), m_mode(mode)
{
    const bool add = mode == Mode::Add;
    setObjectName(add ? QStringLiteral("frmAddContact") : QStringLiteral("frmEditContact"));
    setWindowTitle(add ? QStringLiteral("Add Contact") : QStringLiteral("Edit Contact"));

    addHeading("Label2", windowTitle(), {16, 8, 228, 20});
    addLabel("Label1", QStringLiteral("Name"), {20, 58, 58, 22});
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    // 50 characters for the name and 25 for the number are the most the boxes accept.
    m_name->setMaxLength(50);
    m_name->setGeometry(80, 58, 160, 22);
    addLabel("Label3", QStringLiteral("Number"), {20, 92, 58, 22});
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txtNumber"));
    m_number->setMaxLength(25);
    m_number->setGeometry(80, 92, 160, 22);

    QPushButton* save = addSaveAndCancel(add);
    connect(save, &QPushButton::clicked, this, &ContactDialog::save);
    setTabOrder(m_name, m_number);
}

void ContactDialog::LoadContact()
{
    const std::optional<ContactRecord> contact =
        AddressBook(m_ctx.db, m_ctx.account.accountId).contact(varContactId);
    // With no such record, the message shows and the boxes keep whatever they held, which is empty
    // in a fresh dialog.
    if (!contact) {
        MessageBox::show(this, QStringLiteral("Error"), QMessageBox::NoIcon, QString());
        return;
    }
    m_name->setText(contact->name);
    m_number->setText(contact->number);
}

void ContactDialog::showEvent(QShowEvent* event)
{
    AddressBookDialog::showEvent(event);
    // Focus returns to the name box each time the dialog is shown.
    m_name->setFocus();
}

void ContactDialog::save()
{
    // Both boxes must be non-empty before any cleaning is done.
    if (m_number->text().isEmpty() || m_name->text().isEmpty()) {
        MessageBox::information(
            this,
            m_mode == Mode::Add
                ? QStringLiteral("Pleaes complete both the name and number fields.")
                : QStringLiteral("Please complete both the name and number fields."),
            QString());
        return;
    }
    // The recipients list finds a contact's number after the first "(" of its entry, and the
    // gateway wants the number without "+": keep both out of what is stored.
    m_number->setText(QString(m_number->text()).remove(QLatin1Char('+')));
    m_name->setText(QString(m_name->text()).remove(QLatin1Char('(')).remove(QLatin1Char(')')));
    if (!IsNumber(m_number->text())) {
        MessageBox::information(
            this, QStringLiteral("Please enter a valid mobile number. It must be purely numeric."),
            QString());
        return;
    }

    try {
        AddressBook book(m_ctx.db, m_ctx.account.accountId);
        // Add mode inserts a new contact; edit mode overwrites the contact named by varContactId.
        if (m_mode == Mode::Add)
            book.addContact(m_name->text(), m_number->text());
        else
            book.updateContact(varContactId, m_name->text(), m_number->text());
    } catch (const Failure& failure) {
        reportFailure(failure); // nothing was stored; the dialog stays open to try again
        return;
    }
    // The store has already succeeded, so a failed refill is reported but the dialog still closes.
    try {
        m_main.LoadContacts();
    } catch (const Failure& failure) {
        reportFailure(failure);
    }
    accept();
}

} // namespace vantrelo
