// Guide lines are picked and snapped in client pixels at the page's zoom;
// the tip of a dragged guide gives its place from the rulers' zero point.

#include "editor/CQVXGuideDrag.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/InvertedLine.h"
#include "editor/PropertyToolbarRules.h"
#include "editor/QVXDragStates.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/LengthUnits.h"
#include "model/TQVXGuideLineSet.h"
#include "shared/NumericUtils.h"

#include <QColor>
#include <QCursor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Guides are picked this close, ends included; and snap this close.
constexpr double kGuidePickDistance = 2.0;
// The reach is in client pixels, so it covers more of the page when zoomed out: SnapPoint compares
// with it directly, while SnapPosition divides it by the zoom, giving 240 page units at zoom 0.05.
constexpr double kGuideSnapPixels = 12.0;

}  // namespace

CQVXGuideDrag::CQVXGuideDrag(CQVXPageSession& session, IQVXDragCanvas& canvas, IQVXGuideDragView& view)
    : m_session(session), m_canvas(canvas), m_view(view)
{
}

// Defaulted here and not in the header, where TQVXGuideLineSet is only declared; the unique_ptr
// member needs the complete type to delete the set.
CQVXGuideDrag::~CQVXGuideDrag() = default;

// The canvas holds the drag state, so drags of other kinds share it. Only the two states started
// by this class count here, which keeps Cancel from ending a drag that belongs to someone else.
bool CQVXGuideDrag::IsRunning() const
{
    const int state = m_canvas.GetDragState();
    return state == QVXDRAG_GUIDELINE || state == QVXDRAG_RULERORIGIN;
}

// Draws from what the last Step stored in client pixels. Before the first Step both m_line and
// m_originMark are -1, so a press without a move shows nothing.
void CQVXGuideDrag::PaintFeedback(QPainter& painter, const RECT& client) const
{
    const QPen pen(QColor(0, 0xFF, 0), 1, Qt::SolidLine);
    const int state = m_canvas.GetDragState();
    const TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (state == QVXDRAG_GUIDELINE && m_line >= 0 && guides && m_guide >= 0 && m_guide < int(guides->lines.size())) {
        if (guides->lines[size_t(m_guide)].orientation == 0)
            QVXDrawInvertedLine(painter, POINT{m_line, client.top}, POINT{m_line, client.bottom}, pen);
        else
            QVXDrawInvertedLine(painter, POINT{client.left, m_line}, POINT{client.right, m_line}, pen);
    }
    if (state == QVXDRAG_RULERORIGIN && m_originMark.x >= 0) {
        QVXDrawInvertedLine(painter, POINT{m_originMark.x, client.top}, POINT{m_originMark.x, client.bottom}, pen);
        QVXDrawInvertedLine(painter, POINT{client.left, m_originMark.y}, POINT{client.right, m_originMark.y}, pen);
    }
}

void CQVXGuideDrag::End(POINT point)
{
    if (m_canvas.GetDragState() == QVXDRAG_GUIDELINE)
        EndGuide(point);
    else if (m_canvas.GetDragState() == QVXDRAG_RULERORIGIN)
        EndRulerOrigin(point);
}

// Serves both as the real cancel and as the clean-up after a release. EndGuide and EndRulerOrigin
// drop m_atPress first, so that the edited set is kept when they call this.
void CQVXGuideDrag::Cancel()
{
    if (!IsRunning())
        return;
    // Ended without a release: the set goes back to how it was.
    TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (m_atPress && guides)
        *guides = *m_atPress;
    m_atPress.reset();
    m_tip.clear();
    m_canvas.SetDragState(QVXDRAG_NONE);
    m_guide = -1;
    m_line = -1;
    m_originMark = POINT{-1, -1};
    m_created = false;
    m_canvas.SetDragCursor(nullptr);
    m_canvas.Repaint(false);
}

// The first guide in the set's order within reach wins. At zoom 0.05 with the page origin at x 20,
// a vertical guide at 10000 lies at client x 520 and is hit from 518 to 522. With create, a new
// guide joins the set at once but is not committed; BeginGuide must be told so, to leave it out of
// its snapshot.
int CQVXGuideDrag::HitTest(POINT point, bool create)
{
    const CQVXLayerManager* page = m_session.Page();
    TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (!m_view.IsShowGuideLines() || !guides || !page)
        return -1;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = m_canvas.PageOrigin();
    for (int i = 0; i < int(guides->lines.size()); ++i) {
        const TQVXGuideLine& guide = guides->lines[size_t(i)];
        if (guide.orientation == 0 && std::abs(guide.position * zoom + origin.x - point.x) <= kGuidePickDistance)
            return i;
        if (guide.orientation == 1 && std::abs(guide.position * zoom + origin.y - point.y) <= kGuidePickDistance)
            return i;
    }
    if (!create)
        return -1;
    // A press in the top ruler makes a horizontal guide and one in the left ruler a vertical one.
    // The corner where both meet matches neither test and gives -1, which leaves it free for the
    // zero-point drag.
    int orientation = -1;
    const QSize rulers = m_view.GetRulerSize();
    if (m_view.IsRulerShown()) {
        if (point.x > rulers.width() && point.y <= rulers.height())
            orientation = 1;
        else if (point.x <= rulers.width() && point.y > rulers.height())
            orientation = 0;
    } else if (point.x >= -1 && point.x <= 3) {
        // Without rulers, a narrow strip along the client's left and top edges stands in for them.
        // The left edge is tested first, so a press in the corner makes a vertical guide.
        orientation = 0;
    } else if (point.y >= -1 && point.y <= 3) {
        orientation = 1;
    }
    if (orientation < 0)
        return -1;
    const CKD_PointW at = m_canvas.ClientToPage(point.x, point.y);
    // Appended at the end, so the indices of the existing guides stay valid and the new one is the
    // last.
    guides->lines.push_back({orientation, RoundToInt(orientation == 0 ? at.x : at.y)});
    return int(guides->lines.size()) - 1;
}

// Horizontal guides move only y and vertical ones only x, so a point near one of each lands on
// their crossing. Each guide is compared with the value as already snapped: with x at 95 and
// guides at 100 and then 110, x becomes 100 and then 110.
void CQVXGuideDrag::SnapPoint(int* x, int* y) const
{
    const CQVXLayerManager* page = m_session.Page();
    const TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (!m_view.IsShowGuideLines() || !m_view.IsAbsorbGuides() || !guides || !page || !x || !y)
        return;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = m_canvas.PageOrigin();
    for (const TQVXGuideLine& guide : guides->lines) {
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

void CQVXGuideDrag::SnapPosition(int orientation, double* position) const
{
    const CQVXLayerManager* page = m_session.Page();
    const CPageWhiteBase* spec = m_session.GetPageSpec();
    // The zoom divides below, so a page at zoom zero leaves the position as it is.
    if (!page || !position || !(page->GetZoom() > 0))
        return;
    const double tolerance = kGuideSnapPixels / page->GetZoom();
    // Each offer measures from the position as the earlier ones left it. At zoom 0.05 the
    // tolerance is 240: a position of 1000 offered 1200 goes there, and a following offer of 1400
    // takes it on to 1400. The order of the offers therefore matters.
    auto offer = [&](double value) {
        if (std::abs(*position - value) <= tolerance)
            *position = RoundToInt(value);
    };
    if (spec) {
        for (double stop : orientation == 0 ? spec->vGuideStops : spec->hGuideStops)
            offer(stop);
    }
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = m_session.GetSelection().IsSet(i) ? page->GetObjectAt(i) : nullptr;
        if (!object)
            continue;
        // A line offers its two end points; it has no use for the rectangle's edges and centre
        // below.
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
        for (int k = 0; k < 4; ++k) {
            const double dx = corners[k].x - centre.x;
            const double dy = corners[k].y - centre.y;
            // Turns the corner about the rectangle's centre and keeps the coordinate that matters.
            // A rectangle from (0, 0) to (200, 100) turned by 90 degrees spans x 50 to 150 and y
            // -50 to 150, and those edges are offered instead of the unturned ones.
            const double v = orientation == 0 ? centre.x + dx * c - dy * s : centre.y + dx * s + dy * c;
            // The first corner sets both bounds; otherwise the starting 0.0 would count as an
            // edge.
            low = k == 0 ? v : std::min(low, v);
            high = k == 0 ? v : std::max(high, v);
        }
        offer(low);
        offer(high);
        offer(orientation == 0 ? centre.x : centre.y);
    }
}

// Does nothing for an index outside the set or while another drag runs, so a second press cannot
// overwrite the snapshot of the first.
void CQVXGuideDrag::BeginGuide(int index, bool created)
{
    TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (!guides || index < 0 || index >= int(guides->lines.size()) || m_canvas.GetDragState() != QVXDRAG_NONE)
        return;
    m_atPress = std::make_unique<TQVXGuideLineSet>(*guides);
    // The snapshot must lack a guide the press has just made. Cancel then removes it, and EndGuide
    // finds the sets equal when it is dropped back on the ruler.
    if (created)
        m_atPress->lines.erase(m_atPress->lines.begin() + index);
    m_created = created;
    m_guide = index;
    m_canvas.SetDragState(QVXDRAG_GUIDELINE);
    m_line = -1;
    m_moved = false;
    const QCursor cursor(guides->lines[size_t(index)].orientation == 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    m_canvas.SetDragCursor(&cursor);
}

// Only the feedback changes here: the mark, or the line and the tip. The set keeps its old values
// until the release, which works out the final place again from its own point.
void CQVXGuideDrag::Step(POINT point)
{
    const CQVXLayerManager* page = m_session.Page();
    point = m_canvas.ClampToClient(point);
    if (m_canvas.GetDragState() == QVXDRAG_RULERORIGIN) {
        int x = point.x;
        int y = point.y;
        SnapPoint(&x, &y);
        m_originMark = POINT{x, y};
        m_moved = true;
        m_view.UpdateDragFeedback();
        return;
    }
    const TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (!page || !guides || m_guide < 0 || m_guide >= int(guides->lines.size()))
        return;
    const int orientation = guides->lines[size_t(m_guide)].orientation;
    const int unit = m_view.GetRulerUnit();
    const CPageWhiteBase* spec = m_session.GetPageSpec();
    const CKD_PointW at = m_canvas.ClientToPage(point.x, point.y);
    double position = orientation == 0 ? at.x : at.y;
    SnapPosition(orientation, &position);
    // The tip shows the place from the rulers' zero point in the ruler unit.
    const double zero = orientation == 0 ? guides->originX : guides->originY;
    // Cleared first, so that a unit not handled below, or percent without a finished area, shows
    // no stale text.
    m_tip.clear();
    if (unit == QVXUNIT_PERCENT) {
        const double extent =
            spec ? (orientation == 0 ? spec->finishArea.Width() : spec->finishArea.Height()) : 0;
        if (extent != 0)
            m_tip = FormatLengthValue((position - zero) / extent * 100.0, unit);
    } else if (unit == QVXUNIT_MILLIMETER || unit == QVXUNIT_INCH || unit == QVXUNIT_PIXEL) {
        const int dpi = spec ? spec->dpi : page->GetPageDpi();
        // The converted length is taken as thousandths of the ruler unit, hence the factor before
        // formatting.
        m_tip = FormatLengthValue(ConvertFromInternalLength(unit, position - zero, dpi) * 0.001, unit);
    }
    // The same value is passed for both axes, as only the coordinate across the guide is read from
    // the result.
    const CKD_PointW client = m_canvas.PageToClient(position, position);
    m_line = RoundToInt(orientation == 0 ? client.x : client.y);
    m_moved = true;
    m_view.UpdateDragFeedback();
}

// Applies the release to the set, compares it with the snapshot, and only then cleans up and
// commits. The comparison must come before the snapshot is dropped.
void CQVXGuideDrag::EndGuide(POINT point)
{
    point = m_canvas.ClampToClient(point);
    const int index = m_guide;
    TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (guides && index >= 0 && index < int(guides->lines.size())) {
        TQVXGuideLine& guide = guides->lines[size_t(index)];
        const QSize rulers = m_view.GetRulerSize();
        if ((guide.orientation == 0 && point.x <= rulers.width()) ||
            (guide.orientation == 1 && point.y <= rulers.height())) {
            // Dropped back onto its ruler: the guide goes.
            guides->lines.erase(guides->lines.begin() + index);
        } else {
            const CKD_PointW at = m_canvas.ClientToPage(point.x, point.y);
            double position = guide.orientation == 0 ? at.x : at.y;
            SnapPosition(guide.orientation, &position);
            guide.position = RoundToInt(position);
        }
    }
    const bool same = m_atPress && guides && *m_atPress == *guides;
    // Without this, Cancel would copy the old set back over the guide's new position.
    m_atPress.reset();
    Cancel();
    // A guide made and dropped back on its ruler leaves the set as it was.
    if (!same)
        m_view.CommitGuideLines();
    m_canvas.Repaint(false);
}

// Shares the snapshot and the one-drag-at-a-time rule with BeginGuide. m_moved starts false, so
// that a plain click in the corner does not move the zero point.
void CQVXGuideDrag::BeginRulerOrigin()
{
    const TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (!guides || m_canvas.GetDragState() != QVXDRAG_NONE)
        return;
    m_atPress = std::make_unique<TQVXGuideLineSet>(*guides);
    m_canvas.SetDragState(QVXDRAG_RULERORIGIN);
    m_moved = false;
    m_originMark = POINT{-1, -1};
}

// The set is written after Cancel has cleared the drag. Only the origin changes: the guides keep
// their page positions, and just the values shown for them count from the new zero point.
void CQVXGuideDrag::EndRulerOrigin(POINT point)
{
    const bool moved = m_moved;
    m_atPress.reset();
    Cancel();
    TQVXGuideLineSet* guides = m_view.GetGuideLines();
    if (!moved || !guides)
        return;
    point = m_canvas.ClampToClient(point);
    int x = point.x;
    int y = point.y;
    // Snapped in client pixels exactly as Step does for the mark, so the zero point lands where
    // the mark was shown for the same point.
    SnapPoint(&x, &y);
    const CKD_PointW at = m_canvas.ClientToPage(x, y);
    guides->originX = RoundToInt(at.x);
    guides->originY = RoundToInt(at.y);
    m_view.CommitGuideLines();
    m_canvas.Repaint(false);
}

