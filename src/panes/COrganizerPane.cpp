/*
 * Shows the photos of one book page at a time and lets the user sort them, remove them or add them
 * to the active page. The page combo's row picks an entry of the project's pageOrganizerLists,
 * which ShowSelectedPage hands to the list window and then sorts. Removal works on the list
 * window's data manager, and StorePageData writes the result back to the page's list. The book,
 * the active page and the confirmation are reached through the organizer role, which may be null.
 * Toolbar and menu commands go through OnCommand, while the combos call their handlers directly.
 */
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "panes/PaneComboTexts.h"
#include "panes/COrganizerPane.h"

#include "panes/CDockablePainToolBar.h"
#include "panes/PaneMenus.h"
#include "panes/CQVXOrganizerThumbnailWnd.h"
#include "panes/FolderPaneSorting.h"
#include "panes/IOrganizerPaneFrame.h"
#include "panes/PhotoPaneTools.h"

#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/ToolBarStyles.h"
#include "ui/UiServices.h"

#include "project/CProject.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/FoundationServices.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "platform/AppMessageNumbers.h"

#include <QComboBox>
#include <QContextMenuEvent>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterPhotoPaneResources()
{
    // A function-local static is initialised once, even if two threads arrive together, so
    // repeated calls cost no more than a test.
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesResources);
        Q_INIT_RESOURCE(PanesPhotoResources);
        return true;
    }();
    (void)registered;
}

using namespace PhotoPaneTools;

namespace {

// Indexed by the sort combo's row, so row 2 gives FOLDERSORT_DATE. OnSortKindSelected spells out
// the same mapping, and BuildPaneMenu lists its commands in this order; a change has to be made in
// all of them.
const int kSortKindOfEntry[] = {FOLDERSORT_NAME, FOLDERSORT_SIZE, FOLDERSORT_DATE};

QString Message(int number)
{
    return GetFoundationMessageText(number);
}

} // namespace

COrganizerPane::COrganizerPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
    : CFramePane(id, kind, caption, thumbSize, std::move(roles), parent)
{
    SetContextCommand(ID_QVX_PANE_MENU);
    m_toolBarId = kToolBarId;
    m_listId = kListId;
    SetThumbSizeButtons(ID_QVX_ORGPANE_SLIDER, ID_QVX_ORGPANE_SLIDER_OPEN);
    m_thumbnailScale = 0.5;
    // GetOrganizerList casts m_list down without a check, so it depends on this type being stored
    // here.
    m_list = new CQVXOrganizerThumbnailWnd(RolesRef());
    m_menu = new CQVXMenu(this);
    // The frame made the pane; its window comes with it.
    Create();
    // Follows Create, so the size reaches a pane whose parts have been set up.
    OnThumbSizeChanged(thumbSize);
}

COrganizerPane::~COrganizerPane()
{
}

CQVXOrganizerThumbnailWnd* COrganizerPane::GetOrganizerList() const
{
    return static_cast<CQVXOrganizerThumbnailWnd*>(m_list);
}

QComboBox* COrganizerPane::GetPageCombo() const
{
    return ComboOf(m_toolBar, ID_QVX_ORGPANE_PAGE_COMBO);
}

QComboBox* COrganizerPane::GetSortCombo() const
{
    return ComboOf(m_toolBar, ID_QVX_ORGPANE_SORT_KIND);
}

const std::vector<UINT>& COrganizerPane::ToolBarIcons()
{
    RegisterPhotoPaneResources();
    // Static because callers get a reference and SetupToolBar passes its address on; a local
    // vector would be gone on return.
    static const std::vector<UINT> icons{410, 765, 410, 412, 403, 835, 833, 404};
    return icons;
}

bool COrganizerPane::SetupToolBar()
{
    if (!m_toolBar->LoadToolBar(kToolBarResource, &ToolBarIcons()))
        return false;
    // The combos take the places of loaded buttons with the same command numbers, so this follows
    // LoadToolBar and comes before GetPageCombo and GetSortCombo look for them.
    for (UINT command : {UINT(ID_QVX_ORGPANE_PAGE_COMBO), UINT(ID_QVX_ORGPANE_SORT_KIND)})
        m_toolBar->ReplaceButton(command,
                                 std::make_unique<CQVXToolBarComboBoxButton>(command, -1, CBS_DROPDOWNLIST, 160));
    // Qt emits activated for a user's choice and not for setCurrentIndex. OnPageSelected can
    // therefore set the row without being called again, and code that sets a row has to show the
    // page itself.
    if (QComboBox* pages = GetPageCombo())
        connect(pages, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnPageSelected(index); });
    if (QComboBox* sort = GetSortCombo()) {
        sort->clear();
        for (int number : {kMsgOrgPaneName, kMsgOrgPaneDateTaken, kMsgOrgPaneFileOrder})
            sort->addItem(Message(number));
        sort->setCurrentIndex(0);
        connect(sort, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnSortKindSelected(index); });
    }
    UpdateDirectionButtons();
    if (m_list) {
        m_list->m_multipleSelectionAllowed = true;
        m_list->m_rubberBandAllowed = true;
    }
    UpdateSliderButtons();
    return true;
}

bool COrganizerPane::CreateThumbnailWnd()
{
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    m_list->m_renameAllowed = false;
    m_list->m_multipleSelectionAllowed = true;
    m_list->m_rubberBandAllowed = true;
    m_list->SetCellScale(0.3);
    return true;
}

// False without a frame or a book. Refreshing and opening photos in another program depend on this
// answer, in the menu and again in OnCommand.
bool COrganizerPane::IsBookStyle3() const
{
    const IOrganizerPaneFrame* frame = Roles().organizer;
    const CProject* book = frame ? frame->GetCurrentProject() : nullptr;
    return book && book->saveStyle == QVXSAVESTYLE_LINKED;
}

// A page-set book qualifies once allPagesLoaded is not 0; a book of another save style qualifies
// at once. A true result also proves that the organizer role is not null, which OnCommand relies
// on when it calls OpenOrganizer.
bool COrganizerPane::CanOpenOrganizer() const
{
    const IOrganizerPaneFrame* frame = Roles().organizer;
    const CProject* book = frame ? frame->GetCurrentProject() : nullptr;
    return book && (book->saveStyle != QVXSAVESTYLE_PAGE_SET || book->allPagesLoaded != 0);
}

void COrganizerPane::SetProjectPages(CProject* project)
{
    if (!project)
        return;
    QComboBox* combo = GetPageCombo();
    if (!combo)
        return;
    // Row i must stay page i, since PageListOfCombo uses the row as an index into the book's
    // lists. Sorting or filtering the combo would show the wrong page's photos.
    combo->clear();
    const int pages = project->GetPageCount();
    for (int i = 0; i < pages; ++i)
        combo->addItem(project->bookSpec.GetPageName(i));
    // A book without pages leaves the combo empty and the list window as it was.
    if (pages == 0)
        return;
    combo->setCurrentIndex(0);
    ShowSelectedPage();
}

CKD_ThumbnailDataManager* COrganizerPane::PageListOfCombo() const
{
    const QComboBox* combo = GetPageCombo();
    const IOrganizerPaneFrame* frame = Roles().organizer;
    CProject* book = frame ? frame->GetCurrentProject() : nullptr;
    const int index = combo ? combo->currentIndex() : -1;
    // The rows and the lists are counted separately, so both ends are tested: with three rows and
    // two lists, row 2 gives null. The negative test has to precede the cast, which would turn -1
    // into a huge number.
    if (!book || index < 0 || size_t(index) >= book->pageOrganizerLists.size())
        return nullptr;
    // The book keeps ownership. Callers use the pointer at once and do not store it, as it ends
    // with the book's entry.
    return book->pageOrganizerLists[size_t(index)].get();
}

void COrganizerPane::ShowSelectedPage()
{
    CKD_ThumbnailDataManager* list = PageListOfCombo();
    if (!list || !m_list)
        return;
    GetOrganizerList()->SetOrganizerData(list);
    // Sorting works on what the window holds, so it follows SetOrganizerData. It also returns
    // early for an empty page, which is why the repaint below is still needed.
    SortList();
    m_list->viewport()->update();
}

void COrganizerPane::ClearList()
{
    // An empty combo has row -1, so PageListOfCombo returns null from here on. A later
    // StorePageData then cannot write the emptied window over a page's photos.
    if (QComboBox* combo = GetPageCombo())
        combo->clear();
    AdjustLayout();
    if (m_list) {
        GetOrganizerList()->RemoveAllWatchers();
        m_list->RemoveAllItems();
        m_list->viewport()->update();
    }
}

int COrganizerPane::FindPageInCombo(const QString& name) const
{
    const QComboBox* combo = GetPageCombo();
    if (!combo)
        return -1;
    // With equal names the first row wins, and case makes no difference.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString COrganizerPane::GetOriginalPath(const QString& copyPath) const
{
    if (!m_list)
        return QString();
    // The search runs on a local copy of the items, which costs a full copy for each call. The
    // path is returned by value, so it outlives the copy.
    CKD_ThumbnailDataManager clones;
    m_list->CopyItemsTo(&clones);
    for (int i = 0; i < clones.GetCount(); ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(clones.GetAt(i));
        // The comparison is exact, including case. No match gives an empty string, as a missing
        // list does.
        if (item && item->m_workingCopy == copyPath)
            return item->m_path;
    }
    return QString();
}

void COrganizerPane::GetWatchedFolders(QStringList& out) const
{
    if (m_list)
        GetOrganizerList()->GetWatchedFolders(out);
}

void COrganizerPane::WatchFolders(const QStringList& folders)
{
    if (m_list)
        GetOrganizerList()->WatchFolders(folders);
}

void COrganizerPane::RemoveAllWatchers()
{
    if (m_list)
        GetOrganizerList()->RemoveAllWatchers();
}

void COrganizerPane::StorePageData()
{
    // The target is the combo's current row, so this must run while that page's photos are still
    // in the window; after a move to another row they would replace the other page's list.
    CKD_ThumbnailDataManager* list = PageListOfCombo();
    if (!list || !m_list)
        return;
    m_list->LockData();
    list->CopyFrom(m_list->GetDataManager());
    m_list->UnlockData();
}

void COrganizerPane::SortList()
{
    if (!m_list || m_list->GetItemCount() < 1)
        return;
    m_list->LockData();
    SortFolderPaneManager(m_list->GetDataManager(), m_sortKind, m_ascending != 0);
    m_list->UnlockData();
    m_list->viewport()->update();
}

void COrganizerPane::OnPageSelected(int index)
{
    QComboBox* combo = GetPageCombo();
    if (!combo || index < 0 || index >= combo->count())
        return;
    // Changes nothing when the user picked from the combo, which has moved already, but is needed
    // when a page command from the menu comes in.
    combo->setCurrentIndex(index);
    ShowSelectedPage();
    if (IOrganizerPaneFrame* frame = Roles().organizer)
        frame->OpenPageWindow(index);
}

void COrganizerPane::OnSortKindSelected(int entry)
{
    // Values other than 1 and 2, including the -1 of an empty combo, sort by name.
    m_sortKind = entry == 1 ? FOLDERSORT_SIZE : entry == 2 ? FOLDERSORT_DATE : FOLDERSORT_NAME;
    SortList();
}

void COrganizerPane::OnToggleSortDirection()
{
    m_ascending = m_ascending ? 0 : 1;
    UpdateDirectionButtons();
    SortList();
}

void COrganizerPane::UpdateDirectionButtons()
{
    // One of the two buttons shows at a time, and it names the current order: with m_ascending at
    // 1 the ascending button is visible. Clicking whichever is visible has to flip the order, so
    // OnCommand toggles for both.
    SetToolButtonHidden(ID_QVX_PANE_ASCENDING, m_ascending == 0);
    SetToolButtonHidden(ID_QVX_PANE_DESCENDING, m_ascending != 0);
}

QStringList COrganizerPane::SelectedPaths() const
{
    QStringList paths;
    if (m_list)
        GetOrganizerList()->GetSelectedPaths(paths);
    return paths;
}

void COrganizerPane::OnThumbActivate(int kind)
{
    if (!m_list || (kind != THUMBACTIVATE_DOUBLECLICK && kind != THUMBACTIVATE_ENTER))
        return;
    IOrganizerPaneFrame* frame = Roles().organizer;
    const QComboBox* combo = GetPageCombo();
    // Photos go to the active page, so nothing is added while the combo shows a different one. The
    // pages are matched by name, without regard to case.
    if (!frame || !combo || combo->currentText().compare(frame->GetActivePageName(), Qt::CaseInsensitive) != 0)
        return;
    const QStringList paths = SelectedPaths();
    m_list->viewport()->update();
    frame->AddOrganizerPhotos(paths);
}

void COrganizerPane::OnRemoveSelected()
{
    if (!m_list || m_list->GetSelectedCount() == 0)
        return;
    // The question comes before the lock, so the data is not held while the user decides. Without
    // a frame nothing can be confirmed and nothing is removed.
    IOrganizerPaneFrame* frame = Roles().organizer;
    if (!frame || !frame->ConfirmRemovePhotos())
        return;
    m_list->LockData();
    CKD_ThumbnailDataManager* items = m_list->GetDataManager();
    // Runs backwards because RemoveAt moves later items down. With items 1 and 2 selected, a
    // forward loop would remove 1, find the old 2 in its place and step past it. A missing manager
    // starts the loop at -1, so it does not run.
    for (int i = items ? items->GetCount() - 1 : -1; i >= 0; --i) {
        const CKD_ThumbnailData* item = items->GetAt(i);
        if (item && item->m_selected)
            items->RemoveAt(i);
    }
    // Released first, since StorePageData takes the lock itself. That call carries the removal
    // into the page's list; without it the photos would return when the page is shown again.
    m_list->UnlockData();
    StorePageData();
    m_list->RecalcLayout();
    m_list->viewport()->update();
}

void COrganizerPane::OnRefresh()
{
    if (!m_list)
        return;
    GetOrganizerList()->Refresh();
    m_list->viewport()->update();
}

void COrganizerPane::KeepSliderThumbSize(int size)
{
    // The size is kept twice, by the pane's base and by the frame's stored setting, so the two
    // stay equal.
    KeepThumbSize(size);
    if (IOrganizerPaneFrame* frame = Roles().organizer)
        frame->SetStoredThumbSize(size);
}

CQVXMenu* COrganizerPane::BuildPaneMenu()
{
    m_menu->clear();
    m_menu->Initialize(this);
    const IOrganizerPaneFrame* frame = Roles().organizer;
    const bool hasBook = frame && frame->GetCurrentProject();
    const bool style3 = IsBookStyle3();
    const bool selection = m_list && m_list->GetSelectedCount() > 0;
    // The inner lambda holds the command by value because it runs long after this method has
    // returned. The action is returned so that the caller can enable or disable it.
    auto add = [this](QMenu* menu, UINT command, int message) {
        QAction* action = menu->addAction(Message(message));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        return action;
    };
    QMenu* pages = m_menu->addMenu(Message(kMsgOrgPanePage));
    pages->setEnabled(hasBook);
    if (const QComboBox* combo = GetPageCombo()) {
        for (int i = 0; i < combo->count(); ++i) {
            QAction* action = pages->addAction(combo->itemText(i));
            action->setCheckable(true);
            action->setChecked(i == combo->currentIndex());
            // The row travels in the command number: the fourth page sends
            // ID_QVX_ORGPANE_PAGE_FIRST + 3, and OnCommand subtracts the base again.
            connect(action, &QAction::triggered, this, [this, i] { OnCommand(ID_QVX_ORGPANE_PAGE_FIRST + UINT(i)); });
        }
    }
    TPaneSortMenus sorting;
    sorting.kindTitle = Message(kMsgOrgPaneSort);
    sorting.kindCommands = {ID_QVX_ORGPANE_SORT_NAME, ID_QVX_ORGPANE_SORT_SIZE, ID_QVX_ORGPANE_SORT_DATE};
    for (int e = 0; e < 3; ++e) {
        // Counts on the three messages having consecutive numbers in the combo's row order.
        // SetupToolBar names each one, so renumbering them would upset the menu alone.
        sorting.kindTexts.append(Message(kMsgOrgPaneName + e));
        if (kSortKindOfEntry[e] == m_sortKind)
            sorting.checkedKind = e;
    }
    sorting.orderTitle = Message(kMsgOrgPaneOrder);
    sorting.ascendingCommand = ID_QVX_ORGPANE_SORT_ASCENDING;
    sorting.ascendingText = Message(kMsgOrgPaneAscending);
    sorting.descendingCommand = ID_QVX_ORGPANE_SORT_DESCENDING;
    sorting.descendingText = Message(kMsgOrgPaneDescending);
    sorting.ascending = m_ascending != 0;
    AddSortMenus(m_menu, this, sorting);
    add(m_menu, ID_QVX_ORGPANE_REMOVE_MENU, kMsgOrgPaneRemovePage)->setEnabled(selection);

    const IUiServices* services = Roles().ui;
    // Without the user-interface service the program list is empty. The popup needs both a linked
    // book and a selection.
    AddOpenWithMenu(m_menu, this, Message(kMsgOrgPaneOpenWith), services ? services->GetOpenWithPrograms() : QStringList(),
                    ID_QVX_ORGPANE_OPENWITH_MENU_FIRST, ID_QVX_ORGPANE_CHOOSE_PROGRAM_MENU, style3 && selection);
    add(m_menu, ID_QVX_ORGPANE_REFRESH, kMsgOrgPaneRefresh)->setEnabled(style3);
    m_menu->addSeparator();
    add(m_menu, ID_QVX_ORGPANE_MENU_OPEN_ORGANIZER, kMsgOrgPaneOrganizer)->setEnabled(CanOpenOrganizer());
    return m_menu;
}

void COrganizerPane::OnCommand(UINT command)
{
    if (OnSharedPaneCommand(command))
        return;
    switch (command) {
    case ID_QVX_ORGPANE_PAGE_COMBO:
        // Row -1 of an empty combo may be passed on here; OnPageSelected drops it.
        if (const QComboBox* combo = GetPageCombo())
            OnPageSelected(combo->currentIndex());
        return;
    case ID_QVX_ORGPANE_OPEN_ORGANIZER:
    case ID_QVX_ORGPANE_MENU_OPEN_ORGANIZER:
        if (CanOpenOrganizer())
            Roles().organizer->OpenOrganizer();
        return;
    case ID_QVX_ORGPANE_SORT_KIND:
        if (const QComboBox* combo = GetSortCombo())
            OnSortKindSelected(combo->currentIndex());
        return;
    case ID_QVX_ORGPANE_SORT_NAME:
    case ID_QVX_ORGPANE_SORT_SIZE:
    case ID_QVX_ORGPANE_SORT_DATE: {
        // The three command numbers must follow one another in this order, or the index would
        // leave the table.
        const int entry = int(command - ID_QVX_ORGPANE_SORT_NAME);
        if (kSortKindOfEntry[entry] == m_sortKind)
            return;
        // Setting the row does not emit activated, so the sort handler is called explicitly
        // afterwards.
        if (QComboBox* combo = GetSortCombo())
            combo->setCurrentIndex(entry);
        OnSortKindSelected(entry);
        return;
    }
    case ID_QVX_PANE_ASCENDING:
    case ID_QVX_PANE_DESCENDING:
        OnToggleSortDirection();
        return;
    // These menu commands name a direction, so they act only when the order differs; choosing the
    // current one changes nothing.
    case ID_QVX_ORGPANE_SORT_ASCENDING:
        if (!m_ascending)
            OnToggleSortDirection();
        return;
    case ID_QVX_ORGPANE_SORT_DESCENDING:
        if (m_ascending)
            OnToggleSortDirection();
        return;
    case ID_QVX_ORGPANE_SLIDER:
        OnThumbSizeButton();
        return;
    case ID_QVX_ORGPANE_SLIDER_OPEN:
        return;
    case ID_QVX_ORGPANE_REMOVE:
    case ID_QVX_ORGPANE_REMOVE_MENU:
        OnRemoveSelected();
        return;
    case ID_QVX_ORGPANE_REFRESH:
        // Tested again here because the command can also arrive by a way other than the menu,
        // whose entry is disabled for other books.
        if (IsBookStyle3())
            OnRefresh();
        return;
    case ID_QVX_ORGPANE_STORE_PAGE:
        StorePageData();
        return;
    case ID_QVX_ORGPANE_CHOOSE_PROGRAM:
    case ID_QVX_ORGPANE_CHOOSE_PROGRAM_MENU:
        // The selection is not opened: the program only joins the list.
        ChooseProgramAndOpen(Roles(), this, QStringList());
        return;
    default:
        break;
    }
    if (command >= ID_QVX_ORGPANE_PAGE_FIRST && command < ID_QVX_ORGPANE_PAGE_FIRST + 1000) {
        OnPageSelected(int(command - ID_QVX_ORGPANE_PAGE_FIRST));
        return;
    }
    // Two ranges of five numbers lead to the same programs: first + 3 opens the program with index
    // 3 in either. For a book that is not linked the command is taken but opens nothing.
    for (UINT first : {UINT(ID_QVX_ORGPANE_OPENWITH_MENU_FIRST), UINT(ID_QVX_ORGPANE_OPENWITH_LIST_FIRST)}) {
        if (command >= first && command < first + 5) {
            if (IsBookStyle3())
                OpenWithProgram(Roles(), int(command - first), SelectedPaths());
            return;
        }
    }
}

void COrganizerPane::RelabelTexts()
{
    // The texts must be in the row order SetupToolBar used. The page combo is left out because its
    // rows are names from the book.
    RelabelComboItems(GetSortCombo(), {kMsgOrgPaneName, kMsgOrgPaneDateTaken, kMsgOrgPaneFileOrder});
}
