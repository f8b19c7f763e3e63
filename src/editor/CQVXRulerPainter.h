#pragma once
// The rulers of the page view: a horizontal one along the top and a vertical
// one along the left, ticks and numbers in the ruler unit counted from the
// rulers' zero point (the guide-line set's origin), and the dotted cross of
// the corner square that starts the zero-point drag. The tick walk itself is
// RulerTicks; this class measures and paints its result.

#include "editor/RulerTicks.h"
#include "editor/SQVXRulerState.h"

#include <QString>

#include <vector>

class QPainter;

class CQVXRulerPainter {
public:
    explicit CQVXRulerPainter(const SQVXRulerState& state);

    // Both rulers and the corner's cross; only the bands with noTicks.
    void Draw(QPainter& painter, bool noTicks) const;
    // The number of a long tick (thousandths of the ruler unit) as shown:
    // whole units, percent with its sign; empty for a length without a page.
    QString FormatLabel(int value) const;
    // The ticks of the horizontal (or vertical) ruler as they are drawn.
    std::vector<SQVXRulerTick> Ticks(bool horizontal) const;

private:
    SQVXRulerStep Step(bool horizontal) const;
    RECT Area() const;
    void DrawBands(QPainter& painter, bool noTicks) const;
    void DrawCorner(QPainter& painter) const;

    SQVXRulerState m_state;
};
