#pragma once
// Length units of the page model. Every length is a double in thousandths of
// its unit: a page in millimetres holds micrometres, one in pixels thousandths
// of a pixel. The internal unit is the thousandth of a millimetre; white bases
// are held in it. Conversions keep their exact operation order (including the
// multiplications and divisions by 0.001), because stored pages and their
// rounding to pixels were computed that way.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <QString>
#include <QStringView>

enum EQVXLengthUnit : int {
    QVXUNIT_NONE = -1,     // a page that has no unit yet; values stay unchanged
    QVXUNIT_INTERNAL = 0,  // thousandths of a millimetre
    QVXUNIT_MILLIMETER = 1,
    QVXUNIT_INCH = 2,
    QVXUNIT_PIXEL = 3,     // pixels at a resolution in dots per inch
    QVXUNIT_SCREEN = 4,    // pixels of the screen
    QVXUNIT_PERCENT = 5,   // converted exactly like inch
};

// A value in `unit` to the internal unit; dpi serves the pixel unit. Codes
// outside 1..5 return the value unchanged.
double ConvertToInternalLength(int unit, double value, int dpi);
// A value in the internal unit to `unit`.
double ConvertFromInternalLength(int unit, double value, int dpi);
// The four edges in place, left, top, right, bottom in that order; returns the
// converted bottom.
double ConvertRectToInternalLength(int unit, CKD_RectW& rect, int dpi);
double ConvertRectFromInternalLength(int unit, CKD_RectW& rect, int dpi);
// The four edges in place from one unit to another through the internal unit.
void ConvertRectUnits(int fromUnit, int toUnit, CKD_RectW* rect, int dpi);

// Both coordinates in place from one unit to another through the internal
// unit, at the dpi. A null point does nothing.
void ConvertPointUnits(int fromUnit, int toUnit, CKD_PointW* point, int dpi);

// The screen's horizontal pixels per inch, as the application read it on the
// GUI thread (the model services).
double GetScreenPixelsPerInch();

// A length typed by the user: a number, optionally followed by one of the unit
// words of the message table, read into the field's unit. False for text that
// does not start with a number, and for a unit word that matches none (value
// then holds the plain number and outUnit is not written). outUnit may be null.
bool ParseLengthInUnit(QStringView text, int unit, int dpi, double* value, int* outUnit);

// The value written with the message table's format of the unit (1, 2, 3 or
// 5); any other unit gives the empty text. The format is outside data: it
// goes through the safe formatter, never printf.
QString FormatLengthInUnit(double value, int unit);
