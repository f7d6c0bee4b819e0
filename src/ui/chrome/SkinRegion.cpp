#include "SkinRegion.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrelo {

namespace {

// The first index from x on, below width, whose pixel's colour is (find == true) or is not
// (find == false) the key; width when there is none. Alpha is masked off. Four pixels are
// compared at a time where the processor allows: the scan is the whole cost of a shape.
template <bool find> int scanTo(const QRgb* line, int x, int width, QRgb key)
{
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(0x00ffffff);
    const __m128i wanted = _mm_set1_epi32(int(key));
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i equal = _mm_cmpeq_epi32(_mm_and_si128(four, mask), wanted);
        int hits = _mm_movemask_ps(_mm_castsi128_ps(equal)); // bit i: pixel x + i is the key
        if (!find)
            hits ^= 0xf;
        if (hits)
            return x + __builtin_ctz(unsigned(hits));
    }
#endif
    for (; x < width; ++x) {
        if (((line[x] & 0xffffffu) == key) == find)
            break;
    }
    return x;
}

} // namespace

QVector<QRect> skinRuns(const QImage& image, ColorRef& transparent)
{
    // One conversion up front, then plain memory reads per row. Formats with alpha keep their
    // colour channels unmultiplied, so that a half-transparent pixel still compares by colour.
    const QImage pixels = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();

    if (transparent < 1)
        transparent = pixels.isNull() ? kInvalidColorRef : toColorRef(pixels.pixel(0, 0));

    QVector<QRect> runs;
    runs.reserve(height);
    // A colour with bits above the low 24 is no pixel's colour: then nothing is cut away.
    if ((quint32(transparent) & 0xff000000u) != 0) {
        for (int y = 0; y < height && width > 0; ++y)
            runs.append(QRect(0, y, width, 1));
        return runs;
    }

    const QRgb key = fromColorRef(transparent) & 0xffffffu;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        for (;;) {
            x = scanTo<false>(line, x, width, key);
            if (x >= width)
                break;
            const int start = x;
            x = scanTo<true>(line, x, width, key);
            runs.append(QRect(start, y, x - start, 1));
        }
    }
    return runs;
}

QRegion regionFromRuns(const QVector<QRect>& runs)
{
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

QRegion CreateSkinRegion(const QImage& image, ColorRef& transparent)
{
    return regionFromRuns(skinRuns(image, transparent));
}

} // namespace vantrelo
