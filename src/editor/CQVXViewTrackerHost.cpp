/*
 * Serves the selection trackers while they drag, joining three sources: the view for scrolling,
 * frames and marks, the session for the page and its current object, and the settings for the
 * smart guides' display. Simple requests pass straight to the view. The exchange mark is worked
 * out from the cursor and the keys held at that moment, then stored in the view as its drop mark.
 * Smart guides are computed from the tracked points elsewhere and only painted here.
 */
#include "editor/CQVXViewTrackerHost.h"

#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"
#include "editor/CQVXPageSession.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/SmartGuides.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kCircleRadius = 3;

// A COLORREF keeps red in its lowest byte and blue in its third: 0x336699 gives red 153, green 102
// and blue 51. The top byte is ignored.
QColor ColourOf(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

}  // namespace

CQVXViewTrackerHost::CQVXViewTrackerHost(CQVXImageWnd& view, const CQVXPageSession& session,
                                         IQVXPageViewSettings& settings)
    : m_view(view), m_session(session), m_settings(settings)
{
}

QPoint CQVXViewTrackerHost::GetScrollPosition() const
{
    const QPointF scroll = m_view.GetScrollOffset();
    return QPoint(TruncateToInt(scroll.x()), TruncateToInt(scroll.y()));
}

QImage CQVXViewTrackerHost::GrabClientArea()
{
    return m_view.GrabView();
}

void CQVXViewTrackerHost::ShowTrackerFrame(const QImage& frame)
{
    m_view.SetTrackerFrame(frame);
}

QPointF CQVXViewTrackerHost::AutoScrollAtEdge(const QPointF& point)
{
    return m_view.Tools().AutoScrollAtEdge(point, true);
}

void CQVXViewTrackerHost::EndSwapTarget(POINT) {}

void CQVXViewTrackerHost::UpdateSwapTargetBox(QPainter* painter)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    const int currentIndex = m_session.GetCurrentObjectIndex();
    const auto* current = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(currentIndex));
    // Only an ungrouped box that is not an illustration can exchange pictures.
    if (!current || current->illustration || m_session.GroupOfIndex(currentIndex) >= 0)
        return;
    const POINT cursor = m_view.GetCursorPoint();
    int candidate = -1;
    // Walks from the highest index down and stops at the first hit, whatever its kind. If that
    // object is not a box, the test below ends the search rather than looking at what lies beneath
    // it. The moved box itself is skipped, since it usually lies under the cursor.
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        if (i != currentIndex && m_session.HitTestObject(i, cursor, false)) {
            candidate = i;
            break;
        }
    }
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(candidate));
    if (!box || !box->hasImage || !current->hasImage || IsObjectLocked(*box))
        return;
    const bool ctrl = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    // Ctrl holds on to a box already marked: with mark 4 and box 7 under the cursor, the target
    // stays 4 while Ctrl is down and becomes 7 without it. With no mark yet, Ctrl changes nothing.
    const int target = ctrl && m_view.GetDropMarkIndex() >= 0 ? m_view.GetDropMarkIndex() : candidate;
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (painter)
        page->DrawPlaceholderOf(*painter, target, CKD_PointW(cursor.x, cursor.y), m_view.PageOrigin(), shift);
    // Set even without a painter, so a caller can update the mark without drawing the placeholder.
    m_view.SetDropMark(target);
}

void CQVXViewTrackerHost::DrawSmartGuides(QPainter* painter, const std::vector<QPointF>& points)
{
    const CQVXLayerManager* page = m_session.Page();
    const TQVXPageDisplaySetting display = m_settings.GetPageDisplay();
    if (!painter || !page || display.showSmartGuide != 1)
        return;
    SQVXSmartGuidePage input;
    input.page = page;
    input.moving = m_session.GetEffectiveSelection();
    input.zoom = page->GetZoom();
    input.origin = m_view.PageOrigin();
    m_view.GetViewClientRect(&input.client, false);
    input.showDescription = display.showDescription != 0;
    // Null while guide lines are hidden, so that the moved objects do not align to lines the user
    // cannot see.
    input.shownGuides = m_view.Display().showGuideLines ? m_view.GetGuideLines() : nullptr;
    input.showPointer = display.showPointer == 1;
    std::vector<CKD_PointW> tracked;
    tracked.reserve(points.size());
    for (const QPointF& point : points)
        tracked.emplace_back(point.x(), point.y());
    const SQVXSmartGuides guides = CollectSmartGuides(tracked, input);

    const QColor colour = ColourOf(display.smartGuideColor & 0xFFFFFF);
    // Saved and restored around the drawing, so the caller's pen, brush, hints and composition
    // mode come back unchanged.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(QPen(colour, 1, Qt::SolidLine));
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    for (const SQVXSmartGuideSegment& segment : guides.segments)
        painter->drawLine(ToQPoint(segment.from), ToQPoint(segment.to));
    // The brush fills the circle. With the one-pixel pen, the rectangle of 5 by 5 covers 6 pixels
    // each way: for a centre at x 10 it starts at 7 and ends at 12.
    for (const POINT& centre : guides.circles)
        painter->drawEllipse(QRect(centre.x - kCircleRadius, centre.y - kCircleRadius, 2 * kCircleRadius - 1,
                                   2 * kCircleRadius - 1));
    painter->restore();
}

SQVXTrackerObjectInfo CQVXViewTrackerHost::GetCurrentObjectInfo() const
{
    SQVXTrackerObjectInfo info;
    const CQVXLayerManager* page = m_session.Page();
    // Without a page or a current object the default-constructed info is returned.
    const CKD_LayerObjBase* object = page ? page->GetObjectAt(m_session.GetCurrentObjectIndex()) : nullptr;
    if (!object)
        return info;
    info.isLine = object->typeCode == LAYEROBJ_LINE;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object)) {
        info.isText = true;
        info.justified = text->equalSpacing != 0;
        info.vertical = text->vertical != 0;
    }
    return info;
}

void CQVXViewTrackerHost::ShowLineValues(const QPointF& start, const QPointF& end)
{
    m_view.ShowLineValues(start, end);
}
