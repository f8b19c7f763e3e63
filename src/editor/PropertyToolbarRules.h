#pragma once
// What the property toolbar shows and reads, without its window: the layout
// table with the modes of each control, the field texts of lengths and
// angles, the field values of a box while it is shown or dragged, the
// rectangle typed into the fields, the style new objects take and the focus
// cycle of the fields. Page values are in the internal unit (thousandths of a
// millimetre); field values in the ruler unit (millimetres, inches, pixels at
// the page's resolution or percent of the page size).

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"
#include "platform/WinTypes.h"
#include "ui/ProgramCommands.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

class CKD_LayerObjBase;
class CQVXLayerManager;
class CProfileFile;

// Kinds of the toolbar's controls.
enum EQVXPropertyControl : int {
    QVXPROP_LABEL,
    QVXPROP_EDIT,
    QVXPROP_STRETCH,
    QVXPROP_STRETCH_CHECK,
    QVXPROP_CHECK,
    QVXPROP_FONTCOMBO,
    QVXPROP_BUTTON,
    QVXPROP_COMBO,
    QVXPROP_COLOR,
    QVXPROP_SLIDER,
};

// One position of the toolbar.
struct TQVXPropertySpec {
    unsigned command;
    int control;     // EQVXPropertyControl
    int style;       // edit 2: right aligned; combo 2: drop-down; button 2 check, 6 group check
    bool checked;    // initially checked
    int width;       // pixels; 0 for the control's own
    int icon;        // icon resource; 395 shows no picture
    int iconWidth;   // 0: the toolbar's own icon size
    int iconHeight;
    int text;        // label text or tooltip message; 0 none
    unsigned modes;  // bit m: visible in mode m
};

constexpr int kPropertyModeCount = 9;
constexpr int kPropertyPositionCount = 64;

const std::array<TQVXPropertySpec, kPropertyPositionCount>& PropertyToolbarLayout();
// The position of a command in the layout, -1 when it has none.
int PropertyPositionOf(unsigned command);
// Whether the position shows in the mode; the shape buttons stay hidden while
// the select tool is the frame's tool.
bool IsPropertyPositionVisible(int position, int mode, bool selectTool);

// ----- Value texts ------------------------------------------------------------

// Brought into 0..360 by whole turns.
double NormalizeAngle360(double degrees);
// A length or position in the ruler unit's format; empty for other units.
QString FormatLengthValue(double value, int unit);
QString FormatAngleValue(double degrees);
QString FormatScaleValue(double percent);
QString FormatImagePercentValue(double percent);

// The page geometry in field values: the origin and the page size in page
// units, the ruler unit and the page's resolution.
struct TQVXFieldSpace {
    CKD_PointW origin;
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    int unit = 1;
    int dpi = 350;
};

// A page position as a field value (measured from the origin).
double FieldPosition(double value, bool horizontal, const TQVXFieldSpace& space);
// A page length as a field value.
double FieldLength(double value, bool horizontal, const TQVXFieldSpace& space);
// The rectangle's four edges as field positions.
CKD_RectW FieldRect(const CKD_RectW& rect, const TQVXFieldSpace& space);
// The top-left corner turned by the angle (degrees) about the centre.
CKD_PointW TurnedTopLeft(const CKD_RectW& rect, double degrees);

// What one field shows.
struct TQVXFieldState {
    QString text;
    bool enabled = false;
};
using TQVXFieldStates = std::map<unsigned, TQVXFieldState>;

// The values the toolbar shows while a box is dragged: the drag angle only
// for the rotation handles (hit codes 10 to 13); the turned corner only while
// rotating.
TQVXFieldStates RectDragValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hitCode, int mode,
                               const TQVXFieldSpace& space);
// The values the toolbar shows while a line is dragged: both end points
// (page units) from the origin, all enabled; the object's angle.
TQVXFieldStates LineDragValues(CKD_PointW start, CKD_PointW end, double objectAngle, int mode,
                               const TQVXFieldSpace& space);

// An object as the geometry fields see it (page units, degrees).
struct TQVXGeometrySource {
    int kind = 0;               // the object's kind (line 3 as in the model)
    bool isLine = false;
    CKD_RectW rect;             // a line: start in left/top, end in right/bottom
    double angle = 0.0;
    bool locked = false;
    bool grouped = false;       // a member of a page group
    bool groupWhole = false;    // the view tracks that group as a whole
    CKD_RectW groupRect;
    double groupAngle = 0.0;
    bool isImageBox = false;
    bool hasImage = false;
    CKD_RectW imageRect;        // with the image offset
    CKD_RectW naturalRect;      // the image at its natural size
    double imageRotation = 0.0;
};

// The object as the geometry fields see it; page is the working copy that
// holds it, groupWhole whether the view tracks the object's group whole.
TQVXGeometrySource GeometrySourceOf(const CKD_LayerObjBase& object, const CQVXLayerManager* page, bool groupWhole);

// The toolbar mode for the selection: the last selected object's kind (image
// box 1, illustration 8, text 2, rectangle or ellipse 3, line 4, other 0),
// 6 when another selected object is of a different kind.
int PropertyModeForSelection(const std::vector<const CKD_LayerObjBase*>& selected);

// Every geometry field's text and state for the object in the mode.
TQVXFieldStates GeometryValues(const TQVXGeometrySource& object, int mode, const TQVXFieldSpace& space);

// ----- Values read back ---------------------------------------------------------

// The numbers of the geometry fields as read back from their texts.
struct TQVXGeometryFields {
    double x = 0.0, y = 0.0, x2 = 0.0, y2 = 0.0, width = 0.0, height = 0.0;
};

// The rectangle typed into the fields in thousandths of the unit (percent:
// page units), edges in order, the origin added.
CKD_RectW GetFieldRect(const TQVXGeometryFields& fields, int mode, const TQVXFieldSpace& space);

// The style the toolbar gives new objects.
// Point size from the size combo's text (6..400) and the font height.
int FontPointSizeFromText(const QString& text);
int FontHeightForPointSize(int size);
// A length typed in pixels at the page resolution, in page units.
double PixelsToInternal(double pixels, int dpi);
// The face name as a font record holds it, with room for its ending zero.
QString FaceNameForFontRecord(const QString& face);

// What the toolbar's controls hold for the style of new objects.
struct TQVXToolbarStyle {
    COLORREF colour = 0;            // the colour button, without opacity
    QString fontFace;
    const LOGFONTW* foundFont = nullptr;  // the face's font record when the application knows it; not owned
    QString fontSizeText;
    QString lineWidthText;          // pixels at the page's resolution
    QString kerningText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool vertical = false;
    std::map<unsigned, bool> checks;  // the alignment and justify buttons
};

// Gives a newly drawn object (or the one text edited alone) the toolbar's
// style by mode: 3 rectangles and ellipses, 4 lines, 2 texts; other modes
// and kinds are left alone. dpi is the page's resolution, pageUnit its unit.
void ApplyToolbarStyle(const TQVXToolbarStyle& style, CKD_LayerObjBase& object, int mode, int dpi, int pageUnit);

// ----- Toolbar lists and focus ---------------------------------------------------

struct TQVXToolbarList {
    QStringList entries;
    QString defaultEntry;
};
// A list of the system settings file: "<prefix>CNT", "<prefix>DEFAULT" and
// "<prefix>%d" in the section named like the prefix.
TQVXToolbarList ReadToolbarList(const CProfileFile& profile, const QString& prefix);

// The fields Tab walks in the mode.
std::vector<unsigned> FocusCycle(int mode);
// The field that takes the focus after `focused` (0 none) with Tab or Shift+Tab;
// 0 when the mode has no fields.
unsigned NextFocusField(int mode, unsigned focused, bool backwards);

// The alignment buttons' check states copied to the other orientation's set.
void CopyAlignmentChecks(std::map<unsigned, bool>& checks, bool toVertical);
