#pragma once

#include <QImage>
#include <QString>
#include <QVector>

// One picture of the program's resources: where it goes under resources/ and its pixels.
struct Picture
{
    QString path; // e.g. "skins/101.bmp", "buttons/imgButtonAdd.png"
    QImage image;
};

// The five skin bitmaps: a rounded panel on a pure white surround, 24-bit, no alpha.
QVector<Picture> skinPictures();
// Every button picture, the minimise/close pictures and the application icon.
QVector<Picture> buttonPictures();
