#include "Drawing.h"
#include "Pictures.h"
#include "SkinLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace vantrelo;

namespace {

// True when the centre of pixel (x, y) lies inside the rounded rectangle covering the image.
// Computed per pixel so that the edge is crisp and symmetric: the window mask cuts along it.
bool insidePanel(int x, int y, QSize size, int radius)
{
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = qBound<double>(radius, px, size.width() - radius);
    const double cy = qBound<double>(radius, py, size.height() - radius);
    const double dx = px - cx;
    const double dy = py - cy;
    return dx * dx + dy * dy <= double(radius) * radius;
}

// Puts the painted artwork inside a hard-edged panel: outside the panel pure white, the panel's
// outermost pixels the outline colour, and no pure-white pixel inside (it would be a hole).
QImage cutPanel(const QImage& artwork, int radius)
{
    const QSize size = artwork.size();
    QImage out(size, QImage::Format_RGB888);
    const QRgb white = qRgb(255, 255, 255);
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size.width() && y < size.height() &&
               insidePanel(x, y, size, radius);
    };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            QRgb colour = white;
            if (inside(x, y)) {
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                                  !inside(x, y + 1);
                colour = edge ? skin::outline.rgb() : artwork.pixel(x, y);
                if ((colour & 0xffffff) == (white & 0xffffff))
                    colour = qRgb(254, 254, 254);
            }
            out.setPixel(x, y, colour);
        }
    }
    return out;
}

void paintHeader(QPainter& p, const QRect& band)
{
    QLinearGradient g(band.topLeft(), band.bottomLeft());
    g.setColorAt(0, skin::headerTop);
    g.setColorAt(1, skin::headerBottom);
    p.fillRect(band, g);
    // A thin warm line under the band ties the windows to the accent of the buttons.
    p.fillRect(QRect(band.left(), band.bottom() - 1, band.width(), 2), skin::accent);
}

void paintContent(QPainter& p, const QRect& area)
{
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, skin::content);
    g.setColorAt(1, skin::contentShade);
    p.fillRect(area, g);
}

QImage mainSkin()
{
    QImage art(500, 500, QImage::Format_RGB888);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    paintContent(p, skin::mainContent);
    paintHeader(p, skin::mainHeader);
    p.fillRect(skin::mainFooter, skin::footer);
    p.fillRect(QRect(0, skin::mainFooter.top(), 500, 1), skin::teal);
    // The product name sits in the middle of the header, clear of the user label (left) and of
    // minimise/close (right).
    drawWordmark(p, QRect(170, 0, 160, skin::mainHeader.height() - 2), Qt::AlignCenter, 20);
    p.end();
    return cutPanel(art, 16);
}

QImage dialogSkin(QSize size, bool login)
{
    QImage art(size, QImage::Format_RGB888);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect header(0, 0, size.width(), skin::dialogHeaderHeight);
    paintContent(p, QRect(0, header.bottom() + 1, size.width(), size.height() - header.height()));
    paintHeader(p, header);
    if (login) {
        // The login window shows the product name in its header; the heading label stays at
        // the left.
        drawWordmark(p, header.adjusted(0, 0, -12, -2), Qt::AlignRight | Qt::AlignVCenter, 14);
    }
    // A soft foot line keeps the bottom edge from looking cut off.
    p.fillRect(QRect(0, size.height() - 4, size.width(), 4), skin::footer);
    p.end();
    return cutPanel(art, 12);
}

} // namespace

QVector<Picture> skinPictures()
{
    return {
        {"skins/101.bmp", mainSkin()},
        {"skins/102.bmp", dialogSkin(QSize(260, 200), false)},
        {"skins/103.bmp", dialogSkin(QSize(458, 392), false)},
        {"skins/104.bmp", dialogSkin(QSize(355, 353), false)},
        {"skins/105.bmp", dialogSkin(QSize(260, 200), true)},
    };
}
