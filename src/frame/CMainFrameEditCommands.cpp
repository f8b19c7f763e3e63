// The frame's edit commands: routing to the active page window, the edit
// command groups the frame builds and the update states of their commands.
// The decisions are the free functions of EditCommandRules.h; the page view
// does the editing.

#include "frame/CMainFrame.h"
#include "frame/CFramePagePane.h"

#include "frame/CFrameActivePage.h"
#include "frame/CFrameAlignCommands.h"
#include "frame/CFrameEditCommands.h"
#include "frame/CFrameFieldCommands.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePalettes.h"
#include "frame/CFrameKeys.h"
#include "frame/CFramePageNotices.h"
#include "frame/CFrameStyleCommands.h"
#include "frame/CFrameToolCommands.h"
#include "frame/CFrameViewCommands.h"
#include "frame/FrameUseMarks.h"
#include "frame/IFramePageDisplay.h"
#include "frame/IFramePageHistory.h"
#include "frame/IFramePageSelection.h"

#include "dialogs/CDialogInput.h"
#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/StringFunctions.h"
#include "frame/CFramePlacingHosts.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameEditSettings.h"
#include "frame/PropertyCommandRules.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelSettings.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "panes/CDockablePaneWithThumb.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "shared/CKD_LayerObject_Shape.h"
#include "shared/NumericUtils.h"
#include "ui/ProgramCommands.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include <algorithm>
#include <set>

// ----- Routing ---------------------------------------------------------------

CDocumentWnd* CMainFrame::GetActiveDocumentWnd() const
{
    // The area's current child: it stays current while a floating pane or bar
    // has the focus, and through the moment the activation passes between them.
    QMdiSubWindow* sub = m_mdiArea ? m_mdiArea->currentSubWindow() : nullptr;
    // The cast gives null both for a child that is not a page window and for one without a widget,
    // so callers need to test only the result.
    return sub ? dynamic_cast<CDocumentWnd*>(sub->widget()) : nullptr;
}

// Null has three causes here: no page window is current, the window has no view, or the view has
// no working page. A caller that gets a view may therefore use its working page at once.
CQVXImageWnd* CMainFrame::GetActiveEditView() const
{
    CDocumentWnd* doc = GetActiveDocumentWnd();
    CQVXImageWnd* view = doc ? doc->GetView() : nullptr;
    return view && view->GetWorkingPage() ? view : nullptr;
}

QList<CDocumentWnd*> CMainFrame::GetDocumentWnds() const
{
    QList<CDocumentWnd*> windows;
    if (!m_mdiArea)
        return windows;
    // The area lists its children in creation order by default, and FindDocumentWnd takes the
    // first match, so the oldest window wins if two show the same page index.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        if (auto* doc = dynamic_cast<CDocumentWnd*>(sub->widget()))
            windows.append(doc);
    return windows;
}

CDocumentWnd* CMainFrame::FindDocumentWnd(int pageIndex) const
{
    for (CDocumentWnd* doc : GetDocumentWnds())
        if (doc->GetPageIndex() == pageIndex)
            return doc;
    return nullptr;
}

CMenuExtention* CMainFrame::PropertyBar() const
{
    // The cast is unchecked: m_propertyToolBar must hold either null, which stays null here, or a
    // CMenuExtention. Callers have to allow for null.
    return static_cast<CMenuExtention*>(m_propertyToolBar);
}

// The page window is asked first, so a command it takes never reaches the frame's own handler.
// With no page window current, the command goes straight to the handler table.
bool CMainFrame::RunCommand(UINT command)
{
    if (CDocumentWnd* doc = GetActiveDocumentWnd(); doc && doc->OnCmdMsg(command))
        return true;
    return m_handlers.Run(int(command));
}

// The order matters. m_activePage and m_pageViewServices are dereferenced here and must already
// exist, the tool commands come before the style commands, and both come before the notices, which
// hold references to them. The lambdas read the frame's members only when called, so they see a
// bar that is made or replaced later.
void CMainFrame::RegisterEditCommands()
{
    m_toolCommands = std::make_unique<CFrameToolCommands>(
        *m_activePage, m_editState, [this](int command) { return m_actions.value(command); },
        [this] { return PropertyBar(); }, [this] { return m_toolBar; }, this);
    m_toolCommands->Register(m_handlers);
    m_viewCommands = std::make_unique<CFrameViewCommands>(
        *m_activePage, m_options, m_editState, [this]() -> TQVXPageDisplaySetting& { return m_pageViewServices->Display(); },
        [this] { m_pageViewServices->RefreshAllPageWindows(); }, this);
    m_viewCommands->Register(m_handlers);

    m_fieldCommands = std::make_unique<CFrameFieldCommands>(*m_activePage, m_options, [this] { return PropertyBar(); });
    m_fieldCommands->Register(m_handlers);

    m_alignCommands = std::make_unique<CFrameAlignCommands>(
        *m_activePage, m_options, m_editState,
        [this] { return m_alignToolBar ? m_alignToolBar->parentWidget() : nullptr; }, this);
    m_alignCommands->Register(m_handlers);
    m_editCommands = std::make_unique<CFrameEditCommands>(*m_activePage, m_editState, [this] { return PropertyBar(); });
    m_editCommands->Register(m_handlers);
    // The last lambda gives access to a page by its index instead of the active one. It yields
    // null when no window shows that page, and what it returns holds a plain pointer to the
    // window, so it must not be kept beyond that window's life.
    m_styleCommands = std::make_unique<CFrameStyleCommands>(
        *m_activePage, m_editState, *m_toolCommands, [this] { return PropertyBar(); }, *m_pageViewServices,
        [this](int pageIndex) -> std::unique_ptr<IFrameActivePage> {
            CDocumentWnd* window = FindDocumentWnd(pageIndex);
            return window ? std::make_unique<CFrameActivePage>([window] { return window; }) : nullptr;
        },
        this);
    m_styleCommands->Register(m_handlers);
    // A plain pointer is handed over while the frame keeps ownership, so it is good only as long
    // as m_styleCommands lives.
    SetPropertyTextColourSource(m_styleCommands.get());
    m_pageNotices = std::make_unique<CFramePageNotices>(CFramePageNotices::TRoles{
        *this, m_editState, *m_activePage, *m_toolCommands, *m_styleCommands, [this] { return PropertyBar(); },
        [this] {
            for (CDockablePaneWithThumb* pane : m_palettes->PanesOfKind(PANEKIND_BOX))
                PostAppMessage(pane, WM_QVX_BOXPANEREFRESH);
        },
        [this] { return GetDocumentWnds(); }, [this] { m_bookState.MarkChanged(); },
        [this] { RedrawUseMarkLists(*this); }});
    m_keys = std::make_unique<CFrameKeys>(
        *this, m_editState, *m_toolCommands, [this] { return GetActiveDocumentWnd(); },
        [this] { return IsPropertyComboFocused(); }, [this] { UpdateCommands(); });
}

// A snapshot taken afresh on each call. It needs m_activePage and m_pageViewServices, while the
// settings, the book and the align bar may be missing.
TQVXEditCommandState CMainFrame::GetEditCommandState() const
{
    TQVXEditCommandState s;
    IFramePageSelection* selection = m_activePage->GetPageSelection();
    IFramePageHistory* history = m_activePage->GetPageHistory();
    IFramePageDisplay* display = m_activePage->GetPageDisplay();
    CProject* book = m_editState.settings ? m_editState.settings->GetEditBook() : nullptr;
    s.pageWindow = selection != nullptr;
    s.bookOpen = book != nullptr;
    s.tool = m_editState.tool;
    // Without a page these fields keep the defaults of the state struct, and the rules see those
    // instead.
    if (selection && history && display) {
        s.canUndo = history->CanUndo();
        s.canRedo = history->CanRedo();
        s.currentObject = selection->GetCurrentObjectIndex() >= 0;
        s.unlockedSelection = selection->HasUnlockedSelection();
        s.pageHasObjects = selection->GetWorkingPage()->GetObjectCount() > 0;
        s.fitted = display->IsFitToWindow();
        s.scale = display->GetZoom();
    }
    if (book) {
        s.bufferCount = int(book->clipboardObjects.size());
        // The match is worked out only for exactly one copied object, and every selected object
        // must have its type code. With a copied type 3, a selection of types 3 and 3 matches, but
        // 3 and 5 does not. The empty selection is excluded explicitly because all_of is true for
        // an empty range.
        if (selection && s.bufferCount == 1 && book->clipboardObjects.front()) {
            std::vector<TQVXLayerObjWithIndex> selected;
            selection->GetSelectedObjectList(selected);
            const int type = book->clipboardObjects.front()->typeCode;
            s.bufferMatchesSelection = !selected.empty() &&
                std::all_of(selected.begin(), selected.end(),
                            [type](const TQVXLayerObjWithIndex& o) { return o.object && o.object->typeCode == type; });
        }
    }
    const TQVXPageDisplaySetting& shown = m_pageViewServices->Display();
    s.showRuler = shown.showRuler != 0;
    s.rulerUnit = shown.rulerUnit;
    s.showGuideLines = shown.showGuideLine != 0;
    s.absorbGuides = shown.absorbGuide != 0;
    s.showBleed = m_editState.showBleed;
    s.showDescription = shown.showDescription != 0;
    s.showSmartGuides = shown.showSmartGuide != 0;
    s.autoAdjust = m_editState.settings && m_editState.settings->IsAutoAdjust();
    // It is the bar's parent that is shown and hidden, so the parent is asked. isHidden tells only
    // whether the parent itself was hidden, so a parent inside a window not yet on screen can
    // still count as visible.
    s.alignToolbarVisible = m_alignToolBar && m_alignToolBar->parentWidget() &&
                            !m_alignToolBar->parentWidget()->isHidden();
    return s;
}

// All rules work from one snapshot, so the actions of one pass cannot disagree about the state.
void CMainFrame::UpdateEditCommands()
{
    const TQVXEditCommandState state = GetEditCommandState();
    auto apply = [this](int command, const TQVXEditUpdate& u) {
        QAction* action = m_actions.value(command);
        // A command the rules do not know keeps the state its action already has.
        if (!action || !u.known)
            return;
        action->setEnabled(u.enabled);
        // An action becomes checkable the first time a rule checks it and stays so, which lets a
        // later pass clear the mark. One that is never checked stays a plain item.
        if (u.checked || action->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(u.checked);
        }
    };
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        apply(it.key(), EditCommandUpdate(it.key(), state));
    // Zoom commands are matched to values by position: value 0 belongs to the first id, value 1 to
    // the next. The id range includes its last id, hence the <=, and values beyond it are ignored.
    // This runs after the general loop, so its answer stands for these ids.
    const QList<int> zoomValues = m_editState.settings ? m_editState.settings->GetZoomValues() : QList<int>();
    for (int i = 0; i < zoomValues.size() && i <= ID_QVX_ZOOMLIST_LAST - ID_QVX_ZOOMLIST_FIRST; ++i)
        apply(ID_QVX_ZOOMLIST_FIRST + i, ZoomListUpdate(zoomValues[i], zoomValues, state));
    // The align commands run last through the same function and so override earlier answers for
    // their ids. They are null until RegisterEditCommands has run.
    if (m_alignCommands)
        m_alignCommands->UpdateCommands(apply);
}

bool CMainFrame::IsPropertyComboFocused() const
{
    return PropertyBar() && PropertyBar()->IsComboFocused();
}

// ----- Tools -------------------------------------------------------------------

void CMainFrame::OnSelectTool()
{
    if (m_toolCommands)
        m_toolCommands->OnSelectTool();
}

// ----- Display settings ------------------------------------------------------------

// ----- Notices -----------------------------------------------------------------------

LRESULT CMainFrame::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The command id is the low 16 bits of wParam; the high word can carry a notification code and
    // is cut off. For example, 0x00010085 runs command 0x0085.
    if (message == WM_COMMAND)
        RunCommand(UINT(wParam & 0xFFFFu));
    else if (!m_pageNotices->OnMessage(message, wParam, lParam))
        // The tools that end themselves return to the select tool.
        OnSelectTool();
    // The result is 0 whether or not anything took the message, so the sender cannot tell from it.
    return 0;
}

bool CMainFrame::FilterZoomWheel(QObject* watched, QEvent* event)
{
    CDocumentWnd* doc = GetActiveDocumentWnd();
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf does not count the window itself, so that case is compared separately. Wheel
    // turns over panes, bars and other page windows are left alone.
    if (!doc || !widget || !(widget == doc || doc->isAncestorOf(widget)))
        return false;
    // The cast is unchecked, so the caller must pass wheel events only.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // Both wheel axes: Qt reports Alt with the wheel as a horizontal turn.
    const QPoint delta = wheel->angleDelta();
    // The vertical turn wins when there is one. An Alt turn arriving as (120, 0) gives 120, and a
    // plain turn of (0, -120) gives -120.
    const int step = delta.y() != 0 ? delta.y() : delta.x();
    return m_viewCommands && m_viewCommands->OnZoomWheel(step, wheel->modifiers() & Qt::AltModifier);
}

