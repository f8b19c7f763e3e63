/*
 * Works out what a property toolbar shows for the selected objects, and turns typed values back
 * into rectangles and object attributes. A mode from 0 to 8 steers it: PropertyModeForSelection
 * derives one from the selected kinds, and the mode then selects visible positions, enabled
 * fields, the focus order and the attributes that ApplyToolbarStyle writes. For display,
 * GeometrySourceOf gathers an object's geometry and GeometryValues converts and formats it, while
 * the two drag functions do the same from a rectangle or line still being dragged. GetFieldRect
 * takes the opposite path, from field numbers to a rectangle. Internal lengths are thousandths of
 * a millimetre, and the only data kept here is a constant table, so results depend on the
 * arguments and the message texts.
 */
#include "editor/PropertyToolbarRules.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/ObjectLock.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"
#include "platform/TextFormat.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Packs mode numbers into a bit mask, one bit per mode: M({1, 8}) gives 0x102.
// IsPropertyPositionVisible shifts the mask back by the mode to test it.
constexpr unsigned M(std::initializer_list<int> modes)
{
    unsigned bits = 0;
    for (int m : modes)
        bits |= 1u << m;
    return bits;
}

// Nine bits, for modes 0 to 8. A further mode would need a wider mask here, or positions meant for
// every mode would be missing in it.
constexpr unsigned kAll = 0x1FF;
// Mode 4 is the line mode, which shows a second end point in place of width and height.
constexpr unsigned kNotLine = kAll & ~(1u << 4);

using S = TQVXPropertySpec;
// The index of a row is its toolbar position, so the order here is the order that
// PropertyPositionOf and IsPropertyPositionVisible work with. The last value of a row is its mode
// mask; a mask of 0, as for IDC_PROP_SPACER_IMAGE, keeps a position hidden in every mode.
const std::array<TQVXPropertySpec, kPropertyPositionCount> kLayout{{
    S{IDC_PROP_X_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropXLabel, kAll},
    S{IDC_PROP_X, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropXPosition, kAll},
    S{IDC_PROP_Y_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropYLabel, kAll},
    S{IDC_PROP_Y, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropYPosition, kAll},
    S{IDC_PROP_SPACER_POSITION, QVXPROP_STRETCH, 0, false, 8, 823, 8, 26, 0, kAll},
    S{IDC_PROP_WIDTH_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropWidthLabel, kNotLine},
    S{IDC_PROP_WIDTH, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropWidth, kNotLine},
    S{IDC_PROP_KEEP_ASPECT, QVXPROP_STRETCH_CHECK, 2, false, 20, 788, 20, 26, kMsgPropKeepProportions, kNotLine},
    S{IDC_PROP_HEIGHT_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropHeightLabel, kNotLine},
    S{IDC_PROP_HEIGHT, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropHeight, kNotLine},
    S{IDC_PROP_X2_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropX2Label, M({4})},
    S{IDC_PROP_X2, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropXPosition, M({4})},
    S{IDC_PROP_Y2_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropY2Label, M({4})},
    S{IDC_PROP_Y2, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropYPosition, M({4})},
    S{IDC_PROP_SPACER_SIZE, QVXPROP_STRETCH, 0, false, 8, 823, 8, 26, 0, kAll},
    S{IDC_PROP_ANGLE_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropAngleLabel, kAll},
    S{IDC_PROP_ANGLE, QVXPROP_EDIT, 2, false, 65, 395, 0, 0, kMsgPropRotationAngle, kAll},
    S{IDC_PROP_MAGNIFY_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropMagnifyLabel, M({1, 8})},
    S{IDC_PROP_MAGNIFY, QVXPROP_EDIT, 2, false, 65, 395, 0, 0, kMsgPropMagnification, M({1, 8})},
    S{IDC_PROP_SHAPE_RECT, QVXPROP_CHECK, 6, true, 0, 379, 0, 0, kMsgPropRectangle, M({3, 4})},
    S{IDC_PROP_SHAPE_ELLIPSE, QVXPROP_CHECK, 6, false, 0, 387, 0, 0, kMsgPropEllipse, M({3, 4})},
    S{IDC_PROP_SHAPE_LINE, QVXPROP_CHECK, 6, false, 0, 393, 0, 0, kMsgPropLine, M({3, 4})},
    S{IDC_PROP_FONT, QVXPROP_FONTCOMBO, 2, false, 220, 388, 0, 0, kMsgPropFont, M({2})},
    S{IDC_PROP_VERTICAL, QVXPROP_BUTTON, 0, false, 0, 382, 0, 0, kMsgPropVerticalText, M({2})},
    S{IDC_PROP_HORIZONTAL, QVXPROP_BUTTON, 0, false, 0, 390, 0, 0, kMsgPropHorizontalText, M({2})},
    S{IDC_PROP_BOLD, QVXPROP_CHECK, 2, false, 0, 383, 0, 0, kMsgPropBold, M({2})},
    S{IDC_PROP_ITALIC, QVXPROP_CHECK, 2, false, 0, 391, 0, 0, kMsgPropItalic, M({2})},
    S{IDC_PROP_UNDERLINE, QVXPROP_CHECK, 2, false, 0, 381, 0, 0, kMsgPropUnderline, M({2})},
    S{IDC_PROP_LINEWIDTH, QVXPROP_COMBO, 2, false, 40, 395, 0, 0, kMsgPropLineWidth, M({4})},
    S{IDC_PROP_FONTSIZE, QVXPROP_COMBO, 2, false, 50, 395, 0, 0, kMsgPropFontSize, M({2})},
    S{IDC_PROP_SPACER_FONT, QVXPROP_STRETCH, 0, false, 8, 823, 8, 26, 0, M({5, 7})},
    S{IDC_PROP_COLOR, QVXPROP_COLOR, 0, false, 0, 395, 0, 0, kMsgPropColour, M({2, 3, 4, 5})},
    S{IDC_PROP_KERNING_ICON, QVXPROP_BUTTON, 0, false, 0, 483, 0, 0, kMsgPropLetterSpacing, M({2})},
    S{IDC_PROP_KERNING_SLIDER, QVXPROP_SLIDER, 0, false, 100, 395, 0, 0, kMsgPropLetterSpacing, M({2})},
    S{IDC_PROP_KERNING, QVXPROP_EDIT, 2, false, 30, 395, 0, 0, kMsgPropLetterSpacing, M({2})},
    S{IDC_PROP_ALIGN_LEFT, QVXPROP_CHECK, 6, true, 0, 392, 0, 0, kMsgPropAlignLeft, M({2})},
    S{IDC_PROP_ALIGN_CENTER, QVXPROP_CHECK, 6, false, 0, 385, 0, 0, kMsgPropAlignCentre, M({2})},
    S{IDC_PROP_ALIGN_RIGHT, QVXPROP_CHECK, 6, false, 0, 394, 0, 0, kMsgPropAlignRight, M({2})},
    S{IDC_PROP_JUSTIFY, QVXPROP_CHECK, 6, false, 0, 932, 0, 0, kMsgPropJustify, M({2})},
    S{IDC_PROP_ALIGN_TOP, QVXPROP_CHECK, 6, true, 0, 380, 0, 0, kMsgPropAlignTop, M({2})},
    S{IDC_PROP_ALIGN_VCENTER, QVXPROP_CHECK, 6, false, 0, 386, 0, 0, kMsgPropAlignCentre, M({2})},
    S{IDC_PROP_ALIGN_BOTTOM, QVXPROP_CHECK, 6, false, 0, 384, 0, 0, kMsgPropAlignBottom, M({2})},
    S{IDC_PROP_VJUSTIFY, QVXPROP_CHECK, 6, false, 0, 933, 0, 0, kMsgPropJustify, M({2})},
    S{IDC_PROP_IMAGE_EFFECTS, QVXPROP_BUTTON, 0, false, 0, 389, 0, 0, kMsgPropImageEffects, M({1, 3, 8})},
    S{IDC_PROP_SPACER_IMAGE, QVXPROP_STRETCH, 0, false, 8, 823, 8, 26, 0, 0},
    S{IDC_PROP_IMAGE_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropPictureXLabel, M({1})},
    S{IDC_PROP_IMAGE_X, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropPictureXBox, M({1})},
    S{IDC_PROP_IMAGE_Y_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropPictureYLabel, M({1})},
    S{IDC_PROP_IMAGE_Y, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropPictureYBox, M({1})},
    S{IDC_PROP_SPACER_IMAGE_POSITION, QVXPROP_STRETCH, 0, false, 8, 823, 8, 26, 0, M({1})},
    S{IDC_PROP_IMAGE_WIDTH_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropPictureWidthLabel, M({1})},
    S{IDC_PROP_IMAGE_WIDTH, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropPictureWidth, M({1})},
    S{IDC_PROP_IMAGE_HEIGHT_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropPictureHeightLabel, M({1})},
    S{IDC_PROP_IMAGE_HEIGHT, QVXPROP_EDIT, 2, false, 80, 395, 0, 0, kMsgPropPictureHeight, M({1})},
    S{IDC_PROP_SPACER_IMAGE_SIZE, QVXPROP_STRETCH, 0, false, 8, 823, 8, 26, 0, M({1})},
    S{IDC_PROP_IMAGE_ANGLE_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropPictureAngleLabel, M({1})},
    S{IDC_PROP_IMAGE_ANGLE, QVXPROP_EDIT, 2, false, 65, 395, 0, 0, kMsgPropPictureRotation, M({1})},
    S{IDC_PROP_IMAGE_SCALE_LABEL, QVXPROP_LABEL, 0, false, 0, 395, 0, 0, kMsgPropPictureScaleLabel, M({1})},
    S{IDC_PROP_IMAGE_SCALE, QVXPROP_EDIT, 2, false, 65, 395, 0, 0, kMsgPropPictureScale, M({1})},
    S{IDC_PROP_IMAGE_RESET, QVXPROP_BUTTON, 0, false, 0, 951, 0, 0, kMsgPropReset, M({1})},
    S{ID_QVX_ZOOM_IN_BAR, QVXPROP_BUTTON, 0, false, 0, 843, 0, 0, kMsgPropZoomIn, M({7})},
    S{ID_QVX_ZOOM_OUT_BAR, QVXPROP_BUTTON, 0, false, 0, 841, 0, 0, kMsgPropZoomOut, M({7})},
    S{ID_QVX_ZOOM_FIT_BAR, QVXPROP_BUTTON, 0, false, 0, 842, 0, 0, kMsgPropFitPage, M({7})},
    S{ID_QVX_FILL_ALL_PAGES, QVXPROP_BUTTON, 0, false, 0, 993, 0, 0, kMsgPropFillAllPagesWith, M({5})},
}};

// Limits below which a value is shown as zero. They apply after conversion, so they are in the
// unit of the field, not in internal units; picture values get the coarser limit.
constexpr double kSmallLength = 0.00001;
constexpr double kSmallImageValue = 0.01;

// Removes the residue of rotations and subtractions, so that a value such as -0.000001 is not
// formatted as a negative zero. The comparison is strict: a value equal to the limit is kept.
double ZeroIfSmall(double value, double limit)
{
    return std::fabs(value) < limit ? 0.0 : value;
}

// The standard trigonometric functions take radians, while the angles of objects, pictures and
// groups are kept in degrees.
double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Rotates (x, y) about (cx, cy) by moving the centre to the origin, rotating, and moving back.
// With y growing downwards, a positive angle turns clockwise: (0, 0) about (50, 20) by 90 degrees
// becomes (70, -30).
CKD_PointW Turn(double x, double y, double cx, double cy, double degrees)
{
    const double c = std::cos(Radians(degrees));
    const double s = std::sin(Radians(degrees));
    return {c * (x - cx) - s * (y - cy) + cx, s * (x - cx) + c * (y - cy) + cy};
}

// Expects a value already converted to the unit of the space; only the text is made here. Passing
// an internal length would show a number a thousand times too large in millimetres.
QString Length(double value, const TQVXFieldSpace& space)
{
    return FormatLengthValue(ZeroIfSmall(value, kSmallLength), space.unit);
}

}  // namespace

// Hands out the table itself by reference; it is constant and lives as long as the program.
const std::array<TQVXPropertySpec, kPropertyPositionCount>& PropertyToolbarLayout()
{
    return kLayout;
}

// Linear search for the first row with the command. The -1 for an unknown command can be passed on
// to IsPropertyPositionVisible, which answers false for it.
int PropertyPositionOf(unsigned command)
{
    for (int i = 0; i < kPropertyPositionCount; ++i)
        if (kLayout[size_t(i)].command == command)
            return i;
    return -1;
}

// Combines the mode mask of the row with one exception for the select tool. For example,
// IDC_PROP_X2 has mask 0x10: shifted by mode 4 its lowest bit is 1, shifted by mode 3 it is 0.
bool IsPropertyPositionVisible(int position, int mode, bool selectTool)
{
    if (position < 0 || position >= kPropertyPositionCount)
        return false;
    const unsigned command = kLayout[size_t(position)].command;
    // The three shape buttons are hidden under the select tool even in modes 3 and 4, whose bits
    // they carry.
    if (selectTool && (command == IDC_PROP_SHAPE_RECT || command == IDC_PROP_SHAPE_ELLIPSE ||
                       command == IDC_PROP_SHAPE_LINE))
        return false;
    // The range must be checked before the shift below, since shifting by a negative or too large
    // count is undefined in C++.
    if (mode < 0 || mode >= kPropertyModeCount)
        return false;
    return (kLayout[size_t(position)].modes >> mode) & 1u;
}

// Adds or subtracts whole turns until the angle lies in 0 to 360, both ends included: -90 becomes
// 270, 725 becomes 5, and exactly 360 stays 360.
double NormalizeAngle360(double degrees)
{
    while (degrees < 0.0)
        degrees += 360.0;
    while (degrees > 360.0)
        degrees -= 360.0;
    return degrees;
}

// Picks the message text that carries the unit and the number format; the value itself is not
// converted. An unknown unit gives an empty string, which ShowImageValues relies on for units it
// does not handle.
QString FormatLengthValue(double value, int unit)
{
    int message = 0;
    switch (unit) {
    // Internal lengths are displayed as millimetres, since the callers have already scaled them by
    // 0.001.
    case QVXUNIT_INTERNAL:
    case QVXUNIT_MILLIMETER: message = kMsgFormatMillimeter; break;
    case QVXUNIT_INCH: message = kMsgFormatInch; break;
    case QVXUNIT_PIXEL: message = kMsgFormatPixel; break;
    case QVXUNIT_PERCENT: message = kMsgFormatPercent; break;
    default: return QString();
    }
    return FormatText(GetFoundationMessageText(message), {value});
}

// Formats the angle as given. Callers that want 0 to 360 degrees pass it through NormalizeAngle360
// first.
QString FormatAngleValue(double degrees)
{
    return FormatText(GetFoundationMessageText(kMsgFormatAngle), {degrees});
}

// Takes per cent, not a factor: half size is passed as 50.
QString FormatScaleValue(double percent)
{
    return FormatText(GetFoundationMessageText(kMsgFormatScale), {percent});
}

// Used for picture values measured against their box, with a message text separate from the one
// for page percentages in FormatLengthValue.
QString FormatImagePercentValue(double percent)
{
    return FormatText(GetFoundationMessageText(kMsgFormatImagePercent), {percent});
}

// Converts an internal coordinate into the number shown in a field, measured from the origin of
// the space. In per cent it is a share of the page: 60000 with origin 10000 on a page 200000 wide
// gives 25. A page extent of zero gives 0 instead of a division by zero.
double FieldPosition(double value, bool horizontal, const TQVXFieldSpace& space)
{
    const double origin = horizontal ? space.origin.x : space.origin.y;
    if (space.unit == QVXUNIT_PERCENT) {
        const double extent = horizontal ? space.pageWidth : space.pageHeight;
        return extent != 0.0 ? (value - origin) / extent * 100.0 : 0.0;
    }
    // The converted lengths are thousandths of the unit, so 0.001 brings them to whole units.
    // Value and origin are both internal and must both be converted before the subtraction.
    return ConvertFromInternalLength(space.unit, value, space.dpi) * 0.001 -
           ConvertFromInternalLength(space.unit, origin, space.dpi) * 0.001;
}

// Like FieldPosition but without the origin, because a length is a difference and does not move
// with it.
double FieldLength(double value, bool horizontal, const TQVXFieldSpace& space)
{
    if (space.unit == QVXUNIT_PERCENT) {
        const double extent = horizontal ? space.pageWidth : space.pageHeight;
        return extent != 0.0 ? value / extent * 100.0 : 0.0;
    }
    return ConvertFromInternalLength(space.unit, value, space.dpi) * 0.001;
}

// Converts each edge separately and does not sort them, so a line passed as a rectangle keeps its
// direction even when its end lies left of or above its start.
CKD_RectW FieldRect(const CKD_RectW& rect, const TQVXFieldSpace& space)
{
    return {FieldPosition(rect.left, true, space), FieldPosition(rect.top, false, space),
            FieldPosition(rect.right, true, space), FieldPosition(rect.bottom, false, space)};
}

// Gives where the top-left corner lands when the rectangle is turned about its own centre. A
// rectangle from (0, 0) to (100, 40) turned by 90 degrees has it at (70, -30), outside the
// unturned outline.
CKD_PointW TurnedTopLeft(const CKD_RectW& rect, double degrees)
{
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    return Turn(rect.left, rect.top, cx, cy, degrees);
}

// Field values while a rectangle is dragged. The returned map holds position, size and angle only.
TQVXFieldStates RectDragValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hitCode, int mode,
                               const TQVXFieldSpace& space)
{
    // Hit codes 10 to 13 are the rotating handles. During such a drag the angle comes from the
    // drag, in any other the object's own angle is shown.
    const bool rotating = hitCode >= 10 && hitCode <= 13;
    const double angle = NormalizeAngle360(rotating ? dragAngle : objectAngle);
    const CKD_RectW r = FieldRect(rect, space);
    // The displayed corner follows the turn only while rotating; for moving and sizing it is the
    // plain left and top of the dragged rectangle.
    const CKD_PointW corner = rotating ? TurnedTopLeft(r, angle) : CKD_PointW{r.left, r.top};
    TQVXFieldStates fields;
    fields[IDC_PROP_X] = {Length(corner.x, space), true};
    fields[IDC_PROP_Y] = {Length(corner.y, space), true};
    // Dragging an edge past the opposite one reverses the difference, so the absolute value is
    // shown. Text (mode 2) does not let its size be edited.
    fields[IDC_PROP_WIDTH] = {Length(std::fabs(r.right - r.left), space), mode != 2};
    fields[IDC_PROP_HEIGHT] = {Length(std::fabs(r.bottom - r.top), space), mode != 2};
    fields[IDC_PROP_ANGLE] = {FormatAngleValue(angle), mode != 4};
    return fields;
}

// Field values while a line is dragged: two end points in place of position and size.
TQVXFieldStates LineDragValues(CKD_PointW start, CKD_PointW end, double objectAngle, int mode,
                               const TQVXFieldSpace& space)
{
    // The rectangle serves as a pair of points: left and top carry the start, right and bottom the
    // end. Sorting the edges would swap the ends of lines drawn leftwards or upwards.
    const CKD_RectW r = FieldRect(CKD_RectW(start.x, start.y, end.x, end.y), space);
    TQVXFieldStates fields;
    fields[IDC_PROP_X] = {Length(r.left, space), true};
    fields[IDC_PROP_Y] = {Length(r.top, space), true};
    fields[IDC_PROP_X2] = {Length(r.right, space), true};
    fields[IDC_PROP_Y2] = {Length(r.bottom, space), true};
    // The angle of a line is shown but cannot be edited, as mode 4 disables the field.
    fields[IDC_PROP_ANGLE] = {FormatAngleValue(NormalizeAngle360(objectAngle)), mode != 4};
    return fields;
}

namespace {

// Fills the picture fields with zeros and disables them, for an image box without a picture and
// for a whole group. Percentages use the same format as ShowImageValues, so the text keeps its
// form when a picture is added.
void ShowImageFieldsEmpty(TQVXFieldStates& fields, const TQVXFieldSpace& space)
{
    const QString length = space.unit == QVXUNIT_PERCENT ? FormatImagePercentValue(0.0)
                                                          : FormatLengthValue(0.0, space.unit);
    for (unsigned command : {IDC_PROP_IMAGE_X, IDC_PROP_IMAGE_Y, IDC_PROP_IMAGE_WIDTH, IDC_PROP_IMAGE_HEIGHT})
        fields[command] = {length, false};
    fields[IDC_PROP_IMAGE_ANGLE] = {FormatAngleValue(0.0), false};
    fields[IDC_PROP_IMAGE_SCALE] = {FormatScaleValue(0.0), false};
    fields[IDC_PROP_IMAGE_RESET] = {QString(), false};
}

// Fills the picture fields from the picture's place within its box. Positions are measured from
// the box's left and top, and percentages refer to the size of the box, unlike the other fields,
// which refer to the page.
void ShowImageValues(TQVXFieldStates& fields, const TQVXGeometrySource& object, const TQVXFieldSpace& space)
{
    const CKD_RectW& img = object.imageRect;
    const double icx = (img.left + img.right) / 2.0;
    const double icy = (img.top + img.bottom) / 2.0;
    // The turned corner is found in internal units, before scaling: per cent scales x and y by
    // different amounts, which would distort a rotation done afterwards.
    const CKD_PointW turned = Turn(img.left, img.top, icx, icy, object.imageRotation);
    double px = turned.x - object.rect.left;
    double py = turned.y - object.rect.top;
    double width = img.Width();
    double height = img.Height();
    const bool percent = space.unit == QVXUNIT_PERCENT;
    switch (space.unit) {
    case QVXUNIT_INTERNAL:
    case QVXUNIT_MILLIMETER:
        px *= 0.001, py *= 0.001, width *= 0.001, height *= 0.001;
        break;
    case QVXUNIT_INCH:
        // 25400 internal units are one inch.
        px *= 0.001 / 25.4, py *= 0.001 / 25.4, width *= 0.001 / 25.4, height *= 0.001 / 25.4;
        break;
    case QVXUNIT_PIXEL:
        // Inches times dpi: 25400 internal units at 300 dpi are 300 pixels.
        px *= 0.001 / 25.4 * space.dpi, py *= 0.001 / 25.4 * space.dpi;
        width *= 0.001 / 25.4 * space.dpi, height *= 0.001 / 25.4 * space.dpi;
        break;
    case QVXUNIT_PERCENT: {
        // A box without width or height gives 0 per cent in that direction instead of dividing by
        // zero.
        const double bw = object.rect.Width();
        const double bh = object.rect.Height();
        px = bw != 0.0 ? px / bw * 100.0 : 0.0;
        width = bw != 0.0 ? width / bw * 100.0 : 0.0;
        py = bh != 0.0 ? py / bh * 100.0 : 0.0;
        height = bh != 0.0 ? height / bh * 100.0 : 0.0;
        break;
    }
    // Other units end up as empty text in FormatLengthValue, so the position left unscaled here is
    // not displayed.
    default:
        width = 0.0, height = 0.0;
        break;
    }
    auto text = [&](double v) {
        v = ZeroIfSmall(v, kSmallImageValue);
        return percent ? FormatImagePercentValue(v) : FormatLengthValue(v, space.unit);
    };
    const bool enabled = !object.locked;
    fields[IDC_PROP_IMAGE_X] = {text(px), enabled};
    fields[IDC_PROP_IMAGE_Y] = {text(py), enabled};
    fields[IDC_PROP_IMAGE_WIDTH] = {text(width), enabled};
    fields[IDC_PROP_IMAGE_HEIGHT] = {text(height), enabled};
    // The picture's rotation is shown as stored, apart from tiny values; it is not brought into 0
    // to 360 as the object's angle is.
    fields[IDC_PROP_IMAGE_ANGLE] = {FormatAngleValue(ZeroIfSmall(object.imageRotation, kSmallImageValue)), enabled};
    // The scale compares the shorter side of the shown picture with the same side of its natural
    // size. Shown at 30000 x 40000 with a natural size of 60000 x 80000, it is 100 * 30000 / 60000
    // = 50. A natural side of 0 gives 0.
    const bool byWidth = img.Height() > img.Width();
    const double side = byWidth ? img.Width() : img.Height();
    const double natural = byWidth ? object.naturalRect.Width() : object.naturalRect.Height();
    fields[IDC_PROP_IMAGE_SCALE] = {FormatScaleValue(natural != 0.0 ? 100.0 * side / natural : 0.0), enabled};
    // The reset button has no value to show; its entry only carries whether it is enabled.
    fields[IDC_PROP_IMAGE_RESET] = {QString(), enabled};
}

}  // namespace

// Chooses between three displays: a group as a whole, a line by its end points, or an outline by
// its turned corner and size. The enabled flags are first set from the lock and the mode, then
// adjusted at the end for a member of a group.
TQVXFieldStates GeometryValues(const TQVXGeometrySource& object, int mode, const TQVXFieldSpace& space)
{
    TQVXFieldStates fields;
    // With the whole group selected, its own rectangle and angle are shown and the object's
    // geometry is left out. The early return also keeps the restrictions for single members,
    // further down, from disabling these fields.
    if (object.grouped && object.groupWhole) {
        const CKD_RectW r = FieldRect(object.groupRect, space);
        const CKD_PointW corner = TurnedTopLeft(r, object.groupAngle);
        fields[IDC_PROP_X] = {Length(corner.x, space), true};
        fields[IDC_PROP_Y] = {Length(corner.y, space), true};
        fields[IDC_PROP_WIDTH] = {Length(std::fabs(r.right - r.left), space), true};
        fields[IDC_PROP_HEIGHT] = {Length(std::fabs(r.bottom - r.top), space), true};
        fields[IDC_PROP_ANGLE] = {FormatAngleValue(object.groupAngle), true};
        fields[IDC_PROP_MAGNIFY] = {FormatScaleValue(0.0), false};
        ShowImageFieldsEmpty(fields, space);
        return fields;
    }
    const double u = NormalizeAngle360(object.angle);
    const bool locked = object.locked;
    // Both conditions are needed, as an object that is no line can be asked for in mode 4 and then
    // takes the outline branch. A line's end points are its real ends, so they are not turned by
    // the angle.
    if (mode == 4 && object.isLine) {
        const CKD_RectW r = FieldRect(object.rect, space);
        fields[IDC_PROP_X] = {Length(r.left, space), !locked};
        fields[IDC_PROP_Y] = {Length(r.top, space), !locked};
        fields[IDC_PROP_X2] = {Length(r.right, space), !locked};
        fields[IDC_PROP_Y2] = {Length(r.bottom, space), !locked};
    } else {
        const CKD_RectW r = FieldRect(object.rect, space);
        const CKD_PointW corner = TurnedTopLeft(r, u);
        fields[IDC_PROP_X] = {Length(corner.x, space), !locked};
        fields[IDC_PROP_Y] = {Length(corner.y, space), !locked};
        fields[IDC_PROP_WIDTH] = {Length(std::fabs(r.right - r.left), space), !locked && mode != 2};
        fields[IDC_PROP_HEIGHT] = {Length(std::fabs(r.bottom - r.top), space), !locked && mode != 2};
    }
    fields[IDC_PROP_ANGLE] = {FormatAngleValue(u), mode != 4 && !locked};
    if (object.isImageBox) {
        // The text is constant: magnification counts from the present size, not from the natural
        // size, which the picture scale field reports.
        fields[IDC_PROP_MAGNIFY] = {QStringLiteral("100.0%"), object.hasImage && !locked};
        if (object.hasImage)
            ShowImageValues(fields, object, space);
        else
            ShowImageFieldsEmpty(fields, space);
    }
    // A member of a group cannot be moved, sized or turned alone. This block must stay after the
    // ones above, since they assign text and flag together and would overwrite the flags set here.
    if (object.grouped) {
        auto disable = [&](unsigned command) { fields[command].enabled = false; };
        if (mode == 4) {
            for (unsigned c : {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_X2, IDC_PROP_Y2, IDC_PROP_MAGNIFY})
                disable(c);
        } else {
            for (unsigned c : {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_WIDTH, IDC_PROP_HEIGHT, IDC_PROP_MAGNIFY})
                disable(c);
            for (unsigned c : {IDC_PROP_IMAGE_X, IDC_PROP_IMAGE_Y, IDC_PROP_IMAGE_WIDTH, IDC_PROP_IMAGE_HEIGHT,
                               IDC_PROP_IMAGE_ANGLE, IDC_PROP_IMAGE_SCALE, IDC_PROP_IMAGE_RESET})
                fields[c].enabled = true;
        }
        disable(IDC_PROP_ANGLE);
    }
    return fields;
}

// Reverses FieldRect, but the result is in thousandths of the field unit: 12.5 millimetres become
// 12500. In per cent it is in internal units instead: 25 on a page 200000 wide with origin 10000
// gives 50000 + 10000 = 60000. No rotation is taken into account; x and y count as plain left and
// top.
CKD_RectW GetFieldRect(const TQVXGeometryFields& f, int mode, const TQVXFieldSpace& space)
{
    const bool percent = space.unit == QVXUNIT_PERCENT;
    auto h = [&](double v) { return percent ? v * space.pageWidth / 100.0 : v * 1000.0; };
    auto v = [&](double value) { return percent ? value * space.pageHeight / 100.0 : value * 1000.0; };
    CKD_RectW r;
    r.left = h(f.x);
    r.top = v(f.y);
    // A line takes its second point directly and is not sorted, because its direction matters.
    if (mode == 4) {
        r.right = h(f.x2);
        r.bottom = v(f.y2);
    } else {
        r.right = r.left + h(f.width);
        r.bottom = r.top + v(f.height);
        // A negative size extends to the other side: x 50 with width -20 covers 30 to 50. Sorting
        // keeps left and top the smaller edges.
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
    }
    // The origin is stored in internal units, so it must be brought to the scale of the edges
    // before it is added: unchanged for per cent, converted for the other units.
    const double ox = percent ? space.origin.x : ConvertFromInternalLength(space.unit, space.origin.x, space.dpi);
    const double oy = percent ? space.origin.y : ConvertFromInternalLength(space.unit, space.origin.y, space.dpi);
    r.left += ox;
    r.right += ox;
    r.top += oy;
    r.bottom += oy;
    return r;
}

// Limits the typed size to 6 to 400, so "3" gives 6 and "900" gives 400.
int FontPointSizeFromText(const QString& text)
{
    return std::clamp(Wtoi(text), 6, 400);
}

// Font heights are nine tenths of ten times the size: size 12 gives 108. The result is positive,
// which a Windows font record reads as the cell height.
int FontHeightForPointSize(int size)
{
    return RoundToInt(size * 10 * 0.9);
}

// Pixels to inches, then to thousandths of a millimetre: 300 pixels at 300 dpi give 25400. A dpi
// of 0 gives 0.
double PixelsToInternal(double pixels, int dpi)
{
    return dpi != 0 ? pixels / dpi * 25.4 * 1000.0 : 0.0;
}

// The face name in a Windows font record has 32 characters including the closing zero, so at most
// 31 are kept.
QString FaceNameForFontRecord(const QString& face)
{
    return face.left(31);
}

// Reads a list from the section named by the prefix. The keys repeat the prefix, followed by CNT
// for the count, DEFAULT for the default's number, and 0, 1, 2 and so on for the entries. A
// missing count gives an empty list.
TQVXToolbarList ReadToolbarList(const CProfileFile& profile, const QString& prefix)
{
    TQVXToolbarList list;
    const int count = profile.GetInt(prefix, prefix + QStringLiteral("CNT"), 0);
    const int defaultIndex = profile.GetInt(prefix, prefix + QStringLiteral("DEFAULT"), 0);
    for (int i = 0; i < count; ++i) {
        const QString value = profile.GetString(prefix, prefix + QString::number(i), QString(), 1024);
        if (value.isEmpty())
            continue;
        list.entries.append(value);
        // The default is matched by its key number, not by its place in the result, because empty
        // entries are skipped. With entry 0 empty and default 2, the entry with key 2 is chosen
        // although it is second in the list.
        if (i == defaultIndex)
            list.defaultEntry = value;
    }
    // If the default number points to an empty or absent entry, the first usable one takes its
    // place.
    if (list.defaultEntry.isEmpty() && count > 0 && !list.entries.isEmpty())
        list.defaultEntry = list.entries.front();
    return list;
}

// The fields that the keyboard focus visits, in order. Fields disabled in a mode are left out,
// such as the size of text in mode 2 and the angle of a line in mode 4. Modes 0, 5 and 7 have no
// cycle.
std::vector<unsigned> FocusCycle(int mode)
{
    switch (mode) {
    case 1:
        return {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_WIDTH, IDC_PROP_HEIGHT, IDC_PROP_ANGLE, IDC_PROP_MAGNIFY,
                IDC_PROP_IMAGE_X, IDC_PROP_IMAGE_Y, IDC_PROP_IMAGE_WIDTH, IDC_PROP_IMAGE_HEIGHT,
                IDC_PROP_IMAGE_ANGLE, IDC_PROP_IMAGE_SCALE};
    case 2: return {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_ANGLE};
    case 3:
    case 6: return {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_WIDTH, IDC_PROP_HEIGHT, IDC_PROP_ANGLE};
    case 4: return {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_X2, IDC_PROP_Y2};
    case 8: return {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_WIDTH, IDC_PROP_HEIGHT, IDC_PROP_ANGLE, IDC_PROP_MAGNIFY};
    default: return {};
    }
}

// Gives the field after or before the focused one, wrapping at both ends. The result is 0 when the
// mode has no cycle. Whether the field is enabled at the moment is not considered.
unsigned NextFocusField(int mode, unsigned focused, bool backwards)
{
    const std::vector<unsigned> cycle = FocusCycle(mode);
    if (cycle.empty())
        return 0;
    const auto found = std::find(cycle.begin(), cycle.end(), focused);
    // Every cycle that is not empty begins with IDC_PROP_X, so it is the entry point in both
    // directions.
    if (found == cycle.end())
        return IDC_PROP_X;
    const size_t i = size_t(found - cycle.begin());
    const size_t n = cycle.size();
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: from index
    // 0 of 4, backwards gives 3.
    return cycle[backwards ? (i + n - 1) % n : (i + 1) % n];
}

// Carries the alignment over when text changes direction, pairing left with top, centre with
// centre, right with bottom and justify with justify. The source checks stay as they are; one that
// is absent counts as off and is added to the map as such.
void CopyAlignmentChecks(std::map<unsigned, bool>& checks, bool toVertical)
{
    static constexpr std::pair<unsigned, unsigned> kPairs[] = {
        {IDC_PROP_ALIGN_LEFT, IDC_PROP_ALIGN_TOP},
        {IDC_PROP_ALIGN_CENTER, IDC_PROP_ALIGN_VCENTER},
        {IDC_PROP_ALIGN_RIGHT, IDC_PROP_ALIGN_BOTTOM},
        {IDC_PROP_JUSTIFY, IDC_PROP_VJUSTIFY},
    };
    for (const auto& [horizontal, vertical] : kPairs) {
        if (toVertical)
            checks[vertical] = checks[horizontal];
        else
            checks[horizontal] = checks[vertical];
    }
}

// Writes the toolbar's settings into one object. Mode and actual class must agree: a text object
// passed with mode 4, for example, is left unchanged. Modes other than 2, 3 and 4 change nothing.
void ApplyToolbarStyle(const TQVXToolbarStyle& style, CKD_LayerObjBase& object, int mode, int dpi, int pageUnit)
{
    // Replaces the top byte with 0xFF and keeps the three colour bytes: 0x00112233 becomes
    // 0xFF112233.
    const COLORREF opaque = (style.colour & 0xFFFFFF) | 0xFF000000u;
    if (mode == 3) {
        CKD_LayerObject_Shape* shape = dynamic_cast<CQVX_LayerObject_Rectangle*>(&object);
        if (!shape)
            shape = dynamic_cast<CQVX_LayerObject_Ellipse*>(&object);
        // Only rectangles and ellipses get here. The fill is switched on along with the colour, so
        // that a shape without a fill shows it.
        if (shape) {
            shape->fillColor = opaque;
            shape->fillEnabled = 1;
        }
        return;
    }
    if (mode == 4) {
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object)) {
            // The typed width is in pixels. It is stored as an exact internal length first, and
            // the rounded width in the page's unit is derived from that, so both describe the same
            // thickness.
            line->widthLength = PixelsToInternal(Wtof(style.lineWidthText), dpi);
            line->width = RoundToInt(ConvertFromInternalLength(pageUnit, line->widthLength, dpi));
            line->lineColor = opaque;
        }
        return;
    }
    if (mode != 2)
        return;
    auto* text = dynamic_cast<CQVX_LayerObject_Text*>(&object);
    if (!text)
        return;
    text->textColor = opaque;
    // The found font record is taken over first, and the toolbar's own settings are laid over it
    // afterwards; in the other order it would wipe them out. A width of 0 lets Windows choose the
    // character width that suits the height. Without a found font, the object's present record is
    // the base.
    if (style.foundFont) {
        text->font = *style.foundFont;
        text->font.lfWidth = 0;
    }
    const QString face = FaceNameForFontRecord(style.fontFace);
    // Clearing the whole array removes the rest of a longer previous name and leaves the closing
    // zero after the copied characters.
    std::fill(std::begin(text->font.lfFaceName), std::end(text->font.lfFaceName), WCHAR(0));
    for (qsizetype i = 0; i < face.size(); ++i)
        text->font.lfFaceName[i] = WCHAR(face[i].unicode());
    const int size = FontPointSizeFromText(style.fontSizeText);
    text->font.lfHeight = FontHeightForPointSize(size);
    // 700 is the Windows weight for bold; 0 leaves the weight to the font mapper.
    text->font.lfWeight = style.bold ? 700 : 0;
    text->font.lfItalic = style.italic ? 1 : 0;
    text->font.lfUnderline = style.underline ? 1 : 0;
    // A button without an entry in the map counts as not checked.
    auto checked = [&](unsigned command) {
        const auto found = style.checks.find(command);
        return found != style.checks.end() && found->second;
    };
    // Each direction reads its own group of buttons but stores into the same field: 0 for left or
    // top, 1 for centre, 2 for right or bottom. Centre wins if both are checked, and 0 also covers
    // no check at all.
    if (style.vertical) {
        text->alignment = checked(IDC_PROP_ALIGN_VCENTER) ? 1 : checked(IDC_PROP_ALIGN_BOTTOM) ? 2 : 0;
        text->vertical = 1;
    } else {
        text->alignment = checked(IDC_PROP_ALIGN_CENTER) ? 1 : checked(IDC_PROP_ALIGN_RIGHT) ? 2 : 0;
        text->vertical = 0;
    }
    // Justifying overrides the alignment just chosen, so it has to come after it. Either justify
    // button counts, whatever the direction of the text.
    if (checked(IDC_PROP_JUSTIFY) || checked(IDC_PROP_VJUSTIFY)) {
        text->alignment = 1;
        text->equalSpacing = 1;
    } else {
        text->equalSpacing = 0;
    }
    // Kernings of single lines are dropped, as one value from the toolbar now replaces them. It is
    // kept both as an internal length and in rounded pixels: 3 pixels at 300 dpi are stored as 254
    // and 3.
    text->lineKernings.clear();
    const double kerning = Wtof(style.kerningText);
    text->kerningLength = PixelsToInternal(kerning, dpi);
    text->kerning = RoundToInt(kerning);
}

// Collects what GeometryValues needs from the object and its page, so that the display rules can
// work without the object classes. Without a page the object counts as ungrouped.
TQVXGeometrySource GeometrySourceOf(const CKD_LayerObjBase& object, const CQVXLayerManager* page, bool groupWhole)
{
    TQVXGeometrySource source;
    source.rect = object.rect;
    source.angle = object.angle;
    source.locked = IsObjectLocked(object);
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(&object)) {
        source.isLine = true;
        // A line's rectangle is replaced by its two end points, start in left and top, end in
        // right and bottom. Its right can therefore be smaller than its left.
        source.rect = CKD_RectW(line->beginX, line->beginY, line->endX, line->endY);
    }
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object)) {
        source.isImageBox = true;
        source.hasImage = box->hasImage != 0;
        source.imageRect = box->GetImageRect(true);
        source.naturalRect = box->naturalImageRect;
        source.imageRotation = box->imageRotation;
    }
    const int group = page ? page->FindGroupOfObject(&object) : -1;
    // The request for the whole group counts only for an object that belongs to one; otherwise the
    // object's own geometry is shown.
    if (group >= 0) {
        source.grouped = true;
        source.groupWhole = groupWhole;
        if (const CQVXGroupObject* g = page->GetGroupAt(group)) {
            source.groupRect = g->rect;
            source.groupAngle = g->angle;
        }
    }
    return source;
}

namespace {

// Maps the class of an object to its toolbar mode: 1 image box, 8 illustration, 2 text, 3
// rectangle or ellipse, 4 line. Any other class, and a null pointer, gives 0.
int KindModeOf(const CKD_LayerObjBase* object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
        return box->illustration ? 8 : 1;
    if (dynamic_cast<const CQVX_LayerObject_Text*>(object))
        return 2;
    if (dynamic_cast<const CQVX_LayerObject_Rectangle*>(object) || dynamic_cast<const CQVX_LayerObject_Ellipse*>(object))
        return 3;
    if (dynamic_cast<const CQVX_LayerObject_Line*>(object))
        return 4;
    return 0;
}

// Image boxes and illustrations are one kind of object.
int KindGroupOf(const CKD_LayerObjBase* object)
{
    // Used for comparing kinds only; the mode shown still tells illustrations from image boxes.
    const int mode = KindModeOf(object);
    return mode == 8 ? 1 : mode;
}

}  // namespace

// An empty selection gives 0 and a mixed one, such as text with a line, gives 6. Otherwise the
// last object decides: an image box followed by an illustration gives 8, the reverse order gives
// 1. Modes 5 and 7 are never returned here.
int PropertyModeForSelection(const std::vector<const CKD_LayerObjBase*>& selected)
{
    if (selected.empty())
        return 0;
    const CKD_LayerObjBase* last = selected.back();
    for (const CKD_LayerObjBase* other : selected)
        if (KindGroupOf(other) != KindGroupOf(last))
            return 6;
    return KindModeOf(last);
}
