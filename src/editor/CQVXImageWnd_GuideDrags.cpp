// Dragging guide lines (also out of a ruler to make one), the rulers' zero
// point from the ruler corner, and the rubber band that selects what it
// touches. The guide and zero-point drags keep the set as it was at the press,
// so that a drag ended without a release leaves the set as before.

#include "editor/CQVXImageWnd.h"

#include "editor/PropertyToolbarRules.h"
#include "foundation/PlaneGeometry.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/LengthUnits.h"
#include "shared/NumericUtils.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Guides are picked this close, ends included; and snap this close.
constexpr double kGuidePickDistance = 2.0;
// Runs guide, zero-point and band drags as one state machine around m_nDragState. HitTestGuideLine
// finds or makes a guide, TrackGuideLine starts the drag, StepGuideDrag only previews it, and
// EndGuideDrag writes the new position and commits. The zero point takes the same path through
// TrackRulerOrigin and EndRulerOriginDrag. EndDragStates is the shared way out and puts back
// m_guidesAtPress if that copy still exists, so a release must drop the copy first. Orientation 0
// is a vertical guide placed on x, 1 a horizontal one placed on y; positions are in page units,
// the pointer in client pixels.
constexpr double kGuideSnapPixels = 12.0;

}  // namespace

// Returns the index of the first guide near the point, or -1. Guides are compared in client
// pixels, so the reach is the same at any zoom: position 1000 at zoom 0.1 with the page origin at
// 40 lies at 140 and is hit from 138 to 142. With create set, a miss on a ruler adds a guide to
// the set at once, without a commit.
int CQVXImageWnd::HitTestGuideLine(POINT point, bool create)
{
    const CQVXLayerManager* page = Page();
    if (!m_display.showGuideLines || !m_pGuideLines || !page)
        return -1;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    for (int i = 0; i < int(m_pGuideLines->lines.size()); ++i) {
        const TQVXGuideLine& guide = m_pGuideLines->lines[size_t(i)];
        if (guide.orientation == 0 && std::abs(guide.position * zoom + origin.x - point.x) <= kGuidePickDistance)
            return i;
        if (guide.orientation == 1 && std::abs(guide.position * zoom + origin.y - point.y) <= kGuidePickDistance)
            return i;
    }
    if (!create)
        return -1;
    int orientation = -1;
    // The top ruler gives a horizontal guide and the left ruler a vertical one. The corner where
    // they meet matches neither test, so no guide comes out of it. Without rulers, a narrow strip
    // along the view's edge takes their place, and the left edge is tested first: point (2, 2)
    // makes a vertical guide.
    if (m_bShowRulers) {
        if (point.x > m_nRulerWidth && point.y <= m_nRulerHeight)
            orientation = 1;
        else if (point.x <= m_nRulerWidth && point.y > m_nRulerHeight)
            orientation = 0;
    } else if (point.x >= -1 && point.x <= 3) {
        orientation = 0;
    } else if (point.y >= -1 && point.y <= 3) {
        orientation = 1;
    }
    if (orientation < 0)
        return -1;
    const CKD_PointW at = ClientToPage(point.x, point.y);
    m_pGuideLines->lines.push_back({orientation, RoundToInt(orientation == 0 ? at.x : at.y)});
    // The new guide is always the last one, and callers rely on this index to drag it.
    return int(m_pGuideLines->lines.size()) - 1;
}

void CQVXImageWnd::SnapPointToGuideLines(int* x, int* y) const
{
    const CQVXLayerManager* page = Page();
    if (!m_display.showGuideLines || !m_display.absorbGuides || !m_pGuideLines || !page || !x || !y)
        return;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    // Each guide is compared with the coordinate as snapped so far, so the order of the list
    // counts. For x = 100 and vertical guides at 110 and 120, the first moves x to 110, and the
    // second, now 10 pixels away, moves it to 120.
    for (const TQVXGuideLine& guide : m_pGuideLines->lines) {
        if (guide.orientation == 1) {
            const double at = guide.position * zoom + origin.y;
            if (std::abs(at - *y) <= kGuideSnapPixels)
                *y = RoundToInt(at);
        } else if (guide.orientation == 0) {
            const double at = guide.position * zoom + origin.x;
            if (std::abs(at - *x) <= kGuideSnapPixels)
                *x = RoundToInt(at);
        }
    }
}

void CQVXImageWnd::SnapGuideLinePosition(int orientation, double* position) const
{
    const CQVXLayerManager* page = Page();
    // Written as a negated test so that a zoom that is not a number is refused too; the tolerance
    // below divides by it.
    if (!page || !position || !(page->GetZoom() > 0))
        return;
    // The snap distance is fixed on screen, so in page units it grows as the view shrinks: 24
    // units at zoom 0.5, 120 at zoom 0.1.
    const double tolerance = kGuideSnapPixels / page->GetZoom();
    auto offer = [&](double value) {
        if (std::abs(*position - value) <= tolerance)
            *position = RoundToInt(value);
    };
    // Stops of the page come first, then the selected objects. An offer within reach replaces the
    // position, and the next one is measured from there.
    if (m_session.GetPageSpec()) {
        for (double stop : orientation == 0 ? m_session.GetPageSpec()->vGuideStops : m_session.GetPageSpec()->hGuideStops)
            offer(stop);
    }
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = m_selection.IsSet(i) ? page->GetObjectAt(i) : nullptr;
        if (!object)
            continue;
        // A line offers its two end points on the guide's axis; the turned-rect steps below do not
        // apply to it.
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
            offer(orientation == 0 ? line->beginX : line->beginY);
            offer(orientation == 0 ? line->endX : line->endY);
            continue;
        }
        const CKD_RectW& r = object->rect;
        const double radians = object->GetRotation() * 3.1415926535 / 180.0;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        const CKD_PointW centre = r.CenterPoint();
        double low = 0.0;
        double high = 0.0;
        const CKD_PointW corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        // Turns the four corners about the centre and keeps the smallest and largest value on the
        // guide's axis. A rect 100 wide and 40 high, centred at x = 200 and turned by 90 degrees,
        // reaches from 180 to 220, so a vertical guide can snap to 180, 220 or the centre 200.
        for (int k = 0; k < 4; ++k) {
            const double dx = corners[k].x - centre.x;
            const double dy = corners[k].y - centre.y;
            const double v = orientation == 0 ? centre.x + dx * c - dy * s : centre.y + dx * s + dy * c;
            low = k == 0 ? v : std::min(low, v);
            high = k == 0 ? v : std::max(high, v);
        }
        offer(low);
        offer(high);
        offer(orientation == 0 ? centre.x : centre.y);
    }
}

// Starts a guide drag, but only for a valid index and while no other drag runs, since the drags
// share the state fields.
void CQVXImageWnd::TrackGuideLine(int index, bool created)
{
    if (!m_pGuideLines || index < 0 || index >= int(m_pGuideLines->lines.size()) || m_nDragState != QVXDRAG_NONE)
        return;
    m_guidesAtPress = std::make_unique<TQVXGuideLineSet>(*m_pGuideLines);
    // The copy of a freshly made guide's set leaves that guide out, so a drag that is broken off
    // removes it again, and one dropped back on the ruler compares as unchanged.
    if (created)
        m_guidesAtPress->lines.erase(m_guidesAtPress->lines.begin() + index);
    m_bGuideCreated = created;
    m_nDragGuide = index;
    m_nDragState = QVXDRAG_GUIDELINE;
    // No preview line exists until the first step gives it a place.
    m_nDragLine = -1;
    m_bDragMoved = false;
    viewport()->setCursor(m_pGuideLines->lines[size_t(index)].orientation == 0 ? Qt::SizeHorCursor
                                                                                : Qt::SizeVerCursor);
}

// Moves only the preview: the guide set itself keeps its old values until the release, for the
// zero point as well.
void CQVXImageWnd::StepGuideDrag(POINT point)
{
    const CQVXLayerManager* page = Page();
    point = ClampToClient(point);
    if (m_nDragState == QVXDRAG_RULERORIGIN) {
        int x = point.x;
        int y = point.y;
        SnapPointToGuideLines(&x, &y);
        m_ptOriginMark = POINT{x, y};
        m_bDragMoved = true;
        m_bFeedbackOnly = true;
        viewport()->update();
        return;
    }
    if (!page || !m_pGuideLines || m_nDragGuide < 0 ||
        m_nDragGuide >= int(m_pGuideLines->lines.size()))
        return;
    const int orientation = m_pGuideLines->lines[size_t(m_nDragGuide)].orientation;
    const CKD_PointW at = ClientToPage(point.x, point.y);
    double position = orientation == 0 ? at.x : at.y;
    SnapGuideLinePosition(orientation, &position);
    // The tip shows the place from the rulers' zero point in the ruler unit.
    const double zero = orientation == 0 ? m_pGuideLines->originX : m_pGuideLines->originY;
    m_strDragTip.clear();
    // Percent is taken of the finished page's extent on the guide's axis: 2000 units from zero on
    // an extent of 8000 shows 25. Without a page spec, or with an extent of 0, the tip stays
    // empty.
    if (m_nRulerUnit == QVXUNIT_PERCENT) {
        const double extent =
            m_session.GetPageSpec() ? (orientation == 0 ? m_session.GetPageSpec()->finishArea.Width() : m_session.GetPageSpec()->finishArea.Height()) : 0;
        if (extent != 0)
            m_strDragTip = FormatLengthValue((position - zero) / extent * 100.0, m_nRulerUnit);
    } else if (m_nRulerUnit == QVXUNIT_MILLIMETER || m_nRulerUnit == QVXUNIT_INCH || m_nRulerUnit == QVXUNIT_PIXEL) {
        const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : page->GetPageDpi();
        // The conversion yields thousandths of the ruler unit, so 10 mm arrives as 10000 and the
        // factor brings it back to 10.
        m_strDragTip = FormatLengthValue(ConvertFromInternalLength(m_nRulerUnit, position - zero, dpi) * 0.001,
                                         m_nRulerUnit);
    }
    // The one position is passed for both axes, because only the coordinate on the guide's own
    // axis is read from the result.
    const CKD_PointW client = PageToClient(position, position);
    m_nDragLine = RoundToInt(orientation == 0 ? client.x : client.y);
    m_bDragMoved = true;
    m_bFeedbackOnly = true;
    viewport()->update();
}

// Finishes a guide drag: deletes the guide or stores its snapped place, then commits if the set
// differs from the one at the press. The position is worked out by the same steps as in
// StepGuideDrag, so the guide lands where the preview stood.
void CQVXImageWnd::EndGuideDrag(POINT point)
{
    point = ClampToClient(point);
    const int index = m_nDragGuide;
    if (m_pGuideLines && index >= 0 && index < int(m_pGuideLines->lines.size())) {
        TQVXGuideLine& guide = m_pGuideLines->lines[size_t(index)];
        if ((guide.orientation == 0 && point.x <= m_nRulerWidth) ||
            (guide.orientation == 1 && point.y <= m_nRulerHeight)) {
            // Dropped back onto its ruler: the guide goes.
            m_pGuideLines->lines.erase(m_pGuideLines->lines.begin() + index);
        } else {
            const CKD_PointW at = ClientToPage(point.x, point.y);
            double position = guide.orientation == 0 ? at.x : at.y;
            SnapGuideLinePosition(guide.orientation, &position);
            guide.position = RoundToInt(position);
        }
    }
    // The comparison needs the copy, and the copy must be gone before EndDragStates runs, or that
    // call would put the old set back and lose the drop.
    const bool same = m_guidesAtPress && m_pGuideLines && *m_guidesAtPress == *m_pGuideLines;
    m_guidesAtPress.reset();
    EndDragStates();
    // A guide made and dropped back on its ruler leaves the set as it was.
    if (!same)
        CommitGuideLines();
    viewport()->update();
}

void CQVXImageWnd::TrackRulerOrigin()
{
    if (!m_pGuideLines || m_nDragState != QVXDRAG_NONE)
        return;
    m_guidesAtPress = std::make_unique<TQVXGuideLineSet>(*m_pGuideLines);
    m_nDragState = QVXDRAG_RULERORIGIN;
    m_bDragMoved = false;
    // A mark at (-1, -1) stands for none; the first step sets a real one.
    m_ptOriginMark = POINT{-1, -1};
}

// Writes the zero point, which the drag has only shown so far. A press released without a step
// changes nothing and commits nothing.
void CQVXImageWnd::EndRulerOriginDrag(POINT point)
{
    const bool moved = m_bDragMoved;
    m_guidesAtPress.reset();
    EndDragStates();
    if (!moved || !m_pGuideLines)
        return;
    point = ClampToClient(point);
    int x = point.x;
    int y = point.y;
    // Both coordinates snap on their own, so near a vertical and a horizontal guide the zero point
    // falls on their crossing.
    SnapPointToGuideLines(&x, &y);
    const CKD_PointW at = ClientToPage(x, y);
    m_pGuideLines->originX = RoundToInt(at.x);
    m_pGuideLines->originY = RoundToInt(at.y);
    CommitGuideLines();
    viewport()->update();
}

// Clears whatever drag is running, by its kind; states not named here are left as they are. After
// a release the copy is already gone, so the guide branch then only resets the fields.
void CQVXImageWnd::EndDragStates()
{
    if (m_nDragState == QVXDRAG_GUIDELINE || m_nDragState == QVXDRAG_RULERORIGIN) {
        // Ended without a release: the set goes back to how it was.
        if (m_guidesAtPress && m_pGuideLines)
            *m_pGuideLines = *m_guidesAtPress;
        m_guidesAtPress.reset();
        m_strDragTip.clear();
        m_nDragState = QVXDRAG_NONE;
        m_nDragGuide = -1;
        m_nDragLine = -1;
        m_ptOriginMark = POINT{-1, -1};
        m_bGuideCreated = false;
        viewport()->unsetCursor();
        viewport()->update();
    } else if (m_nDragState == QVXDRAG_NEWSHAPE) {
        RemoveNewShape();
    } else if (m_nDragState == QVXDRAG_BAND || m_nDragState == QVXDRAG_ZOOMRECT) {
        m_nDragState = QVXDRAG_NONE;
        m_rcBand = CKD_RectW();
        m_bBandDrawn = false;
        m_ptDragStart = CKD_PointW(-1.0, -1.0);
        viewport()->update();
    }
}

// Works out the selection afresh at each step, so objects the band has left drop out again.
void CQVXImageWnd::UpdateBandSelection(POINT point)
{
    const CQVXLayerManager* page = Page();
    if (m_nDragState != QVXDRAG_BAND || !page)
        return;
    // The first corner stays on the page point where the band began, also
    // while the view scrolls.
    const CKD_PointW first = m_ptDragStart;
    const CKD_PointW second = ClientToPage(point.x, point.y);
    // The band may be pulled in any direction, so its edges are sorted first: from (300, 50) to
    // (100, 200) gives left 100, right 300, top 50 and bottom 200.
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
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
            outline = {CKD_PointW(line->beginX, line->beginY), CKD_PointW(line->endX, line->endY)};
        } else {
            const CKD_RectW& r = object->rect;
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
        // The test uses the turned outline, not its upright bounds, so a band that touches only
        // the empty corner beside a turned object does not take it.
        if (PolygonOverlapsQuad(outline.data(), int(outline.size()), band))
            taken.Set(i);
    }
    // What the band touches replaces the selection. An empty band clears it, but only while there
    // is a current object, which spares the call on further empty steps.
    if (taken.Any())
        m_session.SetSelectionSet(taken);
    else if (m_nCurrentObject >= 0)
        m_session.SelectLayerObject(-1, false);
}
