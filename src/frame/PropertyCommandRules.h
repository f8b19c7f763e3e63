#pragma once
// The decisions of the property toolbar's field and style commands, without
// windows: reading a typed field (relative input, unit words, percent of the
// page), the checks of sizes and scales, keep aspect, the clamps of font
// size, line width and kerning, and where a text box goes when its text is
// fitted again after a format change. Field values are in the ruler unit,
// page values in the internal unit (thousandths of a millimetre).

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <QString>

#include <optional>

// A typed field split into its relative mark and the text to read: "=5" and
// "=+5" add 5 to the shown value, "=-5" subtracts it.
struct TQVXFieldInput {
    bool relative = false;
    QString text;
};
TQVXFieldInput SplitFieldInput(const QString& typed);

// What reading a length field needs: the ruler unit, the page's resolution,
// the unit words of the message table and the size that percent refers to.
struct TQVXLengthFieldContext {
    int rulerUnit = 1;
    int dpi = 350;
    double referenceSize = 0.0;  // internal unit
    QString millimetreWord;
    QString inchWord;
    QString pixelWord;
    QString percentWord;
};
// The value of a typed length field in the ruler unit, relative input added
// to the number at the start of the last shown text; none when unreadable.
std::optional<double> ReadLengthField(const QString& typed, const QString& lastShown,
                                      const TQVXLengthFieldContext& context);
// The same for the angle and scale fields: the leading number, anything after
// it ignored.
std::optional<double> ReadNumberField(const QString& typed, const QString& lastShown);

// Widths and heights below 0 are refused; 0 passes.
bool IsSizeFieldAccepted(double value);
// Magnification and image scale: above 0, at most 10000, not the shown value.
bool IsScaleFieldAccepted(double value, double shown);

// New size over old size for keep aspect; an old size of 0 keeps the other side.
double KeepAspectRatio(double newValue, double oldValue);
// The field rectangle with the other side scaled by the ratio: code 2 (width
// typed) scales the height, code 3 (height typed) the width.
CKD_RectW ApplyKeepAspect(const CKD_RectW& rect, int code, double ratio);

// ----- Style commands ----------------------------------------------------------

// The number at the start of a combo's text (leading digits; 0 when none).
int ComboTextNumber(const QString& text);
constexpr int kFontSizeMin = 6;
constexpr int kFontSizeMax = 400;
int ClampFontSize(int size);
double ClampFontPointSize(double size);
// The font height of a point size.
int FontHeightOfPointSize(double pointSize);
constexpr int kLineWidthMin = 1;
constexpr int kLineWidthMax = 100;
int ClampLineWidth(int pixels);
// A width in pixels at the resolution as thousandths of a millimetre.
double LineWidthInternal(int pixels, int dpi);
// The kerning edit's number kept within -20 and 20, rounded.
int ClampKerning(double value);
// The kerning length of an edit value at the resolution.
double KerningLength(int value, int dpi);

// ----- Fitting a text box to its text ------------------------------------------

// The box of the measured size (w, h) anchored as the alignment (0 start,
// 1 centre, 2 end) keeps the old box's anchor.
CKD_RectW FitTextBox(const CKD_RectW& oldBox, double w, double h, int alignment);
// A turned box moved so that its turned top-left corner (alignment 0) or
// bottom-right corner (alignment 2) stays where the old box had it.
CKD_RectW KeepTurnedAnchor(const CKD_RectW& oldBox, const CKD_RectW& newBox, double degrees, int alignment);
// The shift along the text direction when the alignment changes, for a box
// of extent m along that direction (negated when mirrored along it).
double AlignmentShift(int oldAlignment, int newAlignment, double extent);
// Whether the mirror value mirrors along the text direction.
bool IsMirroredAlongText(int mirror, bool vertical);
// The shift d turned by the angle: horizontal text (d cos a, d sin a),
// vertical (-d sin a, d cos a), the sine's sign changed for a mirror along
// exactly one axis.
CKD_PointW TurnedAlignmentShift(double d, bool vertical, double degrees, int mirror);
