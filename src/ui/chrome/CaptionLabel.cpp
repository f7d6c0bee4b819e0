#include "CaptionLabel.h"
#include "PictureButton.h"
#include "SkinLayout.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace vantrelo {

CaptionLabel::CaptionLabel(const QString& text, PictureButton* button)
    : QLabel(text, button), m_button(button)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    QFont captionFont = font();
    captionFont.setBold(true);
    captionFont.setPixelSize(11);
    setFont(captionFont);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, skin::ink);
    setPalette(colours);
}

void CaptionLabel::forward(QMouseEvent* event)
{
    const QPointF at = event->position() + pos();
    QMouseEvent copy(event->type(), at, at, event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(m_button, &copy);
    event->setAccepted(copy.isAccepted());
}

void CaptionLabel::mousePressEvent(QMouseEvent* event)
{
    forward(event);
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event)
{
    forward(event);
}

void CaptionLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    forward(event);
}

void CaptionLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Moves matter to the button only while a button is held (they decide whether a release
    // still counts as a click); mere hovering over the caption is the caption's own business.
    if (event->buttons() != Qt::NoButton)
        forward(event);
    else
        QLabel::mouseMoveEvent(event);
}

} // namespace vantrelo
