#include "WindowDragger.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vantrelo {

namespace {

// The window follows the pointer by itself: from the press until the left button is released,
// each pointer move anywhere in the program puts the window at the same offset from the
// pointer as at the press. Watches the whole application, as the pointer may outrun the window.
class PointerFollower : public QObject
{
    Q_OBJECT

public:
    PointerFollower(QWidget* window, const QPoint& pressedAt)
        : QObject(window), m_window(window), m_offset(pressedAt - window->pos())
    {
        setObjectName(QStringLiteral("pointerFollower"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton)
                m_window->move(mouse->globalPosition().toPoint() - m_offset);
            else
                finish();
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            finish();
        }
        return false;
    }

private:
    void finish()
    {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_window;
    QPoint m_offset;
};

bool onBareBackground(QWidget* window, const QPoint& at)
{
    return window->rect().contains(at) && !window->childAt(at);
}

} // namespace

void DragWindow(QWidget* window, const QPoint& pressedAt)
{
    if (!window)
        return;
    window = window->window();
    // One move at a time: a new press replaces a follower left over from an earlier one.
    delete window->findChild<PointerFollower*>(QStringLiteral("pointerFollower"),
                                               Qt::FindDirectChildrenOnly);
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove())
        return;
    new PointerFollower(window, pressedAt); // owned by the window, ends itself on release
}

void DragWindow(QWidget* window)
{
    DragWindow(window, QCursor::pos());
}

WindowDragger::WindowDragger(QWidget* window) : QObject(window), m_window(window)
{
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    // Events that a child control ignored arrive here too, mapped to the window: only those at
    // a spot where no control lies count as the bare background.
    // The second press of a quick double press comes as a double-click; it drags all the same.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            onBareBackground(m_window, mouse->position().toPoint()))
            DragWindow(m_window, mouse->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (onBareBackground(m_window, mouse->position().toPoint()))
            emit backgroundPointerMoved();
    }
    return false;
}

} // namespace vantrelo

#include "WindowDragger.moc"
