#include "foundation/ProgramMessages.h"
#include "panes/PaneComboTexts.h"
#include "panes/CSelvaroFolderPane.h"
#include "ui/ProgramCommands.h"

#include "panes/CDockablePainToolBar.h"
#include "panes/PaneMenus.h"
#include "panes/CQVXSelvaroThumbWnd.h"
#include "panes/FolderPaneSorting.h"
#include "panes/ISelvaroPaneFrame.h"
#include "panes/PhotoPaneTools.h"

#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/IThumbnailListHost.h"
#include "ui/ToolBarStyles.h"
#include "ui/UiServices.h"

#include "definitions/TQVXSelvaroPhotoList.h"
#include "project/ThumbnailFileCheck.h"
#include "foundation/CQVXSelvaroThumbData.h"
#include "foundation/FoundationServices.h"
#include "foundation/ImageFileChecks.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "platform/AppMessageNumbers.h"

#include <QComboBox>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterSelvaroPaneResources()
{
    // The initializer of a local static runs once, so repeated calls register nothing again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesResources);
        Q_INIT_RESOURCE(PanesPhotoResources);
        return true;
    }();
    (void)registered;
}

using namespace PhotoPaneTools;

namespace {

const int kSortKindOfEntry[] = {FOLDERSORT_NAME, FOLDERSORT_SIZE, FOLDERSORT_DATE, FOLDERSORT_UNUSED,
                                FOLDERSORT_USED};
const UINT kSortCommands[] = {ID_QVX_FOLDERPANE_SORT_NAME, ID_QVX_FOLDERPANE_SORT_SIZE, ID_QVX_FOLDERPANE_SORT_DATE,
                              ID_QVX_FOLDERPANE_SORT_UNUSED, ID_QVX_FOLDERPANE_SORT_USED};
const int kSortMessages[] = {kMsgFolderPaneName, kMsgFolderPaneFileSize, kMsgFolderPaneDateTaken, kMsgFolderNotUsedBook,
                             kMsgFolderUsedBook};
constexpr QDockWidget::DockWidgetFeatures kUnlockedFeatures =
    QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;

QString Message(int number)
{
    return GetFoundationMessageText(number);
}

bool IsSelvaroMode(const TPaneRoles& roles)
{
    const ISelvaroPaneFrame* frame = roles.selvaro;
    return frame && frame->IsSelvaroMode();
}

} // namespace

CSelvaroFolderPane::CSelvaroFolderPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
    : CFramePane(id, kind, caption, thumbSize, std::move(roles), parent), m_storedSize(thumbSize)
{
    m_toolBarId = kToolBarId;
    m_listId = kListId;
    SetThumbSizeButtons(ID_QVX_FOLDERPANE_SLIDER, ID_QVX_FOLDERPANE_SLIDER_OPEN);
    m_thumbnailScale = 0.5;
    m_list = new CQVXSelvaroThumbWnd(RolesRef());
    m_menu = new CQVXMenu(this);
    // The frame's palette lock gives every pane the same features; unlocked,
    // this one keeps no close button.
    connect(this, &QDockWidget::featuresChanged, this, [this](QDockWidget::DockWidgetFeatures features) {
        // setFeatures emits featuresChanged again, but with the close button gone the features no
        // longer equal kUnlockedFeatures, so the handler does not repeat itself.
        if (features == kUnlockedFeatures)
            setFeatures(DockWidgetMovable | DockWidgetFloatable);
    });
    Create();
    OnThumbSizeChanged(thumbSize);
}

CSelvaroFolderPane::~CSelvaroFolderPane()
{
    // The loader walks items the pane owns.
    if (m_list)
        m_list->StopLoading();
}

CQVXSelvaroThumbWnd* CSelvaroFolderPane::GetSelvaroList() const
{
    // The cast is unchecked and relies on the constructor, which puts a CQVXSelvaroThumbWnd into
    // m_list.
    return static_cast<CQVXSelvaroThumbWnd*>(m_list);
}

QComboBox* CSelvaroFolderPane::GetSortCombo() const
{
    return ComboOf(m_toolBar, ID_QVX_FOLDERPANE_SORT_KIND);
}

const std::vector<UINT>& CSelvaroFolderPane::ToolBarIcons()
{
    // Registered here too because the function is static: a caller may ask for the icons before
    // any pane exists.
    RegisterSelvaroPaneResources();
    static const std::vector<UINT> icons{410, 412, 403, 835, 833, 404};
    return icons;
}

bool CSelvaroFolderPane::SetupToolBar()
{
    if (!m_toolBar->LoadToolBar(kToolBarResource, &ToolBarIcons()))
        return false;
    m_toolBar->ReplaceButton(ID_QVX_FOLDERPANE_SORT_KIND, std::make_unique<CQVXToolBarComboBoxButton>(
                                                              ID_QVX_FOLDERPANE_SORT_KIND, -1, CBS_DROPDOWNLIST, 160));
    if (QComboBox* sort = GetSortCombo()) {
        sort->clear();
        for (int number :
             {kMsgFolderName, kMsgFolderFileSize, kMsgFolderDateTaken, kMsgFolderNotUsedBook, kMsgFolderUsedBook})
            sort->addItem(Message(number));
        sort->setCurrentIndex(0);
        connect(sort, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnSortKindSelected(index); });
    }
    UpdateDirectionButtons();
    UpdateSliderButtons();
    return true;
}

bool CSelvaroFolderPane::CreateThumbnailWnd()
{
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    m_list->m_renameAllowed = false;
    m_list->m_multipleSelectionAllowed = true;
    m_list->EnableFolderWatch(true);
    return true;
}

bool CSelvaroFolderPane::IsLoaderRunning() const
{
    return m_list && m_list->IsLoaderRunning();
}

// The loader stops before its items go. The list lets go of the items first, then m_items, then
// the group names are cleared, so LoadPhotos starts from nothing. Without a frame or photo list
// the paths stay empty and so does the pane.
void CSelvaroFolderPane::Reload()
{
    if (!m_list)
        return;
    m_list->StopLoading();
    QStringList paths;
    if (const ISelvaroPaneFrame* frame = Roles().selvaro)
        if (const TQVXSelvaroPhotoList* list = frame->GetSelvaroPhotoList())
            list->GetAllImagePaths(paths);
    m_list->LockData();
    if (CKD_ThumbnailDataManager* shown = m_list->GetDataManager())
        shown->RemoveAll();
    m_list->UnlockData();
    if (m_items)
        m_items->RemoveAll();
    GetSelvaroList()->ClearGroupNames();
    LoadPhotos(paths);
    m_list->viewport()->update();
    m_list->setFocus();
}

void CSelvaroFolderPane::StartLoader()
{
    // The mode is read at this moment; after a change of mode the pictures follow it only when the
    // loader is started again.
    if (m_list)
        GetSelvaroList()->StartPictureLoader(IsSelvaroMode(Roles()));
}

// Adds to m_items without emptying it. The paths must be the photo list's full list in its own
// order, because the position n also selects the folder and the record.
void CSelvaroFolderPane::LoadPhotos(const QStringList& paths)
{
    if (!m_items)
        m_items = std::make_unique<CKD_ThumbnailDataManager>();
    const ISelvaroPaneFrame* frame = Roles().selvaro;
    const TQVXSelvaroPhotoList* photoList = frame ? frame->GetSelvaroPhotoList() : nullptr;
    int added = 0;
    // Each path keeps its own record: the filter may drop paths, and a
    // position counted after the filter would name another photo.
    for (qsizetype n = 0; n < paths.size(); ++n) {
        // Filtered as a list of one, so n stays the photo's position: when the second of three
        // paths is dropped, the third still reads record 2, not 1.
        QStringList one{paths.at(n)};
        FilterThumbnailFileList(one);
        if (one.isEmpty())
            continue;
        std::unique_ptr<CQVXSelvaroThumbData> item = CreateSelvaroThumbData(one.first());
        if (!item)
            continue;
        if (photoList) {
            item->m_folder = photoList->GetFolderOfImage(int(n));
            if (const CSelvaroImageFile* record = photoList->GetImageAt(int(n))) {
                item->m_rate = record->rate;
                item->m_label = record->label;
                item->m_angle = record->angle;
            }
        }
        // Offered for every loaded photo, before the used or unused filter, so the group names do
        // not depend on what is shown. It must precede the move below, which empties item.
        if (m_list)
            GetSelvaroList()->AddGroupName(item->m_folder);
        m_items->Add(std::shared_ptr<CKD_ThumbnailData>(std::move(item)));
        ++added;
    }
    ApplySortFilter();
    if (added > 0 && m_list) {
        StartLoader();
        m_list->RecalcLayout();
    }
}

// Chooses from m_items each time, never from the list, so photos hidden by one kind return with
// the next. The uses are counted before the lock is taken, which keeps the locked part down to the
// exchange.
void CSelvaroFolderPane::ApplySortFilter()
{
    if (!m_items || !m_list)
        return;
    const IThumbnailListHost* host = Roles().lists;
    const bool book = host && host->HasCurrentBook();
    std::vector<std::shared_ptr<CKD_ThumbnailData>> chosen;
    for (int i = 0; i < m_items->GetCount(); ++i) {
        std::shared_ptr<CKD_ThumbnailData> item = m_items->GetShared(i);
        if (!item)
            continue;
        if (m_sortKind == FOLDERSORT_UNUSED || m_sortKind == FOLDERSORT_USED) {
            // Without a current book no photo counts as used: kind 5 then shows all of them and
            // kind 6 none.
            const bool used = book && host->CountImageUses(item->m_path) > 0;
            // With kind 6, a photo with 0 uses gives false != true and is skipped; with kind 5 it
            // gives false != false and stays.
            if (used != (m_sortKind == FOLDERSORT_USED))
                continue;
        }
        chosen.push_back(std::move(item));
    }
    m_list->LockData();
    if (CKD_ThumbnailDataManager* shown = m_list->GetDataManager()) {
        // Destroys no photo, since m_items and chosen still hold them.
        shown->RemoveAll();
        for (auto& item : chosen)
            shown->Add(std::move(item));
    }
    m_list->UnlockData();
    GetSelvaroList()->SortGrouped(m_sortKind, m_ascending != 0);
    m_list->viewport()->update();
    m_list->RecalcLayout();
    m_list->setFocus();
}

// QWidget::show() also arrives here as setVisible(true), so showing the pane outside Selvaro mode
// hides it instead.
void CSelvaroFolderPane::setVisible(bool visible)
{
    CFramePane::setVisible(visible && IsSelvaroMode(Roles()));
}

void CSelvaroFolderPane::OnSortKindSelected(int entry)
{
    // A combo without a selection reports -1, which ends here.
    if (entry < 0 || entry >= 5)
        return;
    const int kind = kSortKindOfEntry[entry];
    if (kind == m_sortKind)
        return;
    m_sortKind = kind;
    ApplySortFilter();
}

void CSelvaroFolderPane::OnToggleSortDirection()
{
    m_ascending = m_ascending ? 0 : 1;
    ApplySortFilter();
    UpdateDirectionButtons();
    AdjustLayout();
}

// One of the two buttons is visible at a time, the one for the current direction; pressing it
// toggles to the other.
void CSelvaroFolderPane::UpdateDirectionButtons()
{
    SetToolButtonHidden(ID_QVX_PANE_ASCENDING, m_ascending == 0);
    SetToolButtonHidden(ID_QVX_PANE_DESCENDING, m_ascending != 0);
}

QStringList CSelvaroFolderPane::SelectedFiles() const
{
    QStringList files;
    if (m_list)
        m_list->GetSelectedFiles(files);
    return files;
}

void CSelvaroFolderPane::OnThumbActivate(int kind)
{
    if (!m_list)
        return;
    ISelvaroPaneFrame* frame = Roles().selvaro;
    if (kind == THUMBACTIVATE_DOUBLECLICK || kind == THUMBACTIVATE_ENTER) {
        const QStringList files = SelectedFiles();
        m_list->viewport()->update();
        if (frame)
            frame->AddSelvaroPhotos(kind, files);
    } else if (kind == THUMBACTIVATE_PREVIEW) {
        if (frame)
            frame->ShowImagePreview(m_list);
        m_list->setFocus();
    }
}

// The size is kept twice: m_storedSize answers GetSliderThumbSize, and the frame gets it for
// storage.
void CSelvaroFolderPane::KeepSliderThumbSize(int size)
{
    m_storedSize = size;
    if (ISelvaroPaneFrame* frame = Roles().selvaro)
        frame->SetStoredSelvaroThumbSize(size);
}

CQVXMenu* CSelvaroFolderPane::BuildPaneMenu()
{
    m_menu->clear();
    m_menu->Initialize(this);
    TPaneSortMenus sorting;
    sorting.kindTitle = Message(kMsgFolderPaneSort);
    sorting.kindCommands.assign(std::begin(kSortCommands), std::end(kSortCommands));
    for (int e = 0; e < 5; ++e) {
        sorting.kindTexts.append(Message(kSortMessages[e]));
        if (kSortKindOfEntry[e] == m_sortKind)
            sorting.checkedKind = e;
    }
    sorting.orderTitle = Message(kMsgFolderPaneOrder);
    sorting.ascendingCommand = ID_QVX_FOLDERPANE_SORT_ASCENDING;
    sorting.ascendingText = Message(kMsgFolderPaneAscending);
    sorting.descendingCommand = ID_QVX_FOLDERPANE_SORT_DESCENDING;
    sorting.descendingText = Message(kMsgFolderPaneDescending);
    sorting.ascending = m_ascending != 0;
    AddSortMenus(m_menu, this, sorting);
    const IUiServices* services = Roles().ui;
    AddOpenWithMenu(m_menu, this, Message(kMsgFolderPaneOpenWith), services ? services->GetOpenWithPrograms() : QStringList(),
                    ID_QVX_OPENWITH_FIRST, ID_QVX_CHOOSE_PROGRAM);
    return m_menu;
}

void CSelvaroFolderPane::OnCommand(UINT command)
{
    if (OnSharedPaneCommand(command))
        return;
    switch (command) {
    case ID_QVX_FOLDERPANE_SORT_KIND:
        if (const QComboBox* combo = GetSortCombo())
            OnSortKindSelected(combo->currentIndex());
        return;
    case ID_QVX_PANE_ASCENDING:
    case ID_QVX_PANE_DESCENDING:
        OnToggleSortDirection();
        return;
    case ID_QVX_FOLDERPANE_SORT_ASCENDING:
        if (!m_ascending)
            OnToggleSortDirection();
        return;
    case ID_QVX_FOLDERPANE_SORT_DESCENDING:
        if (m_ascending)
            OnToggleSortDirection();
        return;
    case ID_QVX_FOLDERPANE_SLIDER:
        OnThumbSizeButton();
        return;
    case ID_QVX_FOLDERPANE_SLIDER_OPEN:
        return;
    case ID_QVX_CHOOSE_PROGRAM:
        ChooseProgramAndOpen(Roles(), this, SelectedFiles());
        return;
    default:
        break;
    }
    for (int e = 0; e < 5; ++e) {
        if (command == kSortCommands[e]) {
            if (QComboBox* combo = GetSortCombo())
                combo->setCurrentIndex(e);
            OnSortKindSelected(e);
            return;
        }
    }
    if (command >= ID_QVX_OPENWITH_FIRST && command < ID_QVX_OPENWITH_FIRST + 5)
        OpenWithProgram(Roles(), int(command - ID_QVX_OPENWITH_FIRST), SelectedFiles());
}

void CSelvaroFolderPane::RelabelTexts()
{
    RelabelComboItems(GetSortCombo(),
                      {kMsgFolderName, kMsgFolderFileSize, kMsgFolderDateTaken, kMsgFolderNotUsedBook, kMsgFolderUsedBook});
}
