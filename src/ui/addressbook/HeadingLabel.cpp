/*
 * Bold, header-coloured label that fits its text by stepping the font down in half points, and
 * paints a middle-elided form itself when the floor size still overflows.
 */
#include "HeadingLabel.h"

#include "SkinLayout.h"

#include <QPainter>

namespace vantrelo {

namespace {
const qreal kSmallestPointSize = 7.5;
}

HeadingLabel::HeadingLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // The base size each setHeading fits down from, so a short heading after a long one gets the
    // full size back.
    m_pointSize = bold.pointSizeF();
    QPalette onHeader = palette();
    onHeader.setColor(QPalette::WindowText, skin::headerText);
    setPalette(onHeader);
    setHeading(text);
}

void HeadingLabel::setHeading(const QString& text)
{
    QFont fitted = font();
    fitted.setPointSizeF(m_pointSize);
    // Steps are 0.5 points from the base size: starting at 9 points, a too-wide text tries 8.5, 8
    // and 7.5, then stops at the floor.
    while (QFontMetrics(fitted).horizontalAdvance(text) > contentsRect().width() &&
           fitted.pointSizeF() > kSmallestPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    setFont(fitted);
    setText(text);
    // A tooltip is set only when the painted text is shortened.
    setToolTip(shownText() == text ? QString() : text);
}

QString HeadingLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void HeadingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace vantrelo
