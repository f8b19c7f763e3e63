/*
 * Answers a page window's questions by asking the frame's objects afresh at each call: the MDI
 * area and the book through callbacks, the display through the page view settings. Only the active
 * view is kept here, so a changed setting shows at the next query.
 */
#include "frame/CFramePageWindowServices.h"

#include "editor/IQVXPageViewSettings.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include <QMdiArea>

CFramePageWindowServices::CFramePageWindowServices(QObject& frame, const IQVXPageViewSettings& display,
                                                   std::function<QMdiArea*()> area,
                                                   std::function<IQVXDocumentBook*()> book)
    : m_frame(frame), m_display(display), m_area(std::move(area)), m_book(std::move(book))
{
}

void CFramePageWindowServices::SendPageActivated(WPARAM kind, int pageIndex)
{
    SendAppMessage(&m_frame, WM_QVX_PAGEACTIVATED, kind, LPARAM(pageIndex));
}

bool CFramePageWindowServices::IsTabView() const
{
    // Before the area is made the callback gives null, which counts as not tabbed.
    const QMdiArea* area = m_area();
    return area && area->viewMode() == QMdiArea::TabbedView;
}

TQVXDocumentDisplay CFramePageWindowServices::GetDisplaySettings() const
{
    const TQVXPageDisplaySetting page = m_display.GetPageDisplay();
    TQVXDocumentDisplay display;
    display.rulerUnit = page.rulerUnit;
    display.showRuler = page.showRuler != 0;
    display.showGuideLines = page.showGuideLine != 0;
    display.absorbGuides = page.absorbGuide != 0;
    return display;
}
