#include "ApplySkin.h"
#include "SkinRegion.h"
#include "SkinResources.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace vantrelo {

namespace {

// The busy pointer for one scope.
class BusyPointer
{
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Paints the skin under everything else of its window. It watches the window's paint events
// and draws first, so the window's own painting and all its child widgets land on top. Being
// an event filter rather than a palette brush, the picture is not inherited by child widgets or
// by the dialogs and message boxes the window owns.
class SkinBackground : public QObject
{
    Q_OBJECT

public:
    SkinBackground(QWidget* window, QPixmap picture)
        : QObject(window), m_window(window), m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("skinBackground"));
        window->installEventFilter(this);
    }

    void setPicture(const QPixmap& picture)
    {
        m_picture = picture;
        m_window->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            QPainter painter(m_window);
            painter.drawPixmap(0, 0, m_picture);
        }
        return false;
    }

private:
    QWidget* m_window;
    QPixmap m_picture;
};

} // namespace

void ApplySkin(QWidget* window, int skinId)
{
    if (!window)
        return;
    const BusyPointer busy;
    const QImage image = skinImage(skinId);
    if (image.isNull()) {
        qWarning("No skin bitmap %d for window %s", skinId, qPrintable(window->objectName()));
        return;
    }

    const QPixmap picture = QPixmap::fromImage(image);
    auto* background = window->findChild<SkinBackground*>(QStringLiteral("skinBackground"),
                                                          Qt::FindDirectChildrenOnly);
    if (background)
        background->setPicture(picture);
    else
        new SkinBackground(window, picture); // owned by the window

    window->setFixedSize(image.size());
    ColorRef transparent = 0;
    window->setMask(CreateSkinRegion(image, transparent));
}

} // namespace vantrelo

#include "ApplySkin.moc"
