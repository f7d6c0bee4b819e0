// Building the main window's shape (skin 101, 500 x 500) from memory rows in one region step,
// against reading one pixel at a time and uniting one region per run. The goal: at least 20
// times faster. Prints the median time of each and whether both give the same shape.
#include "SkinRegion.h"
#include "SkinResources.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

using namespace vantrelo;

namespace {

// One colour read per pixel and one union per run, as the shape was first built.
QRegion pixelByPixel(const QImage& image)
{
    QRegion result;
    const QRgb transparent = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && image.pixel(x, y) == transparent)
                ++x;
            if (x >= image.width())
                break;
            const int start = x;
            while (x < image.width() && image.pixel(x, y) != transparent)
                ++x;
            result = result.united(QRegion(start, y, x - start, 1));
        }
    }
    return result;
}

QRegion fromRows(const QImage& image)
{
    ColorRef transparent = 0;
    return CreateSkinRegion(image, transparent);
}

double medianMicroseconds(const std::function<QRegion()>& build, int rounds, QRegion* last)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        *last = build();
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QImage image = skinImage(101);
    if (image.isNull()) {
        std::fprintf(stderr, "skin 101 missing\n");
        return 1;
    }
    constexpr int rounds = 31;
    QRegion reference;
    QRegion fast;
    const double slow = medianMicroseconds([&] { return pixelByPixel(image); }, rounds, &reference);
    const double quick = medianMicroseconds([&] { return fromRows(image); }, rounds, &fast);
    const bool same = (reference ^ fast).isEmpty();
    const double speedUp = slow / quick;
    std::printf("skin 101 shape, median of %d runs\n", rounds);
    std::printf("  pixel by pixel, one union per run: %10.1f us\n", slow);
    std::printf("  memory rows, one region step:      %10.1f us\n", quick);
    std::printf("  speed-up %.1fx (goal 20x: %s), same shape: %s\n", speedUp,
                speedUp >= 20 ? "met" : "NOT met", same ? "yes" : "NO");
    return same ? 0 : 1;
}
