#pragma once
// The tick walk of the page view's rulers, kept apart from painting so that it
// runs without a window. Ticks go outwards from the rulers' zero point with a
// fixed step in pixels; every longEvery-th tick (the zero point being tick 0)
// is long and carries the number tick index x increment, so numbers are
// distances from the zero point, positive on both sides.

#include <vector>

struct SQVXRulerStep {
    double step = 0.0;      // pixels between two ticks
    int increment = 0;      // number added per tick
    int longEvery = 10;     // every so many ticks one is long
};

struct SQVXRulerTick {
    double position = 0.0;  // client pixels along the ruler (rounded when drawn)
    bool isLong = false;
    long long value = 0;    // the number of a long tick
};

// The step of a length ruler (every unit but percent). viewZoom is the view's
// zoom (1.0 real size), interval the ruler interval (thousandths of an
// internal unit), zoom the working copy's pixels per internal unit.
SQVXRulerStep LengthRulerStep(double viewZoom, int unit, int interval, double zoom);

// The step of a percent ruler across (finished width) or down (finished
// height) the page; interval in thousandths of a percent.
SQVXRulerStep PercentRulerStep(double viewZoom, int interval, int subdivisions, double finishedExtent, double zoom);

// The ticks of one ruler: first from the zero point towards high while the
// position stays below it, then from the zero point towards low while it
// stays above it, so the zero tick comes twice. Ticks further than `lead`
// pixels before low are left out (nothing of them can show). A step below one
// pixel gives no ticks at all.
std::vector<SQVXRulerTick> WalkRulerTicks(double zero, double low, double high, const SQVXRulerStep& step,
                                          double lead);
