#include "CaptionLabel.h"
#include "PictureButton.h"
#include "SkinLayout.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>

namespace vantrelo {

CaptionLabel::CaptionLabel(const QString& text, PictureButton* button)
    : QLabel(text, button), m_button(button)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, skin::ink);
    setPalette(colours);
}

void CaptionLabel::fitText()
{
    struct Choice
    {
        int pixelSize;
        bool bold;
        int stretch;
    };
    // Largest first; at each size bold before regular, normal width before the condensed face.
    constexpr Choice choices[] = {{11, true, 100}, {11, true, 87},   {10, true, 100},
                                  {10, true, 87},  {10, false, 100}, {10, false, 87},
                                  {9, true, 87},   {9, false, 87},   {8, false, 87}};
    const int room = width() - 4;
    const int tallest = qBound(8, height() - 5, 11);
    QFont candidate = font();
    for (const Choice& choice : choices) {
        if (choice.pixelSize > tallest)
            continue;
        candidate.setPixelSize(choice.pixelSize);
        candidate.setBold(choice.bold);
        candidate.setStretch(choice.stretch);
        if (QFontMetrics(candidate).horizontalAdvance(text()) <= room)
            break;
    }
    setFont(candidate);
}

void CaptionLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitText();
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
