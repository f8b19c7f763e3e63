#include "panes/CPagePane.h"

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "panes/CDockablePainToolBar.h"
#include "panes/CQVXPageThumbnailWnd.h"
#include "panes/IPagePaneFrame.h"
#include "panes/IPagePaneWindows.h"

#include "foundation/FoundationServices.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/LengthUnits.h"
#include "model/PageClearing.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/UiServices.h"


#include <algorithm>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterPagePaneResources()
{
    // The initialiser of a function-local static runs on the first call only, so ToolBarIcons may
    // call this as often as it likes. Qt needs the explicit call for resources linked in from a
    // static library.
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesPagePane);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr UINT kToolBarResource = 328;
constexpr UINT kQuestionOkCancel = 0x1 | 0x20;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kUnitMillimetre = 1;
constexpr int kUnitPixel = 3;


const CQVXLayerManager* CurrentState(const CProject& project, int page)
{
    return project.GetCurrentState(page);
}

// 0 stands for a page without a white base.
int PageDpi(const CProject& project, int page)
{
    const CPageWhiteBase* base = project.bookSpec.GetPageWhiteBase(page);
    return base ? base->dpi : 0;
}

bool AllPagesUsable(const CProject& project)
{
    return project.saveStyle != QVXSAVESTYLE_PAGE_SET || project.allPagesLoaded != 0;
}

// Grows the vector as needed, so a page beyond its end gets a flag instead of a bad access: with 3
// flags and page 5 the size becomes 6 and entries 3 to 5 are 0. The page must not be negative, and
// the reference holds only until the vector is resized again.
int& FlagOf(std::vector<int>& flags, int page)
{
    if (flags.size() <= size_t(page))
        flags.resize(size_t(page) + 1, 0);
    return flags[size_t(page)];
}

// The page's history keeps only its current state.
void CollapseHistory(CQVXLayerManagerList& history)
{
    // The current state is taken into an owned object before RemoveAll empties the list; the other
    // way round there would be nothing left to push back. Without a current state the history
    // stays as it is.
    std::unique_ptr<CKD_LayerManager> current = history.GetCurrent(true);
    if (!current)
        return;
    history.RemoveAll();
    history.Push(*current);
}

} // namespace

// Create comes last, so that the ids, the list with its callbacks, the menu and the clipboard unit
// are set before it runs. Both callbacks keep a bare pointer to this pane, so the list must not
// call them once the pane is gone.
CPagePane::CPagePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
    : CFramePane(id, kind, caption, thumbSize, std::move(roles), parent)
{
    m_toolBarId = kToolBarId;
    m_listId = kListId;
    SetThumbSizeButtons(ID_QVX_PAGEPANE_SIZE, ID_QVX_PAGEPANE_SIZE_OPEN);
    auto* list = new CQVXPageThumbnailWnd();
    list->m_reorder = [this](const std::vector<int>& order, bool testOnly) { return ReorderPages(order, testOnly); };
    list->m_contextMenu = [this](int item, QPoint global) { ShowContextMenu(item, global); };
    m_list = list;
    m_menu = new CQVXMenu(this);
    m_guideClipboard.unit = kUnitPixel;
    Create();
}

// The request thread has to be finished before the members are destroyed: a std::thread that is
// still joinable in its destructor ends the program through std::terminate.
CPagePane::~CPagePane()
{
    JoinSyncThread();
}

// OnClosePages, OnClearPages and AfterPageChanged use m_windows without a test of its own, so a
// frame must not be installed without its windows. The buttons are updated last because they
// depend on both the frame and the settings.
void CPagePane::SetFrame(IPagePaneFrame* frame, IPagePaneWindows* windows, IPagePaneSettings* settings)
{
    m_frame = frame;
    m_windows = windows;
    m_settings = settings;
    UpdateSyncButtons();
}

// The cast is unchecked and holds because the constructor stores a CQVXPageThumbnailWnd in m_list.
// Callers test the result for null.
CQVXPageThumbnailWnd* CPagePane::GetPageList() const
{
    return static_cast<CQVXPageThumbnailWnd*>(m_list);
}

const std::vector<UINT>& CPagePane::ToolBarIcons()
{
    // The resources must be registered before the icon numbers are handed out, since the caller
    // loads the icons from them.
    RegisterPagePaneResources();
    static const std::vector<UINT> icons{849, 852, 846, 835, 833, 404};
    return icons;
}

bool CPagePane::SetupToolBar()
{
    if (!m_toolBar->LoadToolBar(kToolBarResource, &ToolBarIcons()))
        return false;
    SetToolButtonHidden(ID_QVX_PAGEPANE_SIZE_OPEN, true);
    // Before SetFrame has run there are no settings, so this hides all three buttons of the proof
    // service.
    UpdateSyncButtons();
    return true;
}

bool CPagePane::CreateThumbnailWnd()
{
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    GetPageList()->InitializeList();
    OnThumbSizeChanged(GetThumbSize());
    return true;
}

int CPagePane::SetPages(CProject* project)
{
    CQVXPageThumbnailWnd* list = GetPageList();
    return list ? list->SetPages(project) : 0;
}

void CPagePane::SetPageThumbnail(int page)
{
    // Item index and page number are the same value, which is why SelectedPages can return list
    // indices as page numbers.
    if (CQVXPageThumbnailWnd* list = GetPageList())
        list->SetItemPage(page, page);
}

void CPagePane::SelectPage(int page)
{
    CQVXPageThumbnailWnd* list = GetPageList();
    // A page outside the list leaves the present selection alone, because this test comes before
    // DeselectAll.
    if (!list || page < 0 || page >= list->GetItemCount())
        return;
    list->DeselectAll(false);
    list->SelectItem(page, false, false);
    // The list stays where the user scrolled it: a page opened from it sits
    // under the pointer, and moving it would put another page there.
    list->viewport()->update();
}

void CPagePane::SetPageNotLoaded(int page, bool notLoaded)
{
    if (CQVXPageThumbnailWnd* list = GetPageList())
        list->SetItemNotLoaded(page, notLoaded);
}

bool CPagePane::IsPageNotLoaded(int page) const
{
    const CQVXPageThumbnailWnd* list = GetPageList();
    return list && list->IsItemNotLoaded(page);
}

// Without a list the result is empty, so loops over it do nothing and the rules that need a
// selection fail.
std::vector<int> CPagePane::SelectedPages() const
{
    const CQVXPageThumbnailWnd* list = GetPageList();
    return list ? list->GetSelectedIndices() : std::vector<int>{};
}

void CPagePane::DefaultGuideOrigin(const CProject& project, int page, int* x, int* y)
{
    *x = 0;
    *y = 0;
    const CPageWhiteBase* base = project.bookSpec.GetPageWhiteBase(page);
    if (!base || base->dpi <= 0)
        return;
    *x = int(double(base->originX) / base->dpi * 25.4 / 0.001);
    *y = int(double(base->originY) / base->dpi * 25.4 / 0.001);
}

bool CPagePane::PageHasSomethingToClear(const CProject& project, int page)
{
    const CQVXLayerManager* state = CurrentState(project, page);
    if (state) {
        // The mask drops the top byte of the colour, so 0x02FFFFFF still counts as white.
        if (std::any_of(state->fillAreas.colors.begin(), state->fillAreas.colors.end(),
                        [](COLORREF c) { return (c & 0xFFFFFF) != kWhite; }))
            return true;
        if (!state->board.path.isEmpty())
            return true;
        if (state->GetObjectCountEx(true) > 0)
            return true;
    }
    // Guide lines are looked at even when the page has no current state. The sign is tested before
    // the cast, as a negative page would turn into a huge index, and an entry of the vector may be
    // null.
    if (page >= 0 && size_t(page) < project.guideLineSets.size() && project.guideLineSets[size_t(page)]) {
        const TQVXGuideLineSet& set = *project.guideLineSets[size_t(page)];
        int x = 0;
        int y = 0;
        DefaultGuideOrigin(project, page, &x, &y);
        // A moved origin counts even when no line is left, because OnClearPages resets the origin
        // as well as the lines.
        if (!set.lines.empty() || set.originX != x || set.originY != y)
            return true;
    }
    return false;
}

bool CPagePane::IsPageSyncEnabled(const CProject& project, int page)
{
    const CPageWhiteBase* base = project.bookSpec.GetPageWhiteBase(page);
    return base && !base->proofAreas.empty();
}

// The first loop runs over the whole book before the second may return early; merged into one,
// flags behind the first pending page would stay set. After that, one flag of 1 or one proof
// number that differs from its page index is enough: proof numbers 0, 2, 1 make the book pending
// at page 1. Entries missing from a short vector count as unchanged.
bool CPagePane::IsBookPending(CProject& project)
{
    const int count = project.bookSpec.GetPageCount();
    for (int i = 0; i < count; ++i)
        if (!IsPageSyncEnabled(project, i) && size_t(i) < project.proofUpdateFlags.size())
            project.proofUpdateFlags[size_t(i)] = 0;
    for (int i = 0; i < count; ++i) {
        if (size_t(i) < project.proofUpdateFlags.size() && project.proofUpdateFlags[size_t(i)] == 1)
            return true;
        if (size_t(i) < project.proofNumbers.size() && project.proofNumbers[size_t(i)] != i)
            return true;
    }
    return false;
}

bool CPagePane::IsCommandEnabled(UINT command) const
{
    // The menu button and the size buttons are decided before the project is looked up, so they
    // keep working with no book open.
    if (command == ID_QVX_PANE_MENU)
        return true;
    if (command == ID_QVX_PAGEPANE_SIZE || command == ID_QVX_PAGEPANE_SIZE_OPEN)
        return GetPageList() != nullptr;
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project)
        return false;
    const std::vector<int> pages = SelectedPages();
    const bool any = !pages.empty();
    const bool one = pages.size() == 1;
    switch (command) {
    case ID_QVX_PAGEPANE_OPEN:
    case ID_QVX_PAGEPANE_OUTPUT_PAGE_DATA:
    case ID_QVX_OUTPUT_JPEG_HIGH:
    case ID_QVX_OUTPUT_JPEG_LOW:
    case ID_QVX_PAGEPANE_REPLACE_PAGE_DATA:
    case ID_QVX_PAGEPANE_REPLACE_JPEG:
        return any;
    case ID_QVX_PAGEPANE_CLOSE:
        return any && m_windows->IsPageWindowActive();
    case ID_QVX_PAGEPANE_COPY_PAGE:
        return one && project->IsSpreadPage(pages.front());
    case ID_QVX_PAGEPANE_PASTE_PAGE:
        // One suitable page among the selected ones is enough; OnPastePage passes over those that
        // PastePage refuses.
        return std::any_of(pages.begin(), pages.end(), [&](int p) { return project->CanPastePage(p) != 0; });
    case ID_QVX_PAGEPANE_COPY_GUIDES:
        // The order of the tests matters: first the index, then the null entry, and only then the
        // lines.
        return one && size_t(pages.front()) < project->guideLineSets.size()
            && project->guideLineSets[size_t(pages.front())]
            && !project->guideLineSets[size_t(pages.front())]->lines.empty();
    case ID_QVX_PAGEPANE_PASTE_GUIDES:
        return any && !m_guideClipboard.lines.empty();
    case ID_QVX_PAGEPANE_CLEAR:
        return std::any_of(pages.begin(), pages.end(), [&](int p) { return PageHasSomethingToClear(*project, p); });
    case ID_QVX_PAGEPANE_OUTPUT_BOX: {
        const CQVXLayerManager* state = one ? project->GetCurrentState(pages.front()) : nullptr;
        return state && state->GetObjectCountEx(true) > 0;
    }
    case ID_QVX_PAGEPANE_SYNC:
    case ID_QVX_PAGEPANE_SYNC_DONE:
    case ID_QVX_PAGEPANE_WEBPAGE:
        return AllPagesUsable(*project) && m_settings && m_settings->IsConnectServerOn();
    case ID_QVX_PAGEPANE_SYNC_PAGES:
        return m_settings && m_settings->IsConnectServerOn()
            && std::any_of(pages.begin(), pages.end(), [&](int p) { return IsPageSyncEnabled(*project, p); });
    default:
        return false;
    }
}

CQVXMenu* CPagePane::BuildPageMenu(int popup, bool notLoaded)
{
    m_menu->clear();
    m_menu->Initialize(this);
    const bool jpegExport = m_settings && m_settings->IsJpegExportOn();
    const bool jpegReplace = m_settings && m_settings->IsJpegReplaceOn();
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    auto add = [this, notLoaded](QMenu* menu, UINT command, int message, bool enabled) {
        QAction* action = menu->addAction(MenuText(GetFoundationMessageText(message)));
        action->setData(command);
        action->setEnabled(enabled && !notLoaded);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    };
    auto rule = [this](UINT command) { return IsCommandEnabled(command); };
    add(m_menu, ID_QVX_PAGEPANE_OPEN, kMsgPagePaneOpen, rule(ID_QVX_PAGEPANE_OPEN));
    if (popup == 1)
        m_menu->addSeparator();
    add(m_menu, ID_QVX_PAGEPANE_COPY_PAGE, kMsgPagePaneCopyPage, rule(ID_QVX_PAGEPANE_COPY_PAGE));
    add(m_menu, ID_QVX_PAGEPANE_PASTE_PAGE, kMsgPagePanePastePage, rule(ID_QVX_PAGEPANE_PASTE_PAGE));
    add(m_menu, ID_QVX_PAGEPANE_COPY_GUIDES, kMsgPagePaneCopyGuideLines, rule(ID_QVX_PAGEPANE_COPY_GUIDES));
    add(m_menu, ID_QVX_PAGEPANE_PASTE_GUIDES, kMsgPagePanePasteGuideLines, rule(ID_QVX_PAGEPANE_PASTE_GUIDES));
    m_menu->addSeparator();
    add(m_menu, ID_QVX_PAGEPANE_CLEAR, kMsgPagePaneClearPage, rule(ID_QVX_PAGEPANE_CLEAR));
    m_menu->addSeparator();
    QMenu* exportMenu = m_menu->addMenu(MenuText(GetFoundationMessageText(kMsgPagePaneExport)));
    exportMenu->menuAction()->setData(kExportPopup);
    add(exportMenu, ID_QVX_PAGEPANE_OUTPUT_PAGE_DATA, kMsgPagePanePageData, rule(ID_QVX_PAGEPANE_OUTPUT_PAGE_DATA));
    if (jpegExport) {
        QMenu* jpeg = exportMenu->addMenu(MenuText(GetFoundationMessageText(kMsgPagePaneJpeg)));
        jpeg->menuAction()->setData(kJpegPopup);
        jpeg->setEnabled(!notLoaded);
        add(jpeg, ID_QVX_OUTPUT_JPEG_HIGH, kMsgPagePaneHighQuality, rule(ID_QVX_OUTPUT_JPEG_HIGH));
        add(jpeg, ID_QVX_OUTPUT_JPEG_LOW, kMsgPagePaneLowQuality, rule(ID_QVX_OUTPUT_JPEG_LOW));
    }
    QMenu* replace = m_menu->addMenu(MenuText(GetFoundationMessageText(kMsgPagePaneReplace)));
    replace->menuAction()->setData(kReplacePopup);
    add(replace, ID_QVX_PAGEPANE_REPLACE_PAGE_DATA, kMsgPagePaneReplacePageData,
        rule(ID_QVX_PAGEPANE_REPLACE_PAGE_DATA));
    if (jpegReplace)
        add(replace, ID_QVX_PAGEPANE_REPLACE_JPEG, kMsgPagePaneReplaceJpeg, rule(ID_QVX_PAGEPANE_REPLACE_JPEG));
    add(m_menu, ID_QVX_PAGEPANE_OUTPUT_BOX, kMsgPagePaneExportBoxes, rule(ID_QVX_PAGEPANE_OUTPUT_BOX));
    if (popup == 0)
        add(m_menu, ID_QVX_PAGEPANE_SYNC_PAGES, kMsgPagePaneSynchronisePage,
            rule(ID_QVX_PAGEPANE_SYNC_PAGES) && project && AllPagesUsable(*project));
    add(m_menu, ID_QVX_PAGEPANE_CLOSE, kMsgPagePaneClose, rule(ID_QVX_PAGEPANE_CLOSE));
    return m_menu;
}

void CPagePane::ShowContextMenu(int item, QPoint global)
{
    CQVXPageThumbnailWnd* list = GetPageList();
    // Only the item the menu was opened on decides whether everything is disabled, unlike the
    // toolbar's menu, which looks at all selected pages. QMenu::popup returns at once; the chosen
    // command arrives later through the triggered signal.
    BuildPageMenu(0, list && list->IsItemNotLoaded(item))->popup(global);
}

void CPagePane::OnCommand(UINT command)
{
    // The pane menu and the size button pass without the check. A command unknown to
    // IsCommandEnabled yields false there and is dropped here.
    if (command != ID_QVX_PANE_MENU && command != ID_QVX_PAGEPANE_SIZE && !IsCommandEnabled(command))
        return;
    switch (command) {
    case ID_QVX_PAGEPANE_OPEN: OnOpenPages(); return;
    case ID_QVX_PAGEPANE_CLOSE: OnClosePages(); return;
    case ID_QVX_PAGEPANE_COPY_PAGE: OnCopyPage(); return;
    case ID_QVX_PAGEPANE_PASTE_PAGE: OnPastePage(); return;
    case ID_QVX_PAGEPANE_COPY_GUIDES: OnCopyGuideLines(); return;
    case ID_QVX_PAGEPANE_PASTE_GUIDES: OnPasteGuideLines(); return;
    case ID_QVX_PAGEPANE_CLEAR: OnClearPages(); return;
    case ID_QVX_OUTPUT_JPEG_HIGH: ExportPagesAsJpeg(true); return;
    case ID_QVX_OUTPUT_JPEG_LOW: ExportPagesAsJpeg(false); return;
    case ID_QVX_PAGEPANE_OUTPUT_PAGE_DATA: OnOutputPageData(); return;
    case ID_QVX_PAGEPANE_OUTPUT_BOX: OnOutputBox(); return;
    case ID_QVX_PAGEPANE_REPLACE_JPEG: OnReplaceByJpeg(); return;
    case ID_QVX_PAGEPANE_REPLACE_PAGE_DATA: OnReplaceByPageData(); return;
    case ID_QVX_PAGEPANE_SIZE: OnThumbSizeButton(); return;
    case ID_QVX_PAGEPANE_SYNC:
    case ID_QVX_PAGEPANE_SYNC_DONE: OnSyncBook(); return;
    case ID_QVX_PAGEPANE_SYNC_PAGES: OnSyncPages(); return;
    case ID_QVX_PAGEPANE_WEBPAGE: OnOpenWebPage(); return;
    case ID_QVX_PANE_MENU: {
        // One selected page that is not loaded is enough to disable the whole menu.
        bool notLoaded = false;
        for (int page : SelectedPages())
            notLoaded = notLoaded || IsPageNotLoaded(page);
        CQVXMenu* menu = BuildPageMenu(1, notLoaded);
        PopupAtToolButton(menu, ID_QVX_PANE_MENU);
        return;
    }
    default: return;
    }
}

void CPagePane::OnOpenPages()
{
    // The test is repeated here because OnAppMessage calls this method directly, without the check
    // in OnCommand.
    if (!m_frame || !m_frame->GetCurrentProject())
        return;
    std::vector<DWORD> pages;
    for (int page : SelectedPages())
        pages.push_back(DWORD(page));
    // The page data is requested before the windows that show it. In the WM_QVX_PAGEWINDOWS
    // requests of this pane the second argument is 0 to open, 1 to close and 2 to pass on a new
    // page order.
    m_frame->SendPageRequest(WM_QVX_LOADPAGEDATA, 0, pages);
    m_frame->SendPageRequest(WM_QVX_PAGEWINDOWS, 0, pages);
}

void CPagePane::OnClosePages()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project)
        return;
    std::vector<DWORD> pages;
    // The work copies are written before the close request goes out, and only for pages that have
    // a window; the request itself names every selected page. The materials belong to the book as
    // a whole and are written once, after the loop.
    for (int page : SelectedPages()) {
        pages.push_back(DWORD(page));
        // A failed write does not keep the window open; the frame's close
        // reports it as for any page window.
        if (m_windows->HasPageWindow(page))
            project->SavePageWorkCopy(page);
    }
    project->SaveMaterialsWorkCopy();
    m_frame->SendPageRequest(WM_QVX_PAGEWINDOWS, 1, pages);
}

void CPagePane::OnCopyPage()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (project && pages.size() == 1)
        project->CopyPage(pages.front());
}

// A page changed by the book: its window shows it again, or without one the
// state gets its unit again, the frame hears of it and the history keeps
// only that state.
void CPagePane::AfterPageChanged(int page)
{
    CProject* project = m_frame->GetCurrentProject();
    // An open window owns the handling of its page, so the history is left alone in that case.
    // m_frame is used untested above, so a caller must have checked it, as OnPastePage does.
    if (m_windows->HasPageWindow(page)) {
        m_windows->ReloadPageWindow(page);
        return;
    }
    CQVXLayerManagerList* history = project->GetPageHistory(page);
    if (!history || history->GetStateCount() == 0)
        return;
    // A state of another class makes the cast null; only the unit step is then left out, while the
    // notice and the collapse still follow.
    if (auto* state = dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex())))
        state->SetUnit(state->GetUnit(), -1);
    m_frame->PostPageChanged(page);
    CollapseHistory(*history);
}

void CPagePane::OnPastePage()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project)
        return;
    for (int page : SelectedPages()) {
        if (!project->PastePage(page))
            continue;
        AfterPageChanged(page);
        // The value 1 is what IsBookPending looks for. With the service on and a book open, the
        // button update below clears it again if the page has no proof areas.
        FlagOf(project->proofUpdateFlags, page) = 1;
        UpdateSyncButtons();
    }
    m_frame->PagesChanged();
}

void CPagePane::OnCopyGuideLines()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (!project || pages.size() != 1)
        return;
    const int page = pages.front();
    if (size_t(page) >= project->guideLineSets.size() || !project->guideLineSets[size_t(page)])
        return;
    // Positions are stored in the book under kUnitMillimetre and converted through the internal
    // length with the dpi of the source page, so the clipboard holds pixels. The cast to int drops
    // fractions.
    const int dpi = PageDpi(*project, page);
    m_guideClipboard.lines = project->guideLineSets[size_t(page)]->lines;
    for (TQVXGuideLine& line : m_guideClipboard.lines)
        line.position = int(ConvertFromInternalLength(kUnitPixel, ConvertToInternalLength(kUnitMillimetre, line.position, dpi), dpi));
    m_guideClipboard.unit = kUnitPixel;
}

void CPagePane::OnPasteGuideLines()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project)
        return;
    for (int page : SelectedPages()) {
        if (size_t(page) >= project->guideLineSets.size() || !project->guideLineSets[size_t(page)])
            continue;
        const int dpi = PageDpi(*project, page);
        // Each page gets its own copy of the clipboard, because the conversion uses that page's
        // dpi and the result is moved into the page. The clipboard stays filled for another paste.
        // The pasted lines replace the page's own lines, and its origin is not touched.
        std::vector<TQVXGuideLine> lines = m_guideClipboard.lines;
        for (TQVXGuideLine& line : lines)
            line.position = int(ConvertFromInternalLength(kUnitMillimetre, ConvertToInternalLength(kUnitPixel, line.position, dpi), dpi));
        project->guideLineSets[size_t(page)]->lines = std::move(lines);
    }
    m_frame->PagesChanged();
}

void CPagePane::OnClearPages()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project || !m_settings)
        return;
    if (m_settings->ShowMessage(kMsgPageClearQuestion, QString(), kQuestionOkCancel) != IDOK)
        return;
    for (int page : SelectedPages()) {
        if (size_t(page) < project->guideLineSets.size() && project->guideLineSets[size_t(page)]) {
            TQVXGuideLineSet& set = *project->guideLineSets[size_t(page)];
            set.lines.clear();
            DefaultGuideOrigin(*project, page, &set.originX, &set.originY);
        }
        if (m_windows->HasPageWindow(page)) {
            m_windows->ClearPageInWindow(page);
        } else if (CQVXLayerManagerList* history = project->GetPageHistory(page)) {
            // The same clearing as in a page window: template-fixed image
            // boxes and texts stay; the history keeps only the cleared state.
            std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(true);
            if (auto* state = dynamic_cast<CQVXLayerManager*>(copy.get())) {
                ClearPageObjects(*state);
                state->status.modified = 1;
                history->RemoveAll();
                history->Push(*state);
            }
        }
        project->SavePageWorkCopy(page);
    }
    m_frame->PagesChanged();
}

// The list calls this through m_reorder, with testOnly to ask whether a drop would be accepted. In
// that case no window request is sent and the book is not marked as modified. A book with pages
// still to be loaded refuses every order.
bool CPagePane::ReorderPages(const std::vector<int>& order, bool testOnly)
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    if (!project || !AllPagesUsable(*project))
        return false;
    const bool moved = project->ReorderPages(order, testOnly) != 0;
    if (moved && !testOnly) {
        m_frame->SendPageRequest(WM_QVX_PAGEWINDOWS, 2, std::vector<DWORD>(order.begin(), order.end()));
        m_frame->SetBookModified();
    }
    UpdateSyncButtons();
    return moved;
}

void CPagePane::ShowButton(UINT command, bool show)
{
    SetToolButtonHidden(command, !show);
}

// With the service on, exactly one of the two sync buttons shows: the plain one while the book is
// pending or no book is open, the done one otherwise. Both lead to OnSyncBook. With the service
// off, all three buttons are hidden.
void CPagePane::UpdateSyncButtons()
{
    const bool connect = m_settings && m_settings->IsConnectServerOn();
    if (!m_frame) {
        ShowButton(ID_QVX_PAGEPANE_SYNC, connect);
        ShowButton(ID_QVX_PAGEPANE_WEBPAGE, connect);
        ShowButton(ID_QVX_PAGEPANE_SYNC_DONE, false);
    } else if (!connect) {
        ShowButton(ID_QVX_PAGEPANE_SYNC, false);
        ShowButton(ID_QVX_PAGEPANE_SYNC_DONE, false);
        ShowButton(ID_QVX_PAGEPANE_WEBPAGE, false);
    } else {
        CProject* project = m_frame->GetCurrentProject();
        const bool pending = !project || IsBookPending(*project);
        ShowButton(ID_QVX_PAGEPANE_SYNC, pending);
        ShowButton(ID_QVX_PAGEPANE_SYNC_DONE, !pending);
        ShowButton(ID_QVX_PAGEPANE_WEBPAGE, true);
    }
    // The layout is adjusted after the last visibility change, and only once a toolbar exists.
    if (m_toolBar)
        AdjustLayout();
}

void CPagePane::OnThumbActivate(int kind)
{
    if (kind == THUMBACTIVATE_DOUBLECLICK || kind == THUMBACTIVATE_ENTER)
        OnOpenPages();
}
