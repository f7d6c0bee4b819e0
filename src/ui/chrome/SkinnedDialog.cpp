#include "SkinnedDialog.h"
#include "ApplySkin.h"

#include <QScreen>
#include <QShowEvent>

namespace vantrelo {

void centreOnOwner(QWidget* window)
{
    if (!window)
        return;
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : window->screen();
    QRect area = owner ? owner->frameGeometry() : QRect();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (area.isEmpty())
        area = available;
    if (area.isEmpty())
        return;

    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // Keep the whole window on the screen when it fits there, so a window opened from an owner
    // near an edge is not partly out of reach.
    if (available.isValid() && frame.width() <= available.width() &&
        frame.height() <= available.height()) {
        frame.moveLeft(
            qBound(available.left(), frame.left(), available.right() - frame.width() + 1));
        frame.moveTop(
            qBound(available.top(), frame.top(), available.bottom() - frame.height() + 1));
    }
    window->move(frame.topLeft());
}

SkinnedDialog::SkinnedDialog(int skinId, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_skinId(skinId)
{
    ApplySkin(this, skinId);
}

void SkinnedDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        centreOnOwner(this);
    QDialog::showEvent(event);
}

} // namespace vantrelo
