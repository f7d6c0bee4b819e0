#include "SkinResources.h"

#include <QPixmapCache>

// The pictures live in a static library; naming their initialiser keeps the linker from
// dropping them. It has to be called from outside any namespace.
static void initialisePictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace vantrelo {

namespace {

void ensurePictures()
{
    static const bool done = (initialisePictures(), true);
    Q_UNUSED(done);
}

} // namespace

QString skinResourcePath(int id)
{
    return QStringLiteral(":/skins/%1.bmp").arg(id);
}

QImage skinImage(int id)
{
    ensurePictures();
    return QImage(skinResourcePath(id), "BMP");
}

QString buttonPictureResourcePath(const QString& templateName)
{
    return QStringLiteral(":/buttons/%1.png").arg(templateName);
}

QPixmap buttonPicture(const QString& templateName)
{
    ensurePictures();
    const QString key = QStringLiteral("vantrelo-button:") + templateName;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    if (templateName.isEmpty() || !picture.load(buttonPictureResourcePath(templateName), "PNG"))
        return QPixmap();
    QPixmapCache::insert(key, picture);
    return picture;
}

QIcon appIcon()
{
    ensurePictures();
    return QIcon(QStringLiteral(":/icons/vantrelo.png"));
}

} // namespace vantrelo
