#pragma once
// Text widths without fonts: every UTF-16 unit is the same number of pixels wide.

#include "foundation/ITextWidthMeasurer.h"

#include <QString>

class CFakeTextWidthMeasurer : public ITextWidthMeasurer {
public:
    explicit CFakeTextWidthMeasurer(int width = 10) : unitWidth(width) {}

    int MeasureTextWidth(const QString& text) const override { return int(text.size()) * unitWidth; }

    int unitWidth;
};
