/*
 * Builds the main window's fixed-position controls on its skin and records two lookups the window
 * uses afterwards: `hints`, the status-line text for each control, and `buttons`, the numbered
 * picture buttons. Most controls are made by the `label` and `control` helpers, which set the
 * parent, object name and geometry. The picture buttons come from the `kButtons` and `kMenu`
 * tables, so a button's index is both its key in `buttons` and the number in its object name.
 * `setup` must run once on the window before any pointer in `MainWindowUi` is used, because every
 * pointer starts null. The folder menu is built last and left hidden.
 */
#include "MainWindowUi.h"

#include "ApplySkin.h"
#include "CaptionLabel.h"
#include "PictureButton.h"
#include "SkinLayout.h"
#include "SkinResources.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vantrelo {

namespace {

// One row per captioned or icon button.
struct ButtonSpec
{
    // The key in `buttons` and the number in the "imgButton_" and "lblButton_" object names.
    int index;
    // Passed unchanged to `PictureButton::setTag`.
    const char* tag;
    // The top-left position; `setup` only moves the button there and does not set its size.
    QPoint at;
    const char* caption; // nullptr: a picture without caption
    // Always inserted into `hints`, even when empty, as for index 4.
    const char* hint;
};

// Icon buttons sit to the right of their list; the captioned ones along the top.
const ButtonSpec kButtons[] = {
    {0, "11", {252, 428}, nullptr, "Click to send message!"},
    {1, "6", {455, 246}, nullptr, "Click to clear the message."},
    {2, "6", {455, 180}, nullptr, "Click to clear the Recipients list."},
    {3, "2", {152, 56}, "Add Credits", "Click to add credits to your account."},
    {4, "1", {262, 56}, "Help", ""},
    {5, "1", {218, 56}, "User", "Click to add or edit your user details."},
    {6,
     "2",
     {16, 56},
     "Text Folder",
     "Click to view your Folder options, including Outbox, your Sent texts and Signatures."},
    {7, "4", {455, 98}, nullptr, "Click to add one of number."},
    {8, "8", {208, 98}, nullptr, "Click to add a contact and their mobile number."},
    {9, "9", {208, 126}, nullptr, "Click to edit the selected contact and their mobile number."},
    {10,
     "10",
     {208, 154},
     nullptr,
     "Click to delete the selected contact and their mobile number."},
    {11, "7", {208, 182}, nullptr, "Click to edit the Group's the contact belongs to."},
    {12, "4", {208, 210}, nullptr, "Click to add selected contact to the recipients list."},
    {13, "8", {208, 264}, nullptr, "Click to add a new Group."},
    {14, "9", {208, 292}, nullptr, "Click to edit the Group name."},
    {15, "10", {208, 320}, nullptr, "Click to delete the selected Group."},
    {16, "7", {208, 348}, nullptr, "Click to edit the Group's members."},
    {17, "4", {208, 376}, nullptr, "Click to add selected Group to the recipients list."},
    {18, "5", {455, 150}, nullptr, "Click to remove selected contact from the recipients list."},
    {19,
     "12",
     {372, 428},
     nullptr,
     "Click to save your message to the outbox which you can send at a later date and time."},
};

// Indices 20 to 22 continue after the 0 to 19 of `kButtons`, so both tables share the `buttons`
// map without a clash.
struct MenuSpec
{
    int index;
    const char* caption;
};
const MenuSpec kMenu[] = {{20, "Outbox"}, {21, "Sent Text Messages"}, {22, "Signatures"}};

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
              bool bold = false)
{
    // The window is passed as parent, so Qt's parent–child ownership deletes the label with it.
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    QFont font = l->font();
    // 8.5 points for every label; only the weight varies.
    font.setPointSizeF(8.5);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

// The captioned pictures are small; their captions take a compact type so every word fits.
void fitCaption(QLabel* caption)
{
    QFont font = caption->font();
    // A pixel size, unlike the labels' point size, stays fixed against the skin's pixel layout
    // whatever the screen's DPI.
    font.setPixelSize(10);
    font.setStretch(QFont::SemiCondensed);
    caption->setFont(font);
}

template <typename T> T* control(QWidget* parent, const char* name, const QRect& geometry)
{
    // The control is parented, so the window owns and deletes it. The geometry is absolute, with
    // no layout involved.
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(geometry);
    return c;
}

} // namespace

void MainWindowUi::setup(QWidget* window)
{
    // Frameless, so the skin's own minimise and close buttons are the only window controls.
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setWindowIcon(appIcon());
    // `WA_Hover` makes enter and leave trigger repaints.
    window->setAttribute(Qt::WA_Hover);
    ApplySkin(window, 101);

    QPalette palette = window->palette();
    // Set on the window so that every label inherits this text colour unless it overrides it.
    palette.setColor(QPalette::WindowText, skin::ink);
    window->setPalette(palette);

    Label3 = label(window, "Label3", QStringLiteral("User: "), {18, 14, 250, 20}, true);
    // Only the user label overrides the inherited colour, because it sits on the header.
    QPalette onHeader = Label3->palette();
    onHeader.setColor(QPalette::WindowText, skin::headerText);
    Label3->setPalette(onHeader);
    hints.insert(Label3, QStringLiteral("This is the current user logged to use Vantrelo."));

    // The minimise and close buttons are kept out of `buttons` and are reached only through their
    // own fields.
    cmdMinimise = control<PictureButton>(window, "cmdMinimise", {446, 15, 18, 18});
    cmdMinimise->setPicture(buttonPicture(QStringLiteral("imgMinimise")));
    hints.insert(cmdMinimise, QStringLiteral("Click to minimise the vantrelo window."));
    cmdClose = control<PictureButton>(window, "cmdClose", {468, 15, 18, 18});
    cmdClose->setPicture(buttonPicture(QStringLiteral("imgClose")));
    hints.insert(cmdClose, QStringLiteral("Click to logout and exit Vantrelo."));

    // Creates the 20 buttons in table order. Only rows with a caption get a caption label, which
    // `setCaption` returns and `fitCaption` then shrinks.
    for (const ButtonSpec& entry : kButtons) {
        auto* button = new PictureButton(window);
        button->setObjectName(QStringLiteral("imgButton_%1").arg(entry.index));
        button->setTag(QString::fromLatin1(entry.tag));
        button->move(entry.at);
        if (entry.caption)
            fitCaption(button->setCaption(QString::fromLatin1(entry.caption),
                                          QStringLiteral("lblButton_%1").arg(entry.index)));
        hints.insert(button, QString::fromLatin1(entry.hint));
        buttons.insert(entry.index, button);
    }

    Label25 = label(window, "Label25", QStringLiteral("Credits"), {312, 55, 46, 18}, true);
    lbCreditTotal = label(window, "lbCreditTotal", QStringLiteral("0"), {358, 55, 52, 18});
    hints.insert(lbCreditTotal, QStringLiteral("This shows the number of available credits that "
                                               "are used to send Text Messages"));
    Label5 = label(window, "Label5", QStringLiteral("To Send"), {412, 55, 50, 18}, true);
    lbTotalToSend = label(window, "lbTotalToSend", QStringLiteral("0"), {462, 55, 34, 18});
    hints.insert(lbTotalToSend, QStringLiteral("This shows the Total number of messages that will "
                                               "been sent. Message/s X recipients."));

    Label1 = label(window, "Label1", QStringLiteral("Contacts"), {16, 80, 180, 18}, true);
    lboxContacts = control<QListWidget>(window, "lboxContacts", {16, 98, 188, 140});
    hints.insert(lboxContacts, QStringLiteral("These are your contacts."));
    Label2 = label(window, "Label2", QStringLiteral("Groups"), {16, 246, 180, 18}, true);
    lboxDistList = control<QListWidget>(window, "lboxDistList", {16, 264, 188, 140});
    hints.insert(lboxDistList,
                 QStringLiteral("These are your Groups that you can send Text messages to."));

    Label7 = label(window, "Label7", QStringLiteral("Single Number"), {250, 80, 180, 18}, true);
    txtNumber = control<QLineEdit>(window, "txtNumber", {250, 99, 200, 26});
    hints.insert(txtNumber, QStringLiteral("Type a mobile number here if you wish to add it to "
                                           "your recipients list."));
    Label4 = label(window, "Label4", QStringLiteral("Recipients"), {250, 132, 180, 18}, true);
    lboxNumbers = control<QListWidget>(window, "lboxNumbers", {250, 150, 200, 92});
    hints.insert(lboxNumbers, QStringLiteral("This is the Recipients list. Add numbers to this "
                                             "who you wish to receive your text message."));

    Label12 = label(window, "Label12", QStringLiteral("Message"), {250, 256, 120, 18}, true);
    txtMessage = control<QPlainTextEdit>(window, "txtMessage", {250, 276, 232, 96});
    // The scroll bar is always shown, so the text width does not jump when the message grows past
    // the box.
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus instead of inserting a tab character, which the tab order set below relies
    // on.
    txtMessage->setTabChangesFocus(true);
    hints.insert(txtMessage, QStringLiteral("Type the message you wish to send via Text here."));
    lbMsgLen = label(window, "lbMsgLen", QStringLiteral("0 / 0"), {380, 256, 68, 18});
    lbMsgLen->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hints.insert(lbMsgLen, QStringLiteral("This shows the Number of Text / Number of Char "
                                          "Remaining in Current Text"));
    Label8 = label(window, "Label8", QStringLiteral("Your Signature"), {250, 378, 120, 18}, true);
    hints.insert(Label8, QStringLiteral("Select a Signature from the drop down list if you wish to "
                                        "add it to your Text Message."));
    cboSignature = control<QComboBox>(window, "cboSignature", {250, 396, 232, 24});
    // Free text can be typed, but `NoInsert` keeps it from being added to the list.
    cboSignature->setEditable(true);
    cboSignature->setInsertPolicy(QComboBox::NoInsert);

    // Inset by 8 px at the sides and 6 px at the top and bottom. A footer 500 wide and 30 high,
    // for example, gives a label 484 by 18.
    Label6 = label(window, "Label6", QString(), skin::mainFooter.adjusted(8, 6, -8, -6), true);
    Label6->setAlignment(Qt::AlignCenter);

    // Entries are one line each; uniform sizes keep long lists quick to fill.
    for (QListWidget* list : {lboxContacts, lboxDistList, lboxNumbers})
        list->setUniformItemSizes(true);

    // The folder menu drops down under "Text Folder" and lies over everything else.
    frameMenu = control<QFrame>(window, "frameMenu", {16, 73, 121, 51});
    auto* menuLayout = new QVBoxLayout(frameMenu);
    // With zero margins and spacing, the three menu buttons stack flush inside the 51-pixel-high
    // frame.
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    for (const MenuSpec& item : kMenu) {
        auto* button = new PictureButton(frameMenu);
        button->setObjectName(QStringLiteral("imgButton_%1").arg(item.index));
        // All three menu entries share the same tag.
        button->setTag(QStringLiteral("20"));
        button->setCaption(QString::fromLatin1(item.caption),
                           QStringLiteral("lblButton_%1").arg(item.index));
        menuLayout->addWidget(button);
        hints.insert(button, QString());
        buttons.insert(item.index, button);
    }
    // Created after the other controls, the frame is their topmost sibling when shown. It starts
    // hidden.
    frameMenu->hide();

    // Keyboard order follows the way a message is put together.
    QWidget::setTabOrder(txtNumber, lboxNumbers);
    QWidget::setTabOrder(lboxNumbers, lboxContacts);
    QWidget::setTabOrder(lboxContacts, lboxDistList);
    QWidget::setTabOrder(lboxDistList, txtMessage);
    QWidget::setTabOrder(txtMessage, cboSignature);
}

} // namespace vantrelo
