/*
 * Runs the docking pane that lists saved box layouts and narrows them to those the active page
 * accepts and the current options or box count choose. A folder choice goes through LoadFolder,
 * which refills the layout array, and FilterBoxList then applies the choice and updates the
 * caption. The list holds raw pointers into that array, so it has to be emptied before the array
 * changes or goes away. Menu, toolbar and combo actions end in the same few steps, while messages
 * from the frame first check through FollowActivePage that a page is still there. Option changes
 * are written back to the box library.
 */
#include "foundation/ProgramMessages.h"
#include "panes/PaneComboTexts.h"
#include "panes/CBoxPane.h"

#include "panes/CDockablePainToolBar.h"
#include "panes/CQVXBoxThumbnailWnd.h"
#include "panes/IBoxPaneFrame.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/AppMessageNumbers.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"
#include "ui/CQVXMenu.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarComboBoxButton.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterBoxPaneResources()
{
    // The initializer of a function-local static runs once, so repeated calls register the
    // resources a single time.
    static const bool registered = [] {
        Q_INIT_RESOURCE(PanesResources);
        return true;
    }();
    (void)registered;
}

// One flag shared by every instance: the pane raises it before its own file changes, and
// OnFolderChanged lowers it when it takes the next notice.
bool CBoxPane::s_ownChange = false;

namespace {

constexpr UINT kToolBarResource = 321;
const QString kFavoriteName = QStringLiteral("Favorite");

QString Message(int number)
{
    return GetFoundationMessageText(number);
}


// Gives null when the bar, the button or its combo box is missing, so callers need a single null
// check. The casts also reject a button or widget of another type.
QComboBox* ComboOf(CQVXToolBar* bar, UINT command)
{
    auto* button = bar ? dynamic_cast<CQVXToolBarComboBoxButton*>(bar->FindButtonByCommand(command)) : nullptr;
    return button ? qobject_cast<QComboBox*>(button->GetHwnd()) : nullptr;
}

} // namespace

// The ids, the list object and the saved state have to be in place before Create, because Create
// names the widgets by those ids and runs SetupToolBar and CreateThumbnailWnd, which read m_state
// and m_list.
CBoxPane::CBoxPane(int id, int kind, const QString& caption, int thumbSize, TPaneRolesRef roles, QWidget* parent)
    : CFramePane(id, kind, caption, thumbSize, std::move(roles), parent), m_name(caption)
{
    SetContextCommand(ID_QVX_PANE_MENU);
    m_toolBarId = kToolBarId;
    m_listId = kListId;
    SetThumbSizeButtons(ID_QVX_BOXPANE_SLIDER, ID_QVX_BOXPANE_SLIDER_OPEN);
    // Made without a parent: CreateThumbnailWnd hands it to the client widget, and the base
    // destructor deletes it if that never happened.
    m_list = new CQVXBoxThumbnailWnd();
    if (const IBoxLibrary* library = Roles().boxLibrary)
        m_state = library->GetBoxState();
    m_menu = new CQVXMenu(this);
    Create();
}

// The layouts in m_boxes die with this class's members, before the base class takes down the child
// widgets. Emptying the list first keeps it from holding pointers to deleted layouts in between.
CBoxPane::~CBoxPane()
{
    if (CQVXBoxThumbnailWnd* list = GetBoxList())
        list->SetBoxes({}, false);
}

// The static cast holds because the constructor puts a CQVXBoxThumbnailWnd into m_list; a null
// m_list stays null.
CQVXBoxThumbnailWnd* CBoxPane::GetBoxList() const
{
    return static_cast<CQVXBoxThumbnailWnd*>(m_list);
}

QString CBoxPane::GetBoxFolder() const
{
    return GetAppFolderPath(APPFOLDER_TEMPLATE);
}

QString CBoxPane::GetFavoriteFolder() const
{
    return QDir(GetBoxFolder()).filePath(kFavoriteName);
}

const std::vector<UINT>& CBoxPane::ToolBarIcons()
{
    // Registration comes first so that the icon images are available to whoever loads them by the
    // returned ids.
    RegisterBoxPaneResources();
    static const std::vector<UINT> icons{410, 410, 401, 406, 407, 749, 750, 751, 752, 753, 754, 835, 833, 404};
    return icons;
}

// Called from Create before the list is parented. A bar that fails to load makes Create fail as
// well, and the combos are then never put in.
bool CBoxPane::SetupToolBar()
{
    if (!m_toolBar->LoadToolBar(kToolBarResource, &ToolBarIcons()))
        return false;
    MakeCategoryCombo(120, [this](int index) { OnCategorySelected(index); });
    m_toolBar->ReplaceButton(ID_QVX_BOXPANE_BOX_COUNT, std::make_unique<CQVXToolBarComboBoxButton>(
                                                           ID_QVX_BOXPANE_BOX_COUNT, -1, CBS_DROPDOWNLIST, 65));
    // The activated signal comes from a user's choice, not from setCurrentIndex, so refilling this
    // combo in ReloadCategories does not start a filter run.
    if (QComboBox* count = GetCountCombo())
        connect(count, qOverload<int>(&QComboBox::activated), this, [this](int) { FilterBoxList(); });
    // Needs the count button already replaced, since it shows or hides that button according to
    // the selection mode.
    UpdateOptionButtons();
    SetToolButtonHidden(ID_QVX_BOXPANE_SLIDER_OPEN, true);
    return true;
}

bool CBoxPane::CreateThumbnailWnd()
{
    // The base step gives the list its parent and basic setup; the calls below build on that.
    if (!CDockablePaneWithThumb::CreateThumbnailWnd())
        return false;
    CQVXBoxThumbnailWnd* list = GetBoxList();
    list->InitializeList();
    list->EnableFolderWatch(true);
    const QString folder = GetBoxFolder();
    list->SetWhiteBase(nullptr);
    // The watch runs on the box folder and below; its notices come back as 0x5F5.
    list->WatchBoxFolder(folder);
    list->SetBoxes({}, false);
    // Takes the same path as a slider move, so the starting size sets both the cell scale and the
    // pane's minimum size.
    OnThumbSizeChanged(GetThumbSize());
    return true;
}


QComboBox* CBoxPane::GetCountCombo() const
{
    return ComboOf(m_toolBar, ID_QVX_BOXPANE_BOX_COUNT);
}

// The favorite path goes in first whether or not the listing has it, and a listed folder of that
// name is dropped in any letter case. Subfolders Album, favorite and Travel become the given
// favorite path, Album, Travel. Other code relies on element 0 being the favorite.
QStringList CBoxPane::OrderCategoryFolders(const QStringList& subfolders, const QString& favorite)
{
    QStringList ordered;
    ordered << favorite;
    for (const QString& folder : subfolders)
        if (ExtractFileName(folder).compare(kFavoriteName, Qt::CaseInsensitive) != 0)
            ordered << folder;
    return ordered;
}

// Rebuilds layouts, category list and both combos. The current folder is kept if one is set; the
// first call starts with the box folder, which stands for the whole library.
bool CBoxPane::ReloadCategories()
{
    m_categoriesReady = true;
    if (m_folder.isEmpty())
        m_folder = GetBoxFolder();
    // Fills the array even when the list has no white base, unlike LoadFolder, so that the layouts
    // are there when a page becomes active.
    RefillLayouts();
    // The list was emptied with the layouts it pointed at: it shows the new ones.
    if (CQVXBoxThumbnailWnd* list = GetBoxList(); list && list->GetWhiteBase())
        ShowBoxesForTemplate(list->GetWhiteBase());
    QStringList subfolders;
    ListSubfolders(GetBoxFolder(), subfolders, true);
    m_subfolders = OrderCategoryFolders(subfolders, GetFavoriteFolder());
    // Item 0 is the box folder and item 1 the favorite, so subfolder i sits at combo index i + 1.
    // The loop starts at 1 because element 0 of m_subfolders was already added as the favorite.
    if (QComboBox* combo = GetCategoryCombo()) {
        combo->clear();
        // Each item carries its folder; names show as they are.
        combo->addItem(Message(kMsgBoxAllLayouts), GetBoxFolder());
        combo->addItem(Message(kMsgBoxFavorites), GetFavoriteFolder());
        for (int i = 1; i < m_subfolders.size(); ++i)
            combo->addItem(ExtractFileName(m_subfolders.at(i)), m_subfolders.at(i));
    }
    SelectCategoryInCombo();
    QComboBox* count = GetCountCombo();
    // Without a library the last known maximum stays in use, which is 0 at first and leaves just
    // the "any number" item.
    if (const IBoxLibrary* library = Roles().boxLibrary)
        m_maxCount = library->GetMaxBoxCount();
    if (count) {
        // Item 0 means any number and item n means n boxes, so the combo index can serve directly
        // as the count. With a maximum of 3 the items are any, 1, 2, 3. FilterBoxList depends on
        // this order.
        count->clear();
        count->addItem(Message(kMsgBoxAnyNumber));
        for (int n = 1; n <= m_maxCount; ++n)
            count->addItem(QString::number(n));
        count->setCurrentIndex(0);
    }
    return count != nullptr;
}

// A folder that no item carries gives -1 from findData, which max turns into item 0. m_folder
// itself is not changed.
void CBoxPane::SelectCategoryInCombo()
{
    QComboBox* combo = GetCategoryCombo();
    if (!combo)
        return;
    // Folder paths compare exactly.
    combo->setCurrentIndex(std::max(0, combo->findData(m_folder)));
}

// Replaces the owned layouts with those of m_folder and leaves the list empty; callers show the
// new ones through ShowBoxesForTemplate. Pointers taken from AllowedLayouts earlier are dead after
// this call.
void CBoxPane::RefillLayouts()
{
    // The list points into the array: it is emptied first.
    if (CQVXBoxThumbnailWnd* list = GetBoxList())
        list->SetBoxes({}, false);
    m_boxes.DeleteAll();
    // The flip bits described the layouts just deleted, so they go back to zero with them.
    m_flipState = 0;
    if (CQVXBoxThumbnailWnd* list = GetBoxList())
        list->m_targetFolder = m_folder;
    const IBoxLibrary* library = Roles().boxLibrary;
    if (!library)
        return;
    // The box folder itself selects the whole library, any other path just the layouts of that
    // folder. The comparison is exact, so m_folder should hold the path as GetBoxFolder returns
    // it.
    if (m_folder == GetBoxFolder())
        library->GetBoxLibrary(m_boxes);
    else
        library->GetBoxesInFolder(m_boxes, m_folder);
}

// Choices are ignored until ReloadCategories has run, and again after ClearList. A negative index
// means that the combo has no current item.
void CBoxPane::OnCategorySelected(int index)
{
    QComboBox* combo = GetCategoryCombo();
    if (!m_categoriesReady || !combo || index < 0)
        return;
    LoadFolder(combo->itemData(index).toString());
    FilterBoxList();
}

// Without a white base the folder is merely remembered and the old layouts stay in the array; the
// next ReloadCategories loads the folder. With one, the list ends up showing every allowed layout,
// so callers that want the choice applied call FilterBoxList afterwards.
void CBoxPane::LoadFolder(const QString& folder)
{
    m_folder = folder;
    CQVXBoxThumbnailWnd* list = GetBoxList();
    if (list)
        list->m_targetFolder = folder;
    if (!list || !list->GetWhiteBase())
        return;
    RefillLayouts();
    ShowBoxesForTemplate(list->GetWhiteBase());
}

// Returns pointers into m_boxes in array order, valid until the next RefillLayouts. Null entries
// are skipped, and a null white base allows nothing.
std::vector<const CQVXLayoutBox*> CBoxPane::AllowedLayouts(const CPageWhiteBase* whiteBase) const
{
    std::vector<const CQVXLayoutBox*> allowed;
    if (!whiteBase)
        return allowed;
    for (const auto& layout : m_boxes.Layouts())
        if (layout && whiteBase->AcceptsId(layout->boxId))
            allowed.push_back(layout.get());
    return allowed;
}

// Shows the layouts before any choice by options or count. The white base is stored in the list,
// where FilterBoxList and LoadFolder look for it later; the counts and the caption are not
// touched.
void CBoxPane::ShowBoxesForTemplate(const CPageWhiteBase* whiteBase)
{
    CQVXBoxThumbnailWnd* list = GetBoxList();
    if (!list)
        return;
    const std::vector<const CQVXLayoutBox*> allowed = AllowedLayouts(whiteBase);
    list->SetWhiteBase(whiteBase);
    list->SetBoxes(allowed, !allowed.empty());
}

// The layouts in m_boxes and m_folder survive, so a later ReloadCategories returns to the same
// category.
void CBoxPane::ClearList()
{
    if (CQVXBoxThumbnailWnd* list = GetBoxList()) {
        list->SetWhiteBase(nullptr);
        list->SetBoxes({}, false);
    }
    m_allowed = 0;
    m_chosen = 0;
    UpdateCaption();
    // From here on OnCategorySelected does nothing until the combos are rebuilt.
    m_categoriesReady = false;
}

// Callers go on to read the list's white base only after this returned true, as it is then the one
// the frame reports now.
bool CBoxPane::FollowActivePage()
{
    // A posted refresh may arrive after its page or the whole book went: the
    // page shape is asked for anew, never taken from the list.
    CQVXBoxThumbnailWnd* list = GetBoxList();
    const IBoxPaneFrame* frame = Roles().boxes;
    const CPageWhiteBase* whiteBase = frame ? frame->GetActiveWhiteBase() : nullptr;
    if (!list || !whiteBase) {
        if (list && list->GetWhiteBase())
            ClearList();
        return false;
    }
    // Compares addresses without reading through the old pointer, which may belong to a page that
    // is gone. An unchanged white base leaves the list as it is.
    if (list->GetWhiteBase() != whiteBase)
        ShowBoxesForTemplate(whiteBase);
    return true;
}

// Gathers the options, the count, the selected page images and the organizer photos into one
// input, lets ChooseLayouts pick from the allowed layouts, then updates counts, caption and list.
// Without a white base nothing changes, not even the counts.
void CBoxPane::FilterBoxList()
{
    CQVXBoxThumbnailWnd* list = GetBoxList();
    const CPageWhiteBase* whiteBase = list ? list->GetWhiteBase() : nullptr;
    if (!whiteBase)
        return;
    TBoxChoiceInput input;
    input.byOptions = m_state.selectByOptions;
    input.orgLinkage = m_state.orgLinkage;
    input.aspectRatio = m_state.aspectRatio;
    input.includeSquare = m_state.includeSquare;
    QComboBox* count = GetCountCombo();
    // An index of 0 stands for any number and n for n boxes; -1 is passed when there is no combo
    // or no current item.
    input.countSelection = count ? count->currentIndex() : -1;
    std::vector<TBoxShapeSample> photos;
    bool havePhotos = false;
    if (IBoxPaneFrame* frame = Roles().boxes) {
        std::vector<const CQVX_LayerObject_Box*> boxes;
        if (frame->GetSelectedFreeImages(boxes))
            for (const CQVX_LayerObject_Box* box : boxes)
                if (box)
                    input.pageBoxes.push_back(SampleOfImageBox(*box));
        std::vector<TQVXBoxPhoto> organizer;
        havePhotos = frame->GetActivePageThumbData(organizer);
        // Each photo's pixel size is looked up from its file, while the rotation comes from the
        // organizer.
        for (const TQVXBoxPhoto& photo : organizer) {
            TBoxShapeSample sample;
            GetImagePixelSize(photo.path, &sample.width, &sample.height, true);
            sample.angle = photo.rotation;
            photos.push_back(sample);
        }
    }
    // Set only when the frame delivered data, so an organizer without photos differs from no data
    // at all. The pointer refers to a local vector and must not be used after this method returns.
    if (havePhotos)
        input.photos = &photos;
    const std::vector<const CQVXLayoutBox*> allowed = AllowedLayouts(whiteBase);
    const std::vector<const CQVXLayoutBox*> chosen = ChooseLayouts(allowed, *whiteBase, input);
    m_allowed = int(allowed.size());
    m_chosen = int(chosen.size());
    UpdateCaption();
    // The flag follows the allowed count, not the chosen one: with 12 allowed and 0 chosen the
    // list becomes empty but still gets true.
    list->SetBoxes(chosen, m_allowed > 0);
}

// The name given at construction fills in when the message text is empty.
void CBoxPane::UpdateCaption()
{
    setWindowTitle(BoxPaneCaption(Message(kMsgBoxes).isEmpty() ? m_name : Message(kMsgBoxes),
                                  Message(kMsgBoxAllowedShown), m_allowed, m_chosen));
}

void CBoxPane::ShowButton(UINT command, bool show)
{
    SetToolButtonHidden(command, !show);
}

// In options mode one button of each on/off pair is visible and the count combo is hidden;
// otherwise the combo shows and the pairs are hidden. With linkage on, aspect ratio on and square
// off, the bar shows ORG_ON, ASPECT_ON and a disabled SQUARE_OFF.
void CBoxPane::UpdateOptionButtons()
{
    const bool byOptions = m_state.selectByOptions;
    ShowButton(ID_QVX_BOXPANE_ORG_ON, byOptions && m_state.orgLinkage);
    ShowButton(ID_QVX_BOXPANE_ORG_OFF, byOptions && !m_state.orgLinkage);
    ShowButton(ID_QVX_BOXPANE_ASPECT_ON, byOptions && m_state.aspectRatio);
    ShowButton(ID_QVX_BOXPANE_ASPECT_OFF, byOptions && !m_state.aspectRatio);
    ShowButton(ID_QVX_BOXPANE_SQUARE_ON, byOptions && m_state.includeSquare);
    ShowButton(ID_QVX_BOXPANE_SQUARE_OFF, byOptions && !m_state.includeSquare);
    ShowButton(ID_QVX_BOXPANE_BOX_COUNT, !byOptions);
    for (UINT command : {UINT(ID_QVX_BOXPANE_SQUARE_ON), UINT(ID_QVX_BOXPANE_SQUARE_OFF)})
        if (CQVXToolBarButtonBase* button = m_toolBar ? m_toolBar->FindButtonByCommand(command) : nullptr) {
            if (m_state.aspectRatio)
                button->m_nStyle |= TBBS_DISABLED;
            else
                button->m_nStyle &= ~UINT(TBBS_DISABLED);
            m_toolBar->UpdateButton(button);
        }
    // Hidden and shown buttons change how the bar wraps, so its height and the list below are laid
    // out again.
    if (m_toolBar)
        AdjustLayout();
}

// Takes a pointer to the member to flip, so one routine serves the three options. Turning aspect
// ratio on clears include square before the state is saved; the opposite case is stopped in
// OnCommand, which ignores the square commands while aspect ratio is on.
void CBoxPane::ToggleOption(bool TQVXBoxState::*option)
{
    if (!GetBoxList())
        return;
    // Aspect ratio and include square exclude each other.
    if (option == &TQVXBoxState::aspectRatio && !m_state.aspectRatio && m_state.includeSquare)
        m_state.includeSquare = false;
    m_state.*option = !(m_state.*option);
    if (IBoxLibrary* library = Roles().boxLibrary)
        library->SetBoxState(m_state);
    UpdateOptionButtons();
    FilterBoxList();
}

// Mirrors every layout of the category, including those filtered out, so a later filter run shows
// them flipped too. The second flip with the same bit restores both the layouts and m_flipState.
void CBoxPane::Flip(int bit)
{
    m_flipState ^= bit;
    for (const auto& layout : m_boxes.Layouts()) {
        if (bit == LAYOUTMIRROR_LEFTRIGHT)
            layout->mirrorX = layout->mirrorX ? 0 : 1;
        else
            layout->mirrorY = layout->mirrorY ? 0 : 1;
    }
    // A repaint is enough, because the list points at the very objects just changed.
    if (m_list)
        m_list->viewport()->update();
}

// Returns path strings rather than layout pointers, so the result outlives a refill of the array.
QStringList CBoxPane::GetSelectedLayoutFiles() const
{
    QStringList files;
    if (const CQVXBoxThumbnailWnd* list = GetBoxList())
        for (const CQVXLayoutBox* layout : list->GetSelectedLayouts())
            if (QFileInfo::exists(layout->path))
                files << layout->path;
    return files;
}

// Does nothing unless confirmed; the question itself is asked in OnCommand. The paths are
// collected first because LoadFolder destroys the selected layouts.
void CBoxPane::OnDeleteBoxes(bool confirmed)
{
    if (!confirmed)
        return;
    const QStringList files = GetSelectedLayoutFiles();
    if (files.isEmpty())
        return;
    // Raised before any file changes, so the watcher's notice is taken as the pane's own and does
    // not rescan the library.
    s_ownChange = true;
    if (IBoxLibrary* library = Roles().boxLibrary)
        library->RemoveBoxFilesFromLibrary(files);
    ShellDeleteFiles(files, true, false);
    LoadFolder(m_folder);
}

void CBoxPane::OnAddToFavorites()
{
    const QStringList files = GetSelectedLayoutFiles();
    if (files.isEmpty())
        return;
    const QString favorite = GetFavoriteFolder();
    // Creates the folder on first use, before anything is copied there.
    QDir().mkpath(favorite);
    s_ownChange = true;
    CopyFilesIntoFolder(files, favorite, true, false, false);
    // Registers the copies under their new paths: a file from another category keeps its name and
    // gets the favorite folder in front.
    if (IBoxLibrary* library = Roles().boxLibrary)
        for (const QString& file : files)
            library->AddBoxToLibrary(QDir(favorite).filePath(ExtractFileName(file)));
}

// One notice uses up one raised flag. An own change needs no rescan, since the pane has already
// told the library about it.
void CBoxPane::OnFolderChanged()
{
    if (s_ownChange) {
        s_ownChange = false;
        LoadFolder(m_folder);
    } else if (!m_folder.isEmpty()) {
        // A change from outside (or a drop on the list): the library is
        // scanned again first.
        if (IBoxLibrary* library = Roles().boxLibrary)
            library->ReloadBoxLibrary(true);
        LoadFolder(m_folder);
    }
}

// Reuses one menu object that the pane owns, so callers must not delete the result. Texts, checks
// and enabled states are taken afresh at each call.
CQVXMenu* CBoxPane::BuildPaneMenu()
{
    m_menu->clear();
    m_menu->Initialize(this);
    const CQVXBoxThumbnailWnd* list = GetBoxList();
    const bool selected = list && list->GetSelectedCount() > 0;
    const bool hasWhiteBase = list && list->GetWhiteBase();
    const auto add = [this](QMenu* menu, UINT command, int message, bool enabled, int checked) {
        return AddMenuCommand(menu, command, Message(message), enabled, checked);
    };
    // The last argument is 0 or 1 for entries with an on/off state and -1 for plain commands.
    add(m_menu, ID_QVX_BOXPANE_AUTO_RELOCATION, kMsgBoxPaneMoveBoxesAutomatically, true, m_state.autoRelocation);
    add(m_menu, ID_QVX_BOXPANE_MENU_ORG, kMsgBoxPaneMatchOrganizer, m_state.selectByOptions && hasWhiteBase,
        m_state.orgLinkage);
    add(m_menu, ID_QVX_BOXPANE_MENU_ASPECT, kMsgBoxPaneMatchAspectRatio, m_state.selectByOptions && hasWhiteBase,
        m_state.aspectRatio);
    // Disabled while aspect ratio is on, in step with the toolbar button and the check in
    // OnCommand.
    add(m_menu, ID_QVX_BOXPANE_MENU_SQUARE, kMsgBoxPaneIncludeSquareBoxes,
        m_state.selectByOptions && !m_state.aspectRatio && hasWhiteBase, m_state.includeSquare);
    m_menu->addSeparator();
    // Copying the favorites into their own folder would be pointless, so the entry is disabled
    // there, whatever the letter case of the path.
    add(m_menu, ID_QVX_PANE_FAVORITES, kMsgBoxPaneAddFavorites,
        selected && m_folder.compare(GetFavoriteFolder(), Qt::CaseInsensitive) != 0, -1);
    add(m_menu, ID_QVX_MIRROR_HORIZONTAL, kMsgBoxPaneFlipHorizontally, true,
        (m_flipState & LAYOUTMIRROR_LEFTRIGHT) != 0);
    add(m_menu, ID_QVX_MIRROR_VERTICAL, kMsgBoxPaneFlipVertically, true, (m_flipState & LAYOUTMIRROR_TOPBOTTOM) != 0);
    add(m_menu, ID_QVX_BOXPANE_REMOVE_EMPTY, kMsgBoxPaneRemoveEmptyBoxes, true, -1);
    QMenu* category = m_menu->addMenu(MenuText(Message(kMsgBoxPaneCategory)));
    add(category, ID_QVX_PANE_CATEGORY_ALL, kMsgBoxPaneAllLayouts, true, m_folder == GetBoxFolder());
    category->addSeparator();
    for (int i = 0; i < m_subfolders.size(); ++i) {
        const QString text = i == 0 ? Message(kMsgBoxFavorites) : ExtractFileName(m_subfolders.at(i));
        QAction* action = category->addAction(MenuText(text));
        action->setCheckable(true);
        action->setChecked(m_subfolders.at(i) == m_folder);
        // The command carries the index into m_subfolders: FIRST + 0 is the favorite, FIRST + 1
        // the next folder. The lambda copies the number, and OnCommand looks the folder up when
        // the entry is chosen.
        const UINT command = ID_QVX_BOXPANE_CATEGORY_FIRST + UINT(i);
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    }
    category->addSeparator();
    add(category, ID_QVX_PANE_OPEN_FOLDER, kMsgBoxPaneOpenFolder, true, -1);
    add(category, ID_QVX_LIST_REFRESH, kMsgBoxPaneRefresh, true, -1);
    add(category, ID_QVX_BOXPANE_RELOAD, kMsgBoxPaneRename, true, -1);
    m_menu->addSeparator();
    add(m_menu, ID_QVX_EDIT_DELETE, kMsgBoxPaneDelete, selected, -1);
    return m_menu;
}

// Commands shared by the panes are offered to the base handler first, and what it takes does not
// reach the switch.
void CBoxPane::OnCommand(UINT command)
{
    if (OnSharedPaneCommand(command, m_folder))
        return;
    switch (command) {
    case ID_QVX_BOXPANE_REMOVE_EMPTY:
        if (IBoxPaneFrame* frame = Roles().boxes)
            frame->RemoveEmptyBoxes();
        return;
    case ID_QVX_BOXPANE_FLIP_H:
    case ID_QVX_MIRROR_HORIZONTAL:
        Flip(LAYOUTMIRROR_LEFTRIGHT);
        return;
    case ID_QVX_BOXPANE_FLIP_V:
    case ID_QVX_MIRROR_VERTICAL:
        Flip(LAYOUTMIRROR_TOPBOTTOM);
        return;
    case ID_QVX_PANE_CATEGORY_ALL:
        // The folder must be loaded before the combo is set, since SelectCategoryInCombo searches
        // for m_folder; the filter then narrows the full list.
        LoadFolder(GetBoxFolder());
        SelectCategoryInCombo();
        FilterBoxList();
        return;
    case ID_QVX_BOXPANE_RELOAD:
        if (IBoxLibrary* library = Roles().boxLibrary)
            library->ReloadBoxLibrary(true);
        // After the rescan the combos and layouts need the same rebuild as a plain refresh.
        [[fallthrough]];
    case ID_QVX_LIST_REFRESH:
        ReloadCategories();
        LoadFolder(m_folder);
        FilterBoxList();
        return;
    case ID_QVX_EDIT_DELETE:
    case ID_QVX_BOXPANE_DELETE_MENU:
        // No question is asked when none of the selected layouts still has its file.
        if (GetSelectedLayoutFiles().isEmpty())
            return;
        OnDeleteBoxes(QMessageBox::question(this, windowTitle(), Message(kMsgBoxDeleteSelectedLayouts),
                                            QMessageBox::Yes | QMessageBox::No)
                      == QMessageBox::Yes);
        return;
    case ID_QVX_PANE_FAVORITES:
        OnAddToFavorites();
        return;
    case ID_QVX_BOXPANE_AUTO_RELOCATION:
        m_state.autoRelocation = !m_state.autoRelocation;
        if (IBoxLibrary* library = Roles().boxLibrary)
            library->SetBoxState(m_state);
        return;
    case ID_QVX_BOXPANE_ORG_OFF:
    case ID_QVX_BOXPANE_ORG_ON:
    case ID_QVX_BOXPANE_MENU_ORG:
        ToggleOption(&TQVXBoxState::orgLinkage);
        return;
    case ID_QVX_BOXPANE_ASPECT_OFF:
    case ID_QVX_BOXPANE_ASPECT_ON:
    case ID_QVX_BOXPANE_MENU_ASPECT:
        ToggleOption(&TQVXBoxState::aspectRatio);
        return;
    case ID_QVX_BOXPANE_SQUARE_OFF:
    case ID_QVX_BOXPANE_SQUARE_ON:
    case ID_QVX_BOXPANE_MENU_SQUARE:
        if (!m_state.aspectRatio)
            ToggleOption(&TQVXBoxState::includeSquare);
        return;
    case ID_QVX_BOXPANE_SLIDER:
    case ID_QVX_BOXPANE_SLIDER_OPEN:
        OnThumbSizeButton();
        return;
    default:
        break;
    }
    // A block of 1000 numbers is set aside for category entries. With 4 folders, FIRST + 3 loads
    // the last one and FIRST + 4 is ignored by the bounds check.
    if (command >= ID_QVX_BOXPANE_CATEGORY_FIRST && command < ID_QVX_BOXPANE_CATEGORY_FIRST + 1000) {
        const int index = int(command - ID_QVX_BOXPANE_CATEGORY_FIRST);
        if (index >= m_subfolders.size())
            return;
        LoadFolder(m_subfolders.at(index));
        SelectCategoryInCombo();
        FilterBoxList();
    }
}

// Passes just the leading items that have message texts; the folder names and numbers after them
// do not depend on the language.
void CBoxPane::RelabelTexts()
{
    RelabelComboItems(GetCategoryCombo(), {kMsgBoxAllLayouts, kMsgBoxFavorites});
    RelabelComboItems(GetCountCombo(), {kMsgBoxAnyNumber});
}

void CBoxPane::OnThumbActivate(int kind)
{
    if (kind == THUMBACTIVATE_HINT && FollowActivePage()) {
        CQVXBoxThumbnailWnd* list = GetBoxList();
        // Counts and caption stay as they are.
        list->SetBoxes(AllowedLayouts(list->GetWhiteBase()), false);
    }
}

// A refresh answers 0 whether or not a page is there, while a reload tells the sender with -1 that
// nothing was rebuilt.
LRESULT CBoxPane::OnPaneMessage(UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_QVX_BOXPANEREFRESH:
        if (FollowActivePage())
            FilterBoxList();
        return 0;
    case WM_QVX_BOXPANERELOAD:
        if (!FollowActivePage())
            return -1;
        ReloadCategories();
        FilterBoxList();
        return 0;
    default:
        return 0;
    }
}
