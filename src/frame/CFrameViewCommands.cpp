/*
 * Turns zoom, display-switch and ruler-unit commands into changes of the page display or of shared
 * settings. The zoom handlers ask for the active page's display on each call and do nothing
 * without one; a scale is a factor, so 1.0 is 100 percent, and -1.0 asks for the fit. The switches
 * and the ruler unit write to the display record, or to the edit state for the bleed, and then
 * have the page windows refreshed. The registered handlers capture this object, so it must live as
 * long as the table can call them.
 */
#include "frame/CFrameViewCommands.h"

#include "definitions/TQVXPageDisplaySetting.h"
#include "dialogs/CDialogInput.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "frame/EditCommandRules.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameActivePage.h"
#include "frame/IFrameEditSettings.h"
#include "frame/IFramePageDisplay.h"
#include "frame/TFrameEditState.h"
#include "model/LengthUnits.h"
#include "platform/TextFormat.h"
#include "ui/UiServices.h"

CFrameViewCommands::CFrameViewCommands(IFrameActivePage& page, const IFrameOptions& options, TFrameEditState& state,
                                       std::function<TQVXPageDisplaySetting&()> display,
                                       std::function<void()> refreshPageWindows, QWidget* dialogParent)
    : m_page(page), m_options(options), m_state(state), m_display(std::move(display)),
      m_refreshPageWindows(std::move(refreshPageWindows)), m_dialogParent(dialogParent)
{
}

void CFrameViewCommands::Register(CFrameCommandTable& table)
{
    for (int command : {ID_QVX_ZOOM_IN, ID_QVX_ZOOM_IN_BAR})
        table.insert(command, [this] { OnZoomIn(); });
    for (int command : {ID_QVX_ZOOM_OUT, ID_QVX_ZOOM_OUT_BAR})
        table.insert(command, [this] { OnZoomOut(); });
    for (int command : {ID_QVX_ZOOM_FIT, ID_QVX_ZOOM_FIT_BAR})
        table.insert(command, [this] { OnZoomFit(); });
    // The range includes its last command. Entries past the end of the current zoom list get a
    // handler too, and OnZoomListItem ignores their index.
    for (int i = 0; i <= ID_QVX_ZOOMLIST_LAST - ID_QVX_ZOOMLIST_FIRST; ++i)
        table.insert(ID_QVX_ZOOMLIST_FIRST + i, [this, i] { OnZoomListItem(i); });
    for (int command : {ID_QVX_VIEW_RULER, ID_QVX_VIEW_GUIDELINES, ID_QVX_VIEW_SNAP_GUIDELINES, ID_QVX_VIEW_SMARTGUIDE,
                        ID_QVX_VIEW_SMARTGUIDE_SPACING, ID_QVX_VIEW_BLEED, ID_QVX_VIEW_DESCRIPTION})
        table.insert(command, [this, command] { OnToggleDisplay(command); });
    table.insert(ID_QVX_RULER_MM, [this] { OnRulerUnit(QVXUNIT_MILLIMETER); });
    table.insert(ID_QVX_RULER_INCH, [this] { OnRulerUnit(QVXUNIT_INCH); });
    table.insert(ID_QVX_RULER_PIXEL, [this] { OnRulerUnit(QVXUNIT_PIXEL); });
    table.insert(ID_QVX_RULER_PERCENT, [this] { OnRulerUnit(QVXUNIT_PERCENT); });
}

void CFrameViewCommands::OnZoomIn()
{
    if (IFramePageDisplay* display = m_page.GetPageDisplay())
        display->SetZoom(ZoomInScale(display->GetZoom()));
}

void CFrameViewCommands::OnZoomOut()
{
    if (IFramePageDisplay* display = m_page.GetPageDisplay())
        display->SetZoom(ZoomOutScale(display->GetZoom()));
}

void CFrameViewCommands::OnZoomFit()
{
    if (IFramePageDisplay* display = m_page.GetPageDisplay())
        display->SetZoom(-1.0);
}

void CFrameViewCommands::OnZoomListItem(int index)
{
    IFramePageDisplay* display = m_page.GetPageDisplay();
    // Without settings the list is empty, so the range test below turns every index away.
    const QList<int> values = m_state.settings ? m_state.settings->GetZoomValues() : QList<int>();
    if (!display || index < 0 || index >= values.size())
        return;
    const int value = values[index];
    if (value == -1) {
        display->SetZoom(-1.0);
        return;
    }
    // The list holds whole percentages: an entry of 150 sets the scale 1.5.
    if (value != 0) {
        display->SetZoom(value / 100.0);
        return;
    }
    // The prompt opens with the current scale as a whole percentage: 0.333 gives 33.3, shown as
    // 33.
    CDialogInput prompt(FrameMessageText(m_options, kMsgZoomPrompt),
                        FormatText(QStringLiteral("%.0f"), {display->GetZoom() * 100.0}), &IsUnsignedDecimalText,
                        m_dialogParent);
    prompt.m_strOkText = FrameMessageText(m_options, kMsgZoomOk);
    prompt.m_strCancelText = FrameMessageText(m_options, kMsgZoomCancel);
    if (prompt.DoModal() != IDOK)
        return;
    // A text that yields no scale leaves the zoom as it was, just as cancelling does.
    if (const std::optional<double> scale = CustomZoomScale(prompt.m_strResult))
        display->SetZoom(*scale);
}

bool CFrameViewCommands::OnZoomWheel(int delta, bool alt)
{
    // False tells the caller that the wheel was not used for zooming, so it can still scroll.
    if (!(alt || m_state.tool == QVXTOOL_ZOOM || m_state.tool == QVXTOOL_ZOOMOUT))
        return false;
    IFramePageDisplay* display = m_page.GetPageDisplay();
    if (!display || delta == 0)
        return false;
    display->SetZoom(WheelZoomScale(display->GetZoom(), delta));
    return true;
}

void CFrameViewCommands::OnToggleDisplay(int command)
{
    TQVXPageDisplaySetting& display = m_display();
    // A nonzero value counts as on and becomes 0; 0 becomes 1.
    auto flip = [](int& value) { value = value ? 0 : 1; };
    switch (command) {
    case ID_QVX_VIEW_RULER: flip(display.showRuler); break;
    case ID_QVX_VIEW_GUIDELINES: flip(display.showGuideLine); break;
    case ID_QVX_VIEW_SNAP_GUIDELINES: flip(display.absorbGuide); break;
    case ID_QVX_VIEW_SMARTGUIDE: flip(display.showSmartGuide); break;
    case ID_QVX_VIEW_SMARTGUIDE_SPACING: flip(display.showPointer); break;
    // The bleed switch lives in the edit state, not in the display record like the others.
    case ID_QVX_VIEW_BLEED: m_state.showBleed = !m_state.showBleed; break;
    case ID_QVX_VIEW_DESCRIPTION: flip(display.showDescription); break;
    // An unknown command leaves before the refresh, since nothing has changed.
    default: return;
    }
    m_refreshPageWindows();
}

void CFrameViewCommands::OnRulerUnit(int unit)
{
    // The record is asked for at each use and not kept, so the unit goes to the one in use now.
    m_display().rulerUnit = unit;
    m_refreshPageWindows();
}
