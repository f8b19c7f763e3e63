#pragma once
// The guide lines of one page with the rulers' zero point.

#include <vector>

struct TQVXGuideLine {
    int orientation = 0; // 0 a vertical line at x = position, 1 a horizontal line at y = position
    int position = 0;

    friend bool operator==(const TQVXGuideLine&, const TQVXGuideLine&) = default;
};

struct TQVXGuideLineSet {
    std::vector<TQVXGuideLine> lines;
    int originX = 0; // thousandths of a millimetre
    int originY = 0;
    int unit = 0;    // EQVXLengthUnit of the rulers

    friend bool operator==(const TQVXGuideLineSet&, const TQVXGuideLineSet&) = default;
};
