/*
 * Turns a text into an address for QDesktopServices: an http or https URL as given, else an
 * existing local file as a file URL, else nothing.
 */
#include "DesktopShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vantrelo {

QUrl DesktopShellOpen::target(const QString& addressOrPath)
{
    const QUrl url(addressOrPath, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // StrictMode rejects malformed addresses, which then go on to the file test; the scheme
    // compare ignores case.
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return url;
    const QFileInfo file(addressOrPath);
    if (addressOrPath.isEmpty() || !file.isFile())
        return QUrl();
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

void DesktopShellOpen::open(QWidget* /*owner*/, const QString& addressOrPath)
{
    const QUrl url = target(addressOrPath);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

} // namespace vantrelo
