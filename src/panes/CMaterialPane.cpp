/*
 * Runs four kinds of file pane with one set of methods, which read m_record wherever the kinds
 * differ. ReloadCategories reads the subfolders, fills the combo and ends in ShowFolder, which
 * stores m_folder and hands the folder to the list window. Combo choices arrive through
 * OnCategorySelected, menu and toolbar commands through OnCommand, and both end in ShowFolder as
 * well. Deleting, folder changes and the menu's check marks all go by m_folder, so it must name
 * the folder on display. Applying or removing a material is left to the owner window, which is
 * told by message.
 */
#include "foundation/ProgramMessages.h"
#include "panes/PaneComboTexts.h"
#include "panes/CMaterialPane.h"
#include "ui/ProgramCommands.h"

#include "panes/CDockablePainToolBar.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/AppMessageNumbers.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarColorButton.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterMaterialPaneResources()
{
    // The lambda runs on the first call and later calls find the flag set, so ToolBarIcons and
    // SetupToolBar can both call this in either order. Q_INIT_RESOURCE is needed when resources
    // sit in a static library, where the linker may drop their automatic registration.
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesResources);
        Q_INIT_RESOURCE(PanesMaterialResources);
        return true;
    }();
    (void)registered;
}

namespace {

QString Message(int number)
{
    return GetFoundationMessageText(number);
}


// Built during static initialisation. A static initialiser in another source file that calls one
// of the record functions could run before this list exists.
const QStringList kImagePatterns{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")};

} // namespace

std::vector<UINT> CMaterialPane::ToolBarIcons()
{
    RegisterMaterialPaneResources();
    std::vector<UINT> icons;
    // The four lists are joined in this order with repeats kept: 5 + 6 + 5 + 4 gives 20 entries,
    // five of them 410.
    for (const TMaterialPaneRecord& record : {MountRecord(), SlopyBorderRecord(), StencilRecord(), IllustRecord()})
        icons.insert(icons.end(), record.icons.begin(), record.icons.end());
    return icons;
}

TMaterialPaneRecord CMaterialPane::MountRecord()
{
    TMaterialPaneRecord r;
    // Filled by position, here and in the other three records, so a field inserted in
    // TMaterialListRecord shifts the values behind it.
    r.list = {THUMBDND_MOUNT, ID_QVX_MOUNTPANE_LIST, kMsgMountPaneDelete, false, false, true};
    r.toolBarResource = 524;
    r.toolBarId = 333;
    r.listId = 334;
    r.rootFolderId = APPFOLDER_BOARD;
    r.patterns = kImagePatterns;
    // Equal to patterns, so a relisting after a folder change shows the same kinds of file as
    // ShowFolder did.
    r.changePatterns = kImagePatterns;
    r.icons = {410, 923, 835, 833, 404};
    r.categoryFirst = ID_QVX_MOUNTPANE_CATEGORY_FIRST;
    r.allMessage = kMsgMountAllMounts;
    r.deleteQuestion = kMsgMountDeleteSelectedMounts;
    r.applyMessage = WM_QVX_APPLYMOUNT;
    r.removeCommand = ID_QVX_MOUNTPANE_REMOVE;
    r.removeMessage = WM_QVX_REMOVEMOUNT;
    r.sliderOpen = ID_QVX_MOUNTPANE_SLIDER_OPEN;
    r.sliderClose = ID_QVX_MOUNTPANE_SLIDER_CLOSE;
    // The menu entry sends this number and OnCommand recognises it through removeCommand, so the
    // two must stay equal.
    r.leadingItems = {{ID_QVX_MOUNTPANE_REMOVE, kMsgMountPaneRemoveMount}};
    r.categoryText = kMsgMountPaneCategory;
    r.openText = kMsgMountPaneOpenFolder;
    r.refreshText = kMsgMountPaneRefresh;
    r.deleteText = kMsgMountPaneDelete;
    r.allText = kMsgMountPaneShowAll;
    return r;
}

TMaterialPaneRecord CMaterialPane::SlopyBorderRecord()
{
    TMaterialPaneRecord r;
    r.list = {THUMBDND_SLOPY, ID_QVX_SLOPYPANE_LIST, kMsgSloppyPaneDelete, true, false, true};
    r.toolBarResource = 324;
    r.toolBarId = 1501;
    r.listId = 1502;
    r.rootFolderId = APPFOLDER_SLOPPYBORDERS;
    r.patterns = {QStringLiteral("*.slpb")};
    r.changePatterns = r.patterns;
    // A change anywhere in the tree may add or drop a subfolder, so for this kind OnFolderChanged
    // reads the categories again instead of relisting one folder.
    r.watchTree = true;
    r.icons = {410, 410, 400, 835, 833, 404};
    r.categoryFirst = ID_QVX_SLOPYPANE_CATEGORY_FIRST;
    r.allMessage = kMsgSloppyAllSloppyBorders;
    r.deleteQuestion = kMsgSloppyDeleteSelectedSloppyBorders;
    r.applyMessage = WM_QVX_APPLYSLOPYBORDER;
    r.removeCommand = ID_QVX_SLOPYPANE_REMOVE;
    r.removeMessage = WM_QVX_CANCELSLOPYBORDER;
    r.sliderOpen = ID_QVX_SLOPYPANE_SLIDER_OPEN;
    r.sliderClose = ID_QVX_SLOPYPANE_SLIDER_CLOSE;
    // Read twice: SetupToolBar then swaps in the colour button, and OnCommand lets the colour
    // command through.
    r.colourButton = true;
    r.leadingItems = {{ID_QVX_MATERIALPANE_COLOR, kMsgSloppyPaneBorderColour},
                      {ID_QVX_SLOPYPANE_REMOVE, kMsgSloppyPaneRemoveSloppyBorder}};
    r.categoryText = kMsgSloppyPaneCategory;
    r.openText = kMsgSloppyPaneOpenFolder;
    r.refreshText = kMsgSloppyPaneRefresh;
    r.deleteText = kMsgSloppyPaneDelete;
    r.allText = kMsgSloppyPaneShowAll;
    return r;
}

TMaterialPaneRecord CMaterialPane::StencilRecord()
{
    TMaterialPaneRecord r;
    r.list = {THUMBDND_STENCIL, ID_QVX_STENCILPANE_LIST, kMsgStencilPaneDelete, false, false, true};
    r.toolBarResource = 319;
    r.toolBarId = 1101;
    r.listId = 1102;
    r.rootFolderId = APPFOLDER_MASK;
    r.patterns = kImagePatterns;
    r.changePatterns = kImagePatterns;
    r.icons = {410, 402, 835, 833, 404};
    r.categoryFirst = ID_QVX_STENCILPANE_CATEGORY_FIRST;
    r.allMessage = kMsgMaskAllMasks;
    r.deleteQuestion = kMsgMaskDeleteSelectedMasks;
    r.applyMessage = WM_QVX_APPLYSTENCIL;
    r.removeCommand = ID_QVX_CANCEL_STENCIL;
    r.removeMessage = WM_QVX_CANCELSTENCIL;
    r.sliderOpen = ID_QVX_STENCILPANE_SLIDER_OPEN;
    r.sliderClose = ID_QVX_STENCILPANE_SLIDER_CLOSE;
    r.leadingItems = {{ID_QVX_CANCEL_STENCIL, kMsgSloppyPaneRemoveMask}};
    r.categoryText = kMsgStencilPaneCategory;
    r.openText = kMsgStencilPaneOpenFolder;
    r.refreshText = kMsgStencilPaneRefresh;
    r.deleteText = kMsgStencilPaneDelete;
    r.allText = kMsgStencilPaneShowAll;
    return r;
}

TMaterialPaneRecord CMaterialPane::IllustRecord()
{
    // removeCommand stays 0 and leadingItems stays empty, so OnCommand skips its remove branch and
    // the pane menu begins with the category popup.
    TMaterialPaneRecord r;
    r.list = {THUMBDND_ILLUST, ID_QVX_ILLUSTPANE_LIST, kMsgStencilPaneDelete, false, true, false};
    r.toolBarResource = 928;
    r.toolBarId = 926;
    r.listId = 927;
    r.rootFolderId = APPFOLDER_ILLUST;
    r.patterns = kImagePatterns;
    r.changePatterns = kImagePatterns;
    r.icons = {410, 835, 833, 404};
    r.categoryFirst = ID_QVX_ILLUSTPANE_CATEGORY_FIRST;
    r.allMessage = kMsgIllustrationAllIllustrations;
    r.deleteQuestion = kMsgIllustrationDeleteSelectedIllustrations;
    r.applyMessage = WM_QVX_ADDILLUSTRATIONS;
    r.sliderOpen = ID_QVX_ILLUSTPANE_SLIDER_OPEN;
    r.sliderClose = ID_QVX_ILLUSTPANE_SLIDER_CLOSE;
    // These menu texts are the stencil pane's message numbers. Changing one of those messages
    // changes both menus.
    r.categoryText = kMsgStencilPaneCategory;
    r.openText = kMsgStencilPaneOpenFolder;
    r.refreshText = kMsgStencilPaneRefresh;
    r.deleteText = kMsgStencilPaneDelete;
    r.allText = kMsgStencilPaneShowAll;
    return r;
}

// The derived classes pass a temporary record, so the pane keeps its own copy in m_record; later
// code must not hold on to the parameter.
CMaterialPane::CMaterialPane(const TMaterialPaneRecord& record, int id, int kind, const QString& caption,
                             int thumbSize, TPaneRolesRef roles, QWidget* parent)
    : CFramePane(id, kind, caption, thumbSize, std::move(roles), parent), m_record(record)
{
    SetContextCommand(ID_QVX_PANE_MENU);
    m_toolBarId = record.toolBarId;
    m_listId = record.listId;
    SetThumbSizeButtons(record.sliderOpen, record.sliderClose);
    // GetMaterialList casts m_list down without a check, so the object stored here has to be a
    // CQVXMaterialThumbnailWnd.
    m_list = new CQVXMaterialThumbnailWnd(record.list);
    m_menu = new CQVXMenu(this);
    // Called last, when the ids, the list and the menu are set. While this constructor runs,
    // virtual calls reach CMaterialPane's overrides, so one added in CMountPane or a sibling would
    // not be used here.
    Create();
}

CMaterialPane::~CMaterialPane()
{
}

CQVXMaterialThumbnailWnd* CMaterialPane::GetMaterialList() const
{
    return static_cast<CQVXMaterialThumbnailWnd*>(m_list);
}

QString CMaterialPane::GetRootFolder() const
{
    return GetAppFolderPath(m_record.rootFolderId);
}


bool CMaterialPane::SetupToolBar()
{
    RegisterMaterialPaneResources();
    if (!m_toolBar->LoadToolBar(m_record.toolBarResource, &m_record.icons))
        return false;
    MakeCategoryCombo(100, [this](int index) { OnCategorySelected(index); });
    // The swap goes by command number, so it has to follow LoadToolBar. OnSelectColor later looks
    // the button up by the same number and expects this type.
    if (m_record.colourButton)
        m_toolBar->ReplaceButton(ID_QVX_MATERIALPANE_COLOR,
                                 std::make_unique<CQVXToolBarColorButton>(ID_QVX_MATERIALPANE_COLOR, -1, 0));
    UpdateSliderButtons();
    return true;
}

bool CMaterialPane::CreateThumbnailWnd()
{
    // If the base step fails, the list is left without its settings and the failure is passed on.
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    CQVXMaterialThumbnailWnd* list = GetMaterialList();
    list->Initialize(0);
    list->m_multipleSelectionAllowed = true;
    list->m_renameAllowed = false;
    list->EnableFolderWatch(true);
    // The sloppy-border pane watches its whole tree; the others follow the
    // shown folder from the first ShowFolder on.
    if (m_record.watchTree)
        list->WatchTree(GetRootFolder());
    OnThumbSizeChanged(GetThumbSize());
    return true;
}

bool CMaterialPane::ReloadCategories()
{
    // Until this is set OnCategorySelected ignores choices, since the combo has no folder paths
    // yet.
    m_categoriesReady = true;
    const QString root = GetRootFolder();
    m_folder = root;
    m_categories.clear();
    ListSubfolders(root, m_categories, true);
    if (QComboBox* combo = GetCategoryCombo()) {
        // clear, addItem and setCurrentIndex can change the current row and emit signals. With
        // those blocked, the folder is listed once, by ShowFolder below.
        const QSignalBlocker block(combo);
        combo->clear();
        // "All" takes row 0, so m_categories.at(i) sits in row i + 1: the first subfolder is row
        // 1.
        combo->addItem(Message(m_record.allMessage), root);
        for (const QString& category : m_categories)
            combo->addItem(ExtractFileName(category), category);
        combo->setCurrentIndex(0);
    }
    ShowFolder(root);
    return true;
}

void CMaterialPane::ShowFolder(const QString& folder)
{
    // Stored before the list is tested, so the pane knows its folder even when there is no list to
    // fill.
    m_folder = folder;
    CQVXMaterialThumbnailWnd* list = GetMaterialList();
    if (!list)
        return;
    list->m_targetFolder = folder;
    // A tree-watching pane lists without setting a watch, which leaves the root watch from
    // CreateThumbnailWnd in place when a subfolder is shown.
    if (m_record.watchTree)
        list->SetFolderFilteredNoWatch(folder, m_record.patterns, true);
    else
        list->SetFolderFiltered(folder, m_record.patterns, true);
    list->viewport()->update();
}

void CMaterialPane::SelectFolderInCombo(const QString& folder)
{
    if (QComboBox* combo = GetCategoryCombo()) {
        // findData gives -1 for a path the combo lacks, and the selection then stays. This moves
        // the combo only; the callers list the folder themselves.
        const int index = combo->findData(folder);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
}

void CMaterialPane::OnCategorySelected(int index)
{
    QComboBox* combo = GetCategoryCombo();
    // An empty combo reports row -1, and a row outside the combo would yield an empty path, which
    // would then become m_folder.
    if (!m_categoriesReady || !combo || index < 0 || index >= combo->count())
        return;
    ShowFolder(combo->itemData(index).toString());
}

void CMaterialPane::OnThumbActivate(int kind)
{
    if (kind != THUMBACTIVATE_DOUBLECLICK && kind != THUMBACTIVATE_ENTER)
        return;
    CQVXMaterialThumbnailWnd* list = GetMaterialList();
    if (!list)
        return;
    // An empty selection is sent too, so the receiver has to accept an empty list. It must copy
    // any paths it wants to keep, because this list ends with the method.
    QStringList paths;
    list->GetSelectedFiles(paths);
    // repaint draws at once, where update would wait for the event loop, which the owner's handler
    // may hold up for a while.
    list->viewport()->repaint();
    // Sent: the list lives through the call.
    if (QWidget* owner = parentWidget())
        SendAppMessage(owner, m_record.applyMessage, WPARAM(kind), reinterpret_cast<LPARAM>(&paths));
}

QStringList CMaterialPane::PathsToDelete(const QStringList& selected) const
{
    // For a sloppy-border selection of a.slpb and B.SLPB the result has four paths, each file
    // followed by its frame image. Whether the image exists is not tested here.
    QStringList paths;
    for (const QString& path : selected) {
        paths << path;
        if (m_record.list.frameImagePayload
            && GetFileExtension(path).compare(QLatin1String("slpb"), Qt::CaseInsensitive) == 0)
            paths << CQVXMaterialThumbnailWnd::FrameImageOf(path);
    }
    return paths;
}

void CMaterialPane::OnDeleteFiles()
{
    CQVXMaterialThumbnailWnd* list = GetMaterialList();
    if (!list)
        return;
    QStringList selected;
    list->GetSelectedFiles(selected);
    IUiServices* ui = Roles().ui;
    // No user interface answers as No.
    if (!ui || ui->ShowMessage(m_record.deleteQuestion, MB_YESNO) != IDYES)
        return;
    if (!selected.isEmpty())
        ShellDeleteFiles(PathsToDelete(selected), true, false);
    // After a Yes the folder is listed again whatever the shell operation did, so the view follows
    // the disk.
    ShowFolder(m_folder);
}

void CMaterialPane::OnFolderChanged()
{
    // An empty m_folder means that no folder has been shown yet, so there is nothing to refresh.
    if (m_folder.isEmpty())
        return;
    // ReloadCategories sets m_folder back to the root, so after a change this kind shows "all"
    // again.
    if (m_record.watchTree) {
        ReloadCategories();
        return;
    }
    // Lists again with the pane's own patterns, as ShowFolder does.
    if (CQVXMaterialThumbnailWnd* list = GetMaterialList()) {
        list->SetFolderFilteredNoWatch(m_folder, m_record.changePatterns, true);
        list->viewport()->update();
    }
}

void CMaterialPane::OnSelectColor()
{
    IUiServices* ui = Roles().ui;
    // The picker writes to a local, so a cancelled choice leaves m_borderColor as it was.
    COLORREF chosen = m_borderColor;
    // Without a picker the choice counts as cancelled.
    if (!ui || !ui->SelectColor(m_borderColor, this, 0, &chosen))
        return;
    m_borderColor = chosen;
    if (auto* button =
            m_toolBar ? dynamic_cast<CQVXToolBarColorButton*>(m_toolBar->FindButtonByCommand(ID_QVX_MATERIALPANE_COLOR))
                      : nullptr) {
        button->m_color = chosen;
        m_toolBar->UpdateButton(button);
    }
    update();
}

CQVXMenu* CMaterialPane::BuildPaneMenu()
{
    // The same menu object is refilled for each call and belongs to the pane, so a caller must not
    // delete it or keep its actions past the next build.
    m_menu->clear();
    m_menu->Initialize(this);
    const CQVXMaterialThumbnailWnd* list = GetMaterialList();
    const bool selected = list && list->GetSelectedCount() > 0;
    for (const auto& [command, text] : m_record.leadingItems)
        AddMenuCommand(m_menu, command, Message(text), true, -1);
    QMenu* category = m_menu->addMenu(MenuText(Message(m_record.categoryText)));
    AddMenuCommand(category, ID_QVX_PANE_CATEGORY_ALL, Message(m_record.allText), true, m_folder == GetRootFolder());
    // The entry's command carries its index: the third subfolder gets categoryFirst + 2, which
    // OnCommand turns back into 2.
    for (int i = 0; i < m_categories.size(); ++i)
        AddMenuCommand(category, m_record.categoryFirst + UINT(i), ExtractFileName(m_categories.at(i)), true,
            m_categories.at(i) == m_folder);
    AddMenuCommand(m_menu, ID_QVX_PANE_OPEN_FOLDER, Message(m_record.openText), true, -1);
    AddMenuCommand(m_menu, ID_QVX_LIST_REFRESH, Message(m_record.refreshText), true, -1);
    AddMenuCommand(m_menu, ID_QVX_EDIT_DELETE, Message(m_record.deleteText), selected, -1);
    return m_menu;
}

void CMaterialPane::OnCommand(UINT command)
{
    if (OnSharedPaneCommand(command, m_folder))
        return;
    // Two numbers lead to deletion: the one the pane menu sends and the one named in the list's
    // record.
    if (command == ID_QVX_EDIT_DELETE || command == m_record.list.deleteCommand) {
        OnDeleteFiles();
        return;
    }
    // The test against 0 keeps a command number of 0 from matching in a pane that has no remove
    // command.
    if (m_record.removeCommand != 0 && command == m_record.removeCommand) {
        if (QWidget* owner = parentWidget())
            PostAppMessage(owner, m_record.removeMessage);
        return;
    }
    // These numbers come from the record at run time, so they cannot be case labels in the switch
    // below.
    if (command == m_record.sliderOpen || command == m_record.sliderClose) {
        OnThumbSizeButton();
        return;
    }
    switch (command) {
    case ID_QVX_MATERIALPANE_COLOR:
        if (m_record.colourButton)
            OnSelectColor();
        return;
    case ID_QVX_PANE_CATEGORY_ALL:
        // ShowFolder does not touch the combo, so both calls are needed to keep selection and
        // listing together.
        SelectFolderInCombo(GetRootFolder());
        ShowFolder(GetRootFolder());
        return;
    case ID_QVX_LIST_REFRESH:
        ReloadCategories();
        return;
    default:
        break;
    }
    // The lower bound is tested first because the subtraction is unsigned and would wrap. With
    // three categories, categoryFirst + 4 is in the range but is dropped by the index test.
    if (command >= m_record.categoryFirst && command < m_record.categoryFirst + 1000) {
        const int index = int(command - m_record.categoryFirst);
        if (index >= m_categories.size())
            return;
        const QString folder = m_categories.at(index);
        SelectFolderInCombo(folder);
        ShowFolder(folder);
    }
}

void CMaterialPane::RelabelTexts()
{
    // One message is enough: the rows after the first are folder names and have no translation.
    RelabelComboItems(GetCategoryCombo(), {m_record.allMessage});
}
