/*
 * Runs a side pane that shows the pictures of one folder, sorted or filtered by their use in the
 * current book. Tool bar, menu and frame commands meet in OnCommand, while the two combo boxes
 * call their handlers directly; a new folder goes through SetFolder, which stores the path,
 * refills the list and renews the caption and the subfolder box. The list displays its own data
 * manager, and m_fullList is either that same manager or, after a sort choice, an owned copy that
 * also holds the filtered-out items. m_fullListOwned tells the two apart and must change together
 * with the pointer.
 */
#include "foundation/ProgramMessages.h"
#include "panes/PaneComboTexts.h"
#include "panes/CFolderPane.h"
#include "ui/ProgramCommands.h"

#include "panes/CDockablePainToolBar.h"
#include "panes/PaneMenus.h"
#include "panes/FolderPaneSorting.h"
#include "panes/IFolderPaneFrame.h"
#include "panes/IPaneHost.h"

#include "dialogs/CQVXFileDialog.h"

#include "platform/UserRoot.h"
#include "ui/CIconComboBox.h"
#include "ui/CQVXFileThumbnailWnd.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/IThumbnailListHost.h"
#include "ui/ToolBarStyles.h"
#include "ui/UiServices.h"

#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/UserSettingSection.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/PathUtilities.h"
#include "platform/AppMessageNumbers.h"
#include "platform/OpenWithLauncher.h"
#include "platform/Registry.h"
#include "platform/TextFormat.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterPanesResourceFile()
{
    // The initializer of a function-local static runs once, on the first call, so ToolBarIcons may
    // call this as often as it likes.
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesResources);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr UINT kIconError = 0x10;
// The index is the entry in the sort box. kSortMessages, the menu's kindCommands and kindTexts and
// the sortCommands of OnCommand follow the same order, and OnSortKindSelected relies on 0 to 2
// being orders and 3 and 4 being use filters; a new kind has to be placed in all of them.
const int kSortKindOfEntry[] = {FOLDERSORT_NAME, FOLDERSORT_SIZE, FOLDERSORT_DATE, FOLDERSORT_UNUSED,
                                FOLDERSORT_USED};

// The sort kinds' texts, in the box's order.
constexpr int kSortMessages[] = {kMsgFolderName, kMsgFolderFileSize, kMsgFolderDateTaken, kMsgFolderNotUsedBook,
                                 kMsgFolderUsedBook};

QString Message(int number)
{
    return GetFoundationMessageText(number);
}

// Changes one style bit and leaves the others as they are, then has the bar redo the button. A
// missing bar or button is passed over, so callers need not check whether the tool bar exists yet.
void SetButtonHidden(CQVXToolBar* bar, UINT command, bool hidden)
{
    if (!bar)
        return;
    if (CQVXToolBarButtonBase* button = bar->FindButtonByCommand(command)) {
        if (hidden)
            button->m_nStyle |= TBBS_HIDDEN;
        else
            button->m_nStyle &= ~UINT(TBBS_HIDDEN);
        bar->UpdateButton(button);
    }
}

void SetButtonEnabled(CQVXToolBar* bar, UINT command, bool enabled)
{
    if (!bar)
        return;
    if (CQVXToolBarButtonBase* button = bar->FindButtonByCommand(command)) {
        if (enabled)
            button->m_nStyle &= ~UINT(TBBS_DISABLED);
        else
            button->m_nStyle |= TBBS_DISABLED;
        bar->UpdateButton(button);
    }
}

// The reverse of kSortKindOfEntry: FOLDERSORT_DATE gives 2, a kind outside the table gives -1.
int EntryOfSortKind(int kind)
{
    for (int e = 0; e < 5; ++e) {
        if (kSortKindOfEntry[e] == kind)
            return e;
    }
    return -1;
}

// True for the kinds that merely order the items. The two use kinds also hide items, so changing
// between the groups alters how many cells the list has.
bool IsOrderKind(int kind)
{
    return kind == FOLDERSORT_NAME || kind == FOLDERSORT_SIZE || kind == FOLDERSORT_DATE;
}

} // namespace

// The caption starts with the computer text because no folder is set yet. The object name must
// differ between panes, since QMainWindow saves and restores docks by it: a negative id gives
// "FolderPane", id 3 gives "FolderPane-3".
CFolderPane::CFolderPane(int controlId, TPaneRolesRef roles, QWidget* parent)
    : CDockablePaneWithThumb(FormatText(Message(kMsgFolder), {Message(kMsgFolderComputer)}), std::move(roles), parent),
      m_controlId(controlId) {
    SetContextCommand(ID_QVX_PANE_MENU);
    m_toolBarId = kToolBarId;
    m_listId = kListId;
    SetThumbSizeButtons(ID_QVX_FOLDERPANE_SLIDER, ID_QVX_FOLDERPANE_SLIDER_OPEN);
    setObjectName(controlId < 0 ? QStringLiteral("FolderPane") : QStringLiteral("FolderPane-%1").arg(controlId));
    m_list = new CQVXFileThumbnailWnd();
    m_menu = new CQVXMenu(this);
}

CFolderPane::~CFolderPane()
{
    // The list is still alive here: child widgets are destroyed later, by the QWidget base, so
    // asking it for its data manager is valid.
    ReleaseOwnedFullList();
}

QStringList CFolderPane::GetImagePatterns()
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.tiff"), QStringLiteral("*.tif"),
            QStringLiteral("*.png"),  QStringLiteral("*.bmp"),  QStringLiteral("*.link"), QStringLiteral("*.lnk"),
            QStringLiteral("*.psd"),  QStringLiteral("*.qv2m")};
}

// Takes the text after the last slash, cuts it at its last dot and falls back to the root text
// when nothing is left. "/data/Cats & Dogs" becomes "Cats && Dogs"; "/" and an empty folder both
// give rootText.
QString CFolderPane::CaptionNameOfFolder(const QString& folder, const QString& rootText)
{
    QString name = folder;
    const qsizetype slash = name.lastIndexOf(u'/');
    if (slash >= 0)
        name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name = name.left(dot);
    if (name.isEmpty())
        name = rootText;
    // A single & in a dock title or tab would be taken as a shortcut mark and vanish from the
    // text. The root text passes through here as well.
    name.replace(QStringLiteral("&"), QStringLiteral("&&"));
    return name;
}

QString CFolderPane::GetProfileSection(int controlId)
{
    return GetUserSettingSection(QStringLiteral("FolderPane"), controlId);
}

// Finds the pane's slot by comparing pointers; -1 without a frame or when the pane is not in the
// pool. The slot is the key under which the frame stores the thumbnail size.
int CFolderPane::GetPoolIndex() const
{
    const IFolderPaneFrame* frame = Roles().folders;
    if (!frame)
        return -1;
    for (int i = 0; i < IFolderPaneFrame::kPoolSize; ++i) {
        if (frame->GetFolderPaneAt(i) == this)
            return i;
    }
    return -1;
}

CQVXFileThumbnailWnd* CFolderPane::GetFileList() const
{
    // The unchecked cast holds because the constructor creates m_list as this type; a pane that
    // puts another kind of list there would break it.
    return static_cast<CQVXFileThumbnailWnd*>(m_list);
}

// Null before the tool bar exists and also while the command still has its plain button, because
// the cast then fails. Callers have to test the result.
CQVXToolBarComboBoxButton* CFolderPane::GetSubfolderCombo() const
{
    return m_toolBar
               ? dynamic_cast<CQVXToolBarComboBoxButton*>(m_toolBar->FindButtonByCommand(ID_QVX_FOLDERPANE_SUBFOLDER))
               : nullptr;
}

CQVXToolBarComboBoxButton* CFolderPane::GetSortCombo() const
{
    return m_toolBar
               ? dynamic_cast<CQVXToolBarComboBoxButton*>(m_toolBar->FindButtonByCommand(ID_QVX_FOLDERPANE_SORT_KIND))
               : nullptr;
}

const std::vector<UINT>& CFolderPane::ToolBarIcons()
{
    // The icon list is an argument of LoadToolBar, so the resources are registered before that
    // call begins to run.
    RegisterPanesResourceFile();
    static const std::vector<UINT> icons{397, 410, 411, 410, 412, 403, 835, 833, 404};
    return icons;
}

bool CFolderPane::SetupToolBar()
{
    if (!m_toolBar->LoadToolBar(kToolBarResource, &ToolBarIcons()))
        return false;
    // The plain buttons must give way to combo buttons before anything below runs: the connections
    // and GetSortCombo find their boxes through these new buttons.
    m_toolBar->ReplaceButton(ID_QVX_FOLDERPANE_SUBFOLDER, std::make_unique<CQVXToolBarComboBoxButton>(
                                                              ID_QVX_FOLDERPANE_SUBFOLDER, -1, CBS_DROPDOWNLIST, 160));
    m_toolBar->ReplaceButton(ID_QVX_FOLDERPANE_SORT_KIND, std::make_unique<CQVXToolBarComboBoxButton>(
                                                              ID_QVX_FOLDERPANE_SORT_KIND, -1, CBS_DROPDOWNLIST, 160));
    // The combo boxes tell of a choice by their own signal.
    for (UINT command : {UINT(ID_QVX_FOLDERPANE_SUBFOLDER), UINT(ID_QVX_FOLDERPANE_SORT_KIND)}) {
        auto* button = dynamic_cast<CQVXToolBarComboBoxButton*>(m_toolBar->FindButtonByCommand(command));
        if (!button)
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(button->GetHwnd())) {
            // QComboBox emits activated when the user picks an entry, even the current one, but
            // not on setCurrentIndex. Code that sets the index itself therefore has to call the
            // handler too. The entry's text is copied out before the handler runs, since choosing
            // a subfolder empties and refills this very box.
            connect(combo, qOverload<int>(&QComboBox::activated), this, [this, command, combo](int index) {
                if (command == ID_QVX_FOLDERPANE_SUBFOLDER)
                    OnSubfolderSelected(index, combo->itemText(index));
                else
                    OnSortKindSelected(index);
            });
        }
    }
    if (CQVXToolBarComboBoxButton* sort = GetSortCombo()) {
        sort->RemoveAllItems();
        for (int number : kSortMessages)
            sort->AddItem(Message(number));
        if (QComboBox* combo = qobject_cast<QComboBox*>(sort->GetHwnd()))
            combo->setCurrentIndex(-1);
    }
    UpdateDirectionButtons();
    UpdateSliderButtons();
    return true;
}

bool CFolderPane::CreateThumbnailWnd()
{
    // The base readies the list first; the settings below then adapt it to a folder, with several
    // files selectable at once.
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    m_list->m_renameAllowed = false;
    m_list->SetDeferToParent(true);
    m_list->EnableFolderWatch(true);
    m_list->m_multipleSelectionAllowed = true;
    return true;
}

void CFolderPane::SetFolder(const QString& folder)
{
    // Override cursors are stacked, so each one set needs its restore. Any early return added to
    // this method must restore the cursor first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_folder = folder;
    CRegistry(GetRegistryFilePath()).SetString(GetProfileSection(m_controlId), QStringLiteral("FolderPath"), folder);
    if (m_list) {
        // An owned copy describes the previous folder, so it goes before the list is refilled.
        // Afterwards m_fullList borrows the list's manager again and must not be deleted here.
        ReleaseOwnedFullList();
        m_list->SetFolderFiltered(folder, GetImagePatterns(), false);
        m_list->viewport()->update();
        m_fullList = m_list->GetDataManager();
        m_fullListOwned = false;
        ResortList(false);
    }
    UpdateCaption();
    FillSubfolderCombo();
    QApplication::restoreOverrideCursor();
}

void CFolderPane::UpdateCaption()
{
    setWindowTitle(FormatText(Message(kMsgFolder), {CaptionNameOfFolder(m_folder, Message(kMsgFolderComputer))}));
}

// Offers the subfolders, preceded by the "up one folder" entry when the folder has a parent. The
// box is left without a current entry, as its entries are places to go and not a state.
// OnSubfolderSelected depends on the up entry being at index 0.
void CFolderPane::FillSubfolderCombo()
{
    CQVXToolBarComboBoxButton* combo = GetSubfolderCombo();
    if (!combo)
        return;
    QStringList entries;
    if (!m_folder.isEmpty())
        ListSubfolders(m_folder, entries, false);
    if (!GetFolderFromPath(m_folder).isEmpty())
        entries.prepend(Message(kMsgFolderUpOneFolder));
    combo->RemoveAllItems();
    for (const QString& entry : entries)
        combo->AddItem(entry);
    if (auto* box = qobject_cast<QComboBox*>(combo->GetHwnd()))
        box->setCurrentIndex(-1);
}

void CFolderPane::LoadState()
{
    const QString folder =
        CRegistry(GetRegistryFilePath()).GetString(GetProfileSection(m_controlId), QStringLiteral("FolderPath"), {});
    SetFolder(folder);
}

void CFolderPane::SaveState()
{
    CRegistry(GetRegistryFilePath()).SetString(GetProfileSection(m_controlId), QStringLiteral("FolderPath"), m_folder);
}

// Deletes the full list only if the pane owns it, then points back to the list's manager, or to
// null without a list. A second call in a row deletes nothing, so callers may release before
// SetFolder although it releases too.
void CFolderPane::ReleaseOwnedFullList()
{
    if (m_fullListOwned)
        delete m_fullList;
    m_fullList = m_list ? m_list->GetDataManager() : nullptr;
    m_fullListOwned = false;
}

// Sorts the items on display, not m_fullList; an owned full copy matters for which items exist,
// not for their order. The lock keeps the loader away while items change places. Pass reload as
// true when the number of displayed items may have changed, so that the cells are laid out again.
void CFolderPane::ResortList(bool reload)
{
    if (!m_list)
        return;
    m_list->LockData();
    SortFolderPaneManager(m_list->GetDataManager(), m_sortKind, m_ascending != 0);
    m_list->UnlockData();
    if (reload)
        m_list->RecalcLayout();
    m_list->viewport()->update();
}

// Order kinds show everything. Without a current book each picture counts as unused: the "unused"
// kind shows all, the "used" kind none. With a book, a picture placed twice gives 2 > 0, which is
// true, so it appears under "used" and is hidden under "unused".
bool CFolderPane::IsShownByUse(const QString& path) const
{
    if (m_sortKind != FOLDERSORT_USED && m_sortKind != FOLDERSORT_UNUSED)
        return true;
    const bool used = m_sortKind == FOLDERSORT_USED;
    const IThumbnailListHost* host = Roles().lists;
    if (!host || !host->HasCurrentBook())
        return !used;
    return (host->CountImageUses(path) > 0) == used;
}

// Marks the items of the full list without removing any; OnSortKindSelected then builds the
// displayed list from the marks. The selection is cleared so that no file stays selected while
// hidden.
void CFolderPane::FilterByUse()
{
    for (int i = 0; i < m_fullList->GetCount(); ++i) {
        auto* item = dynamic_cast<CQVXThumbnailData*>(m_fullList->GetAt(i));
        if (!item)
            continue;
        item->m_shown = IsShownByUse(item->m_path) ? 1 : 0;
        item->m_selected = false;
    }
}

// Sets the marks for the chosen kind, saves the complete set in a new owned copy, then fills the
// list with clones of the shown items. With 10 pictures of which 3 are used, "used" leaves 3 in
// the list and 10 in the copy, and a later choice of "name" brings all 10 back from there.
void CFolderPane::OnSortKindSelected(int entry)
{
    if (!m_list || !m_fullList)
        return;
    const int previous = m_sortKind;
    bool reload = false;
    if (entry >= 0 && entry <= 2) {
        m_sortKind = kSortKindOfEntry[entry];
        // Coming from a use filter, hidden items return and the cells need a new layout; from name
        // to size the same items merely change places.
        reload = !IsOrderKind(previous);
        for (int i = 0; i < m_fullList->GetCount(); ++i) {
            if (auto* item = dynamic_cast<CQVXThumbnailData*>(m_fullList->GetAt(i)))
                item->m_shown = 1;
            if (CKD_ThumbnailData* item = m_fullList->GetAt(i))
                item->m_selected = false;
        }
    } else if (entry == 3 || entry == 4) {
        m_sortKind = kSortKindOfEntry[entry];
        // The new kind is already stored at this point, but marks and list stay untouched while
        // pictures are still being loaded.
        if (m_list->IsLoaderRunning())
            return; // applied when the loader ends
        FilterByUse();
        reload = previous != m_sortKind;
    } else {
        // An entry outside 0 to 4, such as the -1 of an empty choice, keeps the kind and just
        // sorts again.
        ResortList(false);
        return;
    }
    // Before the first choice m_fullList is the list's own manager, so emptying the list below
    // would empty the full set as well. Hence the complete copy and the clones are both made
    // first.
    auto newFull = std::make_unique<CKD_ThumbnailDataManager>();
    std::vector<std::shared_ptr<CKD_ThumbnailData>> shown;
    bool pending = false;
    // The loader may be writing pictures into the items being copied.
    m_list->LockData();
    KeepShownPictures();
    newFull->CopyFrom(m_fullList);
    for (int i = 0; i < m_fullList->GetCount(); ++i) {
        const CKD_ThumbnailData* item = m_fullList->GetAt(i);
        const auto* data = dynamic_cast<const CQVXThumbnailData*>(item);
        // Items of another type carry no shown mark and are kept in every view.
        if (item && (!data || data->m_shown)) {
            shown.push_back(std::shared_ptr<CKD_ThumbnailData>(item->Clone()));
            pending = pending || item->m_loadState == THUMBLOAD_PENDING;
        }
    }
    m_list->UnlockData();
    // The clones of items still waiting for their pictures are loaded anew.
    const bool wasLoading = m_list->IsLoaderRunning();
    // The loader is stopped before the items it works on are replaced, and started again below
    // once the list holds the clones.
    if (wasLoading)
        m_list->StopLoading();
    if (CKD_ThumbnailDataManager* listItems = m_list->GetDataManager()) {
        m_list->LockData();
        listItems->RemoveAll();
        for (auto& item : shown)
            listItems->Add(std::move(item));
        m_list->UnlockData();
    }
    if (wasLoading || pending)
        m_list->StartLoading();
    // The old copy can go only now, as both the new copy and the clones were read from it. A
    // borrowed manager belongs to the list and is left alone.
    if (m_fullListOwned)
        delete m_fullList;
    m_fullList = newFull.release();
    m_fullListOwned = true;
    ResortList(reload);
}

// Brings box and list in line with m_sortKind. Setting the index emits no activated signal, so the
// handler is called directly, and this also filters and sorts anew.
void CFolderPane::SyncSortCombo()
{
    const int entry = EntryOfSortKind(m_sortKind);
    if (entry < 0)
        return;
    if (CQVXToolBarComboBoxButton* combo = GetSortCombo()) {
        if (auto* box = qobject_cast<QComboBox*>(combo->GetHwnd()))
            box->setCurrentIndex(entry);
    }
    OnSortKindSelected(entry);
}

// Either direction button ends up here, whichever is visible. The layout is redone because one
// button disappears and the other takes its place.
void CFolderPane::OnToggleSortDirection()
{
    m_ascending = m_ascending ? 0 : 1;
    ResortList(false);
    UpdateDirectionButtons();
    AdjustLayout();
}

// One of the two buttons is visible at a time: the one naming the present direction, and pressing
// it reverses the order.
void CFolderPane::UpdateDirectionButtons()
{
    SetButtonHidden(m_toolBar, ID_QVX_PANE_ASCENDING, m_ascending == 0);
    SetButtonHidden(m_toolBar, ID_QVX_PANE_DESCENDING, m_ascending != 0);
}

void CFolderPane::UpdateSliderButtons()
{
    CDockablePaneWithThumb::UpdateSliderButtons();
    SetButtonEnabled(m_toolBar, ID_QVX_FOLDERPANE_SLIDER, m_list != nullptr);
    SetButtonEnabled(m_toolBar, ID_QVX_FOLDERPANE_SLIDER_OPEN, m_list != nullptr);
}

int CFolderPane::GetSliderThumbSize() const
{
    const IFolderPaneFrame* frame = Roles().folders;
    const int index = GetPoolIndex();
    // 0 stands for "no stored size"; it lies below kMinThumbSize and so cannot be mistaken for a
    // real one.
    return frame && index >= 0 ? frame->GetStoredThumbSize(index) : 0;
}

void CFolderPane::KeepSliderThumbSize(int size)
{
    const int index = GetPoolIndex();
    if (IFolderPaneFrame* frame = Roles().folders; frame && index >= 0)
        frame->SetStoredThumbSize(index, size);
}

QWidget* CFolderPane::CreateThumbSizeSlider(int thumbSize)
{
    IFolderPaneFrame* frame = Roles().folders;
    if (!frame || !m_toolBar)
        return nullptr;
    return frame->OpenSizeSlider(this, thumbSize, ToolButtonScreenRect(ID_QVX_FOLDERPANE_SLIDER));
}

// Opens the folder in the first hidden pane of the pool; no pane is created here, so with none
// hidden nothing happens. The hidden pane may be this one, which is then shown without being
// docked anew.
void CFolderPane::OnOpenFolderTab(const QString& folder)
{
    IFolderPaneFrame* frame = Roles().folders;
    if (!frame || folder.isEmpty())
        return;
    CFolderPane* taken = nullptr;
    for (int i = 0; i < IFolderPaneFrame::kPoolSize && !taken; ++i) {
        CFolderPane* pane = frame->GetFolderPaneAt(i);
        // isHidden is true for a pane that was itself hidden, not for one out of sight because its
        // window is, so an open pane is not taken by mistake.
        if (pane && pane->isHidden())
            taken = pane;
    }
    if (!taken)
        return;
    taken->SetFolder(folder);
    frame->FolderPaneActivated(taken);
    QMainWindow* main = nullptr;
    // The main window need not be the direct parent, so the search climbs until it meets one.
    for (QWidget* w = parentWidget(); w && !main; w = w->parentWidget())
        main = qobject_cast<QMainWindow*>(w);
    if (main && taken != this) {
        // A visible pane gets the new one as a tab beside it. A hidden pane offers no visible
        // group to join, so the new one goes to the left dock area.
        if (!isHidden())
            main->tabifyDockWidget(this, taken);
        else
            main->addDockWidget(Qt::LeftDockWidgetArea, taken);
    }
    // Shown first, then raised, which brings its tab to the front of the group.
    taken->show();
    taken->raise();
    AdjustLayout();
}

// With post set, the tab opens from the event loop, after the menu or button handler that asked
// for it has returned. The path is captured by value, and the call is dropped if the pane is
// destroyed before then.
void CFolderPane::OnNewTab(bool post)
{
    const QString pictures = GetUserFolder(EUserFolder::Pictures);
    if (!post) {
        OnOpenFolderTab(pictures);
        return;
    }
    QPointer<CFolderPane> self(this);
    QMetaObject::invokeMethod(
        this, [self, pictures] { if (self) self->OnOpenFolderTab(pictures); }, Qt::QueuedConnection);
}

void CFolderPane::OnFolderUp()
{
    // At the top there is no parent, and the pane keeps its folder.
    const QString parent = GetFolderFromPath(m_folder);
    if (parent.isEmpty())
        return;
    ReleaseOwnedFullList();
    SetFolder(parent);
}

void CFolderPane::OnSubfolderSelected(int index, const QString& text)
{
    // Position and text are both tested: where the up entry is absent, index 0 is an ordinary
    // subfolder.
    if (index == 0 && text.compare(Message(kMsgFolderUpOneFolder), Qt::CaseInsensitive) == 0) {
        OnFolderUp();
        return;
    }
    ReleaseOwnedFullList();
    // The root already ends in a slash: "/" and "data" give "/data", while "/data" and "Cats" give
    // "/data/Cats".
    SetFolder(m_folder == QStringLiteral("/") ? m_folder + text : m_folder + u'/' + text);
}

void CFolderPane::OnSelectFolder()
{
    IFolderPaneFrame* frame = Roles().folders;
    if (!frame)
        return;
    // The chooser starts at the current folder, else at the desktop, else beside the program. If
    // it reports no choice, the pane stays as it was.
    QString start = m_folder;
    if (start.isEmpty())
        start = GetUserFolder(EUserFolder::Desktop);
    if (start.isEmpty())
        start = QCoreApplication::applicationDirPath();
    QString chosen;
    if (!frame->ChooseFolder(this, start, &chosen))
        return;
    ReleaseOwnedFullList();
    SetFolder(chosen);
}

void CFolderPane::OnRefresh()
{
    if (!m_list)
        return;
    // The owned copy reflects the folder as it was read earlier, so it is dropped before the
    // folder is read again and the list's manager borrowed once more.
    ReleaseOwnedFullList();
    m_list->SetFolderFiltered(m_folder, GetImagePatterns(), false);
    m_fullList = m_list->GetDataManager();
    m_fullListOwned = false;
    m_list->viewport()->update();
}

// The index applies to the history as it stands at the call, which may differ from when the menu
// was built; hence the range test. False means the folder was not changed, and a path that no
// longer exists is also reported to the user.
bool CFolderPane::OnHistoryEntry(int index)
{
    const IPaneHost* host = Roles().host;
    const QStringList history = host ? host->GetFolderHistory() : QStringList();
    if (index < 0 || index >= history.size())
        return false;
    const QString path = history.at(index);
    if (!QFileInfo::exists(path)) {
        if (IUiServices* services = Roles().ui)
            services->ShowMessage(kMsgFolderFolderNoLongerExists, MB_OK | kIconError);
        return false;
    }
    if (!path.isEmpty())
        SetFolder(path);
    return true;
}

void CFolderPane::OnOpenReferenceFolder()
{
    if (!m_folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder));
}

bool CFolderPane::StartProgramWithFiles(const QString& program, const QStringList& files)
{
    return StartOpenWith(DefaultOpenWithLauncher(), program, files);
}

void CFolderPane::OnOpenWith(int index)
{
    if (IPaneHost* host = Roles().host)
        host->ConfirmOpenWithApplication();
    if (!m_list)
        return;
    QStringList files;
    m_list->GetSelectedFiles(files);
    const IUiServices* services = Roles().ui;
    const QStringList programs = services ? services->GetOpenWithPrograms() : QStringList();
    // The program list is read afresh at each call, so an index from an older menu may lie past
    // its end.
    if (files.isEmpty() || index < 0 || index >= programs.size())
        return;
    StartProgramWithFiles(programs.at(index), files);
}

void CFolderPane::OnChooseProgram()
{
    IPaneHost* host = Roles().host;
    if (host)
        host->ConfirmOpenWithApplication();
    const QString program = CQVXFileDialog::ChooseProgramFile(this, Message(kMsgProgramFilter));
    if (program.isEmpty())
        return;
    // The program is remembered even when no file is selected; it is just not started then.
    if (host)
        host->AddOpenWithProgram(program);
    QStringList files;
    if (m_list)
        m_list->GetSelectedFiles(files);
    if (!files.isEmpty())
        StartProgramWithFiles(program, files);
}

void CFolderPane::OnThumbActivate(int kind)
{
    if (!m_list)
        return;
    if (kind == THUMBACTIVATE_DOUBLECLICK || kind == THUMBACTIVATE_ENTER) {
        QStringList files;
        m_list->GetSelectedFiles(files);
        // repaint draws at once, whereas update would wait for the event loop, so the list is
        // redrawn before the frame starts adding the images.
        m_list->viewport()->repaint();
        if (IFolderPaneFrame* frame = Roles().folders)
            frame->AddFolderImages(kind, files);
    } else if (kind == THUMBACTIVATE_PREVIEW) {
        if (IFolderPaneFrame* frame = Roles().folders)
            frame->ShowImagePreview(m_list);
        m_list->viewport()->update();
        // Gives the keyboard back to the list once the preview call has returned.
        m_list->setFocus();
    }
}

void CFolderPane::OnPaneMenu()
{
    // The menu object is kept and refilled at each opening, so texts, check marks, programs and
    // history are current. Clearing deletes the old actions and their connections with them.
    m_menu->clear();
    m_menu->Initialize(this);
    auto addCommand = [this](QMenu* menu, UINT command, int message) {
        // Message texts are shown as written; an undoubled & would become a shortcut mark.
        QAction* action = menu->addAction(Message(message).replace(QStringLiteral("&"), QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        return action;
    };
    addCommand(m_menu, ID_QVX_FOLDERPANE_NEW_TAB, kMsgFolderPaneNewTab);
    addCommand(m_menu, ID_QVX_FOLDERPANE_SELECT_FOLDER, kMsgFolderPaneChooseFolder);
    addCommand(m_menu, ID_QVX_PANE_OPEN_FOLDER, kMsgFolderPaneOpenFolder);

    TPaneSortMenus sorting;
    sorting.kindTitle = Message(kMsgFolderPaneSort);
    sorting.kindCommands = {ID_QVX_FOLDERPANE_SORT_NAME, ID_QVX_FOLDERPANE_SORT_SIZE, ID_QVX_FOLDERPANE_SORT_DATE,
                            ID_QVX_FOLDERPANE_SORT_UNUSED, ID_QVX_FOLDERPANE_SORT_USED};
    for (int number : {kMsgFolderPaneName, kMsgFolderPaneFileSize, kMsgFolderPaneDateTaken, kMsgFolderNotUsedBook,
                       kMsgFolderUsedBook})
        sorting.kindTexts.append(Message(number).replace(QStringLiteral("&"), QStringLiteral("&&")));
    sorting.checkedKind = EntryOfSortKind(m_sortKind);
    sorting.orderTitle = Message(kMsgFolderPaneOrder);
    sorting.ascendingCommand = ID_QVX_FOLDERPANE_SORT_ASCENDING;
    sorting.ascendingText = Message(kMsgFolderPaneAscending).replace(QStringLiteral("&"), QStringLiteral("&&"));
    sorting.descendingCommand = ID_QVX_FOLDERPANE_SORT_DESCENDING;
    sorting.descendingText = Message(kMsgFolderPaneDescending).replace(QStringLiteral("&"), QStringLiteral("&&"));
    sorting.ascending = m_ascending != 0;
    AddSortMenus(m_menu, this, sorting);

    const IUiServices* services = Roles().ui;
    AddOpenWithMenu(m_menu, this, Message(kMsgFolderPaneOpenWith), services ? services->GetOpenWithPrograms() : QStringList(),
                    ID_QVX_OPENWITH_FIRST, ID_QVX_CHOOSE_PROGRAM);
    addCommand(m_menu, ID_QVX_LIST_REFRESH, kMsgFolderPaneRefresh);
    m_menu->addSeparator();

    const IPaneHost* host = Roles().host;
    const QStringList history = host ? host->GetFolderHistory() : QStringList();
    const QFontMetrics metrics(font());
    // Runs from the highest index down: three entries appear as 2, 1, 0. Each action captures the
    // history index rather than its menu position, so skipped empty entries do not shift the
    // others. Long paths lose their middle beyond 600 pixels.
    for (int i = int(history.size()) - 1; i >= 0; --i) {
        QString text = metrics.elidedText(history.at(i), Qt::ElideMiddle, 600);
        if (text.isEmpty())
            continue;
        text.replace(QStringLiteral("&"), QStringLiteral("&&"));
        QAction* action = m_menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, i] { OnHistoryEntry(i); });
    }

    // The pane's centre serves when the menu button or its widget cannot be found.
    QPoint at = mapToGlobal(rect().center());
    if (m_toolBar) {
        if (CQVXToolBarButtonBase* b = m_toolBar->FindButtonByCommand(ID_QVX_PANE_MENU)) {
            if (QWidget* w = m_toolBar->GetButtonWidget(m_toolBar->ButtonToIndex(b)))
                at = w->mapToGlobal(w->rect().center());
        }
    }
    // popup returns at once while the menu stays open, which works because the menu is a member
    // and not a local object.
    m_menu->popup(at);
}

void CFolderPane::OnCommand(UINT command)
{
    switch (command) {
    case ID_QVX_FOLDERPANE_NEW_TAB:
        OnNewTab(true);
        return;
    case ID_NEWTAB_FROM_FRAME:
        OnNewTab(false);
        return;
    case ID_QVX_FOLDERPANE_SELECT_FOLDER:
        OnSelectFolder();
        return;
    case ID_QVX_PANE_OPEN_FOLDER:
        OnOpenReferenceFolder();
        return;
    case ID_QVX_FOLDERPANE_FOLDER_UP:
        OnFolderUp();
        return;
    case ID_QVX_PANE_ASCENDING:
    case ID_QVX_PANE_DESCENDING:
        OnToggleSortDirection();
        return;
    // Unlike the tool bar's buttons, the menu entries name a fixed direction, so choosing the one
    // already in force changes nothing.
    case ID_QVX_FOLDERPANE_SORT_ASCENDING:
        if (!m_ascending)
            OnToggleSortDirection();
        return;
    case ID_QVX_FOLDERPANE_SORT_DESCENDING:
        if (m_ascending)
            OnToggleSortDirection();
        return;
    case ID_QVX_PANE_MENU:
        OnPaneMenu();
        return;
    case ID_QVX_LIST_REFRESH:
        OnRefresh();
        return;
    case ID_QVX_FOLDERPANE_SLIDER:
    case ID_QVX_FOLDERPANE_SLIDER_OPEN:
        OnThumbSizeButton();
        return;
    case ID_QVX_CHOOSE_PROGRAM:
        OnChooseProgram();
        return;
    default:
        break;
    }
    // Commands from the sort menu set the box as well, to keep both in step, and then call the
    // handler because setting the index does not.
    const UINT sortCommands[] = {ID_QVX_FOLDERPANE_SORT_NAME, ID_QVX_FOLDERPANE_SORT_SIZE, ID_QVX_FOLDERPANE_SORT_DATE,
                                 ID_QVX_FOLDERPANE_SORT_UNUSED, ID_QVX_FOLDERPANE_SORT_USED};
    for (int e = 0; e < 5; ++e) {
        if (command == sortCommands[e]) {
            if (CQVXToolBarComboBoxButton* combo = GetSortCombo()) {
                if (auto* box = qobject_cast<QComboBox*>(combo->GetHwnd()))
                    box->setCurrentIndex(e);
            }
            OnSortKindSelected(e);
            return;
        }
    }
    // Each range maps its offset to an index: ID_QVX_OPENWITH_FIRST + 2 starts the third program.
    // The ranges hold 5 programs and 10 history entries, and other numbers are ignored. The pane's
    // own history entries call OnHistoryEntry directly and are not bound by the 10.
    if (command >= ID_QVX_OPENWITH_FIRST && command < ID_QVX_OPENWITH_FIRST + 5)
        OnOpenWith(int(command - ID_QVX_OPENWITH_FIRST));
    else if (command >= ID_QVX_FOLDERPANE_HISTORY_FIRST && command < ID_QVX_FOLDERPANE_HISTORY_FIRST + 10)
        OnHistoryEntry(int(command - ID_QVX_FOLDERPANE_HISTORY_FIRST));
}

void CFolderPane::RelabelTexts()
{
    CQVXToolBarComboBoxButton* sort = GetSortCombo();
    auto* combo = sort ? qobject_cast<QComboBox*>(sort->GetHwnd()) : nullptr;
    if (!combo)
        return;
    // Through the button, which keeps the items for the box it makes.
    const int current = combo->currentIndex();
    // No signal leaves the box while it is emptied and refilled. The choice is restored by index,
    // since the entries keep their order in every language, and an index of -1 stays -1.
    const QSignalBlocker block(combo);
    sort->RemoveAllItems();
    for (int number : kSortMessages)
        sort->AddItem(Message(number));
    combo->setCurrentIndex(current);
}

// lParam points to a QString that is read during the call and not kept. A null pointer or any
// other message does nothing and is answered with 0.
LRESULT CFolderPane::OnPaneMessage(UINT message, WPARAM, LPARAM lParam)
{
    // The event owns the folder's copy.
    if (message == WM_QVX_OPENFOLDERTAB && lParam)
        OnOpenFolderTab(*reinterpret_cast<const QString*>(lParam));
    return 0;
}
