#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QVector>

namespace vantrelo {

// A colour in the form the window shape is described with: 0x00BBGGRR, red in the low byte.
// Values below 1 are a request rather than a colour (see skinRuns).
using ColorRef = qint32;

// What a pixel read answers outside an image: no colour at all.
inline constexpr ColorRef kInvalidColorRef = -1;

constexpr ColorRef toColorRef(QRgb rgb)
{
    return ColorRef(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

constexpr QRgb fromColorRef(ColorRef colour)
{
    return qRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

// The window shape of a skin picture as one-pixel-high rectangles: rows top to bottom, and in
// each row one rectangle per unbroken run of pixels whose colour is not the transparent one,
// left to right. Runs are never merged across rows. Alpha is ignored: only red, green and blue
// are compared.
//
// transparent: the colour to cut away. A value below 1 asks for the colour of the top-left pixel,
// which is then written back into the argument; so black (0) can never be asked for, and an
// empty image writes back kInvalidColorRef. A value with bits above the low 24 set matches no
// pixel, so nothing is cut away.
QVector<QRect> skinRuns(const QImage& image, ColorRef& transparent);

// The union of the runs, built in one step (the runs are already in the banded order a region
// keeps).
QRegion regionFromRuns(const QVector<QRect>& runs);

// The window shape of a skin picture: the union of skinRuns(image, transparent).
QRegion CreateSkinRegion(const QImage& image, ColorRef& transparent);

} // namespace vantrelo
