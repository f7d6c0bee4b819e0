/*
 * Paints the button pictures, the header controls and the application icon as transparent images,
 * each tagged with its path under buttons/ or icons/. Each button starts on a blank canvas and
 * gets a gradient body from its Tone. It then gets a glyph in a 16 x 16 design box, a fitted
 * caption, or nothing when a label is laid over it later. Glyphs are plain functions that draw
 * with whatever pen the caller has set, so the caller picks ink, scale and placement while the
 * glyph supplies only the shape. Pressed tones move the content one pixel down.
 */
#include "Drawing.h"
#include "Pictures.h"
#include "SkinLayout.h"

#include <functional>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace vantrelo;

namespace {

// The fills of a button body. Released and pressed looks come in pairs; a pressed look is
// darker (or, for the light captioned buttons, whiter) and its content sits one pixel lower.
enum class Tone
{
    Light,
    LightPressed,
    Teal,
    TealPressed,
    Amber,
    AmberPressed
};

// Colours of one tone: a vertical gradient from top to bottom, and a 1-pixel border.
struct Body
{
    QColor top, bottom, border;
    bool inset = false; // a pressed look gets a shadow along its top edge
};

// The trailing return runs only for a value outside the enum, and yields default-constructed
// colours.
Body bodyOf(Tone tone)
{
    switch (tone) {
    case Tone::Light:
        return {QColor(0xf8, 0xfc, 0xfd), QColor(0xd9, 0xe9, 0xee), skin::teal};
    case Tone::LightPressed:
        return {QColor(0xff, 0xff, 0xff), QColor(0xf1, 0xf7, 0xf8), skin::ink, true};
    case Tone::Teal:
        return {QColor(0x1d, 0x90, 0x9e), QColor(0x10, 0x66, 0x74), QColor(0x0b, 0x4d, 0x58)};
    case Tone::TealPressed:
        return {QColor(0x10, 0x60, 0x6d), QColor(0x0b, 0x4a, 0x55), skin::outline, true};
    case Tone::Amber:
        return {QColor(0xf7, 0xc0, 0x66), QColor(0xe6, 0x9b, 0x2c), QColor(0xb2, 0x6f, 0x18)};
    case Tone::AmberPressed:
        return {QColor(0xe2, 0x96, 0x29), QColor(0xcb, 0x83, 0x20), QColor(0x8f, 0x58, 0x12), true};
    }
    return {};
}

// Drives the one-pixel downward content shift in iconButton and textButton.
bool isPressed(Tone tone)
{
    return tone == Tone::LightPressed || tone == Tone::TealPressed || tone == Tone::AmberPressed;
}

// Filled transparent, so everything outside the rounded body stays clear in the encoded picture.
QImage canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawBody(QPainter& p, QSize size, Tone tone, qreal radius)
{
    const Body body = bodyOf(tone);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it stays sharp; for 39 x
    // 16 the outline runs from (0.5, 0.5) to (38.5, 15.5).
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, body.top);
    fill.setColorAt(1, body.bottom);
    p.setPen(QPen(body.border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    if (body.inset) {
        QColor shadow = skin::outline;
        shadow.setAlpha(70);
        p.setPen(QPen(shadow, 1));
        // The shadow sits one pixel below the top border and starts and ends radius in from each
        // side, so it stays clear of the corner arcs.
        p.drawLine(QPointF(r.left() + radius, r.top() + 1),
                   QPointF(r.right() - radius, r.top() + 1));
    }
}

// Button content is drawn in a 16 x 16 design box centred on the button.
using Glyph = std::function<void(QPainter&)>;

// With the 27 x 28 icon size, the first translate moves the origin to (13.5, 14), or to (13.5, 15)
// when pressed. The translate by -8 then puts the design box at 5.5..21.5 by 6..22. Scaling
// between the two translates keeps the box centred at any scale.
QImage iconButton(QSize size, Tone tone, const QColor& ink, const Glyph& glyph, qreal scale = 1)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBody(p, size, tone, 5);
    p.translate(size.width() / 2.0, size.height() / 2.0 + (isPressed(tone) ? 1 : 0));
    p.scale(scale, scale);
    p.translate(-8, -8);
    // A 2-wide round stroke is the default; glyphs that want thinner lines change the pen width
    // themselves.
    p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p);
    return image;
}

void glyphArrowRight(QPainter& p)
{
    p.drawLine(QPointF(2.5, 8), QPointF(13, 8));
    p.drawPolyline(QPolygonF({{9, 4}, {13, 8}, {9, 12}}));
}

void glyphArrowLeft(QPainter& p)
{
    p.drawLine(QPointF(13.5, 8), QPointF(3, 8));
    p.drawPolyline(QPolygonF({{7, 4}, {3, 8}, {7, 12}}));
}

void glyphCross(QPainter& p)
{
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void glyphList(QPainter& p)
{
    // Three rows, each a bar and a bullet; drawPoint with the 2-wide round-capped pen gives a dot
    // as wide as the pen.
    for (const qreal y : {3.5, 8.0, 12.5}) {
        p.drawLine(QPointF(6.5, y), QPointF(14, y));
        p.drawPoint(QPointF(2.5, y));
    }
}

void glyphPlus(QPainter& p)
{
    p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
    p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
}

// The width change stays on the painter; iconButton finishes right after the glyph, and textButton
// restores around it.
void glyphPencil(QPainter& p)
{
    QPen pen = p.pen();
    pen.setWidthF(1.6);
    p.setPen(pen);
    p.drawPolygon(QPolygonF({{10.5, 2}, {14, 5.5}, {5.5, 14}, {2, 14}, {2, 10.5}}));
    p.drawLine(QPointF(8.5, 4), QPointF(12, 7.5));
}

// Lid, handle and tapered body are drawn at 1.6, then two inner ribs at a thinner 1.2.
void glyphBin(QPainter& p)
{
    QPen pen = p.pen();
    pen.setWidthF(1.6);
    p.setPen(pen);
    p.drawLine(QPointF(2, 4), QPointF(14, 4));
    p.drawPolyline(QPolygonF({{6, 4}, {6, 2}, {10, 2}, {10, 4}}));
    p.drawPolyline(QPolygonF({{3.8, 4}, {4.8, 14.5}, {11.2, 14.5}, {12.2, 4}}));
    pen.setWidthF(1.2);
    p.setPen(pen);
    p.drawLine(QPointF(6.8, 6.8), QPointF(6.8, 12));
    p.drawLine(QPointF(9.2, 6.8), QPointF(9.2, 12));
}

void glyphMinus(QPainter& p)
{
    p.drawLine(QPointF(4, 8), QPointF(12, 8));
}

// The shape is filled in the current pen colour instead of being stroked; save and restore put
// back the caller's pen and brush.
void glyphPlane(QPainter& p)
{
    const QColor ink = p.pen().color();
    p.save();
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({{0.5, 7}, {15.5, 0.5}, {10.5, 15}, {7, 9.5}}));
    // The fold, in the colour of the button, makes the shape read as a paper plane.
    p.setPen(QPen(QColor(0x10, 0x66, 0x74), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 9.5), QPointF(14, 2));
    p.restore();
}

void glyphClock(QPainter& p)
{
    QPen pen = p.pen();
    pen.setWidthF(1.6);
    p.setPen(pen);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.drawPolyline(QPolygonF({{8, 4.2}, {8, 8}, {10.8, 9.6}}));
}

// A wide button with a caption drawn in, after a small glyph when it has one; glyph and
// caption are centred together.
QImage textButton(QSize size, Tone tone, const QColor& ink, const QString& text, int pixelSize,
                  const Glyph& glyph = {})
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A button 32 high, such as Send, gets corner radius 7; one 20 high, such as Login, gets 5.
    drawBody(p, size, tone, size.height() >= 28 ? 7 : 5);
    const qreal shift = isPressed(tone) ? 1 : 0;
    // For 103 x 32 the caption box is (5, 2)-(98, 30), or (5, 3)-(98, 31) when pressed.
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(5, 2 + shift, -5, -2 + shift);
    // Without a glyph the caption is simply centred in the whole box.
    if (!glyph) {
        drawFittingText(p, box, text, pixelSize, ink);
        return image;
    }
    const qreal scale = 0.9;
    const qreal glyphWidth = 16 * scale;
    const qreal gap = 5;
    // The font is fitted into the width left after glyph and gap: 93 - 14.4 - 5 = 73.6 pixels for
    // the Send buttons.
    const int fontSize =
        fittingFontSize(text, box.width() - glyphWidth - gap, box.height(), pixelSize);
    const qreal textWidth = textExtent(text, fontSize).width() + 2;
    // The glyph, gap and caption are centred as one group around the box centre x, which is 51.5
    // for a 103-wide button.
    const qreal left = box.center().x() - (glyphWidth + gap + textWidth) / 2;
    p.save();
    // The scaled box is 14.4 high, so shifting up by 7.2 centres it vertically on the caption box.
    p.translate(left, box.center().y() - 8 * scale);
    p.scale(scale, scale);
    p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    glyph(p);
    p.restore();
    // The rectangle is at least as wide as the caption at fontSize, so fitting again keeps that
    // size.
    drawFittingText(p, QRectF(left + glyphWidth + gap, box.top(), textWidth, box.height()), text,
                    fontSize, ink);
    return image;
}

// Captioned backgrounds and menu items carry no text: a caption label lies on top of them.
QImage plainButton(QSize size, Tone tone)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBody(p, size, tone, 4);
    return image;
}

// A 121 x 17 strip with a 3-pixel stripe at the left and a 1-pixel rule on the bottom row; pressed
// changes the fill and the stripe colour. All rectangles sit on whole pixels, so no antialiasing
// is set.
QImage menuItem(bool pressed)
{
    const QSize size(121, 17);
    QImage image = canvas(size);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(0, 0), size), pressed ? QColor(0xcb, 0xe5, 0xea) : skin::content);
    p.fillRect(QRect(0, 0, 3, size.height()), pressed ? skin::accent : skin::teal);
    p.fillRect(QRect(0, size.height() - 1, size.width(), 1), QColor(0xbf, 0xd5, 0xdc));
    return image;
}

// Minimise and close lie on the dark header band: a faint glass square with a light glyph.
QImage headerButton(const Glyph& glyph)
{
    const QSize size(20, 20);
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = skin::headerText;
    // The low alpha lets the header gradient show through the fill; the border is more opaque so
    // the square still reads.
    fill.setAlpha(40);
    QColor border = skin::headerText;
    border.setAlpha(110);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
    // Shifting by 2 centres the 16 x 16 design box in the 20 x 20 square.
    p.translate(2, 2);
    p.setPen(QPen(skin::headerText, 2.0, Qt::SolidLine, Qt::RoundCap));
    glyph(p);
    return image;
}

QImage appIcon()
{
    QImage image = canvas(QSize(256, 256));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 256, 256);
    fill.setColorAt(0, skin::headerTop.lighter(115));
    fill.setColorAt(1, skin::headerBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // An 8-pixel margin on every side around a rounded square with radius 56.
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 56, 56);
    p.setBrush(skin::accent);
    // The adjusted bar is 160 x 16 at (48, 218), centred under the bubble.
    p.drawRoundedRect(QRectF(8, 204, 240, 44).adjusted(40, 14, -40, -14), 8, 8);
    drawBubble(p, QRectF(44, 50, 168, 140), skin::headerText, skin::teal);
    return image;
}

} // namespace

// Returns 33 pictures in a fixed order, which main keeps in the resource list.
QVector<Picture> buttonPictures()
{
    const QSize icon(27, 28);
    const QColor dark = skin::headerBottom;
    const QColor light = skin::headerText;
    struct IconLook
    {
        const char* name;
        Glyph glyph;
    };
    const IconLook icons[] = {
        {"imgButtonMoveRight", glyphArrowRight},
        {"imgButtonMoveLeft", glyphArrowLeft},
        {"imgButtonClear", glyphCross},
        {"imgButtonList", glyphList},
        {"imgButtonAdd", glyphPlus},
        {"imgButtonEdit", glyphPencil},
        {"imgButtonDel", glyphBin},
    };

    QVector<Picture> out;
    // Every entry added here gets the buttons/ prefix and the .png suffix; the application icon
    // goes under icons/ and is appended directly.
    auto add = [&](const QString& name, const QImage& image) {
        out.append({QStringLiteral("buttons/%1.png").arg(name), image});
    };
    add("imgButtonplainsm", plainButton(QSize(39, 16), Tone::Light));
    add("imgButtonwhitesm", plainButton(QSize(39, 16), Tone::LightPressed));
    add("imgButtonplainlg", plainButton(QSize(63, 16), Tone::Light));
    add("imgButtonwhitelg", plainButton(QSize(63, 16), Tone::LightPressed));
    // Each icon yields two pictures: a released one with a light body and dark ink, and a "Hi" one
    // with a pressed teal body and light ink.
    for (const IconLook& look : icons) {
        add(look.name, iconButton(icon, Tone::Light, dark, look.glyph));
        add(QString::fromLatin1(look.name) + "Hi",
            iconButton(icon, Tone::TealPressed, light, look.glyph));
    }
    add("imgButtonSend", textButton(QSize(103, 32), Tone::Teal, light, "Send", 15, glyphPlane));
    add("imgButtonSendHi",
        textButton(QSize(103, 32), Tone::TealPressed, light, "Send", 15, glyphPlane));
    add("imgSendLater",
        textButton(QSize(103, 32), Tone::Amber, skin::ink, "Send Later", 12, glyphClock));
    add("imgSendLaterHi",
        textButton(QSize(103, 32), Tone::AmberPressed, skin::ink, "Send Later", 12, glyphClock));
    add("imgDropDownButtonfront", menuItem(false));
    add("imgDropDownButtonBack", menuItem(true));
    add("imgLogin", textButton(QSize(63, 20), Tone::Teal, light, "Login", 12));
    add("imgLoginPressed", textButton(QSize(63, 20), Tone::TealPressed, light, "Login", 12));
    add("imgExit", textButton(QSize(63, 20), Tone::Light, skin::ink, "Exit", 12));
    add("imgExitPressed", textButton(QSize(63, 20), Tone::LightPressed, skin::ink, "Exit", 12));
    add("imgDialogButton", plainButton(QSize(63, 20), Tone::Light));
    add("imgDialogButtonWide", plainButton(QSize(121, 20), Tone::Light));
    add("imgMinimise", headerButton(glyphMinus));
    add("imgClose", headerButton(glyphCross));
    out.append({QStringLiteral("icons/vantrelo.png"), appIcon()});
    return out;
}
