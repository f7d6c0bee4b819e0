/*
 * Tests how a skin image is cut into a window shape. skinRuns scans an image row by row and
 * returns a one-pixel-high rectangle for each run of pixels whose colour differs from the
 * transparent colour, writing the colour it used back into its argument. CreateSkinRegion must
 * cover exactly the union of those runs and write back the same colour. Test images are built from
 * character rows. The stored skins, reached through skinResourcePath and skinImage, are checked
 * both as bitmap files and as shapes with one run per row.
 */
#include "SkinRegion.h"
#include "SkinResources.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QtEndian>
#include <QtTest>

using namespace vantrelo;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kPanel = qRgb(27, 127, 140);
const QRgb kRed = qRgb(255, 0, 0);

// Builds an image from rows of characters: '.' white, '#' panel, 'r' red, 'b' black, and in
// formats with alpha 'w' white and 'g' panel colour, both fully transparent.
QImage imageFromRows(const QStringList& rows, QImage::Format format)
{
    // An empty list gives a 0 x 0 image, and width comes from the first row. A character outside
    // the table gets QHash::value's default of 0.
    const int height = int(rows.size());
    const int width = height ? int(rows.first().size()) : 0;
    const QHash<QChar, QRgb> colours{
        {'.', kWhite},
        {'#', kPanel},
        {'r', kRed},
        {'b', qRgb(0, 0, 0)},
        {'w', qRgba(255, 255, 255, 0)},
        {'g', qRgba(27, 127, 140, 0)},
    };
    // Pixels are set in ARGB32 and only then converted, so converting to a format without alpha,
    // such as RGB888, drops the transparency of 'w' and 'g'.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours.value(rows[y][x]));
    }
    return image.convertToFormat(format);
}

QRegion unionOf(const QVector<QRect>& rects)
{
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    return region;
}

// Every run is one pixel high, maximal (no opaque neighbour left or right of it) and the runs
// come row by row, left to right.
void verifyRunShape(const QImage& image, const QVector<QRect>& runs, QRgb transparent)
{
    // Only the low 24 bits are compared, so alpha never counts. A position outside the row counts
    // as not opaque, so a run may touch the image edge.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const auto opaque = [&](int x, int y) {
        return x >= 0 && x < pixels.width() &&
               (pixels.pixel(x, y) & 0xffffff) != (transparent & 0xffffff);
    };
    for (int i = 0; i < runs.size(); ++i) {
        const QRect& r = runs[i];
        QCOMPARE(r.height(), 1);
        QVERIFY(!opaque(r.left() - 1, r.top()));
        QVERIFY(!opaque(r.right() + 1, r.top()));
        // before.right() + 1 < r.left() demands at least one pixel of gap, since two touching runs
        // in one row should have been one run.
        if (i > 0) {
            const QRect& before = runs[i - 1];
            QVERIFY(before.top() < r.top() ||
                    (before.top() == r.top() && before.right() + 1 < r.left()));
        }
    }
}

// Reads little-endian fields at byte offsets of the 54-byte bitmap header, which is a 14-byte file
// header followed by a 40-byte info header.
struct BitmapHeader
{
    QByteArray bytes;
    quint16 u16(int at) const { return qFromLittleEndian<quint16>(bytes.constData() + at); }
    qint32 i32(int at) const { return qFromLittleEndian<qint32>(bytes.constData() + at); }
};

} // namespace

class SkinRegionTest : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void panelGivesOneRunPerRow();
    void mainSkinWithWhiteTopRows();
    void skins_data();
    void skins();
    void unknownSkin();
};

// colourIn is the transparent colour passed in and colourOut what must be written back; 0 or a
// negative value means the top-left pixel's colour. In the first row the top-left pixel is white,
// so ".###." gives a run at x = 1 of width 3, and "##.##" splits into two runs.
void SkinRegionTest::runs_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("format");
    QTest::addColumn<ColorRef>("colourIn");
    QTest::addColumn<ColorRef>("colourOut");
    QTest::addColumn<QVector<QRect>>("expected");

    const int rgb888 = QImage::Format_RGB888;
    const ColorRef white = 0xffffff;
    QTest::newRow("hole of the transparent colour inside the panel")
        << QStringList{".###.", "##.##", ".###."} << rgb888 << 0 << white
        << QVector<QRect>{{1, 0, 3, 1}, {0, 1, 2, 1}, {3, 1, 2, 1}, {1, 2, 3, 1}};
    QTest::newRow("blank row adds nothing") << QStringList{"..##", "....", "##.."} << rgb888 << 0
                                            << white << QVector<QRect>{{2, 0, 2, 1}, {0, 2, 2, 1}};
    QTest::newRow("two runs in one row") << QStringList{"..##..##"} << rgb888 << 0 << white
                                         << QVector<QRect>{{2, 0, 2, 1}, {6, 0, 2, 1}};
    // The rows have 17 pixels, not a multiple of four, and runs begin and end at different offsets
    // within groups of four.
    QTest::newRow("runs across groups of four pixels")
        << QStringList{"...######....##..", "#.#.#.#.#.#.#.#.#"} << rgb888 << 0 << white
        << QVector<QRect>{{3, 0, 6, 1},  {13, 0, 2, 1}, {0, 1, 1, 1}, {2, 1, 1, 1},
                          {4, 1, 1, 1},  {6, 1, 1, 1},  {8, 1, 1, 1}, {10, 1, 1, 1},
                          {12, 1, 1, 1}, {14, 1, 1, 1}, {16, 1, 1, 1}};
    QTest::newRow("identical rows are not merged")
        << QStringList{".##.", ".##.", ".##."} << rgb888 << 0 << white
        << QVector<QRect>{{1, 0, 2, 1}, {1, 1, 2, 1}, {1, 2, 2, 1}};
    // Red written back with red in the low byte: 0x0000ff.
    QTest::newRow("red top-left pixel makes red transparent and white opaque")
        << QStringList{"r.#", ".r#", "rrr"} << rgb888 << 0 << 0x0000ff
        << QVector<QRect>{{1, 0, 2, 1}, {0, 1, 1, 1}, {2, 1, 1, 1}};
    QTest::newRow("negative colour asks for the top-left pixel")
        << QStringList{".#."} << rgb888 << -5 << white << QVector<QRect>{{1, 0, 1, 1}};
    // Because 0 selects the top-left pixel, black can never be named as the transparent colour.
    // Here black is opaque and joins the panel pixel in one run of width 2.
    QTest::newRow("black cannot be asked for: 0 means the top-left pixel")
        << QStringList{".b#"} << rgb888 << 0 << white << QVector<QRect>{{1, 0, 2, 1}};
    QTest::newRow("given colour is used and kept")
        << QStringList{".#.", "#.#"} << rgb888 << toColorRef(kPanel) << toColorRef(kPanel)
        << QVector<QRect>{{0, 0, 1, 1}, {2, 0, 1, 1}, {1, 1, 1, 1}};
    // 0x01ffffff has a bit above the 24 colour bits, so it equals no pixel and is written back
    // unchanged. Every pixel, white included, is opaque.
    QTest::newRow("colour with high bits matches no pixel")
        << QStringList{".#", ".."} << rgb888 << 0x01ffffff << 0x01ffffff
        << QVector<QRect>{{0, 0, 2, 1}, {0, 1, 2, 1}};
    QTest::newRow("all transparent")
        << QStringList{"...", "..."} << rgb888 << 0 << white << QVector<QRect>{};
    // An empty image has no top-left pixel, so the colour written back is kInvalidColorRef.
    QTest::newRow("empty image") << QStringList{} << rgb888 << 0 << kInvalidColorRef
                                 << QVector<QRect>{};
    // 'g' is fully transparent, yet it is opaque here because only its colour is compared with
    // white.
    QTest::newRow("alpha is ignored, colour decides")
        << QStringList{"w#g", "#w."} << int(QImage::Format_ARGB32) << 0 << white
        << QVector<QRect>{{1, 0, 2, 1}, {0, 1, 1, 1}};
    QTest::newRow("32-bit image") << QStringList{"#..#"} << int(QImage::Format_RGB32) << white
                                  << white << QVector<QRect>{{0, 0, 1, 1}, {3, 0, 1, 1}};
}

void SkinRegionTest::runs()
{
    QFETCH(QStringList, rows);
    QFETCH(int, format);
    QFETCH(ColorRef, colourIn);
    QFETCH(ColorRef, colourOut);
    QFETCH(QVector<QRect>, expected);

    const QImage image = imageFromRows(rows, QImage::Format(format));
    ColorRef colour = colourIn;
    // skinRuns and CreateSkinRegion each get their own copy of the colour, since both write it
    // back.
    QCOMPARE(skinRuns(image, colour), expected);
    QCOMPARE(colour, colourOut);

    ColorRef regionColour = colourIn;
    const QRegion region = CreateSkinRegion(image, regionColour);
    QCOMPARE(regionColour, colourOut);
    // The symmetric difference is empty only when the region equals the union of runs. The pixel
    // loop then checks each pixel's membership directly.
    QVERIFY((region ^ unionOf(expected)).isEmpty());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inExpected = std::any_of(expected.begin(), expected.end(),
                                                [&](const QRect& r) { return r.contains(x, y); });
            QCOMPARE(region.contains(QPoint(x, y)), inExpected);
        }
    }
}

// A rounded panel drawn with no pen and QPainter's default of no antialiasing keeps each row's
// opaque pixels contiguous. Every row, the narrowed corner rows included, must therefore give one
// run from its first to its last non-white pixel.
void SkinRegionTest::panelGivesOneRunPerRow()
{
    QImage image(260, 200, QImage::Format_RGB888);
    image.fill(kWhite);
    {
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kPanel));
        p.drawRoundedRect(QRect(3, 0, 250, 200), 14, 14);
    }
    ColorRef colour = 0;
    const QVector<QRect> runs = skinRuns(image, colour);
    QCOMPARE(runs.size(), 200);
    for (int y = 0; y < 200; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kWhite) {
                last = x;
                if (first < 0)
                    first = x;
            }
        }
        QCOMPARE(runs[y], QRect(QPoint(first, y), QPoint(last, y)));
    }
}

// Whitening rows 0 to 2 of the 500-row main skin must leave 500 - 3 = 497 rows with exactly one
// run each, the first of them on row 3.
void SkinRegionTest::mainSkinWithWhiteTopRows()
{
    QImage image = skinImage(101);
    QCOMPARE(image.size(), QSize(500, 500));
    {
        QPainter p(&image);
        p.fillRect(0, 0, 500, 3, Qt::white);
    }
    ColorRef colour = 0;
    const QVector<QRect> runs = skinRuns(image, colour);
    QSet<int> rows;
    for (const QRect& r : runs)
        rows.insert(r.top());
    QCOMPARE(rows.size(), 497);
    QCOMPARE(*std::min_element(rows.begin(), rows.end()), 3);
    QCOMPARE(runs.size(), 497);
    verifyRunShape(image, runs, kWhite);
}

void SkinRegionTest::skins_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    QTest::newRow("101 main window") << 101 << QSize(500, 500);
    QTest::newRow("102 small dialogs") << 102 << QSize(260, 200);
    QTest::newRow("103 sent history") << 103 << QSize(458, 392);
    QTest::newRow("104 membership dialogs") << 104 << QSize(355, 353);
    QTest::newRow("105 login") << 105 << QSize(260, 200);
}

void SkinRegionTest::skins()
{
    QFETCH(int, id);
    QFETCH(QSize, size);

    // The stored file: a 24-bit, uncompressed, bottom-up bitmap of the listed size.
    QFile file(skinResourcePath(id));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Offset 18 holds the width, 22 the height, 28 the bits per pixel and 30 the compression code.
    const BitmapHeader header{file.read(54)};
    QVERIFY(header.bytes.startsWith("BM"));
    QCOMPARE(header.i32(18), size.width());
    QCOMPARE(header.i32(22), size.height()); // positive height: bottom-up
    QCOMPARE(header.u16(28), quint16(24));
    QCOMPARE(header.i32(30), 0); // no compression

    const QImage image = skinImage(id);
    QCOMPARE(image.size(), size);
    // A white top-left pixel is what makes white the transparent colour when 0 is passed, as the
    // written-back 0xffffff confirms.
    QCOMPARE(image.pixel(0, 0), kWhite);

    // A whole panel: every row one run (no holes punched by white artwork) whose end pixels
    // are the dark outline, so the cut edge shows no pale fringe.
    ColorRef colour = 0;
    const QVector<QRect> runs = skinRuns(image, colour);
    QCOMPARE(colour, ColorRef(0xffffff));
    QCOMPARE(runs.size(), size.height());
    verifyRunShape(image, runs, kWhite);
    // Both end pixels of each run must be dark, with no channel at 128 or above.
    for (const QRect& r : runs) {
        for (const int x : {r.left(), r.right()}) {
            const QRgb edge = image.pixel(x, r.top());
            QVERIFY2(qMax(qMax(qRed(edge), qGreen(edge)), qBlue(edge)) < 128,
                     qPrintable(QStringLiteral("pale edge at %1,%2").arg(x).arg(r.top())));
        }
    }
}

void SkinRegionTest::unknownSkin()
{
    QVERIFY(skinImage(100).isNull());
    QVERIFY(skinImage(0).isNull());
    // The two 260 x 200 skins are different pictures.
    QVERIFY(skinImage(102) != skinImage(105));
}

QTEST_GUILESS_MAIN(SkinRegionTest)
#include "skin_region_test.moc"
