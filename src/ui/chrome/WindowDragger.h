#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace vantrelo {

// Moves a borderless window with the pointer from now until the left button is released, as a
// press on a caption bar would. The window manager's own move is asked for first; where there is
// none (no window manager, the offscreen platform) the window follows the pointer itself.
// pressedAt is the pointer's global position at the press that starts the move.
void DragWindow(QWidget* window, const QPoint& pressedAt);
// The same, from where the pointer is now.
void DragWindow(QWidget* window);

// Gives a borderless window the behaviour of its bare background (the parts of the window where
// no visible child control lies): a left press there drags the window; other buttons and presses
// on controls do not. Pointer moves over the bare background are reported, so the window can
// tidy up (the main window empties its status line and closes its folder menu). Owned by the
// window; turns the window's mouse tracking on.
class WindowDragger : public QObject
{
    Q_OBJECT

public:
    explicit WindowDragger(QWidget* window);

signals:
    void backgroundPointerMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace vantrelo
