#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace vantrelo {

// The program's own pictures, compiled into it.
//   skins 101 (main window), 102 (small dialogs), 103 (sent history), 104 (membership
//   dialogs), 105 (login): 24-bit bitmaps, a rounded panel on a white surround;
//   button pictures by template name (imgButtonAdd, imgButtonAddHi, imgLogin, ...; see
//   resources/pictures.qrc for the full list);
//   the application icon.

QString skinResourcePath(int id);
// The decoded skin bitmap, or a null image when the program has no skin with this id.
QImage skinImage(int id);

QString buttonPictureResourcePath(const QString& templateName);
// The picture of a template (cached, so every call for one name gives the same pixmap), or a
// null pixmap for an unknown name. Needs a QGuiApplication.
QPixmap buttonPicture(const QString& templateName);

QIcon appIcon();

} // namespace vantrelo
