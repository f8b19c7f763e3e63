/*
 * Finds where a line gets too wide by measuring ever longer prefixes as whole strings, then puts
 * one line feed there.
 */
#include "ui/TextFitting.h"

#include "foundation/ITextWidthMeasurer.h"

int FindFittingBreak(const QString& text, int limit, const ITextWidthMeasurer& measurer)
{
    if (measurer.MeasureTextWidth(text) <= limit)
        return -1;
    for (qsizetype length = 1; length <= text.size(); ++length) {
        // If three characters fit and four do not, the result is 3; a first character that is
        // already too wide gives 0.
        if (measurer.MeasureTextWidth(text.left(length)) > limit)
            return int(length - 1);
    }
    return -1;
}

QString BreakTextOnce(const QString& text, int limit, const ITextWidthMeasurer& measurer)
{
    const int at = FindFittingBreak(text, limit, measurer);
    if (at < 0)
        return text;
    QString broken = text;
    broken.insert(at, QLatin1Char('\n'));
    return broken;
}
