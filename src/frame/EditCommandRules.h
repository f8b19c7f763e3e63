#pragma once
// The decisions of the frame's edit commands, without windows: which command
// is enabled or checked, the zoom steps, what undo keeps of the selection,
// where a paste lands and whether it fits on the page, and when the
// alignment toolbar's commands may run and how large a typed gap is. The
// command groups (CFrameEditCommands, CFrameViewCommands,
// CFrameAlignCommands) and the frame's command states
// (CMainFrameEditCommands.cpp) gather the state and act on the answers. Page
// values are in the working copy's unit.

#include "editor/QVXTools.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"
#include "ui/ProgramCommands.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CKD_LayerObjBase;

// What an update rule says of a command.
struct TQVXEditUpdate {
    bool known = false;  // the command has a rule here
    bool enabled = false;
    bool checked = false;
    bool radio = false;
};

// Everything the update rules read, gathered by the frame.
struct TQVXEditCommandState {
    bool pageWindow = false;      // an active page window with a bound view
    bool bookOpen = false;
    int tool = QVXTOOL_SELECT;
    bool canUndo = false;
    bool canRedo = false;
    bool currentObject = false;    // the view has a current object
    bool unlockedSelection = false;
    bool pageHasObjects = false;
    int bufferCount = 0;           // objects in the copy buffer
    bool bufferMatchesSelection = false;  // one buffered object, every selected one (at least one) of its type
    bool fitted = false;           // the view fits the page
    double scale = 1.0;
    // Display settings.
    bool showRuler = false;
    int rulerUnit = 1;
    bool showGuideLines = true;
    bool absorbGuides = true;
    bool showBleed = false;
    bool showDescription = false;
    bool showSmartGuides = false;
    bool autoAdjust = true;
    bool alignToolbarVisible = false;
};

// The enabled, checked and radio states of the commands of this file (tools,
// zoom, clipboard, toggles, units, automatic adjustment, alignment toolbar);
// `known` false for any other command. The zoom-list entries need the list:
// see ZoomListUpdate.
TQVXEditUpdate EditCommandUpdate(int command, const TQVXEditCommandState& state);
// The radio mark of the zoom-list entry with that value (percent; -1 fits,
// 0 another percentage) among the application's values.
TQVXEditUpdate ZoomListUpdate(int value, const QList<int>& values, const TQVXEditCommandState& state);

// ----- Zoom --------------------------------------------------------------------

constexpr double kZoomStep = 0.2;
constexpr double kZoomMax = 4.0;
constexpr double kZoomMin = 0.2;
double ZoomInScale(double scale);
double ZoomOutScale(double scale);
// A wheel step: positive zooms in, negative out, 0 keeps the scale.
double WheelZoomScale(double scale, int delta);
// The scale of the other-percentage prompt's text: digits without a leading
// zero, kept within 15 and 400 percent; none for any other text.
std::optional<double> CustomZoomScale(const QString& text);

// ----- Undo and redo -----------------------------------------------------------

// The selection survives a history step only when the object count stayed.
bool KeepsSelectionAfterStep(int countBefore, int countAfter);
// Which guide lines the view shows after a history step.
enum EQVXStepGuideLines : int {
    QVXSTEPGUIDES_STATE = 0,  // the now-current state's set (a state without one changes nothing)
    QVXSTEPGUIDES_VIEW = 1,   // the view's own set again
};
EQVXStepGuideLines GuideLinesAfterStep(bool undo, bool stateHasGuideLines);

// ----- Copy buffer and paste -----------------------------------------------------

constexpr int kPageObjectLimit = 255;
constexpr int kPagePictureLimit = 100;

// Objects counted for the page limits: every object with the members of
// groups, and the image boxes among them.
struct TQVXObjectCounts {
    int objects = 0;
    int imageBoxes = 0;
};
// What a paste of the buffered objects adds: a group counts its leaf members.
TQVXObjectCounts CountPastedObjects(const std::vector<std::unique_ptr<CKD_LayerObjBase>>& buffer);
// 0 when the paste fits on the page, else the message to show.
int PasteLimitMessage(const TQVXObjectCounts& added, const TQVXObjectCounts& page);
// Where the copied area's top-left lands for the paste with this counter
// (1 for the first after a copy): a sixth of the area further per paste.
CKD_PointW PasteTopLeft(const CKD_RectW& bounds, int counter);

// ----- Alignment toolbar ------------------------------------------------------

// One selected object as rules A and B see it.
struct TQVXArrangeItem {
    int kind = 0;             // layer type code
    bool locked = false;      // lock flag, or template-fixed while templates are not edited
    bool fixedTemplateBox = false;  // an image box whose template box may not move
    bool current = false;     // the view's current object
};
// Rule A: at least `minimum` selected, and one of them may be arranged.
bool IsArrangeEnabled(const std::vector<TQVXArrangeItem>& selected, int minimum);
// Rule B: at least two selected, and one besides the current object may take its size.
bool IsMatchSizeEnabled(const std::vector<TQVXArrangeItem>& selected);

// What the gap commands need of the page.
struct TQVXGapContext {
    int rulerUnit = 1;
    int dpi = 350;
    double pageWidth = 0.0;   // the working copy's, in its unit
    double pageHeight = 0.0;
    int pageUnit = 0;         // the working copy's length unit
    QString percentWord;      // the message table's percent word
};
// The gap typed into the gap dialog, in the working copy's unit; none when
// the text cannot be read.
std::optional<double> GapFromText(const QString& text, bool vertical, const TQVXGapContext& context);
