// Construction, the model's view role and the small helpers every theme of
// the page view shares.

#include "editor/CQVXImageWnd.h"

#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/IModelSettings.h"
#include "model/TQVXSelChangeInfo.h"
#include "platform/Geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

namespace {

// A series of wheel steps closer together than this becomes one state.
constexpr int kWheelCommitDelayMs = 500;

}  // namespace

CQVXImageWnd::CQVXImageWnd(IQVXViewFrame& frame, IQVXPageViewSettings& settings, QWidget* parent)
    : CKD_LayerImageWndOrg(parent), m_frame(frame), m_settings(settings)
{
    m_crBackground = 0x808080;
    m_bFitToWindow = true;
    m_bAddMovable = settings.IsAddMovable();
    m_bTestMode = GetModelSettings().IsTemplateEditing();

    // Rulers are as thick as the style's scroll bars.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    SetRulerMetrics(extent, extent, extent, extent, 0xFFFFFF);

    m_wheelTimer = new QTimer(this);
    m_wheelTimer->setSingleShot(true);
    m_wheelTimer->setInterval(kWheelCommitDelayMs);
    connect(m_wheelTimer, &QTimer::timeout, this, [this] { OnWheelTimer(); });
}

CQVXImageWnd::~CQVXImageWnd()
{
    m_wheelTimer->stop();
    if (CQVXLayerManager* page = Page())
        page->editingView = nullptr;
}

CQVXLayerManager* CQVXImageWnd::Page() const
{
    return dynamic_cast<CQVXLayerManager*>(m_pLayerManager.get());
}

CQVXLayerManager* CQVXImageWnd::GetWorkingPage() const
{
    return Page();
}

CKD_PointW CQVXImageWnd::PageOrigin() const
{
    return CKD_PointW(m_rcPage.left, m_rcPage.top);
}

CKD_PointW CQVXImageWnd::ClientToPage(double x, double y) const
{
    const double zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    if (!(zoom > 0))
        return CKD_PointW(0, 0);
    return CKD_PointW((x - m_rcPage.left) / zoom, (y - m_rcPage.top) / zoom);
}

CKD_PointW CQVXImageWnd::PageToClient(double x, double y) const
{
    const double zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    return CKD_PointW(x * zoom + m_rcPage.left, y * zoom + m_rcPage.top);
}

int CQVXImageWnd::GroupOf(const CKD_LayerObjBase* object) const
{
    const CQVXLayerManager* page = Page();
    return page && object ? page->FindGroupOfObject(object) : -1;
}

int CQVXImageWnd::GroupOfIndex(int index) const
{
    const CQVXLayerManager* page = Page();
    return page && index >= 0 ? page->FindGroupOfObject(page->GetObjectAt(index)) : -1;
}

std::unique_ptr<TQVXSelChangeInfo> CQVXImageWnd::MakeChangeInfo(bool withObjects) const
{
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = m_nPageIndex;
    if (withObjects)
        GetSelectedObjectList(info->objects);
    return info;
}

bool CQVXImageWnd::GetTrackerStyle(int index, int* style) const
{
    const CKD_RectTrackerBase* tracker = GetTracker(index);
    if (!tracker)
        return false;
    if (style)
        *style = int(tracker->m_nStyle);
    return true;
}

void CQVXImageWnd::BeginBand(int state, CKD_PointW pagePoint)
{
    m_nDragState = state;
    m_ptDragStart = pagePoint;
    m_dDragScrollX = m_dScrollX;
    m_dDragScrollY = m_dScrollY;
    m_rcBand = CKD_RectW();
    m_bBandDrawn = false;
}

bool CQVXImageWnd::IsDragRunning() const
{
    return IsTrackingSelection() || m_bPanning || m_nDragState == QVXDRAG_GUIDELINE ||
           m_nDragState == QVXDRAG_RULERORIGIN || m_nDragState == QVXDRAG_NEWSHAPE || m_nDragState == QVXDRAG_BAND ||
           m_nDragState == QVXDRAG_ZOOMRECT || !(m_ptDragStart.x == -1.0 && m_ptDragStart.y == -1.0);
}

void CQVXImageWnd::mousePressEvent(QMouseEvent* event)
{
    // The right button ends a drag without keeping anything of it.
    if (event->button() == Qt::RightButton && IsDragRunning())
        CancelDrag();
    event->accept();
}

void CQVXImageWnd::mouseMoveEvent(QMouseEvent* event)
{
    const POINT point = ToPOINT(event->position().toPoint());
    m_ptCursor = point;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (IsTrackingSelection())
        StepSelectionDrag(point, modifiers);
    else if (m_bPanning)
        PanTo(point);
    else if (m_nDragState == QVXDRAG_GUIDELINE || m_nDragState == QVXDRAG_RULERORIGIN)
        StepGuideDrag(point);
    else if (m_nDragState == QVXDRAG_BAND) {
        UpdateBandSelection(ClampToClient(point));
        DrawDragFeedback(ClampToClient(point));
    } else if (!(m_ptDragStart.x == -1.0 && m_ptDragStart.y == -1.0) && m_nDragState != QVXDRAG_ZOOMRECT)
        TrackNewShape(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
    event->accept();
}

void CQVXImageWnd::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::RightButton && !IsDragRunning())
        OnRightButtonUp(ToPOINT(event->position().toPoint()));
    if (event->button() != Qt::LeftButton)
        return;
    const POINT point = ToPOINT(event->position().toPoint());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (IsTrackingSelection()) {
        EndSelectionDrag(point, modifiers);
    } else if (m_bPanning) {
        m_bPanning = false;
    } else if (m_nDragState == QVXDRAG_GUIDELINE) {
        EndGuideDrag(point);
    } else if (m_nDragState == QVXDRAG_RULERORIGIN) {
        EndRulerOriginDrag(point);
    } else if (m_nDragState == QVXDRAG_BAND) {
        UpdateBandSelection(ClampToClient(point));
        EndDragStates();
    } else if (!(m_ptDragStart.x == -1.0 && m_ptDragStart.y == -1.0) && m_nDragState != QVXDRAG_ZOOMRECT) {
        EndNewShape(point, modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier));
    }
}

void CQVXImageWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && IsDragRunning()) {
        CancelDrag();
        event->accept();
        return;
    }
    CKD_LayerImageWndOrg::keyPressEvent(event);
}

void CQVXImageWnd::focusOutEvent(QFocusEvent* event)
{
    // The modal text editor takes the focus on purpose.
    if (m_nDragState != QVXDRAG_TEXTEDIT && IsDragRunning())
        CancelDrag();
    CKD_LayerImageWndOrg::focusOutEvent(event);
}

bool CQVXImageWnd::event(QEvent* event)
{
    if (event->type() == QEvent::UngrabMouse && IsDragRunning())
        CancelDrag();
    if (HandleContextEvent(event))
        return true;
    return CKD_LayerImageWndOrg::event(event);
}

void CQVXImageWnd::CreateLayerManager(double width, double height, double scale)
{
    CKD_LayerImageWndOrg::CreateLayerManager(width, height, scale, 0xFFFFFF);
    InvalidateComposition();
}

bool CQVXImageWnd::OnCmdMsg(UINT command)
{
    if (OnEffectCmdMsg(command))
        return true;
    if (OnMaterialCmdMsg(command))
        return true;
    if (OnObjectCmdMsg(command))
        return true;
    if (OnContextCmdMsg(command))
        return true;
    (void)command;
    return false;
}
