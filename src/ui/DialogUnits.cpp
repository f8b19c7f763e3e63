/*
 * Turns template fonts and dialog units into Qt fonts and pixels: the font gives the base units,
 * and these scale each rectangle.
 */
#include "ui/DialogUnits.h"

#include "platform/TextMetrics.h"

#include <QFontMetrics>

namespace {

// Rounds halves away from zero: 7 * 6 / 4 is 10.5 and gives (84 + 4) / 8 = 11, and -7 gives -11.
// The 64-bit product cannot overflow.
int MultiplyDivide(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long twice = 2 * product;
    return static_cast<int>((product >= 0 ? twice + denominator : twice - denominator) / (2LL * denominator));
}

} // namespace

QFont GetTemplateFont(int pointSize, const QString& face)
{
    QFont font(MapFaceName(face, SHIFTJIS_CHARSET));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

QSize GetDialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Rounds the average in integers: 390 pixels give 390 / 26 = 15, then 16 / 2 = 8 for 7.5.
    return QSize((letters / 26 + 1) / 2, metrics.height());
}

QRect MapDialogRect(const QRect& units, QSize baseUnits)
{
    const int cx = baseUnits.width() > 0 ? baseUnits.width() : 1;
    const int cy = baseUnits.height() > 0 ? baseUnits.height() : 1;
    // Edges are converted, not sizes, so neighbouring controls meet as in the template.
    const int left = MultiplyDivide(units.x(), cx, 4);
    const int top = MultiplyDivide(units.y(), cy, 8);
    // With cx 6, x 1 and width 1 give edges 2 and 3, so the width is 1.
    const int right = MultiplyDivide(units.x() + units.width(), cx, 4);
    const int bottom = MultiplyDivide(units.y() + units.height(), cy, 8);
    return QRect(left, top, right - left, bottom - top);
}
