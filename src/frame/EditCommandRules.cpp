/*
 * Answers the frame's questions about its edit commands as pure functions: the caller passes in
 * gathered state, and the result depends on nothing else, since no state is kept between calls.
 * Command states come from one switch over the command id, except the zoom-list entries, whose
 * radio mark depends on the whole list. The paste rules work in sequence: the buffer is counted
 * down to group members, and those counts are then held against the page limits. The arrange rules
 * look for one selected object that qualifies and stop there.
 */
#include "frame/EditCommandRules.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "foundation/StringFunctions.h"
#include "model/CQVXGroupObject.h"
#include "model/LengthUnits.h"
#include "shared/CKD_LayerObjBase.h"

#include <algorithm>

namespace {

// Sets known to true, so even a disabled command differs from the empty result that
// EditCommandUpdate returns for an id it has no case for.
TQVXEditUpdate Rule(bool enabled, bool checked = false, bool radio = false)
{
    return {true, enabled, checked, radio};
}

bool IsToolOfShape(int tool)
{
    return tool == QVXTOOL_RECTANGLE || tool == QVXTOOL_ELLIPSE || tool == QVXTOOL_LINE;
}

// The kinds whose lock and template flags the two arrange rules go on to test; a selected object
// of another kind enables the command before those flags are read.
bool IsArrangeKind(int kind)
{
    switch (kind) {
    case LAYEROBJ_PICTURE:
    case LAYEROBJ_TEXT:
    case LAYEROBJ_RECTANGLE:
    case LAYEROBJ_ELLIPSE:
    case LAYEROBJ_LINE:
        return true;
    default:
        return false;
    }
}

} // namespace

TQVXEditUpdate EditCommandUpdate(int command, const TQVXEditCommandState& s)
{
    const bool editSelection = s.pageWindow && s.currentObject && s.unlockedSelection;
    switch (command) {
    case ID_QVX_EDIT_UNDO:
        return Rule(s.pageWindow && s.canUndo);
    case ID_QVX_EDIT_REDO:
        return Rule(s.pageWindow && s.canRedo);
    case ID_QVX_TOOL_SELECT:
        return Rule(s.pageWindow, s.tool == QVXTOOL_SELECT);
    case ID_QVX_TOOL_HAND:
        return Rule(s.pageWindow, s.tool == QVXTOOL_HAND);
    case ID_QVX_TOOL_SHAPE:
        return Rule(s.pageWindow, IsToolOfShape(s.tool));
    case ID_QVX_TOOL_TEXT:
        return Rule(s.pageWindow, s.tool == QVXTOOL_TEXT);
    case ID_QVX_TOOL_BACKCOLOR:
        return Rule(s.pageWindow, s.tool == QVXTOOL_BACKCOLOR);
    // Both ids share the zoom tool's check mark, while zooming out has a tool value of its own.
    case ID_QVX_TOOL_ZOOM:
    case ID_QVX_ZOOM_IN:
        return Rule(s.pageWindow, s.tool == QVXTOOL_ZOOM);
    case ID_QVX_ZOOM_OUT:
        return Rule(s.pageWindow, s.tool == QVXTOOL_ZOOMOUT);
    case ID_QVX_ZOOM_IN_BAR:
    case ID_QVX_ZOOM_OUT_BAR:
    case ID_QVX_ZOOM_FIT:
    case ID_QVX_ZOOM_FIT_BAR:
        return Rule(true);
    case ID_QVX_EDIT_COPY:
        return Rule(s.pageWindow && s.currentObject);
    case ID_QVX_EDIT_CUT:
    case ID_QVX_EDIT_DELETE:
    case ID_QVX_TOOL_DELETE:
    case ID_QVX_ROTATE_RIGHT:
    case ID_QVX_ROTATE_LEFT:
        return Rule(editSelection);
    case ID_QVX_EDIT_PASTE:
        // Needs an open book but no active page window, unlike copy and cut.
        return Rule(s.bookOpen && s.bufferCount > 0);
    case ID_QVX_EDIT_PASTE_EFFECTS:
        return Rule(s.pageWindow && s.bufferCount == 1 && s.bufferMatchesSelection);
    case ID_QVX_EDIT_SELECT_ALL:
        return Rule(s.pageWindow && s.pageHasObjects);
    case ID_QVX_VIEW_RULER:
        return Rule(true, s.showRuler);
    case ID_QVX_VIEW_GUIDELINES:
        return Rule(true, s.showGuideLines);
    case ID_QVX_VIEW_SNAP_GUIDELINES:
        // Snapping to lines that are not shown would surprise: off while hidden.
        return Rule(s.showGuideLines, s.showGuideLines && s.absorbGuides);
    case ID_QVX_VIEW_SMARTGUIDE:
        return Rule(true, s.showSmartGuides);
    case ID_QVX_VIEW_SMARTGUIDE_SPACING:
        return Rule(true);
    case ID_QVX_VIEW_BLEED:
        return Rule(s.bookOpen, s.showBleed);
    case ID_QVX_VIEW_DESCRIPTION:
        return Rule(s.bookOpen, s.showDescription);
    case ID_QVX_RULER_MM:
        return Rule(true, s.rulerUnit == QVXUNIT_MILLIMETER, true);
    case ID_QVX_RULER_INCH:
        return Rule(true, s.rulerUnit == QVXUNIT_INCH, true);
    case ID_QVX_RULER_PIXEL:
        return Rule(true, s.rulerUnit == QVXUNIT_PIXEL, true);
    case ID_QVX_RULER_PERCENT:
        return Rule(true, s.rulerUnit == QVXUNIT_PERCENT, true);
    case ID_QVX_AUTO_ADJUST:
        return Rule(true, s.autoAdjust);
    case ID_QVX_VIEW_ALIGN_TOOLBAR:
        return Rule(true, s.alignToolbarVisible);
    default:
        return {};
    }
}

TQVXEditUpdate ZoomListUpdate(int value, const QList<int>& values, const TQVXEditCommandState& s)
{
    if (!s.pageWindow)
        return Rule(false);
    // While the view fits the page only the -1 entry is marked, even if the scale happens to equal
    // a listed percentage.
    if (s.fitted)
        return Rule(true, value == -1, true);
    // Leaves out the two special values, then compares exactly: entry 150 is marked at scale 1.5
    // and not at 1.49.
    auto matches = [&](int v) { return v != 0 && v != -1 && s.scale == v / 100.0; };
    // The 0 entry takes the mark when no listed percentage does: with 50 and 100 in the list and a
    // scale of 0.75, it is the one marked.
    if (value == 0)
        return Rule(true, std::none_of(values.begin(), values.end(), matches), true);
    return Rule(true, matches(value), true);
}

double ZoomInScale(double scale)
{
    return std::min(scale + kZoomStep, kZoomMax);
}

double ZoomOutScale(double scale)
{
    return std::max(scale - kZoomStep, kZoomMin);
}

double WheelZoomScale(double scale, int delta)
{
    if (delta > 0)
        return ZoomInScale(scale);
    if (delta < 0)
        return ZoomOutScale(scale);
    return scale;
}

std::optional<double> CustomZoomScale(const QString& text)
{
    if (!IsUnsignedDecimalText(text))
        return std::nullopt;
    // Digits only, so a long number is large rather than unreadable.
    const double percent = text.size() > 6 ? 400.0 : text.toDouble();
    // Out-of-range numbers are pulled in, not refused: "5" gives 0.15 and "1000" gives 4.0.
    return std::clamp(percent, 15.0, 400.0) / 100.0;
}

bool KeepsSelectionAfterStep(int countBefore, int countAfter)
{
    return countBefore == countAfter;
}

EQVXStepGuideLines GuideLinesAfterStep(bool undo, bool stateHasGuideLines)
{
    // Only an undo can bring back the view's own lines; a redo to a state without guide lines
    // still answers STATE.
    return undo && !stateHasGuideLines ? QVXSTEPGUIDES_VIEW : QVXSTEPGUIDES_STATE;
}

TQVXObjectCounts CountPastedObjects(const std::vector<std::unique_ptr<CKD_LayerObjBase>>& buffer)
{
    TQVXObjectCounts counts;
    std::vector<CKD_LayerObjBase*> leaves;
    for (const auto& object : buffer) {
        if (!object)
            continue;
        // The group itself is not counted, only what it holds: a group of three pictures beside
        // one text makes four objects and three image boxes.
        if (const auto* group = dynamic_cast<const CQVXGroupObject*>(object.get()))
            group->CollectMembers(leaves);
        else
            leaves.push_back(object.get());
    }
    for (const CKD_LayerObjBase* leaf : leaves) {
        if (!leaf)
            continue;
        ++counts.objects;
        counts.imageBoxes += leaf->typeCode == LAYEROBJ_PICTURE ? 1 : 0;
    }
    return counts;
}

int PasteLimitMessage(const TQVXObjectCounts& added, const TQVXObjectCounts& page)
{
    // The limit itself is allowed: 250 objects on the page take 5 more, but not 6. When both
    // limits are exceeded, the object message wins because it is tested first.
    if (kPageObjectLimit < added.objects + page.objects)
        return kMsgTooManyObjects;
    if (kPagePictureLimit < added.imageBoxes + page.imageBoxes)
        return kMsgTooManyPictures;
    return 0;
}

CKD_PointW PasteTopLeft(const CKD_RectW& bounds, int counter)
{
    // With left 60 and width 120, the first paste lands at 80 and the second at 100, so repeated
    // pastes step away from the original.
    return CKD_PointW(bounds.left + bounds.Width() / 6 * counter, bounds.top + bounds.Height() / 6 * counter);
}

bool IsArrangeEnabled(const std::vector<TQVXArrangeItem>& selected, int minimum)
{
    // Locked objects count towards the minimum, although they cannot satisfy the loop below.
    if (int(selected.size()) < minimum)
        return false;
    for (const TQVXArrangeItem& item : selected) {
        if (!IsArrangeKind(item.kind))
            return true;
        if (item.locked)
            continue;
        if (item.kind == LAYEROBJ_PICTURE && item.fixedTemplateBox)
            continue;
        return true;
    }
    return false;
}

bool IsMatchSizeEnabled(const std::vector<TQVXArrangeItem>& selected)
{
    if (selected.size() < 2)
        return false;
    for (const TQVXArrangeItem& item : selected) {
        if (item.current)
            continue; // it gives the size
        if (!IsArrangeKind(item.kind))
            return true;
        // A text never takes another object's size, yet it can be the current object that gives
        // it.
        if (item.locked || item.kind == LAYEROBJ_TEXT)
            continue;
        if (item.kind == LAYEROBJ_PICTURE && item.fixedTemplateBox)
            continue;
        return true;
    }
    return false;
}

std::optional<double> GapFromText(const QString& text, bool vertical, const TQVXGapContext& c)
{
    double length = 0.0;
    if (!ParseLengthInUnit(text, c.rulerUnit, c.dpi, &length, nullptr))
        return std::nullopt;
    double number = 0.0;
    QString word;
    // The text is read a second time because the percent case needs the bare number and the typed
    // unit word, which the parsed length no longer shows.
    ParseNumberAndUnit(text, &number, word);
    // A number without a unit is a percentage only when the ruler shows percent; the percent word
    // makes it one under any ruler unit. On a page 200 wide, 10 percent is a horizontal gap of 20.
    const bool share = (word.isEmpty() && c.rulerUnit == QVXUNIT_PERCENT) ||
                       (!word.isEmpty() && word.compare(c.percentWord, Qt::CaseInsensitive) == 0);
    if (share)
        return (vertical ? c.pageHeight : c.pageWidth) * number / 100.0;
    // Other lengths pass through the internal unit, from the ruler's unit to the page's, so the
    // two may differ.
    const double internal = ConvertToInternalLength(c.rulerUnit, length * 1000.0, c.dpi);
    return ConvertFromInternalLength(c.pageUnit, internal, c.dpi);
}
