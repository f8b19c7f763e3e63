#include "frame/CFrameBookHost.h"

#include "frame/PageWindowPlacement.h"
#include "project/CPagePictureMaker.h"

#include "definitions/DefinitionServices.h"
#include "dialogs/effects/CDialogShapeImage.h"
#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameInputHost.h"
#include "frame/CFrameMaterialPanes.h"
#include "frame/CFramePagePane.h"
#include "frame/CFrameMVariantCommands.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CFramePlacingHosts.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CFrameTemplatePanes.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFrameFolderPanes.h"
#include "frame/CFrameStyleCommands.h"
#include "frame/CFramePageViewServices.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/FrameUseMarks.h"
#include "model/CQVXLayerManagerList.h"
#include "panes/CBoxPane.h"
#include "panes/CFolderPane.h"
#include "panes/COrganizerPane.h"
#include "panes/CPageTemplatePane.h"
#include "panes/CQVXPageTemplateThumbnailWnd.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace {
constexpr int kBookPaneFolders = FOLDER_PANE_COUNT;
}

// The part functions are only stored here. They are first called when a page window is made or the
// template list is refreshed, so the frame can pass them before those parts exist.
CFrameBookHost::CFrameBookHost(CMainFrame& frame, SFrameParts parts)
    : m_frame(frame), m_parts(std::move(parts)), m_inputHost(std::make_unique<CFrameInputHost>(frame))
{
}

// Defined here because the header only forward-declares CFrameInputHost, which the unique_ptr must
// be able to delete.
CFrameBookHost::~CFrameBookHost() = default;

CDocumentWnd* CFrameBookHost::DocumentOf(QObject* window)
{
    // The cast gives null for a null pointer as well as for another kind of object, so callers
    // need only one test.
    return dynamic_cast<CDocumentWnd*>(window);
}

QMdiSubWindow* CFrameBookHost::SubWindowOf(QObject* window)
{
    CDocumentWnd* document = DocumentOf(window);
    // An MDI sub-window is the Qt parent of the widget it holds. A page window outside the MDI
    // area therefore yields null.
    return document ? qobject_cast<QMdiSubWindow*>(document->parentWidget()) : nullptr;
}

// Ties a window to a page's history, guide lines, name and colour space. CreatePageWindow passes
// reattach false for a fresh window, RebindPageWindow true for one that already exists.
void CFrameBookHost::BindPage(CDocumentWnd* window, int page, bool reattach) const
{
    CProject* book = m_frame.GetProject();
    if (!window || !book)
        return;
    // The page may lie outside the guide line list: with 8 sets, pages 0 to 7 get theirs, while
    // page 8 or -1 is attached with null guides.
    TQVXGuideLineSet* guides =
        page >= 0 && size_t(page) < book->guideLineSets.size() ? book->guideLineSets[size_t(page)].get() : nullptr;
    window->AttachPage(book->GetPageHistory(page), guides, page, book->bookSpec.GetPageName(page),
                       book->colorSpace.text, reattach);
}

QObject* CFrameBookHost::CreatePageWindow(int page)
{
    QMdiArea* area = m_frame.MdiArea();
    if (!area || !m_frame.GetProject())
        return nullptr;
    CFramePlacingHosts* hosts = &m_parts.placingHosts();
    TQVXPageViewRoles roles;
    roles.contextMenuHost = hosts;
    roles.effectPanelRun = [this](const SQVXEffectPanelRequest& request, QWidget* parent) {
        const SEffectPanelOpen open{int(request.page), request.object, request.apply, request.targets,
                                    request.redraw};
        return RunEffectPanel(open, m_frame.GetEffectPanelHost(), parent);
    };
    roles.placing = hosts->PlacingServices();
    roles.dropHost = hosts;
    roles.materialHost = hosts;
    roles.objectCommandHost = hosts;
    roles.inputHost = m_inputHost.get();
    roles.propertyToolbar = m_parts.propertyBar();
    roles.textEditorRun = [this](CDialogEditText& editor) { return m_frame.TextEditor().RunTextEditor(editor); };
    auto* window = new CDocumentWnd(m_frame.PageWindowServices(), m_frame.PageViewServices(), m_frame.PageViewServices(), roles);
    const int open = int(area->subWindowList().size());
    QMdiSubWindow* sub = area->addSubWindow(window);
    // A free page window opens at most of the client area, as new document
    // windows do, not at the least size its children need, and in the
    // cascade of the windows before it, whole in view.
    if (area->viewMode() == QMdiArea::SubWindowView && !area->viewport()->size().isEmpty()) {
        sub->resize(area->viewport()->size() * 3 / 4);
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        sub->move(CascadedWindowPlace(area->viewport()->size(), sub->size(), open, step));
    }
    window->AttachToSubWindow(sub);
    BindPage(window, page, false);
    // Under tabs a page window fills the area. Qt maximizes a sub-window as
    // it is activated, which it is not while another window holds the user
    // (the automatic layout handing over its book).
    if (area->viewMode() == QMdiArea::TabbedView)
        sub->showMaximized();
    else
        sub->show();
    return window;
}

void CFrameBookHost::ActivatePageWindow(QObject* window)
{
    if (QMdiSubWindow* sub = SubWindowOf(window); sub && m_frame.MdiArea())
        m_frame.MdiArea()->setActiveSubWindow(sub);
}

void CFrameBookHost::ClosePageWindow(QObject* window)
{
    // The sub-window closes its page window first, whose close handler
    // writes the work copy and reports the closing.
    if (QMdiSubWindow* sub = SubWindowOf(window))
        sub->close();
}

// Deletes the window at once without a close event, so the close handler that ClosePageWindow
// depends on does not run. A caller that needs the work copy written must see to it beforehand.
void CFrameBookHost::DestroyPageWindow(QObject* window)
{
    CDocumentWnd* document = DocumentOf(window);
    if (!document)
        return;
    // The services must let go of the active view before it is deleted, or they would keep a
    // dangling pointer.
    if (m_frame.PageWindowServices().GetActivePageView() == document->GetView())
        m_frame.PageWindowServices().SetActivePageView(nullptr);
    document->GetView()->OnDestroy();
    // Deleting the sub-window also deletes the page window, its Qt child. The document is deleted
    // directly only when it has no sub-window; doing both would free it twice.
    if (QMdiSubWindow* sub = SubWindowOf(window))
        delete sub;
    else
        delete document;
}

void CFrameBookHost::RebindPageWindow(QObject* window, int page)
{
    BindPage(DocumentOf(window), page, true);
}

bool CFrameBookHost::IsPageListed(int page) const
{
    // A page whose page data is not loaded yet has no state to show.
    const CProject* book = m_frame.GetProject();
    const CQVXLayerManagerList* history = book ? book->GetPageHistory(page) : nullptr;
    return history && history->GetStateCount() > 0 && !m_frame.Groups().MVariantCommands().IsPageNotLoaded(page);
}

void CFrameBookHost::SelectPageInPagePane(int page)
{
    CFramePagePane::SelectPage(m_frame, page);
}

void CFrameBookHost::ShowOrganizerPage(int page)
{
    COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(m_frame);
    QComboBox* combo = pane ? pane->GetPageCombo() : nullptr;
    // With 10 entries in the combo, pages 0 to 9 pass and 10 is ignored.
    if (!combo || page < 0 || page >= combo->count())
        return;
    combo->setCurrentIndex(page);
    // QComboBox signals currentIndexChanged only when the index differs, so this call shows the
    // page even if the combo already stood on it.
    pane->ShowSelectedPage();
}

void CFrameBookHost::ShowTemplatePanes(int page)
{
    const CProject* book = m_frame.GetProject();
    // Both panes are given the white base of the page; without a book they keep what they show.
    if (CBoxPane* pane = CFrameTemplatePanes::BoxPaneOf(m_frame); pane && book)
        pane->ShowBoxesForTemplate(book->bookSpec.GetPageWhiteBase(page));
    if (book)
        FrameMaterialPanes::ShowGuideLines(m_frame, book->bookSpec.GetPageWhiteBase(page));
}

void CFrameBookHost::RefreshPageTemplateList()
{
    CPageTemplatePane* pane = CFrameTemplatePanes::PageTemplatePaneOf(m_frame);
    // The list is left alone while the frame fills pages, when it already stands for the active
    // page, and when no folder is chosen. fillingPages must be set, since calling an empty
    // std::function throws.
    if (!pane || m_parts.fillingPages() || !pane->GetTemplateList()
        || pane->GetTemplateList()->IsListedForActivePage() || pane->GetCurrentFolder().isEmpty())
        return;
    pane->RefreshList();
}

void CFrameBookHost::ReloadPageTemplateCategories()
{
    if (CPageTemplatePane* pane = CFrameTemplatePanes::PageTemplatePaneOf(m_frame))
        pane->ReloadCategories();
}

void CFrameBookHost::ClearPageTemplateList()
{
    if (CPageTemplatePane* pane = CFrameTemplatePanes::PageTemplatePaneOf(m_frame))
        pane->ClearList();
}

void CFrameBookHost::ClearBoxPane()
{
    if (CBoxPane* pane = CFrameTemplatePanes::BoxPaneOf(m_frame)) {
        pane->ClearList();
        // repaint() draws at once, where update() would wait for the event loop.
        pane->repaint();
    }
}

bool CFrameBookHost::CloseAllPageWindows(bool writeWorkCopies)
{
    CPageWindowSet* windows = m_frame.ProjectCommands().GetPageWindows();
    // Having no window set counts as everything closed, so the caller can go on.
    return windows ? windows->CloseAllPageWindows(writeWorkCopies) : true;
}

void CFrameBookHost::RedrawFolderPanes() { RedrawUseMarkLists(m_frame); }

void CFrameBookHost::ShowBookInPanes(CProject& book)
{
    CFramePagePane::ShowBook(m_frame, &book);
    // Each page picture a worker makes shows as it comes.
    book.PagePictures().SetNotice([&frame = m_frame](int page) { CFramePagePane::ShowPageThumbnail(frame, page); });
    RedrawFolderPanes();
    if (COrganizerPane* organizer = CFramePhotoPanes::OrganizerPaneOf(m_frame))
        organizer->SetProjectPages(&book);
    if (CBoxPane* pane = CFrameTemplatePanes::BoxPaneOf(m_frame)) {
        // The list may still show a page shape of the book that went before.
        pane->ClearList();
        pane->ReloadCategories();
    }
    FrameMaterialPanes::ReloadCategories(m_frame);
}

// RefreshFrameTitle reads the book from the frame, so the modified mark is sure to go out only if
// the book has been detached before this call.
void CFrameBookHost::EmptyBookPanes()
{
    // Without a book there is no object whose values the bar could show.
    if (auto* bar = dynamic_cast<CMenuExtention*>(m_frame.PropertyToolBar()); bar && bar->IsCreated())
        bar->ShowObjectValues(TQVXFieldSpace(), nullptr, nullptr, false, false);
    CFramePagePane::ShowBook(m_frame, nullptr);
    if (COrganizerPane* organizer = CFramePhotoPanes::OrganizerPaneOf(m_frame))
        organizer->ClearList();
    ClearBoxPane();
    ClearPageTemplateList();
    FrameMaterialPanes::ClearGuideLines(m_frame);
    RedrawFolderPanes();
    PostAppMessage(&m_frame, WM_QVX_PAGEVIEWRELOADED);
    RefreshFrameTitle();
}

// isHidden() is true only for a pane that is itself hidden, so one that is merely inside a hidden
// parent keeps its folder.
void CFrameBookHost::ClearHiddenFolderPanes()
{
    // Qt has no auto-hidden panes: a pane not shown is hidden.
    for (int i = 0; i < kBookPaneFolders; ++i)
        if (CFolderPane* pane = m_frame.FolderPanes().GetFolderPaneAt(i); pane && pane->isHidden())
            pane->SetFolder(QString());
}

void CFrameBookHost::RefreshFrameTitle()
{
    // At once, not at the next idle update: a question asked right after an
    // open already stands under the book's name.
    m_frame.OnUpdateFrameTitle();
    // Without a book the mark is off, and IsBookModified is not asked.
    m_frame.setWindowModified(m_frame.GetProject() && m_frame.IsBookModified());
}

int CFrameBookHost::GetOrganizerModified() const
{
    IOrganizerWindow* organizer = m_frame.SideWindowCommands().GetOrganizerWindow();
    // Three cases for the caller: -1 without an organizer window, 0 for an unmodified one,
    // otherwise the flag's value.
    return organizer ? organizer->GetFlag(kOrganizerFlagModified) : -1;
}

void CFrameBookHost::ClearOrganizerModified()
{
    if (IOrganizerWindow* organizer = m_frame.SideWindowCommands().GetOrganizerWindow())
        organizer->SetFlag(kOrganizerFlagModified, 0);
}

bool CFrameBookHost::CloseOrganizerWindow()
{
    IOrganizerWindow* organizer = m_frame.SideWindowCommands().GetOrganizerWindow();
    if (!organizer)
        return true;
    // Cleared before Close(), which therefore finds no modified flag. Whoever cares about unsaved
    // changes must read GetOrganizerModified first; a false from Close() is passed on.
    organizer->SetFlag(kOrganizerFlagModified, 0);
    return organizer->Close();
}

bool CFrameBookHost::CloseAutoLayoutWindow()
{
    return m_frame.SideWindowCommands().CloseAutoLayoutWindow();
}

int CFrameBookHost::GetPageCount() const
{
    const CProject* book = m_frame.GetProject();
    return book ? book->GetPageCount() : 0;
}

int CFrameBookHost::CountLinkedImages() const
{
    const CProject* book = m_frame.GetProject();
    return book ? book->CountLinkedImages() : 0;
}

QStringList CFrameBookHost::GetProductNames() const
{
    const CProject* book = m_frame.GetProject();
    if (!book)
        return {};
    // Callers can rely on position: type, size, page count, finish. The list has these four
    // entries or, without a book, none.
    return {ResolveDefinitionText(book->bookType.text), ResolveDefinitionText(book->size.text),
            ResolveDefinitionText(book->pageCount.text), ResolveDefinitionText(book->finish.text)};
}

bool CFrameBookHost::SavePageWorkCopy(int pageIndex)
{
    CProject* book = m_frame.GetProject();
    // False means either a failed save or no open book.
    return book && book->SavePageWorkCopy(pageIndex);
}

bool CFrameBookHost::SaveMaterialsWorkCopy()
{
    CProject* book = m_frame.GetProject();
    return book && book->SaveMaterialsWorkCopy();
}
