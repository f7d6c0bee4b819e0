#pragma once

#include "AddressBook.h"
#include "SkinnedDialog.h"

#include <QPoint>
#include <QRect>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vantrelo {

struct AppContext;
class Failure;
class HeadingLabel;
class MainWindowOps;
class PictureButton;

// The common ground of the address-book dialogs: skinned, modal, owned by the main window, and
// built from the same parts. Enter clicks the focused picture button, or else the default
// command; Escape closes.
class AddressBookDialog : public SkinnedDialog
{
    Q_OBJECT

public:
    AddressBookDialog(int skinId, AppContext& context, MainWindowOps& mainWindow);

protected:
    // What a picture button carries: the picture and its caption, and the hidden command
    // button that holds the action.
    struct CommandSpec
    {
        const char* pictureName;
        const char* captionName;
        const char* commandName;
        QString caption;
        const char* pictureTemplate;
        QPoint position;
    };

    HeadingLabel* addHeading(const char* name, const QString& text, const QRect& geometry);
    QLabel* addLabel(const char* name, const QString& text, const QRect& geometry);
    // The hidden command; a click on the picture or its caption clicks it.
    QPushButton* addCommand(const CommandSpec& entry);
    void setDefaultCommand(QPushButton* command) { m_defaultCommand = command; }
    // The Add (or Update) and Cancel pictures at the foot of the add and edit dialogs: Cancel
    // closes the dialog, Enter runs the save command, which is returned.
    QPushButton* addSaveAndCancel(bool add);

    // Shows the failure and brings the main window's lists back to what the database holds.
    void reportFailure(const Failure& failure);

    void keyPressEvent(QKeyEvent* event) override;

    AppContext& m_ctx;
    MainWindowOps& m_main;

private:
    QPushButton* m_defaultCommand = nullptr;
};

// Replaces a list's entries; each keeps its record id as item data (Qt::UserRole, qint32).
void FillList(QListWidget* list, const ListEntries& entries);

// The selected entry of a single-selection list, or null.
QListWidgetItem* SelectedEntry(const QListWidget* list);
qint32 EntryId(const QListWidgetItem* item);

// Reports a failed statement with the common title, then refills the main window's contacts and
// groups lists from the database (a list whose refill fails too stays empty; one box is enough).
void ReportAndRefill(QWidget* parent, AppContext& context, MainWindowOps& mainWindow,
                     const Failure& failure);

} // namespace vantrelo
