/*
 * Carries out the ruler-unit and guide-line commands of a page view and reports their menu states.
 * Unit and visibility are changed in the shared page display settings, after which all page
 * windows are refreshed. Moving and erasing instead edit the view's own guide set at
 * m_lineUnderCursor, then commit the set and repaint. That index is checked against the set before
 * each use, because the two can get out of step.
 */
#include "editor/CQVXGuideCommands.h"

#include "dialogs/CDialogGuideLine.h"
#include "editor/CQVXImageWnd.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "shared/NumericUtils.h"
#include "ui/UiServices.h"

namespace {

// Marks the item as one of a radio group, checked when its unit is the current one.
TQVXCommandUpdate RadioFor(bool on)
{
    TQVXCommandUpdate update;
    update.checked = on;
    update.radio = true;
    return update;
}

}  // namespace

// Orientation 0 gives the width and 1 the height of the finish area. A missing page spec or
// another orientation gives 0, so callers must test the result before dividing by it.
double QVXFinishedExtent(const CPageWhiteBase* base, int orientation)
{
    if (!base)
        return 0.0;
    if (orientation == 0)
        return base->finishArea.right - base->finishArea.left;
    if (orientation == 1)
        return base->finishArea.bottom - base->finishArea.top;
    return 0.0;
}

CQVXGuideCommands::CQVXGuideCommands(CQVXImageWnd& view, IQVXViewFrame& frame, IQVXPageViewSettings& settings)
    : m_view(view), m_frame(frame), m_settings(settings)
{
}

bool CQVXGuideCommands::OnCmdMsg(UINT command)
{
    switch (command) {
    case ID_QVX_RULER_MM: OnUnit(QVXUNIT_MILLIMETER); return true;
    case ID_QVX_RULER_INCH: OnUnit(QVXUNIT_INCH); return true;
    case ID_QVX_RULER_PIXEL: OnUnit(QVXUNIT_PIXEL); return true;
    case ID_QVX_RULER_PERCENT: OnUnit(QVXUNIT_PERCENT); return true;
    case ID_QVX_SHOW_GUIDELINES: OnShowGuideLines(); return true;
    case ID_QVX_GUIDELINE_POSITION_X: OnPosition(0); return true;
    case ID_QVX_GUIDELINE_POSITION_Y: OnPosition(1); return true;
    case ID_QVX_GUIDELINE_ERASE: OnErase(); return true;
    default: return false;
    }
}

bool CQVXGuideCommands::OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const
{
    const int unit = m_view.GetRulerUnit();
    switch (command) {
    case ID_QVX_RULER_MM: *update = RadioFor(unit == QVXUNIT_MILLIMETER); return true;
    case ID_QVX_RULER_INCH: *update = RadioFor(unit == QVXUNIT_INCH); return true;
    case ID_QVX_RULER_PIXEL: *update = RadioFor(unit == QVXUNIT_PIXEL); return true;
    case ID_QVX_RULER_PERCENT: *update = RadioFor(unit == QVXUNIT_PERCENT); return true;
    case ID_QVX_SHOW_GUIDELINES:
        *update = TQVXCommandUpdate();
        update->checked = m_view.Display().showGuideLines;
        return true;
    // The position and erase commands get no state here, and update is left untouched for them.
    default: return false;
    }
}

void CQVXGuideCommands::OnUnit(int unit)
{
    // The whole setting is read, changed in one member and written back, so the other display
    // values survive. The windows are refreshed only after the store.
    TQVXPageDisplaySetting display = m_settings.GetPageDisplay();
    display.rulerUnit = unit;
    m_settings.SetPageDisplay(display);
    m_frame.RefreshAllPageWindows();
}

void CQVXGuideCommands::OnShowGuideLines()
{
    TQVXPageDisplaySetting display = m_settings.GetPageDisplay();
    // Any non-zero value counts as shown and becomes 0; 0 becomes 1.
    display.showGuideLine = display.showGuideLine == 0 ? 1 : 0;
    m_settings.SetPageDisplay(display);
    m_frame.RefreshAllPageWindows();
}

bool CQVXGuideCommands::AskPosition(int orientation, QString& text)
{
    // A prompt that has been set replaces the dialog. With the dialog, text changes only on OK.
    if (m_prompt)
        return m_prompt(orientation, text);
    CDialogGuideLine dialog(orientation, &m_view);
    dialog.m_strValue = text;
    if (dialog.DoModal() != IDOK)
        return false;
    text = dialog.m_strValue;
    return true;
}

void CQVXGuideCommands::OnPosition(int orientation)
{
    const CQVXLayerManager* page = m_view.GetWorkingPage();
    TQVXGuideLineSet* guides = m_view.GetGuideLines();
    // The line under the cursor must still exist in the set; -1 means there is none.
    if (!page || !guides || m_lineUnderCursor < 0 || m_lineUnderCursor >= int(guides->lines.size()))
        return;
    const int index = m_lineUnderCursor;
    const CPageWhiteBase* spec = m_view.Session().GetPageSpec();
    const double position = guides->lines[size_t(index)].position;
    const double origin = orientation == 0 ? guides->originX : guides->originY;
    const double extent = QVXFinishedExtent(spec, orientation);
    const int dpi = spec ? spec->dpi : page->GetPageDpi();
    const int baseDpi = page->GetPageDpi();
    // The text is shown in this view's unit, and the unit is one for all
    // page windows: it is read back in the same unit.
    const int unit = m_view.GetRulerUnit();

    QString text;
    // Positions are shown relative to the ruler origin. With position 500, origin 100 and extent
    // 2000 the text shows 25 - 5 = 20 percent.
    if (unit == QVXUNIT_PERCENT) {
        // Without a finished size there is no percent to show.
        const double percent = extent != 0 ? position / extent * 100 - origin / extent * 100 : 0.0;
        text = FormatLengthInUnit(percent, QVXUNIT_PERCENT);
    } else {
        // The converted length is in thousandths of the unit, hence the factor 0.001; the way back
        // divides by the same factor.
        text = FormatLengthInUnit(ConvertFromInternalLength(unit, position - origin, dpi) * 0.001, unit);
    }
    if (!AskPosition(orientation, text))
        return;

    double value = 0.0;
    // Text that cannot be read as a length leaves the line where it was.
    if (!ParseLengthInUnit(text, unit, baseDpi, &value, nullptr))
        return;
    double number = 0.0;
    QString word;
    // The text is read a second time for the unit word itself, which decides whether the number is
    // a percentage.
    ParseNumberAndUnit(text, &number, word);
    const QString percentWord = GetFoundationMessageText(kMsgUnitPercent);
    // A bare number is a percentage only in the percent unit, while the typed percent word makes
    // it one in any unit, whatever its case.
    const bool percent = (unit == QVXUNIT_PERCENT && word.isEmpty()) ||
                         (!word.isEmpty() && word.compare(percentWord, Qt::CaseInsensitive) == 0);
    // For 20 percent of an extent of 2000 the length is 400; adding the origin of 100 below gives
    // position 500 again.
    const double length = percent ? extent * number / 100 : ConvertToInternalLength(unit, value / 0.001, dpi);

    // The page may have changed while the dialog was open.
    guides = m_view.GetGuideLines();
    // The set is fetched anew and the index compared with the one saved before the prompt;
    // otherwise the position could go to another line or past the end.
    if (!guides || !m_view.Display().showGuideLines || m_lineUnderCursor != index || index >= int(guides->lines.size()))
        return;
    guides->lines[size_t(index)].position = RoundToInt(length + origin);
    m_view.CommitGuideLines();
    m_view.viewport()->repaint();
}

void CQVXGuideCommands::OnErase()
{
    TQVXGuideLineSet* guides = m_view.GetGuideLines();
    // Hidden guide lines cannot be erased, even if an index is still held.
    if (!m_view.Display().showGuideLines || !guides || m_lineUnderCursor < 0 ||
        m_lineUnderCursor >= int(guides->lines.size()))
        return;
    guides->lines.erase(guides->lines.begin() + m_lineUnderCursor);
    // Later lines move down by one on erasing, so keeping the index would let a second erase
    // remove the next line.
    m_lineUnderCursor = -1;
    m_view.CommitGuideLines();
    m_view.viewport()->repaint();
}
