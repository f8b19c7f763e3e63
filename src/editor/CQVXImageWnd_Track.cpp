// What the drags ask of the view: the trackers' host interface, the frame a
// tracker drew, and the property toolbar's live values.

#include "editor/CQVXImageWnd.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXViewTrackerHost.h"
#include "editor/PropertyToolbarRules.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/ObjectLock.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

IQVXTrackerView& CQVXImageWnd::TrackerHost()
{
    // The host is dereferenced unchecked, so it must exist before the first call.
    return *m_trackerHost;
}

void CQVXImageWnd::SetTrackerFrame(const QImage& frame)
{
    // The update is queued, so the new frame appears with the next paint event.
    m_imgTrackerFrame = frame;
    viewport()->update();
}

namespace {

// Without guides the origin keeps its default, and without a page spec the page's own dpi stands
// in.
TQVXFieldSpace FieldSpaceOf(const CQVXLayerManager& page, const TQVXGuideLineSet* guides, int unit,
                            const CPageWhiteBase* whiteBase)
{
    TQVXFieldSpace space;
    if (guides)
        space.origin = CKD_PointW(guides->originX, guides->originY);
    space.pageWidth = page.GetPageWidth();
    space.pageHeight = page.GetPageHeight();
    space.unit = unit;
    space.dpi = whiteBase ? whiteBase->dpi : page.GetPageDpi();
    return space;
}

}  // namespace

// Builds a temporary line description from the client points, so the toolbar follows the drag
// without a layer object being read or changed.
void CQVXImageWnd::ShowLineValues(const QPointF& start, const QPointF& end)
{
    const CQVXLayerManager* page = Page();
    if (!page || !m_pPropertyToolbar)
        return;
    const CKD_PointW a = ClientToPage(start.x(), start.y());
    const CKD_PointW b = ClientToPage(end.x(), end.y());
    TQVXGeometrySource source;
    source.kind = LAYEROBJ_LINE;
    source.isLine = true;
    // Start and end go in unsorted: a drag from page point (50,80) to (10,20) passes 50 as left
    // and 10 as right.
    source.rect = CKD_RectW(a.x, a.y, b.x, b.y);
    const TQVXFieldSpace space = FieldSpaceOf(*page, m_pGuideLines, m_nRulerUnit, m_session.GetPageSpec());
    const TQVXFieldStates fields = GeometryValues(source, m_pPropertyToolbar->GetMode(), space);
    m_pPropertyToolbar->ShowFieldStates(&fields);
    // A repaint is immediate, where an update would wait for the event loop while the drag is
    // running.
    m_pPropertyToolbar->repaint();
}

void CQVXImageWnd::ShowSelectionValues()
{
    const CQVXLayerManager* page = Page();
    if (!page || !m_pPropertyToolbar || !m_pPropertyToolbar->IsCreated())
        return;
    // A negative index means no current object and must not reach GetObjectAt.
    const int current = m_session.GetCurrentObjectIndex();
    const CKD_LayerObjBase* object = current >= 0 ? page->GetObjectAt(current) : nullptr;
    if (!object)
        return;
    const TQVXFieldSpace space = FieldSpaceOf(*page, m_pGuideLines, m_nRulerUnit, m_session.GetPageSpec());
    m_pPropertyToolbar->ShowObjectValues(space, object, page, m_session.IsGroupTrackedAsWhole(object),
                                         !IsObjectLocked(*object));
    m_pPropertyToolbar->repaint();
}

// Unlike ShowLineValues, this passes its rect on unconverted, so the caller must supply it in the
// coordinates that RectDragValues works in.
void CQVXImageWnd::ShowRectValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hit)
{
    const CQVXLayerManager* page = Page();
    if (!page || !m_pPropertyToolbar)
        return;
    const TQVXFieldSpace space = FieldSpaceOf(*page, m_pGuideLines, m_nRulerUnit, m_session.GetPageSpec());
    const TQVXFieldStates fields =
        RectDragValues(rect, objectAngle, dragAngle, hit, m_pPropertyToolbar->GetMode(), space);
    m_pPropertyToolbar->ShowFieldStates(&fields);
    m_pPropertyToolbar->repaint();
}
