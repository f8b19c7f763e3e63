/*
 * Turns text typed into property fields into values and does the arithmetic that applies them to
 * boxes, fonts, lines and text alignment. The two field readers share SplitFieldInput, which marks
 * an entry as relative to the value last shown, and return no value when the text holds no usable
 * number. The remaining functions check or clamp such numbers and compute new rectangles or shifts
 * from them. All results depend on the arguments alone, so the caller stores and applies them.
 */
#include "frame/PropertyCommandRules.h"

#include "foundation/StringFunctions.h"
#include "model/LengthUnits.h"
#include "platform/Numbers.h"
#include "shared/CKD_LayerObjBase.h"
#include "shared/NumericUtils.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Below this a double counts as zero, or two values as equal, since converted lengths seldom match
// exactly.
constexpr double kTolerance = 0.00001;

// The number at the start of a field's text as the C reader takes it: 0
// when there is none.
double LeadingNumber(const QString& text)
{
    double number = 0.0;
    QString word;
    ParseNumberAndUnit(text, &number, word);
    return number;
}

// The unit of a typed word; -2 for a word that names none.
int UnitOfWord(const QString& word, const TQVXLengthFieldContext& c)
{
    const struct {
        const QString* name;
        int unit;
    } words[] = {{&c.millimetreWord, QVXUNIT_MILLIMETER},
                 {&c.inchWord, QVXUNIT_INCH},
                 {&c.pixelWord, QVXUNIT_PIXEL},
                 {&c.percentWord, QVXUNIT_PERCENT}};
    for (const auto& entry : words)
        if (!entry.name->isEmpty() && word.compare(*entry.name, Qt::CaseInsensitive) == 0)
            return entry.unit;
    return -2;
}

// A plain "+" is the sign the C reader accepts, not a relative mark.
QString WithoutPlusSign(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(u'+') ? trimmed.mid(1) : text;
}

// Turns p about centre: (10, 0) about the origin by 90 degrees becomes (0, 10).
CKD_PointW Turn(CKD_PointW p, CKD_PointW centre, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return CKD_PointW(centre.x + dx * std::cos(a) - dy * std::sin(a), centre.y + dx * std::sin(a) + dy * std::cos(a));
}

} // namespace

// "=5" and "=+5" both give relative 5, "=-5" gives relative -5, and "-5" without the mark is an
// absolute value. The mark counts only as the very first character.
TQVXFieldInput SplitFieldInput(const QString& typed)
{
    TQVXFieldInput input{false, typed};
    if (input.text.startsWith(u'=')) {
        input.relative = true;
        input.text.remove(0, 1);
        if (input.text.startsWith(u'+'))
            input.text.remove(0, 1);
    }
    return input;
}

std::optional<double> ReadLengthField(const QString& typed, const QString& lastShown,
                                      const TQVXLengthFieldContext& c)
{
    const TQVXFieldInput input = SplitFieldInput(typed);
    const QString text = input.relative ? input.text : WithoutPlusSign(input.text);
    double number = 0.0;
    QString word;
    if (!ParseNumberAndUnit(text, &number, word))
        return std::nullopt;
    // A bare number is in the ruler's unit; an unknown word rejects the entry instead of being
    // ignored.
    const int typedUnit = word.isEmpty() ? c.rulerUnit : UnitOfWord(word, c);
    if (typedUnit == -2)
        return std::nullopt;
    double value = ConvertFromInternalLength(c.rulerUnit, ConvertToInternalLength(typedUnit, number, c.dpi), c.dpi);
    // Percent needs the page: the two mixed cases are taken from the number.
    if (c.rulerUnit == QVXUNIT_PERCENT && !word.isEmpty() && typedUnit != QVXUNIT_PERCENT) {
        // Without a page size a percentage has no meaning, and the division below would be by
        // zero.
        if (std::fabs(c.referenceSize) < kTolerance)
            return std::nullopt;
        const double millimetres =
            ConvertFromInternalLength(QVXUNIT_MILLIMETER, ConvertToInternalLength(typedUnit, number, c.dpi), c.dpi);
        // The reference size is in thousandths of a millimetre: 105 millimetres on a reference of
        // 210000 give 50 percent.
        value = millimetres * 1000.0 / c.referenceSize * 100.0;
    } else if (c.rulerUnit != QVXUNIT_PERCENT && typedUnit == QVXUNIT_PERCENT && !word.isEmpty()) {
        // The reverse case: 50 percent of 210000 is 105 millimetres, which are then converted to
        // the ruler's unit.
        value = ConvertFromInternalLength(c.rulerUnit, c.referenceSize * number / 100.0 * 0.001, c.dpi);
    }
    // Added after the conversion, because the shown text is in the ruler's unit: with "100" shown
    // in millimetres, "=-5" gives 95.
    if (input.relative)
        value += LeadingNumber(lastShown);
    return value;
}

std::optional<double> ReadNumberField(const QString& typed, const QString& lastShown)
{
    const TQVXFieldInput input = SplitFieldInput(typed);
    const QString text = input.relative ? input.text : WithoutPlusSign(input.text);
    double number = 0.0;
    QString rest;
    // Text after the number lands in rest and is not looked at, unlike the unit word of a length
    // field.
    if (!ParseNumberAndUnit(text, &number, rest))
        return std::nullopt;
    if (input.relative)
        number += LeadingNumber(lastShown);
    return number;
}

bool IsSizeFieldAccepted(double value)
{
    return value >= 0.0;
}

bool IsScaleFieldAccepted(double value, double shown)
{
    // Zero, negative values and values above 10000 are refused; a value equal to the shown one is
    // refused too, as it would change nothing.
    if (std::fabs(value) < kTolerance || value < 0.0 || value > 10000.0)
        return false;
    return std::fabs(value - shown) >= kTolerance;
}

double KeepAspectRatio(double newValue, double oldValue)
{
    // An old value of about zero has no ratio, so 1.0 leaves the other side unchanged.
    return std::fabs(oldValue) < kTolerance ? 1.0 : newValue / oldValue;
}

// Code 3 scales the width and code 2 the height, with the left and top edges fixed; other codes
// change nothing. With ratio 1.5 and code 3 a width of 80 becomes 120.
CKD_RectW ApplyKeepAspect(const CKD_RectW& rect, int code, double ratio)
{
    CKD_RectW r = rect;
    if (code == 3)
        r.right = r.left + (r.right - r.left) * ratio;
    else if (code == 2)
        r.bottom = r.top + (r.bottom - r.top) * ratio;
    return r;
}

int ComboTextNumber(const QString& text)
{
    return Wtoi(text);
}

int ClampFontSize(int size)
{
    return std::clamp(size, kFontSizeMin, kFontSizeMax);
}

double ClampFontPointSize(double size)
{
    return std::clamp(size, double(kFontSizeMin), double(kFontSizeMax));
}

int FontHeightOfPointSize(double pointSize)
{
    // Nine tenths of the size in tenths of a point: 12 points give 108.
    return RoundToInt(pointSize * 10 * 0.9);
}

int ClampLineWidth(int pixels)
{
    return std::clamp(pixels, kLineWidthMin, kLineWidthMax);
}

double LineWidthInternal(int pixels, int dpi)
{
    // Pixels to inches to thousandths of a millimetre: 96 pixels at 96 dpi are 25400. A dpi of
    // zero or less gives 0 instead of a division by zero.
    return dpi > 0 ? double(pixels) / dpi * 25.4 * 1000.0 : 0.0;
}

int ClampKerning(double value)
{
    return RoundToInt(std::clamp(value, -20.0, 20.0));
}

double KerningLength(int value, int dpi)
{
    return dpi > 0 ? double(value) / dpi * 25.4 * 1000.0 : 0.0;
}

// Alignment 1 keeps the centre, 2 the bottom-right corner, any other the top-left. A box from 0 to
// 100 narrowed to 60 becomes 20 to 80, 40 to 100 or 0 to 60.
CKD_RectW FitTextBox(const CKD_RectW& oldBox, double w, double h, int alignment)
{
    double left = oldBox.left;
    double top = oldBox.top;
    if (alignment == 1) {
        const CKD_PointW centre((oldBox.left + oldBox.right) / 2.0, (oldBox.top + oldBox.bottom) / 2.0);
        left = centre.x - w / 2.0;
        top = centre.y - h / 2.0;
    } else if (alignment == 2) {
        left = oldBox.right - w;
        top = oldBox.bottom - h;
    }
    return CKD_RectW(left, top, left + w, top + h);
}

// A box turns about its own centre, so resizing moves the centre and with it the turned corner
// that should stay put. At 180 degrees, a box 100 x 50 at the origin cut to width 60 has its
// turned top-left corner at x 60 instead of 100, so it is shifted right by 40. Centred text keeps
// its centre and needs no shift.
CKD_RectW KeepTurnedAnchor(const CKD_RectW& oldBox, const CKD_RectW& newBox, double degrees, int alignment)
{
    if (alignment != 0 && alignment != 2)
        return newBox;
    auto anchor = [&](const CKD_RectW& r) {
        const CKD_PointW corner = alignment == 0 ? CKD_PointW(r.left, r.top) : CKD_PointW(r.right, r.bottom);
        return Turn(corner, CKD_PointW((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0), degrees);
    };
    const CKD_PointW before = anchor(oldBox);
    const CKD_PointW after = anchor(newBox);
    CKD_RectW moved = newBox;
    moved.Offset(before.x - after.x, before.y - after.y);
    return moved;
}

double AlignmentShift(int oldAlignment, int newAlignment, double m)
{
    // Rows are the old alignment, columns the new one; going back gives the opposite shift. From 0
    // to 1 with m = 80 the shift is -40.
    static constexpr double kShare[3][3] = {{0.0, -0.5, -1.0}, {0.5, 0.0, -0.5}, {1.0, 0.5, 0.0}};
    if (oldAlignment < 0 || oldAlignment > 2 || newAlignment < 0 || newAlignment > 2)
        return 0.0;
    return kShare[oldAlignment][newAlignment] * m;
}

bool IsMirroredAlongText(int mirror, bool vertical)
{
    if (vertical)
        return mirror == LAYERMIRROR_VERTICAL || mirror == LAYERMIRROR_BOTH;
    return mirror == LAYERMIRROR_HORIZONTAL || mirror == LAYERMIRROR_BOTH;
}

// Turns a shift d along the text into page axes. At 90 degrees, d = 10 gives (0, 10) for
// horizontal text and (-10, 0) for vertical text.
CKD_PointW TurnedAlignmentShift(double d, bool vertical, double degrees, int mirror)
{
    const double a = qDegreesToRadians(degrees);
    double sine = std::sin(a);
    // A single mirror reverses the sense of the turn, while mirroring both ways leaves it as it
    // was.
    if (mirror == LAYERMIRROR_HORIZONTAL || mirror == LAYERMIRROR_VERTICAL)
        sine = -sine;
    const double cosine = std::cos(a);
    return vertical ? CKD_PointW(-d * sine, d * cosine) : CKD_PointW(d * cosine, d * sine);
}
