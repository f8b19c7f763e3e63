#include "foundation/CFontTextWidthMeasurer.h"

int CFontTextWidthMeasurer::MeasureTextWidth(const QString& text) const
{
    // The advance, not the ink bounds: what a line of this text occupies.
    return m_metrics.horizontalAdvance(text);
}
