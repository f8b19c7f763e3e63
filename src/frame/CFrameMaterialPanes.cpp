/*
 * Reaches the material, guide-line and border panes by searching the frame's dock widgets on each
 * call, so no pane pointer is kept that could outlive its pane. A frame without the wanted pane is
 * no error: the call does nothing, or the colour stays black.
 */
#include "frame/CFrameMaterialPanes.h"

#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "panes/CGuideLinePane.h"
#include "panes/CMaterialPane.h"
#include "panes/CQVXGuideLineThumbnailWnd.h"

#include <QDockWidget>

namespace {

template <class TPane, class TFunction>
void ForEachPane(const CMainFrame& frame, TFunction function)
{
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<TPane*>(dock))
            function(*pane);
}

} // namespace

namespace FrameMaterialPanes {

void ReloadCategories(const CMainFrame& frame)
{
    // The guide-line look is set through a static call before the guide-line panes reload, so what
    // they rebuild can already use the current colour and inversion.
    ForEachPane<CMaterialPane>(frame, [](CMaterialPane& pane) { pane.ReloadCategories(); });
    const TQVXPageDisplaySetting display = frame.PageViewServices().GetPageDisplay();
    CQVXGuideLineThumbnailWnd::SetGuideLineLook(COLORREF(display.guidelineColor), display.guidelineInversion != 0);
    ForEachPane<CGuideLinePane>(frame, [](CGuideLinePane& pane) { pane.ReloadCategories(); });
}

void ShowGuideLines(const CMainFrame& frame, const CPageWhiteBase* whiteBase)
{
    ForEachPane<CGuideLinePane>(frame, [whiteBase](CGuideLinePane& pane) { pane.ShowGuideLinesForTemplate(whiteBase); });
}

void ClearGuideLines(const CMainFrame& frame)
{
    ForEachPane<CGuideLinePane>(frame, [](CGuideLinePane& pane) { pane.ClearList(); });
}

} // namespace FrameMaterialPanes

COLORREF FrameMaterialPanes::GetSlopyBorderColor(const CMainFrame& frame)
{
    COLORREF colour = RGB(0, 0, 0);
    // With several such panes the last one found decides.
    ForEachPane<CSlopyBorder>(frame, [&colour](CSlopyBorder& pane) { colour = pane.GetBorderColor(); });
    return colour;
}
