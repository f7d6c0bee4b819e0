// Paints the program's pictures (skin bitmaps, button pictures, application icon) and writes
// them with the resource list into a resources folder. With --check it writes nothing and
// reports whether the folder already holds exactly these pictures.
#include "Pictures.h"

#include <cstdio>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QtEndian>

namespace {

// Encodes into memory, so check mode can compare bytes without touching the folder; a failed
// encode ends the process with status 1.
QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot encode: %s\n", qPrintable(writer.errorString()));
        std::exit(1);
    }
    return bytes;
}

// The skins must be 24-bit, uncompressed, bottom-up bitmaps with a white top-left pixel.
bool checkSkin(const QString& path, const QImage& image, const QByteArray& bmp)
{
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bmp.constData() + at); };
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(bmp.constData() + at); };
    // These read BMP header fields: bits per pixel at offset 28 must be 24, compression at 30 must
    // be 0 (none), and a positive height at 22 means rows are stored bottom-up. The top-left pixel
    // lies outside the rounded panel and must be white.
    const bool ok = bmp.size() > 54 && bmp.startsWith("BM") && u16(28) == 24 && i32(30) == 0 &&
                    i32(22) == image.height() && (image.pixel(0, 0) & 0xffffff) == 0xffffff;
    if (!ok)
        std::fprintf(stderr, "%s is not a 24-bit bottom-up bitmap on white\n", qPrintable(path));
    return ok;
}

QByteArray resourceList(const QVector<Picture>& pictures)
{
    // Lists every picture path under the prefix "/"; pictures.qrc itself is not listed.
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const Picture& picture : pictures)
        qrc += "  <file>" + picture.path.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The --check flag may appear anywhere and is removed before the folder argument is counted.
    const bool check = args.removeAll(QStringLiteral("--check")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vantrelo-skins [--check] <resources folder>\n");
        return 2;
    }
    const QDir folder(args.first());

    QVector<QPair<QString, QByteArray>> files;
    QVector<Picture> pictures = skinPictures();
    bool ok = true;
    for (const Picture& skin : pictures) {
        files.append({skin.path, encode(skin.image, "bmp")});
        // Putting checkSkin first means every skin is checked and reported even after one has
        // failed.
        ok = checkSkin(skin.path, skin.image, files.last().second) && ok;
    }
    // Buttons are added to pictures after the skins, so the resource list holds both.
    for (const Picture& button : buttonPictures()) {
        pictures.append(button);
        files.append({button.path, encode(button.image, "png")});
    }
    files.append({QStringLiteral("pictures.qrc"), resourceList(pictures)});
    // A failed skin check stops the run before anything is written or compared.
    if (!ok)
        return 1;

    int differing = 0;
    for (const auto& [path, bytes] : files) {
        QFile file(folder.filePath(path));
        if (check) {
            // A missing or unreadable file counts as differing.
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes) {
                std::printf("differs: %s\n", qPrintable(path));
                ++differing;
            }
            continue;
        }
        // Creates the subfolders such as skins/ and buttons/; for pictures.qrc the path is "." and
        // the folder itself is used.
        folder.mkpath(QFileInfo(path).path());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    if (check)
        std::printf("%d of %lld files differ\n", differing, static_cast<long long>(files.size()));
    // In write mode differing stays 0, so a run that reaches here returns 0.
    return differing == 0 ? 0 : 1;
}
