/*
 * Paints the page with its frame, then a placeholder for each box that qualifies, in the order the
 * source page holds them. DrawView picks the boxes and the origin, and DrawBoxPlaceholder clips,
 * scales, turns and draws one box. The boxes may come from another page, but the scale is taken
 * from the window's own. CreateLayerManager puts in a page of the type DrawView casts to; with any
 * other, only the background is filled.
 */
#include "ui/CQVXBoxPreviewWnd.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/Geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Angles are compared as they stand, without reducing them to one turn, so 360 or -90 matches none
// of the targets used here.
bool Near(double angle, double target)
{
    return std::fabs(angle - target) < 0.00001;
}

// Where the two do not overlap, right ends up below left or bottom below top; the size check
// before drawing relies on that.
CKD_RectW Clip(const CKD_RectW& r, const RECT& area)
{
    return CKD_RectW(std::max(r.left, double(area.left)), std::max(r.top, double(area.top)),
                     std::min(r.right, double(area.right)), std::min(r.bottom, double(area.bottom)));
}

} // namespace

CQVXBoxPreviewWnd::CQVXBoxPreviewWnd(QWidget* parent)
    : CKD_LayerImageWndOrg(parent)
{
}

void CQVXBoxPreviewWnd::DrawBoxPlaceholder(QPainter& painter, const CQVX_LayerObject_Box& box, QPointF origin) const
{
    CKD_RectW r = box.rect;
    const double angle = box.angle;
    // A half turn about the centre covers the same rectangle, so both angles can be clipped
    // directly.
    if (Near(angle, 0.0) || Near(angle, 180.0)) {
        r = Clip(r, m_area);
    } else if (Near(angle, 90.0) || Near(angle, 270.0)) {
        // The quarter-turned extent is what shows: clipped, then turned back.
        const double cx = (r.left + r.right) / 2;
        const double cy = (r.top + r.bottom) / 2;
        const double hw = (r.right - r.left) / 2;
        const double hh = (r.bottom - r.top) / 2;
        // A box from (0,0) to (100,40) at 90 degrees shows as (30,-30) to (70,70). An area whose
        // top is 0 cuts that to (30,0) to (70,70), and turning back about the new centre (50,35)
        // gives (15,15) to (85,55), which the painter's rotation turns into the visible part
        // again.
        const CKD_RectW shown = Clip(CKD_RectW(cx - hh, cy - hw, cx + hh, cy + hw), m_area);
        const double scx = (shown.left + shown.right) / 2;
        const double scy = (shown.top + shown.bottom) / 2;
        const double shw = (shown.right - shown.left) / 2;
        const double shh = (shown.bottom - shown.top) / 2;
        r = CKD_RectW(scx - shh, scy - shw, scx + shh, scy + shw);
    }
    const double scale = m_pLayerManager ? m_pLayerManager->GetZoom() : 1.0;
    // With the area's left at 100, a scale of 0.5 and an origin x of 10, a box left of 140 lands
    // at 30.
    const QRectF target((r.left - m_area.left) * scale + origin.x(), (r.top - m_area.top) * scale + origin.y(),
                        (r.right - r.left) * scale, (r.bottom - r.top) * scale);
    // Also catches the negative sizes that clipping gives for a box wholly outside the area.
    if (target.width() <= 0 || target.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!Near(angle, 0.0)) {
        // Moving the centre to the origin and back makes the turn leave the centre of the clipped
        // box in place.
        painter.translate(target.center());
        painter.rotate(angle);
        painter.translate(-target.center());
    }
    if (!m_placeholder.isNull())
        painter.drawPixmap(target, m_placeholder, QRectF(m_placeholder.rect()));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(target.left(), target.top(), target.width() - 1, target.height() - 1));
    painter.restore();
}

void CQVXBoxPreviewWnd::CreateLayerManager(double width, double height, double scale, COLORREF background)
{
    CKD_LayerImageWndOrg::CreateLayerManager(width, height, scale, background);
    auto page = std::make_unique<CQVXLayerManager>();
    page->SetPageSize(width, height);
    // Sets the top byte, so 0x00FFFFFF is passed on as 0xFFFFFFFF.
    page->SetBackgroundColor(int(background | 0xFF000000u));
    SetLayerManager(std::move(page));
    SetZoom(-1.0, POINT{-1, -1});
}

void CQVXBoxPreviewWnd::DrawView(QPainter* painter)
{
    if (!painter)
        return;
    RECT client;
    GetViewClientRect(&client, false);
    painter->save();
    painter->fillRect(ToQRect(client), QColor(GetRValue(m_crBackground), GetGValue(m_crBackground),
                                              GetBValue(m_crBackground)));
    const auto* page = dynamic_cast<const CQVXLayerManager*>(m_pLayerManager);
    if (page) {
        // The white page is filled over the inside of this rectangle, which leaves a black frame 2
        // pixels wide.
        const RECT frame{m_rcPage.left - 2, m_rcPage.top - 2, m_rcPage.right + 2, m_rcPage.bottom + 2};
        painter->fillRect(ToQRect(frame), Qt::black);
        painter->fillRect(ToQRect(m_rcPage), Qt::white);
        const double scale = page->GetZoom();
        const CQVXLayerManager* source = m_boxPage ? m_boxPage : page;
        // On the window's own page the area lies somewhere inside, so its corner is offset by the
        // scaled area position: an area left of 100 at scale 0.5 starts 50 pixels right of the
        // page's left.
        const QPointF origin = m_boxPage ? QPointF(m_rcPage.left, m_rcPage.top)
                                         : QPointF(m_rcPage.left + m_area.left * scale, m_rcPage.top + m_area.top * scale);
        for (int i = 0; i < source->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(source->GetObjectAt(i));
            if (!box || box->illustration || box->description)
                continue;
            // Left and top count as inside, right and bottom as outside, so of two areas side by
            // side only one takes a box. With an area from 0 to 100, a centre at 99.5 rounds to
            // 100 and is left out.
            const POINT centre{LONG(std::lround((box->rect.left + box->rect.right) / 2)),
                               LONG(std::lround((box->rect.top + box->rect.bottom) / 2))};
            if (centre.x < m_area.left || centre.x >= m_area.right || centre.y < m_area.top || centre.y >= m_area.bottom)
                continue;
            DrawBoxPlaceholder(*painter, *box, origin);
        }
    }
    painter->restore();
}
