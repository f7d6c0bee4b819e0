#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vantrelo {

class PictureButton;

// Builders for the controls the small windows share, so they all look alike.

// The window's heading on the skin's header band.
QLabel* makeHeading(QWidget* window, const QString& name, const QString& text);

// A label on the content area.
QLabel* makeLabel(QWidget* window, const QString& name, const QString& text, const QRect& at);

// A command as the user sees it: a hidden push button that carries the command, and the
// picture with its caption on top that the user clicks (or presses Space on) to run it.
struct CommandButton
{
    QPushButton* command;
    PictureButton* picture;
};

struct CommandNames
{
    const char* commandName; // the hidden button, e.g. "cmdDelete"
    const char* text;        // its text and the caption, e.g. "Delete"
    const char* pictureName; // e.g. "Image1"
    const char* captionName; // e.g. "Label2"
    bool wide = false;       // a long caption gets the wide picture
};

CommandButton makeCommandButton(QWidget* window, const CommandNames& names, const QPoint& at);

} // namespace vantrelo
