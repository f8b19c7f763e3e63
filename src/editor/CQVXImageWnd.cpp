// Construction, the model's view role and the small helpers every theme of
// the page view shares.

#include "editor/CQVXImageWnd.h"

#include "editor/IQVXInputHost.h"

#include "editor/CQVXMaterialMessageFilter.h"
#include "editor/CQVXPageObjectCommands.h"
#include "editor/CQVXToolInput.h"
#include "editor/CQVXViewCommandMenu.h"
#include "editor/CQVXViewDragCanvas.h"
#include "editor/CQVXViewDropTarget.h"
#include "editor/CQVXViewTrackerHost.h"
#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"
#include "editor/QVXTools.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/TQVXSelChangeInfo.h"
#include "platform/Geometry.h"
#include "ui/UiServices.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

namespace {

// A series of wheel steps closer together than this becomes one state.
constexpr int kWheelCommitDelayMs = 500;

}  // namespace

// Members are built in the order the header declares them: the session first, then the operations,
// the tracker host, the drag canvas and the tool input, each of which takes earlier ones. Keep
// that order when adding members; destruction runs it backwards. The tool input is handed
// m_operations while it is still empty, and the body below fills it.
CQVXImageWnd::CQVXImageWnd(IQVXViewFrame& frame, IQVXPageViewSettings& settings, const TQVXPageViewRoles& roles,
                           QWidget* parent)
    : CKD_LayerImageWndOrg(parent), m_frame(frame), m_settings(settings),
      m_session(TQVXPageSessionRoles{frame, settings, *this, *this, *this, roles.objectCommandHost}),
      m_trackerHost(std::make_unique<CQVXViewTrackerHost>(*this, m_session, settings)),
      m_dragCanvas(std::make_unique<CQVXViewDragCanvas>(*this, *m_trackerHost)),
      m_tools(std::make_unique<CQVXToolInput>(
          m_session, CQVXToolInput::TRoles{*m_dragCanvas, *m_dragCanvas, *m_dragCanvas, *m_dragCanvas, *m_dragCanvas,
                                           *m_dragCanvas, *m_dragCanvas, frame, settings,
                                           m_operations, roles.inputHost, roles.propertyToolbar, roles.textEditorRun}))
{
    m_pPropertyToolbar = roles.propertyToolbar;
    m_pInputHost = roles.inputHost;
    // The operations reach the widget as their canvas; drops reach the others.
    SQVXPageOperations& ops = m_operations;
    // The callback holds its own copy of the panel function. Without one it answers IDCANCEL, so
    // an effect request then ends like a panel the user cancelled.
    ops.effects = std::make_unique<CQVXPageEffects>(
        m_session, settings, *this, [this, run = roles.effectPanelRun](const SQVXEffectPanelRequest& request) {
            return run ? run(request, this) : int(IDCANCEL);
        });
    // The order matters from here on: materials take the placing by reference, and drops take the
    // placing, the layouts and the materials, so each must exist before it is dereferenced.
    ops.placing = std::make_unique<CQVXPagePlacing>(m_session, *this, roles.placing, roles.keyStateQuery);
    ops.layouts = std::make_unique<CQVXPageLayouts>(m_session, *this, roles.placing.prompts, roles.materialHost,
                                                    settings.IsAddMovable());
    ops.materials = std::make_unique<CQVXPageMaterials>(m_session, *this, *ops.placing, roles.materialHost,
                                                        [this](const QString& folder) { RefreshLinkedImages(folder); });
    // Dropped guide lines go through SetGuideLines with noCommit false and the white base's origin
    // added, so such a drop becomes a state of its own in the history.
    ops.drops = std::make_unique<CQVXPageDrops>(
        m_session, *ops.placing, *ops.layouts, *ops.materials, roles.dropHost,
        [this](const TQVXGuideLineSet& guides) { SetGuideLines(&guides, false, true); });
    // The panes' requests the frame forwards arrive as app messages.
    new CQVXMaterialMessageFilter(*this, *ops.materials);
    m_dropTarget = std::make_unique<CQVXViewDropTarget>(*this);
    // Built last of the parts, since it takes the guide drag from the tool input and the effects
    // and materials as command groups. Until this line m_menu is null, which event() has to allow
    // for.
    m_menu = std::make_unique<CQVXViewCommandMenu>(
        *this, *m_tools->Drags().guides, frame, settings, roles,
        std::vector<IQVXPageCommands*>{ops.effects.get(), ops.materials.get(), &m_session.ObjectCommands()});
    m_crBackground = 0x808080;
    m_bFitToWindow = true;

    // Rulers are as thick as the style's scroll bars.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    SetRulerMetrics(extent, extent, extent, extent, 0xFFFFFF);

    // Single-shot, so restarting it puts the commit off: wheel steps at 0, 300 and 600 ms give one
    // commit at about 1100 ms.
    m_wheelTimer = new QTimer(this);
    m_wheelTimer->setSingleShot(true);
    m_wheelTimer->setInterval(kWheelCommitDelayMs);
    connect(m_wheelTimer, &QTimer::timeout, this, [this] { OnWheelTimer(); });
}

CQVXImageWnd::~CQVXImageWnd()
{
    // The timer is a child object and is deleted only by the QObject base, after this class's
    // members are gone. It is stopped here so that its handler cannot run on them.
    m_wheelTimer->stop();
    // The working copy goes with the session, before the window's base.
    ShowLayerManager(nullptr);
}

// Null when nothing is bound and also when the base shows a layer manager of another kind, so
// callers need just one test.
CQVXLayerManager* CQVXImageWnd::Page() const
{
    return dynamic_cast<CQVXLayerManager*>(m_pLayerManager);
}

CQVXLayerManager* CQVXImageWnd::GetWorkingPage() const
{
    return Page();
}

CKD_PointW CQVXImageWnd::PageOrigin() const
{
    return CKD_PointW(m_rcPage.left, m_rcPage.top);
}

// The inverse of PageToClient. With the page's left edge at client x 20 and zoom 0.05, x 520 gives
// 10000. Without a page or a positive zoom it answers (0, 0) instead of dividing, which a caller
// cannot tell from the page's corner.
CKD_PointW CQVXImageWnd::ClientToPage(double x, double y) const
{
    const double zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    if (!(zoom > 0))
        return CKD_PointW(0, 0);
    return CKD_PointW((x - m_rcPage.left) / zoom, (y - m_rcPage.top) / zoom);
}

// Without a page the zoom counts as 0, so every point maps to the top-left of m_rcPage.
CKD_PointW CQVXImageWnd::PageToClient(double x, double y) const
{
    const double zoom = m_pLayerManager ? m_pLayerManager->GetZoom() : 0.0;
    return CKD_PointW(x * zoom + m_rcPage.left, y * zoom + m_rcPage.top);
}

// The style pointer may be null when the caller only asks whether a tracker exists; it is left
// untouched when there is none.
bool CQVXImageWnd::GetTrackerStyle(int index, int* style) const
{
    const CKD_RectTrackerBase* tracker = GetTracker(index);
    if (!tracker)
        return false;
    if (style)
        *style = int(tracker->m_nStyle);
    return true;
}

void CQVXImageWnd::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Kept for the key handlers: key events carry no position, so they pass on the last one a
    // press or a move left here.
    m_ptCursor = ToPOINT(event->position().toPoint());
    m_tools->MousePress(m_ptCursor, event->button(), event->modifiers());
}

// Qt sends this in place of the second press of a double click, so the tools see press, release,
// double click, release.
void CQVXImageWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    m_tools->MouseDoubleClick(ToPOINT(event->position().toPoint()), event->button());
}

void CQVXImageWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_ptCursor = ToPOINT(event->position().toPoint());
    m_tools->MouseMove(m_ptCursor, event->modifiers());
    event->accept();
}

void CQVXImageWnd::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const POINT point = ToPOINT(event->position().toPoint());
    // Asked before MouseRelease gets the event, since that call may end the drag. A right release
    // in the middle of a drag therefore opens no menu.
    if (event->button() == Qt::RightButton && !m_tools->IsDragRunning())
        m_menu->OnRightButtonUp(point);
    m_tools->MouseRelease(point, event->button(), event->modifiers());
}

// Keys the tools do not use go on to the base class, so its own handling still works.
void CQVXImageWnd::keyPressEvent(QKeyEvent* event)
{
    if (m_tools->KeyPress(event->key(), event->modifiers(), m_ptCursor))
        event->accept();
    else
        CKD_LayerImageWndOrg::keyPressEvent(event);
}

void CQVXImageWnd::keyReleaseEvent(QKeyEvent* event)
{
    // A held key makes Qt send repeated releases. The auto-repeat flag is passed on so that the
    // tools can tell those from the key really being let go.
    m_tools->KeyRelease(event->key(), event->modifiers(), event->isAutoRepeat(), m_ptCursor);
    CKD_LayerImageWndOrg::keyReleaseEvent(event);
}

void CQVXImageWnd::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Without a box under the pointer the wheel scrolls as any view does.
    if (!m_tools->Wheel(event->angleDelta().y(), event->modifiers()))
        CKD_LayerImageWndOrg::wheelEvent(event);
}

// Once the focus is gone the release that would end a drag may not arrive here, so the tools are
// told first; the base still gets the event.
void CQVXImageWnd::focusOutEvent(QFocusEvent* event)
{
    m_tools->FocusLost();
    CKD_LayerImageWndOrg::focusOutEvent(event);
}

// Sees the view's events before the specific handlers do. A lost grab is only reported and still
// goes on to the base, while an event the menu handles stops here.
bool CQVXImageWnd::event(QEvent* event)
{
    if (event->type() == QEvent::UngrabMouse)
        m_tools->GrabLost();
    // Children added while the view is built send events before the menu is.
    if (m_menu && m_menu->HandleContextEvent(event))
        return true;
    return CKD_LayerImageWndOrg::event(event);
}

void CQVXImageWnd::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The mouse opens the menu at the right button's release; the context
    // event some platforms send at the press would open it too early.
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    // What remains was not asked for by the mouse, such as the keyboard's menu key; there is no
    // button release to wait for, so the menu opens at once.
    const POINT client{event->pos().x(), event->pos().y()};
    m_menu->OnContextMenu(client, POINT{event->globalPos().x(), event->globalPos().y()});
}

void CQVXImageWnd::OpenEffectDialog(int page)
{
    m_operations.effects->OpenEffectDialogOnCurrent(page);
}

// Also the callback the materials operation gets in the constructor, so a change to a material
// folder reaches the object commands this way.
void CQVXImageWnd::RefreshLinkedImages(const QString& folder)
{
    m_session.ObjectCommands().RefreshLinkedImages(folder);
}
