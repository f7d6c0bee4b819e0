#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// Shared drawing pieces of the generated pictures, so that every window and button speaks the
// same visual language.
QFont pictureFont(int pixelSize, bool bold = true);

// The tight extent of text in the picture font, and the largest font size (from pixelSize down)
// at which it fits in width x height; the generator stops with an error when none does.
QSizeF textExtent(const QString& text, int pixelSize);
int fittingFontSize(const QString& text, qreal width, qreal height, int pixelSize);

// Draws text centred in box; the font shrinks until the text fits, and the generator stops with
// an error when even a small font would be clipped.
void drawFittingText(QPainter& p, const QRectF& box, const QString& text, int pixelSize,
                     const QColor& colour);

// The product's mark: a speech bubble with three dots.
void drawBubble(QPainter& p, const QRectF& box, const QColor& fill, const QColor& dots);

// The mark followed by the name "Vantrelo", in the header text colour.
void drawWordmark(QPainter& p, const QRectF& box, Qt::Alignment alignment, int pixelSize);
