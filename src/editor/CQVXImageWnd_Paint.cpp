// Painting of the page view: the whole view composed off screen into one
// image (background, page, white-base outline, drop mark, trackers, lock,
// description and caution marks, trimming controls, rulers, guide lines,
// smart guides of a shape being drawn) and copied in one
// go. The drags' feedback (painted by the active tool: band, guide and ruler
// origin lines) and the ruler cursor marks are overlay state drawn over the last
// composed image, so that a mouse move does not draw the page again.
//
// The overlay inverts what lies under a black pen (InvertedLine.h).

#include "editor/CQVXImageWnd.h"
#include "editor/CQVXToolInput.h"

#include "editor/IQVXPageViewSettings.h"
#include "editor/InvertedLine.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectLock.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <cmath>

namespace {

constexpr QRgb kPageWhite = 0xFFFFFFFF;
// Two page points closer than this are one point.
constexpr double kSamePoint = 1e-5;

QColor ColourOf(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

bool ShiftHeld()
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

bool IsDescriptionObject(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->description != 0;
    return false;
}

}  // namespace

void CQVXImageWnd::InvalidateComposition()
{
    m_bComposeNeeded = true;
}

void CQVXImageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // A tracker drag shows its own frames, the outline drawn over a snapshot.
    if (!m_imgTrackerFrame.isNull()) {
        painter.drawImage(0, 0, m_imgTrackerFrame);
        return;
    }
    if (m_bFeedbackOnly && !m_bComposeNeeded && m_imgComposed.size() == viewport()->size())
        painter.drawImage(0, 0, m_imgComposed);
    else
        DrawView(&painter);
    m_bFeedbackOnly = false;
    DrawOverlay(painter);
}

void CQVXImageWnd::resizeEvent(QResizeEvent* event)
{
    InvalidateComposition();
    CKD_LayerImageWndOrg::resizeEvent(event);
}

QImage CQVXImageWnd::GrabView()
{
    if (m_bComposeNeeded || m_imgComposed.size() != viewport()->size()) {
        QImage scratch(viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        DrawView(&painter);
    }
    QImage frame = m_imgComposed.copy();
    if (!frame.isNull()) {
        QPainter painter(&frame);
        DrawOverlay(painter);
    }
    return frame;
}

void CQVXImageWnd::DrawView(QPainter* target)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    // A full repaint takes any band off the screen.
    SQVXBandState& band = m_tools->Band();
    band.band = CKD_RectW();
    band.drawn = false;

    RECT client;
    GetViewClientRect(&client, false);
    const QSize size(std::max(1L, long(RectWidth(client))), std::max(1L, long(RectHeight(client))));
    // The last composed image is painted over when nobody else holds it:
    // every pixel of it is painted again.
    QImage image;
    if (m_imgComposed.size() == size && m_imgComposed.format() == QImage::Format_RGB32 && m_imgComposed.isDetached())
        image.swap(m_imgComposed);
    else
        image = QImage(size, QImage::Format_RGB32);
    if (image.isNull())
        return;
    {
        QPainter painter(&image);
        // The page area is painted white by the page's drawing: the
        // background colour goes around it.
        const QColor background = ColourOf(m_crBackground);
        if (IsRectEmpty(m_rcPage)) {
            image.fill(background);
        } else {
            for (const QRect& part : QRegion(image.rect()).subtracted(QRegion(ToQRect(PageArea()))))
                painter.fillRect(part, background);
        }
        if (!IsRectEmpty(m_rcPage)) {
            DrawPageArea(painter, client);
            if (m_nDragState != QVXDRAG_NEWSHAPE && m_nDragState != QVXDRAG_TEXTEDIT)
                PrepareSelectionTrackers(&painter);
            DrawMarks(painter);
            DrawRulers(&painter, false);
            m_ptRulerMark = POINT{-1, -1};
            DrawGuideLines(&painter);
            DrawNewShapeSmartGuides(painter);
        }
    }
    m_imgComposed = image;
    m_bComposeNeeded = false;
    // One copy of the whole view, as a fill with the image: Qt spreads the
    // rows of a fill over its painting threads, where a plain image copy
    // runs on this thread alone.
    target->save();
    target->setBrushOrigin(0, 0);
    target->fillRect(m_imgComposed.rect(), QBrush(m_imgComposed));
    target->restore();
}

TQVXPageDrawOptions CQVXImageWnd::MakeDrawOptions() const
{
    TQVXPageDrawOptions options;
    options.selection = m_selection;
    options.visiblePage = GetVisiblePageRect(false);
    options.trimmingDrag = m_nDragState == QVXDRAG_TRIMMING;
    if (const CQVXLayerManager* page = Page()) {
        for (int group = 0; group < page->GetGroupCount(); ++group) {
            int style = -1;
            options.groupTrackerStyles.push_back(
                GetTrackerStyle(page->GetObjectCount() + group, &style) ? style : -1);
        }
    }
    return options;
}

RECT CQVXImageWnd::PageArea() const
{
    const CQVXLayerManager* page = Page();
    CKD_RectW finished;
    if (!page || !m_display.showTrimmed || !m_session.GetPageSpec()
        || !m_settings.GetFinishedRect(*m_session.GetPageSpec(), &finished))
        return m_rcPage;
    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    return RECT{RoundToInt(finished.left * zoom + origin.x), RoundToInt(finished.top * zoom + origin.y),
                RoundToInt(finished.right * zoom + origin.x), RoundToInt(finished.bottom * zoom + origin.y)};
}

void CQVXImageWnd::DrawPageArea(QPainter& painter, const RECT& client)
{
    CQVXLayerManager* page = Page();
    const CKD_PointW origin = PageOrigin();
    const RECT area = PageArea();
    painter.save();
    painter.setClipRect(ToQRect(area));
    painter.fillRect(ToQRect(area), QColor::fromRgb(kPageWhite));
    RECT bounds = client;
    InflateRect(bounds, 1, 1);
    TQVXPageDrawOptions editor = MakeDrawOptions();
    page->DrawPage(painter, origin, CKD_RectW(bounds.left, bounds.top, bounds.right, bounds.bottom), QVXPAGEDRAW_PAGE,
                   &editor);
    if (editor.selectionDropped)
        m_session.SelectLayerObject(-1, false);
    DrawWhiteBase(&painter);

    // The mark of the box a dragged picture would land in.
    const CKD_LayerObjBase* dropTarget =
        m_nDropTargetObject >= 0 ? page->GetObjectAt(m_nDropTargetObject) : nullptr;
    if (dropTarget && !IsObjectLocked(*dropTarget)) {
        if (m_nDragState == QVXDRAG_NONE)
            m_tools->Drags().trim->ClearHover();
        page->DrawPlaceholderOf(painter, m_nDropTargetObject, CKD_PointW(m_ptCursor.x, m_ptCursor.y), origin,
                                ShiftHeld());
    }
    painter.restore();
}

void CQVXImageWnd::DrawWhiteBase(QPainter* painter)
{
    if (m_session.GetPageSpec() && m_pLayerManager)
        m_settings.DrawWhiteBaseOutline(*painter, *m_session.GetPageSpec(), PageOrigin(), m_pLayerManager->GetZoom());
}

void CQVXImageWnd::DrawMarks(QPainter& painter)
{
    CQVXLayerManager* page = Page();
    const double zoom = page->GetZoom();
    const CKD_PointW origin = PageOrigin();
    const bool editing = m_nDragState == QVXDRAG_NEWSHAPE || m_nDragState == QVXDRAG_TEXTEDIT;

    // Locks of the selected objects (description objects carry their own mark).
    if (!editing) {
        const bool shift = ShiftHeld();
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = page->GetObjectAt(i);
            if (object && IsObjectSelected(i) && IsObjectLocked(*object) && !IsDescriptionObject(*object))
                page->DrawLockMark(painter, object, origin, shift);
        }
    }
    if (!editing && m_settings.GetPageDisplay().showDescription) {
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            CKD_LayerObjBase* object = page->GetObjectAt(i);
            if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object); box && box->description)
                box->DrawTemplateFixedMark(painter, zoom, origin);
            else if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object); text && text->description)
                text->DrawTemplateFixedMark(painter, zoom, origin);
        }
    }
    if (!editing) {
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(i));
            if (!box || box->description)
                continue;
            int kind = 0;
            if (box->CheckResolution(&kind))
                box->DrawCautionMark(painter, zoom, 0, origin);
            if (box->CheckUncoveredArea(&kind))
                box->DrawCautionMark(painter, zoom, 1, origin);
        }
    }
    const int hover = m_tools->Drags().trim->HoverBox();
    const CKD_LayerObjBase* hitObject = hover >= 0 ? page->GetObjectAt(hover) : nullptr;
    if ((m_nDragState == QVXDRAG_NONE || m_nDragState == QVXDRAG_TRIMMING) && hitObject &&
        !IsObjectLocked(*hitObject)) {
        const CKD_PointW point = m_nDragState == QVXDRAG_NONE
                                     ? CKD_PointW(m_ptCursor.x, m_ptCursor.y)
                                     : CKD_PointW(RoundToInt(m_tools->Drags().trim->PressPoint().x), RoundToInt(m_tools->Drags().trim->PressPoint().y));
        page->DrawTrimControlsOf(painter, hover, point, origin);
    }
}

void CQVXImageWnd::DrawDragFeedback(POINT mouse)
{
    if (m_nDragState == QVXDRAG_BAND || m_nDragState == QVXDRAG_ZOOMRECT) {
        SQVXBandState& band = m_tools->Band();
        const CKD_PointW point = ClientToPage(mouse.x, mouse.y);
        if (std::abs(point.x - band.start.x) < kSamePoint && std::abs(point.y - band.start.y) < kSamePoint)
            return;
        const CKD_PointW first = PageToClient(band.start.x, band.start.y);
        const CKD_PointW second = PageToClient(point.x, point.y);
        band.band = CKD_RectW(RoundToInt(first.x), RoundToInt(first.y), RoundToInt(second.x), RoundToInt(second.y));
        band.last = band.band;
        band.drawn = true;
    }
    if (m_bShowRulers)
        m_ptRulerMark = mouse;
    UpdateDragFeedback();
}

void CQVXImageWnd::UpdateDragFeedback()
{
    m_bFeedbackOnly = true;
    viewport()->update();
}

void CQVXImageWnd::DrawXorLine(QPainter& painter, POINT from, POINT to, const QPen& pen) const
{
    QVXDrawInvertedLine(painter, from, to, pen);
}

void CQVXImageWnd::DrawOverlay(QPainter& painter) const
{
    const RECT client = viewport()->rect().isEmpty() ? RECT{} : RECT{0, 0, viewport()->width(), viewport()->height()};
    m_tools->PaintFeedback(painter, client);
    if (m_bShowRulers && !(m_ptRulerMark.x == -1 && m_ptRulerMark.y == -1)) {
        const QPen pen(ColourOf(m_crRulerMark), 1);
        DrawXorLine(painter, POINT{m_ptRulerMark.x, 0}, POINT{m_ptRulerMark.x, m_nRulerHeight}, pen);
        DrawXorLine(painter, POINT{0, m_ptRulerMark.y}, POINT{m_nRulerWidth, m_ptRulerMark.y}, pen);
    }
}
