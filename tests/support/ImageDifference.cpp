/*
 * Compares two images pixel by pixel and sums up the mismatches in one sentence. Images of
 * different sizes are turned away first, since the loops read both at the same coordinates.
 */
#include "support/ImageDifference.h"

#include <QPoint>

#include <algorithm>
#include <cstdlib>

std::string ImageDifference(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size())
        return "other sizes";
    int count = 0, most = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The largest channel gap counts, not the sum: (10, 20, 30, 255) against (13, 20, 25,
            // 255) gives 5, which passes at tolerance 5 and counts at 4.
            const int by = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (by <= tolerance)
                continue;
            if (count++ == 0)
                first = QPoint(x, y);
            most = std::max(most, by);
        }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ, by up to " + std::to_string(most) + ", the first at ("
           + std::to_string(first.x()) + ", " + std::to_string(first.y()) + ")";
}
