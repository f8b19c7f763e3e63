#include "foundation/ProgramMessages.h"
#include "panes/PaneComboTexts.h"
#include "panes/CPageTemplatePane.h"

#include "panes/CBoxPane.h"
#include "panes/CDockablePainToolBar.h"
#include "panes/CQVXPageTemplateThumbnailWnd.h"
#include "panes/IPageTemplatePaneFrame.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "platform/AppMessageNumbers.h"
#include "project/PageTemplateFiles.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarComboBoxButton.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QUrl>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterPageTemplatePaneResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesResources);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr UINT kToolBarResource = 930;
// The pane posts this message to itself after WM_QVX_TEMPLATELISTED, so the layout is redone from
// the event loop and not inside the handler that reported the listing.
constexpr UINT kRelayoutMessage = 0x720;
const QString kFavoriteName = QStringLiteral("Favorite");

QString Message(int number)
{
    return GetFoundationMessageText(number);
}


CPageTemplateList* FrameTemplateList(const TPaneRoles& roles)
{
    const IPageTemplatePaneFrame* frame = roles.templates;
    return frame ? frame->GetTemplateList() : nullptr;
}

} // namespace

CPageTemplatePane::CPageTemplatePane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
    : CFramePane(id, kind, caption, thumbSize, std::move(roles), parent)
{
    SetContextCommand(ID_QVX_PANE_MENU);
    m_toolBarId = kToolBarId;
    m_listId = kListId;
    SetThumbSizeButtons(ID_QVX_TEMPLATEPANE_SLIDER, ID_QVX_TEMPLATEPANE_SLIDER_OPEN);
    m_list = new CQVXPageTemplateThumbnailWnd(RolesRef());
    m_menu = new CQVXMenu(this);
    Create();
}

CPageTemplatePane::~CPageTemplatePane()
{
    if (CQVXPageTemplateThumbnailWnd* list = GetTemplateList())
        list->StopListing();
}

CQVXPageTemplateThumbnailWnd* CPageTemplatePane::GetTemplateList() const
{
    return static_cast<CQVXPageTemplateThumbnailWnd*>(m_list);
}

QString CPageTemplatePane::GetTemplateFolder() const
{
    return GetAppFolderPath(APPFOLDER_PAGETPL);
}

QString CPageTemplatePane::GetFavoriteFolder() const
{
    return QDir(GetTemplateFolder()).filePath(kFavoriteName);
}

const std::vector<UINT>& CPageTemplatePane::ToolBarIcons()
{
    RegisterPageTemplatePaneResources();
    static const std::vector<UINT> icons{410, 835, 833, 404};
    return icons;
}

bool CPageTemplatePane::SetupToolBar()
{
    if (!m_toolBar->LoadToolBar(kToolBarResource, &ToolBarIcons()))
        return false;
    MakeCategoryCombo(120, [this](int index) { OnCategorySelected(index); });
    SetToolButtonHidden(ID_QVX_TEMPLATEPANE_SLIDER_OPEN, true);
    return true;
}

bool CPageTemplatePane::CreateThumbnailWnd()
{
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    GetTemplateList()->InitializeList();
    const int size = GetThumbSize();
    // Sizes from 15 to 200 map linearly to a scale: 15 gives 0.65, 50 gives 1.0 and 200 gives 2.5.
    // A size outside that range leaves the scale as it was.
    if (size >= 15 && size <= 200)
        SetThumbnailScale(size * 0.01 + 0.5);
    return true;
}


// Listing and loading stop before the items go, so neither works on a list that is being emptied.
// Forgetting the listed page matters to ReloadCategories, which turns back while the list still
// counts as listed for the active page.
void CPageTemplatePane::ClearList()
{
    CQVXPageTemplateThumbnailWnd* list = GetTemplateList();
    if (!list)
        return;
    list->StopListing();
    list->StopLoading();
    list->RemoveAllItems();
    list->ForgetListedPage();
    list->RecalcLayout();
    list->viewport()->update();
}

bool CPageTemplatePane::ReloadCategories()
{
    const IPageTemplatePaneFrame* frame = Roles().templates;
    CQVXPageTemplateThumbnailWnd* list = GetTemplateList();
    if (!list || (frame && frame->IsFrameBusy()) || list->IsListedForActivePage())
        return false;
    ClearList();
    m_categoriesReady = true;
    if (ExtractFileName(m_folder).compare(kFavoriteName, Qt::CaseInsensitive) != 0
        && (m_folder.isEmpty() || !QFileInfo(m_folder).isDir()))
        m_folder = GetTemplateFolder();
    QStringList subfolders;
    ListSubfolders(GetTemplateFolder(), subfolders, true);
    m_subfolders = CBoxPane::OrderCategoryFolders(subfolders, GetFavoriteFolder());
    if (QComboBox* combo = GetCategoryCombo()) {
        combo->clear();
        combo->addItem(Message(kMsgTemplateAllPageTemplates), GetTemplateFolder());
        combo->addItem(Message(kMsgTemplateFavorites), GetFavoriteFolder());
        for (int i = 1; i < m_subfolders.size(); ++i)
            combo->addItem(ExtractFileName(m_subfolders.at(i)), m_subfolders.at(i));
    }
    SelectCategoryInCombo();
    list->m_targetFolder = m_folder;
    return list->StartListing(m_folder);
}

bool CPageTemplatePane::RefreshList()
{
    CQVXPageTemplateThumbnailWnd* list = GetTemplateList();
    if (!list || m_folder.isEmpty())
        return false;
    ClearList();
    list->m_targetFolder = m_folder;
    return list->StartListing(m_folder);
}

void CPageTemplatePane::SelectCategoryInCombo()
{
    // findData gives -1 for a folder without an entry, and max turns that into 0, the entry for
    // the whole template folder.
    if (QComboBox* combo = GetCategoryCombo())
        combo->setCurrentIndex(std::max(0, combo->findData(m_folder)));
}

void CPageTemplatePane::SetFolderAndRelist(const QString& folder)
{
    m_folder = folder;
    SelectCategoryInCombo();
    RefreshList();
}

void CPageTemplatePane::OnCategorySelected(int index)
{
    QComboBox* combo = GetCategoryCombo();
    if (!m_categoriesReady || !combo || index < 0)
        return;
    SetFolderAndRelist(combo->itemData(index).toString());
}

void CPageTemplatePane::OnRefresh()
{
    // Reading every template of a large folder takes a while: the user sees
    // that the program works, and no other input runs meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CQVXProgressDlg progress(this);
    progress.Create();
    progress.SetCaptionById(kMsgProgressRefreshCaption);
    progress.SetTextById(kMsgProgressWait);
    progress.m_progress->setRange(0, 1000);
    progress.m_progress->setValue(0);
    progress.show();
    progress.Pump();
    ClearList();
    if (CPageTemplateList* templates = FrameTemplateList(Roles())) {
        RemoveVanishedTemplates(*templates);
        QStringList files;
        ListFilesInFolder(m_folder, files, {QStringLiteral("*.qvpagetpl")}, true, true);
        for (const QString& path : files) {
            const bool listed = std::any_of(templates->begin(), templates->end(),
                                            [&path](const auto& entry) { return PageTemplatePath(entry) == path; });
            if (!listed)
                AddTemplateFile(*templates, path);
        }
    }
    progress.m_progress->setValue(1000);
    progress.Pump();
    progress.hide();
    ReloadCategories();
    QApplication::restoreOverrideCursor();
}

void CPageTemplatePane::OnDeleteTemplates(bool confirmed)
{
    CQVXPageTemplateThumbnailWnd* list = GetTemplateList();
    if (!list || !confirmed)
        return;
    QStringList files;
    list->GetSelectedFiles(files);
    if (files.isEmpty())
        return;
    // The order matters: the selection has been read before the items that carry it go, the files
    // are deleted, their entries leave the frame's list, and only then is the folder listed again.
    ClearList();
    ShellDeleteFiles(files, true, false);
    if (CPageTemplateList* templates = FrameTemplateList(Roles()))
        RemoveTemplateFiles(*templates, files);
    RefreshList();
}

void CPageTemplatePane::OnAddToFavorites()
{
    CQVXPageTemplateThumbnailWnd* list = GetTemplateList();
    if (!list)
        return;
    QStringList selected;
    list->GetSelectedFiles(selected);
    QStringList files;
    for (const QString& path : selected)
        if (QFileInfo::exists(path))
            files << path;
    if (files.isEmpty())
        return;
    list->StopListing();
    const QString favorite = GetFavoriteFolder();
    QDir().mkpath(favorite);
    CPageTemplateList* templates = FrameTemplateList(Roles());
    if (templates) {
        // A favourite of the same name (without case) is replaced: its entry goes first.
        QStringList present;
        ListFilesInFolder(favorite, present, {QStringLiteral("*.qvpagetpl")}, true, true);
        // With a.qvpagetpl in Favorite and A.qvpagetpl selected, the old path lands here. Left in
        // place, its entry would remain beside the one added after the copy.
        QStringList replaced;
        for (const QString& old : present)
            for (const QString& file : files)
                if (ExtractFileName(old).compare(ExtractFileName(file), Qt::CaseInsensitive) == 0)
                    replaced << old;
        RemoveTemplateFiles(*templates, replaced);
    }
    CopyFilesIntoFolder(files, favorite, true, false, false);
    // Entries are added only after the copy, under the path in Favorite, since the file has to be
    // there to be read.
    if (templates)
        for (const QString& file : files)
            AddTemplateFile(*templates, QDir(favorite).filePath(ExtractFileName(file)));
}

CQVXMenu* CPageTemplatePane::BuildPaneMenu()
{
    m_menu->clear();
    m_menu->Initialize(this);
    const CQVXPageTemplateThumbnailWnd* list = GetTemplateList();
    const bool selected = list && list->GetSelectedCount() > 0;
    const auto add = [this](QMenu* menu, UINT command, int message, bool enabled, int checked) {
        AddMenuCommand(menu, command, Message(message), enabled, checked);
    };
    add(m_menu, ID_QVX_PANE_FAVORITES, kMsgTemplatePaneAddFavorites,
        selected && m_folder.compare(GetFavoriteFolder(), Qt::CaseInsensitive) != 0, -1);
    QMenu* category = m_menu->addMenu(MenuText(Message(kMsgTemplatePaneCategory)));
    add(category, ID_QVX_PANE_CATEGORY_ALL, kMsgStencilPaneShowAll, true, m_folder == GetTemplateFolder());
    for (int i = 0; i < m_subfolders.size(); ++i) {
        QAction* action =
            category->addAction(MenuText(i == 0 ? Message(kMsgTemplateFavorites) : ExtractFileName(m_subfolders.at(i))));
        action->setCheckable(true);
        action->setChecked(m_subfolders.at(i) == m_folder);
        const UINT command = ID_QVX_TEMPLATEPANE_CATEGORY_FIRST + UINT(i);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
    add(category, ID_QVX_PANE_OPEN_FOLDER, kMsgTemplatePaneOpenFolder, true, -1);
    add(category, ID_QVX_LIST_REFRESH, kMsgTemplatePaneRefresh, true, -1);
    m_menu->addSeparator();
    add(m_menu, ID_QVX_EDIT_DELETE, kMsgTemplatePaneDelete, selected, -1);
    return m_menu;
}

void CPageTemplatePane::OnCommand(UINT command)
{
    if (OnSharedPaneCommand(command, m_folder))
        return;
    switch (command) {
    case ID_QVX_PANE_CATEGORY_ALL:
        SetFolderAndRelist(GetTemplateFolder());
        return;
    case ID_QVX_LIST_REFRESH:
        OnRefresh();
        return;
    case ID_QVX_EDIT_DELETE:
    case ID_QVX_TEMPLATEPANE_DELETE_MENU: {
        QStringList files;
        if (GetTemplateList())
            GetTemplateList()->GetSelectedFiles(files);
        if (files.isEmpty())
            return;
        OnDeleteTemplates(QMessageBox::question(this, windowTitle(), Message(kMsgTemplateDeleteSelectedPageTemplates),
                                                QMessageBox::Yes | QMessageBox::No)
                          == QMessageBox::Yes);
        return;
    }
    case ID_QVX_PANE_FAVORITES:
        OnAddToFavorites();
        return;
    case ID_QVX_TEMPLATEPANE_SLIDER:
    case ID_QVX_TEMPLATEPANE_SLIDER_OPEN:
        OnThumbSizeButton();
        return;
    default:
        break;
    }
    if (command >= ID_QVX_TEMPLATEPANE_CATEGORY_FIRST && command < ID_QVX_TEMPLATEPANE_CATEGORY_FIRST + 1000) {
        const int index = int(command - ID_QVX_TEMPLATEPANE_CATEGORY_FIRST);
        if (index < m_subfolders.size())
            SetFolderAndRelist(m_subfolders.at(index));
    }
}

void CPageTemplatePane::RelabelTexts()
{
    RelabelComboItems(GetCategoryCombo(), {kMsgTemplateAllPageTemplates, kMsgTemplateFavorites});
}

void CPageTemplatePane::OnThumbActivate(int kind)
{
    if ((kind != THUMBACTIVATE_DOUBLECLICK && kind != THUMBACTIVATE_ENTER) || !GetTemplateList())
        return;
    QStringList files;
    GetTemplateList()->GetSelectedFiles(files);
    GetTemplateList()->viewport()->update();
    if (IPageTemplatePaneFrame* frame = Roles().templates)
        frame->ApplyPageTemplates(kind, files);
}

void CPageTemplatePane::OnFolderChanged()
{
    if (!m_folder.isEmpty())
        RefreshList();
}

LRESULT CPageTemplatePane::OnPaneMessage(UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_QVX_TEMPLATELISTED:
        PostAppMessage(this, kRelayoutMessage);
        return 0;
    case kRelayoutMessage:
        AdjustLayout();
        if (GetTemplateList())
            GetTemplateList()->RecalcLayout();
        return 0;
    default:
        return 0;
    }
}
