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

void CQVXImageWnd::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CQVXImageWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_ptCursor = ToPOINT(event->position().toPoint());
    event->accept();
}

void CQVXImageWnd::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CQVXImageWnd::CreateLayerManager(double width, double height, double scale)
{
    CKD_LayerImageWndOrg::CreateLayerManager(width, height, scale, 0xFFFFFF);
    InvalidateComposition();
}

bool CQVXImageWnd::OnCmdMsg(UINT command)
{
    (void)command;
    return false;
}
