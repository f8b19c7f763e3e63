/*
 * Works out the tick spacing of a ruler and then the ticks themselves. The two step functions
 * choose, by view zoom, a pixel distance, the number added per tick and how often a tick is long.
 * WalkRulerTicks takes such a step and counts outwards from the zero point in both directions.
 */
#include "editor/RulerTicks.h"

#include "model/LengthUnits.h"

#include <cmath>

namespace {

// Zoom bands of the rulers' tick density.
constexpr double kDenseZoom = 1.0;
constexpr double kDensestZoom = 3.0;

}  // namespace

SQVXRulerStep LengthRulerStep(double viewZoom, int unit, int interval, double zoom)
{
    // With interval 10000 and zoom 4 this is 40 pixels; millimetres at view zoom 1 then get a tick
    // every 4 pixels adding 1000, so the tenth, long one reads 10000.
    const double length = interval * 0.001 * zoom;
    if (viewZoom < kDenseZoom)
        return {length * 0.5, interval / 2, 20};
    if (viewZoom < kDensestZoom) {
        switch (unit) {
        case QVXUNIT_MILLIMETER:
            return {length / 10, interval / 10, 10};
        case QVXUNIT_INCH:
            return {length * 0.125, interval / 8, 16};
        case QVXUNIT_PIXEL:
            return {length * 0.5, interval / 2, 10};
        default:
            return {double(interval), interval, 10};
        }
    }
    switch (unit) {
    case QVXUNIT_MILLIMETER:
        return {length / 20, interval / 20, 10};
    case QVXUNIT_INCH:
        return {length * 0.0625, interval / 16, 32};
    case QVXUNIT_PIXEL:
        return {length / 10, interval / 10, 10};
    default:
        return {double(interval), interval, 10};
    }
}

SQVXRulerStep PercentRulerStep(double viewZoom, int interval, int subdivisions, double finishedExtent, double zoom)
{
    // The internal length of one interval, in whole units.
    const double extent = std::trunc(interval * finishedExtent / 100 * 0.001);
    if (viewZoom < kDenseZoom)
        return {extent * zoom, interval, subdivisions};
    if (viewZoom < kDensestZoom)
        return {extent * zoom * 0.25, interval / 4, 10};
    return {extent * zoom / 40, interval / 40, 20};
}

std::vector<SQVXRulerTick> WalkRulerTicks(double zero, double low, double high, const SQVXRulerStep& step,
                                          double lead)
{
    std::vector<SQVXRulerTick> ticks;
    const double d = step.step;
    // A zero point this far off (pixels) is no view anyone scrolls to.
    if (!(d >= 1.0) || !std::isfinite(d) || !(std::abs(zero) < 1e9) || !(high > low))
        return ticks;
    // Keeps the modulo in add from dividing by zero; every tick is then long.
    const int every = step.longEvery > 0 ? step.longEvery : 1;
    auto add = [&](long long n, double position) {
        const bool isLong = n % every == 0;
        ticks.push_back({position, isLong, isLong ? n * step.increment : 0});
    };
    // Towards high, starting where a tick can first show.
    long long first = 0;
    // Skips whole steps but still counts from the zero point, so long ticks keep their places:
    // zero -95, low 0, lead 10 and step 20 start at tick 4, position -15.
    if (zero < low - lead)
        first = (long long)std::floor((low - lead - zero) / d);
    for (long long n = first;; ++n) {
        const double position = zero + n * d;
        if (!(position < high))
            break;
        add(n, position);
    }
    // Towards low; ticks at or beyond high show nothing.
    first = 0;
    // Rounding down can start at or beyond high: zero 100, high 50 and step 20 give tick 2 at 60.
    if (zero >= high)
        first = (long long)std::floor((zero - high) / d);
    for (long long n = first;; ++n) {
        const double position = zero - n * d;
        if (!(position > low))
            break;
        add(n, position);
    }
    return ticks;
}
