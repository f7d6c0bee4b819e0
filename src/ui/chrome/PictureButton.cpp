/*
 * Draws a button as its picture, unscaled, with a focus ring, and swaps that picture on press and
 * release. ShowButtonDown and ShowButtonUp take the picture pair set by setLook when there is one,
 * and otherwise the tag's templates. The input handlers call them before the base class, so the
 * picture has already changed when clicked() is emitted. An optional caption label is kept over
 * the whole button on every resize.
 */
#include "PictureButton.h"
#include "ButtonLooks.h"
#include "CaptionLabel.h"
#include "SkinLayout.h"
#include "SkinResources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vantrelo {

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::setTag(const QString& tag)
{
    m_tag = tag;
    // An own look set earlier wins: the tag is stored, but the picture is left alone. An unknown
    // tag also leaves the picture as it is.
    if (const auto released = releasedTemplate(tag); released && !m_ownLook)
        setPicture(buttonPicture(*released));
}

void PictureButton::setLook(const QPixmap& released, const QPixmap& pressed)
{
    m_ownLook = OwnLook{released, pressed};
    setPicture(released);
}

void PictureButton::setPicture(const QPixmap& picture)
{
    showPicture(picture);
    // A null picture clears the drawing but keeps the current size. The device-independent size
    // keeps a high-DPI pixmap at its logical size.
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    updateGeometry();
}

// Changes neither size nor geometry, so swapping looks on press never resizes the button.
void PictureButton::showPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

CaptionLabel* PictureButton::setCaption(const QString& text, const QString& objectName)
{
    // m_caption is a QPointer, so it is null if the old caption was destroyed elsewhere, and
    // deleting null does nothing.
    delete m_caption;
    m_caption = new CaptionLabel(text, this);
    m_caption->setObjectName(objectName);
    m_caption->setGeometry(rect());
    m_caption->fitText();
    m_caption->show();
    // The button itself carries the text for accessibility and shortcuts, although only the
    // caption draws it.
    setText(text);
    setAccessibleName(text);
    return m_caption;
}

void PictureButton::ShowButtonDown()
{
    if (m_ownLook)
        showPicture(m_ownLook->pressed);
    else if (const auto pressed = pressedTemplate(m_tag))
        showPicture(buttonPicture(*pressed));
}

void PictureButton::ShowButtonUp()
{
    if (m_ownLook)
        showPicture(m_ownLook->released);
    else if (const auto released = releasedTemplate(m_tag))
        showPicture(buttonPicture(*released));
}

QSize PictureButton::sizeHint() const
{
    return m_picture.isNull() ? QSize(16, 16) : m_picture.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    // The rectangle is inset by 1 so that the 2-pixel pen stays inside the widget.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(skin::accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    ShowButtonDown();
    QAbstractButton::mousePressEvent(event);
    // Every button's press belongs to this control, never to the window underneath (a press
    // on the bare window would start moving it).
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    ShowButtonUp();
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeats are skipped so that a held Space does not redraw again and again. The base
    // class still turns Space into a click.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        ShowButtonDown();
    QAbstractButton::keyPressEvent(event);
}

void PictureButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        ShowButtonUp();
    QAbstractButton::keyReleaseEvent(event);
}

void PictureButton::resizeEvent(QResizeEvent* event)
{
    if (m_caption)
        m_caption->setGeometry(rect());
    QAbstractButton::resizeEvent(event);
}

} // namespace vantrelo
