/*
 * Builds the labels and commands of the skinned dialogs. A command is a hidden QPushButton paired
 * with a visible captioned PictureButton, and clicking the picture runs the hidden button.
 */
#include "DialogControls.h"

#include "CaptionLabel.h" // before PictureButton.h, which needs the whole type
#include "PictureButton.h"
#include "SkinLayout.h"
#include "SkinResources.h"

#include <QLabel>
#include <QPushButton>

namespace vantrelo {

QLabel* makeHeading(QWidget* window, const QString& name, const QString& text)
{
    // The heading is inset 16 px at the sides and 8 px top and bottom. With a 36-px band it is 20
    // px high at y 8, and on a 300-px window it is 268 px wide. It reads the width now, so size
    // the window first.
    auto* heading =
        makeLabel(window, name, text, {16, 8, window->width() - 32, skin::dialogHeaderHeight - 16});
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    QPalette onHeader = heading->palette();
    onHeader.setColor(QPalette::WindowText, skin::headerText);
    heading->setPalette(onHeader);
    return heading;
}

QLabel* makeLabel(QWidget* window, const QString& name, const QString& text, const QRect& at)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    label->setGeometry(at);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, skin::ink);
    label->setPalette(colours);
    return label;
}

CommandButton makeCommandButton(QWidget* window, const CommandNames& names, const QPoint& at)
{
    const QString text = QString::fromLatin1(names.text);
    auto* command = new QPushButton(text, window);
    command->setObjectName(QString::fromLatin1(names.commandName));
    // The hidden button is what runs the command: the picture's clicked() calls its click().
    command->hide();

    auto* picture = new PictureButton(window);
    picture->setObjectName(QString::fromLatin1(names.pictureName));
    picture->setPicture(buttonPicture(names.wide ? QStringLiteral("imgDialogButtonWide")
                                                 : QStringLiteral("imgDialogButton")));
    // The caption is set after setPicture so that it covers the picture's final size.
    picture->setCaption(text, QString::fromLatin1(names.captionName));
    picture->move(at);
    // click() does nothing while the command button is disabled, so disabling it also silences the
    // picture.
    QObject::connect(picture, &QAbstractButton::clicked, command, &QAbstractButton::click);
    return {command, picture};
}

} // namespace vantrelo
