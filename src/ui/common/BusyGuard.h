#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace vantrelo {

// Shows the hourglass and (optionally) disables a window for the life of the guard; every way
// out of the scope restores both.
class BusyGuard
{
public:
    explicit BusyGuard(QWidget* window, bool disable = true) : m_window(disable ? window : nullptr)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_window)
            m_window->setEnabled(false);
    }
    ~BusyGuard() { release(); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // Restores pointer and window early (before a closing message box, for example).
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        if (m_window)
            m_window->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }

private:
    QPointer<QWidget> m_window;
    bool m_released = false;
};

} // namespace vantrelo
