/*
 * Converts lengths between page units by way of the thousandth of a millimetre: one function goes
 * to that internal unit, a second comes back, and the rectangle, point and typed-text functions
 * chain the two. The factors are linear, so the pair serves whole units as well as thousandths,
 * provided input and output are read at the same scale. The pixel unit needs a non-zero dpi, the
 * screen unit takes its resolution from the model settings, and the message table supplies unit
 * words and formats.
 */
#include "model/LengthUnits.h"

#include "foundation/ProgramMessages.h"
#include "model/IModelSettings.h"

#include "foundation/FoundationServices.h"
#include "foundation/StringFunctions.h"
#include "platform/TextFormat.h"

double ConvertToInternalLength(int unit, double value, int dpi)
{
    // One inch is held as 1000 and becomes 25400; 300000 in pixels at 300 dpi gives the same, up
    // to rounding.
    switch (unit) {
    case QVXUNIT_MILLIMETER:
        return value / 0.001 * 0.001;
    case QVXUNIT_INCH:
    case QVXUNIT_PERCENT:
        return value * 25.4 / 0.001 * 0.001;
    case QVXUNIT_PIXEL:
        return (value / dpi) * 25.4 / 0.001 * 0.001;
    case QVXUNIT_SCREEN:
        return value / GetScreenPixelsPerInch() * 25.4 / 0.001 * 0.001;
    // Internal and unitless values pass through here and in the reverse function, so converting
    // from no unit to millimetres reads the number as an internal length.
    default:
        return value;
    }
}

double ConvertFromInternalLength(int unit, double value, int dpi)
{
    const double millimetres = value * 0.001;
    const double inches = millimetres / 25.4;
    switch (unit) {
    case QVXUNIT_MILLIMETER:
        return millimetres / 0.001;
    case QVXUNIT_INCH:
    case QVXUNIT_PERCENT:
        return inches / 0.001;
    case QVXUNIT_PIXEL:
        return (inches * dpi) / 0.001;
    case QVXUNIT_SCREEN:
        return GetScreenPixelsPerInch() * inches / 0.001;
    default:
        return value;
    }
}

double ConvertRectToInternalLength(int unit, CKD_RectW& rect, int dpi)
{
    rect.left = ConvertToInternalLength(unit, rect.left, dpi);
    rect.top = ConvertToInternalLength(unit, rect.top, dpi);
    rect.right = ConvertToInternalLength(unit, rect.right, dpi);
    rect.bottom = ConvertToInternalLength(unit, rect.bottom, dpi);
    return rect.bottom;
}

double ConvertRectFromInternalLength(int unit, CKD_RectW& rect, int dpi)
{
    rect.left = ConvertFromInternalLength(unit, rect.left, dpi);
    rect.top = ConvertFromInternalLength(unit, rect.top, dpi);
    rect.right = ConvertFromInternalLength(unit, rect.right, dpi);
    rect.bottom = ConvertFromInternalLength(unit, rect.bottom, dpi);
    return rect.bottom;
}

void ConvertRectUnits(int fromUnit, int toUnit, CKD_RectW* rect, int dpi)
{
    if (!rect)
        return;
    // Between these two calls the caller's rectangle holds internal lengths.
    ConvertRectToInternalLength(fromUnit, *rect, dpi);
    ConvertRectFromInternalLength(toUnit, *rect, dpi);
}

void ConvertPointUnits(int fromUnit, int toUnit, CKD_PointW* point, int dpi)
{
    if (!point)
        return;
    point->x = ConvertFromInternalLength(toUnit, ConvertToInternalLength(fromUnit, point->x, dpi), dpi);
    point->y = ConvertFromInternalLength(toUnit, ConvertToInternalLength(fromUnit, point->y, dpi), dpi);
}

double GetScreenPixelsPerInch()
{
    return GetModelSettings().GetScreenPixelsPerInch();
}

bool ParseLengthInUnit(QStringView text, int unit, int dpi, double* value, int* outUnit)
{
    double number = 0;
    QString word;
    if (!ParseNumberAndUnit(text, &number, word))
        return false;
    if (value)
        *value = number;
    int typedUnit = unit;
    if (!word.isEmpty()) {
        static constexpr struct {
            int message;
            int unit;
        } kWords[] = {{kMsgUnitMillimeter, QVXUNIT_MILLIMETER},
                      {kMsgUnitInch, QVXUNIT_INCH},
                      {kMsgUnitPixel, QVXUNIT_PIXEL},
                      {kMsgUnitPercent, QVXUNIT_PERCENT}};
        // This is -2, a code outside the enum, so it cannot be mistaken for a unit found in the
        // table.
        typedUnit = QVXUNIT_NONE - 1;
        for (const auto& entry : kWords) {
            const QString name = GetFoundationMessageText(entry.message);
            // A number missing from the table gives no word, and no word matches.
            if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0) {
                typedUnit = entry.unit;
                break;
            }
        }
        if (typedUnit == QVXUNIT_NONE - 1)
            return false;
    }
    // The typed number counts whole units: 25.4 with the millimetre word in an inch field stays
    // 25.4 internally and comes back as 1.
    if (value)
        *value = ConvertFromInternalLength(unit, ConvertToInternalLength(typedUnit, number, dpi), dpi);
    // Reports the field's unit rather than the typed one, because the value has already been
    // converted to it.
    if (outUnit)
        *outUnit = unit;
    return true;
}

QString FormatLengthInUnit(double value, int unit)
{
    int message = 0;
    switch (unit) {
    case QVXUNIT_MILLIMETER:
        message = kMsgFormatMillimeter;
        break;
    case QVXUNIT_INCH:
        message = kMsgFormatInch;
        break;
    case QVXUNIT_PIXEL:
        message = kMsgFormatPixel;
        break;
    case QVXUNIT_PERCENT:
        message = kMsgFormatPercent;
        break;
    default:
        return QString();
    }
    // The value goes in unscaled, so the caller passes it in the magnitude to be shown.
    return FormatText(GetFoundationMessageText(message), {value});
}
