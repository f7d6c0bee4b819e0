/*
 * Shared building blocks for the address-book dialogs, plus helpers the address-book code uses on
 * its lists. Each dialog is built from skinned labels and picture buttons whose clicks are
 * forwarded to hidden push buttons that hold the actions. Enter is routed by keyPressEvent to the
 * focused picture, or else to the command registered with setDefaultCommand. FillList stores each
 * record id in its item under Qt::UserRole, and EntryId reads it back from the entry that
 * SelectedEntry returns. ReportAndRefill shows a store failure once, then reloads both main-window
 * lists.
 */
#include "AddressBookDialog.h"

#include "AppContext.h"
#include "CaptionLabel.h"
#include "DialogControls.h"
#include "HeadingLabel.h"
#include "MainWindowOps.h"
#include "PictureButton.h"
#include "SkinLayout.h"
#include "SkinResources.h"
#include "StoreFailure.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vantrelo {

// Parenting on the main window's widget makes the main window own the dialog.
AddressBookDialog::AddressBookDialog(int skinId, AppContext& context, MainWindowOps& mainWindow)
    : SkinnedDialog(skinId, mainWindow.mainWidget()), m_ctx(context), m_main(mainWindow)
{
    setModal(true);
}

HeadingLabel* AddressBookDialog::addHeading(const char* name, const QString& text,
                                            const QRect& geometry)
{
    auto* heading = new HeadingLabel(QString(), this);
    heading->setObjectName(QString::fromLatin1(name));
    // Geometry is set before setHeading because the font fitting measures against contentsRect
    // width; a heading set first would be fitted to the label's default size.
    heading->setGeometry(geometry);
    heading->setHeading(text);
    return heading;
}

QLabel* AddressBookDialog::addLabel(const char* name, const QString& text, const QRect& geometry)
{
    return makeLabel(this, QString::fromLatin1(name), text, geometry);
}

QPushButton* AddressBookDialog::addCommand(const CommandSpec& entry)
{
    auto* command = new QPushButton(entry.caption, this);
    command->setObjectName(QString::fromLatin1(entry.commandName));
    // This stops QDialog from pressing the hidden button on Enter as an auto-default, so Enter is
    // handled only in keyPressEvent.
    command->setAutoDefault(false);
    command->hide();

    auto* picture = new PictureButton(this);
    picture->setObjectName(QString::fromLatin1(entry.pictureName));
    picture->setPicture(buttonPicture(QString::fromLatin1(entry.pictureTemplate)));
    picture->setCaption(entry.caption, QString::fromLatin1(entry.captionName));
    picture->move(entry.position);
    // The picture only forwards its click, so callers attach their slots to the returned push
    // button, and any click on the picture runs them through click().
    connect(picture, &QAbstractButton::clicked, command, &QPushButton::click);
    return command;
}

QPushButton* AddressBookDialog::addSaveAndCancel(bool add)
{
    // In add mode the save command is named cmdAdd with the caption Add, in edit mode cmdUpdate
    // with Update; only this command becomes the Enter default.
    QPushButton* save = addCommand({"imgButtonAdd",
                                    "Label4",
                                    add ? "cmdAdd" : "cmdUpdate",
                                    add ? QStringLiteral("Add") : QStringLiteral("Update"),
                                    "imgDialogButton",
                                    {106, 144}});
    QPushButton* cancel = addCommand({"imgButtonCancel",
                                      "Label5",
                                      "cmdCancel",
                                      QStringLiteral("Cancel"),
                                      "imgDialogButton",
                                      {177, 144}});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setDefaultCommand(save);
    return save;
}

void AddressBookDialog::reportFailure(const Failure& failure)
{
    ReportAndRefill(this, m_ctx, m_main, failure);
}

void AddressBookDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a bare Return or Enter is taken over; with a modifier held, the key goes to
    // SkinnedDialog like any other key.
    if (enter && event->modifiers() == Qt::NoModifier) {
        // A focused picture button wins over the default command, so tabbing to Cancel and
        // pressing Enter cancels rather than saves.
        if (auto* focused = qobject_cast<PictureButton*>(focusWidget()))
            focused->click();
        else if (m_defaultCommand)
            m_defaultCommand->click();
        // Accepting and returning keeps the base dialog from acting on the same key as well.
        event->accept();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

void FillList(QListWidget* list, const ListEntries& entries)
{
    list->clear();
    for (const ListEntry& entry : entries) {
        // Data set before the item joins the list: setting it afterwards makes the view redo
        // the row each time, which a list of thousands feels.
        auto* item = new QListWidgetItem(entry.text);
        item->setData(Qt::UserRole, QVariant::fromValue<qint32>(entry.id));
        list->addItem(item); // the list owns it from here
    }
}

QListWidgetItem* SelectedEntry(const QListWidget* list)
{
    // The current item counts only while it is also selected; a current but unselected item is
    // passed over.
    QListWidgetItem* current = list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Falls back to the first selected item, or null when nothing is selected.
    return selected.isEmpty() ? nullptr : selected.first();
}

qint32 EntryId(const QListWidgetItem* item)
{
    // An item that carries no such data yields 0.
    return item->data(Qt::UserRole).value<qint32>();
}

void ReportAndRefill(QWidget* parent, AppContext& context, MainWindowOps& mainWindow,
                     const Failure& failure)
{
    reportStoreFailure(parent, context.title(), failure);
    // A refill that fails as well leaves its list cleared: the user has been told already.
    try {
        mainWindow.LoadContacts();
    } catch (const Failure&) {
    }
    try {
        mainWindow.LoadDistLists();
    } catch (const Failure&) {
    }
}

} // namespace vantrelo
