#include "foundation/ProgramMessages.h"
#include "panes/PaneComboTexts.h"
#include "panes/CGuideLinePane.h"

#include "panes/BoxChoice.h"
#include "panes/CBoxPane.h"
#include "panes/CDockablePainToolBar.h"
#include "panes/CQVXGuideLineThumbnailWnd.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "platform/AppMessageNumbers.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterGuideLinePaneResources()
{
    // A function-local static runs its initialiser on the first call only, so repeated calls do
    // not register the resources again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesResources);
        Q_INIT_RESOURCE(PanesMaterialResources);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr UINT kToolBarResource = 929;
const QString kFavoriteName = QStringLiteral("Favorite");

QString Message(int number)
{
    return GetFoundationMessageText(number);
}


} // namespace

CGuideLinePane::CGuideLinePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
    : CFramePane(id, kind, caption, thumbSize, std::move(roles), parent), m_name(caption)
{
    SetContextCommand(ID_QVX_PANE_MENU);
    m_toolBarId = kToolBarId;
    m_listId = kListId;
    SetThumbSizeButtons(ID_QVX_GUIDEPANE_SLIDER, ID_QVX_GUIDEPANE_SLIDER_OPEN);
    m_list = new CQVXGuideLineThumbnailWnd();
    m_menu = new CQVXMenu(this);
    Create();
}

// m_sets is destroyed as a member right after this body, before the base destructors run, so the
// pointers have to be dropped here.
CGuideLinePane::~CGuideLinePane()
{
    // The list points into the sets.
    if (CQVXGuideLineThumbnailWnd* list = GetGuideList())
        list->SetSets(nullptr, {});
}

CQVXGuideLineThumbnailWnd* CGuideLinePane::GetGuideList() const
{
    // The unchecked cast relies on the constructor having stored a CQVXGuideLineThumbnailWnd in
    // m_list.
    return static_cast<CQVXGuideLineThumbnailWnd*>(m_list);
}

QString CGuideLinePane::GetGuideLineFolder() const
{
    return GetAppFolderPath(APPFOLDER_GUIDELINE);
}

QString CGuideLinePane::GetFavoriteFolder() const
{
    // A "favorite" folder in another case is the Favorite folder.
    const QDir root(GetGuideLineFolder());
    // The name is returned as spelled on disk, which matters where file names are case-sensitive.
    // With no match the path returned below may not exist yet; OnAddToFavorites creates it.
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.compare(kFavoriteName, Qt::CaseInsensitive) == 0)
            return root.filePath(name);
    return root.filePath(kFavoriteName);
}

// Only a direct child of the guide-line folder qualifies: "FAVORITE" there is accepted, a
// subfolder inside it is not, since its parent path differs.
bool CGuideLinePane::IsFavoriteFolder(const QString& folder) const
{
    // Paths compare exactly; the folder's name "Favorite" in any case.
    return QFileInfo(folder).path() == GetGuideLineFolder()
        && ExtractFileName(folder).compare(kFavoriteName, Qt::CaseInsensitive) == 0;
}


const std::vector<UINT>& CGuideLinePane::ToolBarIcons()
{
    RegisterGuideLinePaneResources();
    static const std::vector<UINT> icons{410, 835, 833, 404};
    return icons;
}

bool CGuideLinePane::SetupToolBar()
{
    if (!m_toolBar->LoadToolBar(kToolBarResource, &ToolBarIcons()))
        return false;
    MakeCategoryCombo(120, [this](int index) { OnCategorySelected(index); });
    UpdateSliderButtons();
    return true;
}

bool CGuideLinePane::CreateThumbnailWnd()
{
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    CQVXGuideLineThumbnailWnd* list = GetGuideList();
    list->InitializeList();
    list->EnableFolderWatch(true);
    // The watch is set on the guide-line folder itself and stays there when another category is
    // chosen.
    list->WatchBoxFolder(GetGuideLineFolder());
    list->SetSets(nullptr, {});
    OnThumbSizeChanged(GetThumbSize());
    return true;
}

// The white base is passed back in, so only the sets leave the list. Callers refill it from
// GetWhiteBase afterwards.
void CGuideLinePane::ReadSets()
{
    // The list points into the sets: it is emptied first.
    if (CQVXGuideLineThumbnailWnd* list = GetGuideList())
        list->SetSets(list->GetWhiteBase(), {});
    m_sets.LoadFolder(m_folder, m_folder == GetGuideLineFolder());
}

bool CGuideLinePane::ReloadCategories()
{
    m_categoriesReady = true;
    if (m_folder.isEmpty())
        m_folder = GetGuideLineFolder();
    ReadSets();
    // The list was emptied with the sets it pointed at: it shows the new ones.
    if (CQVXGuideLineThumbnailWnd* list = GetGuideList(); list && list->GetWhiteBase())
        ShowGuideLinesForTemplate(list->GetWhiteBase());
    QStringList subfolders;
    ListSubfolders(GetGuideLineFolder(), subfolders, true);
    m_categories = CBoxPane::OrderCategoryFolders(subfolders, GetFavoriteFolder());
    QComboBox* combo = GetCategoryCombo();
    if (!combo)
        return false;
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(Message(kMsgGuideLineAllGuideLines), GetGuideLineFolder());
    combo->addItem(Message(kMsgGuideLineFavorites), GetFavoriteFolder());
    for (int i = 1; i < m_categories.size(); ++i)
        combo->addItem(ExtractFileName(m_categories.at(i)), m_categories.at(i));
    combo->setCurrentIndex(std::max(0, combo->findData(m_folder)));
    return true;
}

// The pointers aim into m_sets and hold only until the next ReadSets. A null white base matches
// nothing.
std::vector<CQVXLayoutGuideLine*> CGuideLinePane::MatchingSets(const CPageWhiteBase* whiteBase) const
{
    std::vector<CQVXLayoutGuideLine*> matching;
    if (!whiteBase)
        return matching;
    for (int i = 0; i < m_sets.GetSize(); ++i)
        if (whiteBase->MatchesGuideLineType(m_sets.GetAt(i)->guideLineType))
            matching.push_back(m_sets.GetAt(i));
    return matching;
}

// Passing null leaves the list without a white base, after which LoadFolder only remembers its
// folder and RefreshMatchedList does nothing.
void CGuideLinePane::ShowGuideLinesForTemplate(const CPageWhiteBase* whiteBase)
{
    if (CQVXGuideLineThumbnailWnd* list = GetGuideList())
        list->SetSets(whiteBase, MatchingSets(whiteBase));
}

// Unlike ShowGuideLinesForTemplate, this also renews the counts and the caption. Both counts are
// equal because no further filter follows the match.
void CGuideLinePane::RefreshMatchedList()
{
    CQVXGuideLineThumbnailWnd* list = GetGuideList();
    if (!list || !list->GetWhiteBase())
        return;
    const std::vector<CQVXLayoutGuideLine*> matching = MatchingSets(list->GetWhiteBase());
    m_matched = m_shown = int(matching.size());
    UpdateCaption();
    list->SetSets(list->GetWhiteBase(), matching);
}

// m_sets stays filled, but nothing points at it any more. Clearing the ready flag makes
// OnCategorySelected ignore the combo until ReloadCategories runs again.
void CGuideLinePane::ClearList()
{
    if (CQVXGuideLineThumbnailWnd* list = GetGuideList())
        list->SetSets(nullptr, {});
    m_matched = m_shown = 0;
    UpdateCaption();
    m_categoriesReady = false;
}

void CGuideLinePane::UpdateCaption()
{
    const QString name = Message(kMsgGuideLines).isEmpty() ? m_name : Message(kMsgGuideLines);
    setWindowTitle(BoxPaneCaption(name, Message(kMsgGuideLineOf), m_matched, m_shown));
}

void CGuideLinePane::LoadFolder(const QString& folder)
{
    // Stored before the check, so a folder chosen with no page is kept for ReloadCategories to
    // read. Callers may pass m_folder itself to reload; the self-assignment changes nothing.
    m_folder = folder;
    CQVXGuideLineThumbnailWnd* list = GetGuideList();
    if (!list || !list->GetWhiteBase())
        return;
    ReadSets();
    ShowGuideLinesForTemplate(list->GetWhiteBase());
}

// Moving the combo by code does not emit activated, so the folder is loaded explicitly here, and
// once only.
void CGuideLinePane::ChooseFolder(const QString& folder)
{
    if (QComboBox* combo = GetCategoryCombo()) {
        const int index = combo->findData(folder);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
    LoadFolder(folder);
    RefreshMatchedList();
}

void CGuideLinePane::OnCategorySelected(int index)
{
    QComboBox* combo = GetCategoryCombo();
    if (!m_categoriesReady || !combo || index < 0 || index >= combo->count())
        return;
    LoadFolder(combo->itemData(index).toString());
    RefreshMatchedList();
}

// Exactly one set must be selected; with two selected, a double click or Enter does nothing.
void CGuideLinePane::OnThumbActivate(int kind)
{
    if (kind != THUMBACTIVATE_DOUBLECLICK && kind != THUMBACTIVATE_ENTER)
        return;
    CQVXGuideLineThumbnailWnd* list = GetGuideList();
    if (!list)
        return;
    const std::vector<CQVXLayoutGuideLine*> selected = list->GetSelectedSets();
    if (selected.size() != 1 || !selected.front())
        return;
    // Sent: the copy lives through the call; origin 0, 0.
    TQVXGuideLineSet guides = list->ConvertedForPage(*selected.front());
    if (QWidget* owner = parentWidget())
        SendAppMessage(owner, WM_QVX_APPLYGUIDELINES, WPARAM(kind), reinterpret_cast<LPARAM>(&guides));
}

// Sets whose file has gone from disk are left out, so the result can be shorter than the
// selection, or empty.
QStringList CGuideLinePane::SelectedSetFiles() const
{
    QStringList files;
    if (const CQVXGuideLineThumbnailWnd* list = GetGuideList())
        for (const CQVXLayoutGuideLine* set : list->GetSelectedSets())
            if (set && QFileInfo::exists(set->path))
                files << set->path;
    return files;
}

void CGuideLinePane::OnDeleteSets()
{
    const QStringList files = SelectedSetFiles();
    IUiServices* ui = Roles().ui;
    if (!ui || ui->ShowMessage(kMsgGuideLineDeleteSelectedGuideLines, MB_YESNO) != IDYES)
        return;
    if (!files.isEmpty())
        ShellDeleteFiles(files, true, false);
    LoadFolder(m_folder);
}

void CGuideLinePane::OnAddToFavorites()
{
    const QStringList files = SelectedSetFiles();
    if (files.isEmpty())
        return;
    const QString favorite = GetFavoriteFolder();
    QDir().mkpath(favorite);
    CopyFilesIntoFolder(files, favorite, true, false, false);
}

CQVXMenu* CGuideLinePane::BuildPaneMenu()
{
    m_menu->clear();
    m_menu->Initialize(this);
    const CQVXGuideLineThumbnailWnd* list = GetGuideList();
    const bool selected = list && list->GetSelectedCount() > 0;
    AddMenuCommand(m_menu, ID_QVX_PANE_FAVORITES, Message(kMsgGuidePaneAddFavorites), selected && !IsFavoriteFolder(m_folder), -1);
    QMenu* category = m_menu->addMenu(MenuText(Message(kMsgGuidePaneAllGuideLines)));
    AddMenuCommand(category, ID_QVX_PANE_CATEGORY_ALL, Message(kMsgGuidePaneOpenFolder), true, m_folder == GetGuideLineFolder());
    for (int i = 0; i < m_categories.size(); ++i)
        AddMenuCommand(category, ID_QVX_GUIDEPANE_CATEGORY_FIRST + UINT(i),
            i == 0 ? Message(kMsgGuideLineFavorites) : ExtractFileName(m_categories.at(i)), true,
            m_categories.at(i) == m_folder);
    AddMenuCommand(m_menu, ID_QVX_PANE_OPEN_FOLDER, Message(kMsgGuidePaneCategory), true, -1);
    AddMenuCommand(m_menu, ID_QVX_LIST_REFRESH, Message(kMsgGuidePaneRefresh), true, -1);
    AddMenuCommand(m_menu, ID_QVX_EDIT_DELETE, Message(kMsgGuidePaneDelete), selected, -1);
    return m_menu;
}

void CGuideLinePane::OnCommand(UINT command)
{
    if (OnSharedPaneCommand(command, m_folder))
        return;
    switch (command) {
    case ID_QVX_PANE_CATEGORY_ALL:
        ChooseFolder(GetGuideLineFolder());
        return;
    case ID_QVX_LIST_REFRESH:
        ReloadCategories();
        LoadFolder(m_folder);
        RefreshMatchedList();
        return;
    case ID_QVX_EDIT_DELETE:
    case ID_QVX_GUIDEPANE_DELETE_MENU:
        OnDeleteSets();
        return;
    case ID_QVX_PANE_FAVORITES:
        OnAddToFavorites();
        return;
    case ID_QVX_GUIDEPANE_SLIDER:
    case ID_QVX_GUIDEPANE_SLIDER_OPEN:
        OnThumbSizeButton();
        return;
    default:
        break;
    }
    if (command >= ID_QVX_GUIDEPANE_CATEGORY_FIRST && command < ID_QVX_GUIDEPANE_CATEGORY_FIRST + 1000) {
        const int index = int(command - ID_QVX_GUIDEPANE_CATEGORY_FIRST);
        if (index >= m_categories.size())
            return;
        ChooseFolder(m_categories.at(index));
    }
}

void CGuideLinePane::RelabelTexts()
{
    RelabelComboItems(GetCategoryCombo(), {kMsgGuideLineAllGuideLines, kMsgGuideLineFavorites});
}

void CGuideLinePane::OnFolderChanged()
{
    if (!m_folder.isEmpty())
        LoadFolder(m_folder);
}
