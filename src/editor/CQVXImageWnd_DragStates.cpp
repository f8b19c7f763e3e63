// The ends of the view's drag states without a release, and the rubber band
// that selects what it touches.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXGuideDrag.h"
#include "editor/CQVXShapeDrawing.h"
#include "foundation/PlaneGeometry.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <cmath>

// Ends at most one state per call, with a guide drag checked first. States not named here, such as
// text editing, are left alone.
void CQVXImageWnd::EndDragStates()
{
    if (m_guideDrag->IsRunning()) {
        m_guideDrag->Cancel();
    } else if (m_nDragState == QVXDRAG_NEWSHAPE) {
        m_shapes->Remove();
    } else if (m_nDragState == QVXDRAG_BAND || m_nDragState == QVXDRAG_ZOOMRECT) {
        m_nDragState = QVXDRAG_NONE;
        m_rcBand = CKD_RectW();
        m_bBandDrawn = false;
        m_ptDragStart = CKD_PointW(-1.0, -1.0);
        viewport()->update();
    }
}

// Builds the selection afresh on each move, so objects the band no longer touches drop out.
void CQVXImageWnd::UpdateBandSelection(POINT point)
{
    const CQVXLayerManager* page = Page();
    if (m_nDragState != QVXDRAG_BAND || !page)
        return;
    // The first corner stays on the page point where the band began, also
    // while the view scrolls.
    const CKD_PointW first = m_ptDragStart;
    const CKD_PointW second = ClientToPage(point.x, point.y);
    // Corners are rounded and sorted, so the band may be drawn in any direction. From (120.4, 80)
    // to (40.6, 200.2) it spans left 41, right 120, top 80 and bottom 200.
    const double left = std::min(RoundToInt(first.x), RoundToInt(second.x));
    const double right = std::max(RoundToInt(first.x), RoundToInt(second.x));
    const double top = std::min(RoundToInt(first.y), RoundToInt(second.y));
    const double bottom = std::max(RoundToInt(first.y), RoundToInt(second.y));
    const PointQuad band{CKD_PointW(left, top), CKD_PointW(right, top), CKD_PointW(right, bottom),
                         CKD_PointW(left, bottom)};
    CKD_LayerSelection taken;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!object)
            continue;
        std::vector<CKD_PointW> outline;
        // A line is tested by its two end points without applying its angle, since the ends
        // already lie where the line is drawn.
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
            outline = {CKD_PointW(line->beginX, line->beginY), CKD_PointW(line->endX, line->endY)};
        } else {
            const CKD_RectW& r = object->rect;
            // Other objects store an unturned rectangle, so its corners are turned about the
            // centre. For a 200 by 100 box at the origin turned 90 degrees, corner (0, 0) goes to
            // (150, -50).
            const double radians = object->GetRotation() * 3.1415926535 / 180.0;
            const double c = std::cos(radians);
            const double s = std::sin(radians);
            const CKD_PointW centre = r.CenterPoint();
            for (const CKD_PointW& p :
                 {CKD_PointW(r.left, r.top), CKD_PointW(r.right, r.top), CKD_PointW(r.right, r.bottom),
                  CKD_PointW(r.left, r.bottom)}) {
                const double dx = p.x - centre.x;
                const double dy = p.y - centre.y;
                outline.emplace_back(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
            }
        }
        // Overlap is enough; the object need not lie wholly inside the band.
        if (PolygonOverlapsQuad(outline.data(), int(outline.size()), band))
            taken.Set(i);
    }
    // An empty band deselects only if an object is current, so dragging over bare page makes no
    // selection calls.
    if (taken.Any())
        m_session.SetSelectionSet(taken);
    else if (m_nCurrentObject >= 0)
        m_session.SelectLayerObject(-1, false);
}
