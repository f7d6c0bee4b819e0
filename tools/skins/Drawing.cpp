/*
 * Provides what the picture painters share: one bold font, tight text measurement, a fitting step
 * that shrinks captions until they fit, and the speech-bubble mark, alone or beside the name.
 */
#include "Drawing.h"
#include "SkinLayout.h"

#include <cstdio>
#include <cstdlib>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace vantrelo;

QFont pictureFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QSizeF textExtent(const QString& text, int pixelSize)
{
    // The tight bounding rectangle measures the inked pixels, not the advance, so fitting follows
    // the visible glyph extent.
    return QFontMetricsF(pictureFont(pixelSize)).tightBoundingRect(text).size();
}

int fittingFontSize(const QString& text, qreal width, qreal height, int pixelSize)
{
    constexpr int smallest = 9;
    // Starting at 15, this tries 15, 14 and so on down to 9, at most seven sizes. A start below 9
    // tries none.
    for (int size = pixelSize; size >= smallest; --size) {
        const QSizeF needed = textExtent(text, size);
        if (needed.width() <= width && needed.height() <= height)
            return size;
    }
    std::fprintf(stderr, "\"%s\" does not fit in %gx%g\n", qPrintable(text), width, height);
    // Ends the whole process with status 1, so no picture is written with a clipped caption.
    std::exit(1);
}

void drawFittingText(QPainter& p, const QRectF& box, const QString& text, int pixelSize,
                     const QColor& colour)
{
    // Save and restore keep the font and pen from leaking into later drawing.
    p.save();
    p.setFont(pictureFont(fittingFontSize(text, box.width(), box.height(), pixelSize)));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void drawBubble(QPainter& p, const QRectF& box, const QColor& fill, const QColor& dots)
{
    // The rounded body takes the top 78% of the box; the tail reaches down to the box's bottom
    // edge.
    const QRectF body(box.left(), box.top(), box.width(), box.height() * 0.78);
    QPainterPath bubble;
    bubble.addRoundedRect(body, body.height() * 0.32, body.height() * 0.32);
    QPainterPath tail;
    // The tail starts one pixel inside the body, so the united outline has no seam.
    tail.moveTo(body.left() + body.width() * 0.18, body.bottom() - 1);
    tail.lineTo(body.left() + body.width() * 0.12, box.bottom());
    tail.lineTo(body.left() + body.width() * 0.42, body.bottom() - 1);
    tail.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(bubble.united(tail));
    p.setBrush(dots);
    // Three dots, each with radius 11% of the body height, are spaced 24% of the body width apart
    // around its centre.
    const qreal r = body.height() * 0.11;
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(body.center() + QPointF(i * body.width() * 0.24, 0), r, r);
    p.restore();
}

void drawWordmark(QPainter& p, const QRectF& box, Qt::Alignment alignment, int pixelSize)
{
    const QString name = QStringLiteral("Vantrelo");
    const QFont font = pictureFont(pixelSize);
    const QFontMetricsF metrics(font);
    // At pixelSize 20 the mark is 24 x 21 and the gap is 7.
    const QSizeF mark(pixelSize * 1.2, pixelSize * 1.05);
    const qreal gap = pixelSize * 0.35;
    const qreal width = mark.width() + gap + metrics.horizontalAdvance(name);
    qreal left = box.left();
    // The mark stays at the box's left edge unless horizontal centring or right alignment is asked
    // for.
    if (alignment & Qt::AlignHCenter)
        left = box.center().x() - width / 2;
    else if (alignment & Qt::AlignRight)
        left = box.right() - width;
    const qreal middle = box.center().y();
    drawBubble(p, QRectF(QPointF(left, middle - mark.height() / 2), mark), skin::headerText,
               skin::headerBottom);
    p.save();
    p.setFont(font);
    p.setPen(skin::headerText);
    const QRectF text(left + mark.width() + gap, box.top(), width, box.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
    p.restore();
}
