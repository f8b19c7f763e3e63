/*
 * Builds a fixed row of buttons, a search edit and a sort list, and turns their signals into calls
 * on the organizer windows that FindOrgWindow looks up. OnInitDialogBar has to run first: it
 * creates the controls, sets their starting states and only then connects them. Buttons and the
 * sort list arrive in OnCommand by control id, while typing goes straight to OnSearchChanged. The
 * organizer interfaces are looked up afresh for each command and tested for null, as the bar keeps
 * no pointer to them. A timer polls the photo area to enable or disable the buttons, because no
 * message handled here reports a changed selection.
 */
#include "organizer/COrgThumbDlgBarTop.h"

#include "foundation/ProgramMessages.h"
#include "organizer/IOrgPhotoPool.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/IOrgSelectionCommands.h"
#include "organizer/OrgBarResources.h"
#include "organizer/OrgBarRules.h"
#include "foundation/FoundationServices.h"
#include "organizer/OrganizerServices.h"
#include "organizer/OrganizerWindows.h"

#include "dialogs/CDialogOrganizerFileSelect.h"
#include "ui/CQVXCheckButton.h"
#include "ui/CQVXEditWithButton.h"
#include "ui/CQVXIconButton.h"
#include "ui/CQVXSeparator.h"
#include "ui/ControlIds.h"
#include "ui/IconButtons.h"
#include "ui/SearchTargetMenu.h"
#include "ui/UiResources.h"

#include "platform/AppMessageNumbers.h"

#include "foundation/FileKinds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QTimer>

namespace {

constexpr UINT kImageFileKinds = 527;
constexpr int kStateInterval = 250;

// The program's own folder and file pick.
TOrgFileSelectResult RunFileSelectDialog(QWidget* parent, const TOrgFileSelectRequest& request)
{
    CDialogOrganizerFileSelect dialog(request.folderMode ? CDialogOrganizerFileSelect::MODE_FOLDER
                                                         : CDialogOrganizerFileSelect::MODE_FILES,
                                      request.filters, request.caption, request.initialFolder, parent);
    // A cancelled dialog returns this untouched result; accepted is still false, so TakeIn stops
    // before it stores a folder.
    TOrgFileSelectResult result;
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.accepted = true;
    result.currentFolder = dialog.GetCurrentFolder();
    if (request.folderMode) {
        // In folder mode the folder the dialog stands in is the pick itself, so folder and
        // currentFolder are equal and files stays empty.
        result.folder = result.currentFolder;
        result.includeSubfolders = dialog.GetIncludeSubfolders() != 0;
    } else {
        result.files = dialog.GetChosenFiles();
    }
    return result;
}

} // namespace

// After construction the control pointers are still null; they are set in OnInitDialogBar, which
// is why UpdateCommandStates, Sort and others test them.
COrgThumbDlgBarTop::COrgThumbDlgBarTop(const IOrgServices* services, QWidget* parent)
    : CDialogBarBase(parent), m_fileSelect(RunFileSelectDialog), m_services(services)
{
}

COrgThumbDlgBarTop::~COrgThumbDlgBarTop() = default;

bool COrgThumbDlgBarTop::OnInitDialogBar()
{
    RegisterOrgBarResources();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    setFont(font);
    m_addFolder = MakeIconButton<CQVXIconButton>(this, IDC_ADD_FOLDER, 32, 24, {558, 561, 559, 560});
    m_addFiles = MakeIconButton<CQVXIconButton>(this, IDC_ADD_FILES, 32, 24, {562, 565, 563, 564});
    m_rotateLeft = MakeIconButton<CQVXIconButton>(this, IDC_ROTATE_LEFT, 26, 24, {566, 569, 567, 568});
    m_rotateRight = MakeIconButton<CQVXIconButton>(this, IDC_ROTATE_RIGHT, 26, 24, {570, 573, 571, 572});
    m_remove = MakeIconButton<CQVXIconButton>(this, IDC_REMOVE, 26, 24, {574, 577, 575, 576});
    m_direction = MakeIconButton<CQVXCheckButton>(this, IDC_SORT_DIRECTION, 26, 24, {665, 668, 666, 667});
    SetCheckedIcons(m_direction, {578, 581, 579, 580});
    m_captions = MakeIconButton<CQVXCheckButton>(this, IDC_CAPTIONS, 40, 24, {582, 585, 583, 584});
    SetCheckedIcons(m_captions, {586, 589, 587, 588});
    for (int i = 0; i < 4; ++i) {
        m_separators[i] = new CQVXSeparator(this);
        // The separators take the ids 1286 to 1289, and resizeEvent finds them by these numbers,
        // so the two places have to change together.
        SetDlgCtrlID(m_separators[i], 1286 + i);
        m_separators[i]->m_mode = 2;
        m_separators[i]->SetImage(768);
        m_separators[i]->resize(2, 24);
    }
    m_search = new CQVXEditWithButton(this);
    SetDlgCtrlID(m_search, IDC_SEARCH);
    m_search->SetBrowseIcon(LoadUiIcon(639, 16, 16), 16, 16);
    m_sort = new QComboBox(this);
    SetDlgCtrlID(m_sort, IDC_SORT);
    // The position in the list is what Sort hands to SortViews, so the order of these entries
    // carries meaning: picking the second one, date taken, passes 1.
    for (int message : {kMsgOrgSortFileName, kMsgOrgSortDateTaken, kMsgOrgSortDateModified, kMsgOrgSortFileSize})
        m_sort->addItem(GetFoundationMessageText(message));
    m_sort->setCurrentIndex(0);
    // The bar's texts in its dark grey, on the controls' own backgrounds.
    QPalette textColour = m_search->palette();
    textColour.setColor(QPalette::Text, QColor(51, 51, 51));
    m_search->setPalette(textColour);
    m_sort->setPalette(textColour);

    // Without a photo list the direction starts as checked, which stands for ascending here and in
    // Sort.
    const IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this);
    m_direction->SetCheck(!list || list->IsSortAscending() ? 1 : 0);
    m_captions->SetCheck(1);

    for (CQVXIconButton* button :
         {m_addFolder, m_addFiles, m_rotateLeft, m_rotateRight, m_remove, static_cast<CQVXIconButton*>(m_direction),
          static_cast<CQVXIconButton*>(m_captions)}) {
        // The id is read once and captured by value, so one lambda serves all seven buttons; each
        // id must be set before this loop.
        const int id = GetDlgCtrlID(button);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    // Connected only after the list is filled and its first entry is set, since both change the
    // index and would otherwise run a sort during set-up.
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this] { OnCommand(IDC_SORT); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { OnSearchChanged(); });

    m_stateTimer = new QTimer(this);
    m_stateTimer->setInterval(kStateInterval);
    connect(m_stateTimer, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
    m_stateTimer->start();
    UpdateTooltips();
    UpdateCommandStates();
    // The handler ignores its event, so null is fine here; the call puts the controls in place
    // without waiting for a real resize.
    resizeEvent(nullptr);
    return true;
}

// Searches direct children only and returns the first with this id, or null. Widgets nested inside
// a control, such as parts of the search edit or sort list, are not considered.
QWidget* COrgThumbDlgBarTop::GetControl(int id) const
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    return nullptr;
}

// The layout does not depend on the bar's width: each control has a fixed rectangle, looked up by
// id. Controls not created yet are skipped, so an early resize event does no harm.
void COrgThumbDlgBarTop::resizeEvent(QResizeEvent*)
{
    const struct {
        int id;
        QRect rect;
    } places[] = {{IDC_ADD_FOLDER, {5, 3, 32, 24}},
                  {IDC_ADD_FILES, {42, 3, 32, 24}},
                  {1286, {80, 2, 2, 24}},
                  {IDC_ROTATE_LEFT, {88, 3, 26, 24}},
                  {IDC_ROTATE_RIGHT, {117, 3, 26, 24}},
                  {IDC_REMOVE, {146, 3, 26, 24}},
                  {1287, {178, 2, 2, 24}},
                  {IDC_SEARCH, {186, 5, 114, 20}},
                  {1288, {306, 2, 2, 24}},
                  {IDC_SORT, {314, 5, 150, 20}},
                  {IDC_SORT_DIRECTION, {469, 3, 26, 24}},
                  {1289, {501, 2, 2, 24}},
                  {IDC_CAPTIONS, {507, 3, 40, 24}}};
    for (const auto& place : places) {
        if (QWidget* control = GetControl(place.id))
            control->setGeometry(place.rect);
    }
}

void COrgThumbDlgBarTop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
    painter.setPen(QColor(204, 204, 204));
    // The outline is drawn one pixel smaller because a one-pixel pen paints just past the
    // rectangle's right and bottom: a bar 600 wide gets its right edge at x = 599, still inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The sort direction's state goes into the choice of text, so this has to run again whenever that
// button changes. A control with no message keeps the tooltip it had.
void COrgThumbDlgBarTop::UpdateTooltips()
{
    for (int id : {int(IDC_ADD_FOLDER), int(IDC_ADD_FILES), int(IDC_ROTATE_LEFT), int(IDC_ROTATE_RIGHT),
                   int(IDC_REMOVE), int(IDC_SEARCH), int(IDC_SORT), int(IDC_SORT_DIRECTION), int(IDC_CAPTIONS)}) {
        QWidget* control = GetControl(id);
        const int message = GetOrgBarTooltipMessage(true, id, m_direction && m_direction->GetCheck() == 1);
        if (control && message)
            control->setToolTip(CutOrgTooltip(GetFoundationMessageText(message)));
    }
}

void COrgThumbDlgBarTop::UpdateCommandStates()
{
    if (!m_addFolder)
        return;
    const IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
    const IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this);
    // A view of -1 means that no view is current; the selection is then counted as 0 without
    // asking the views for it.
    const int view = views ? views->GetCurrentView() : -1;
    const int selected = views && view != -1 ? int(views->GetViewSelection().size()) : 0;
    const int photos = list ? int(list->GetMasterList().size()) : 0;
    const TOrgTopBarState state = GetOrgTopBarState(IsOrgSelvaroMode(m_services), views != nullptr, view, selected, photos);
    m_addFolder->setEnabled(state.takeIn);
    m_addFiles->setEnabled(state.takeIn);
    m_rotateLeft->setEnabled(state.change);
    m_rotateRight->setEnabled(state.change);
    m_remove->setEnabled(state.change);
    m_captions->setEnabled(state.captions);
}

// Entry point for button clicks, the sort list and the search menu alike. An id without a case is
// ignored.
void COrgThumbDlgBarTop::OnCommand(int id)
{
    IOrgSelectionCommands* selection = FindOrgWindow<IOrgSelectionCommands>(this);
    IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this);
    switch (id) {
    case IDC_ADD_FOLDER:
    case IDC_ADD_FILES:
        TakeIn(id == IDC_ADD_FOLDER);
        return;
    case IDC_ROTATE_LEFT:
    case IDC_ROTATE_RIGHT:
        if (selection)
            selection->RotateSelection(id == IDC_ROTATE_LEFT ? -90.0 : 90.0);
        return;
    case IDC_REMOVE:
        RemoveSelection();
        return;
    case IDC_SORT:
    case IDC_SORT_DIRECTION:
        // The button has already changed its check state by now, so the tooltip is renewed from
        // the new direction before the sort runs.
        if (id == IDC_SORT_DIRECTION)
            UpdateTooltips();
        Sort();
        return;
    case IDC_CAPTIONS:
        if (commands && m_captions)
            commands->SetShowThumbInfo(m_captions->GetCheck() == 1);
        return;
    case ID_QVX_ORG_SEARCH_NAME:
    case ID_QVX_ORG_SEARCH_KEYWORD:
    case ID_QVX_ORG_SEARCH_BOTH:
        if (commands) {
            // Undoes the addition made in ShowSearchModeMenu: menu entry 0 arrives as
            // ID_QVX_ORG_SEARCH_NAME and becomes mode 0 again. The search then runs once more so
            // that the text already typed is matched in the new mode.
            commands->SetSearchMode(id - ID_QVX_ORG_SEARCH_NAME);
            OnSearchChanged();
        }
        return;
    default:
        return;
    }
}

// Folders go to the photo area's commands, single files to the pool. Both must be found before the
// selection opens; the frame is optional and only supplies and keeps the last folder.
void COrgThumbDlgBarTop::TakeIn(bool folderMode)
{
    IOrgPhotoPool* pool = FindOrgWindow<IOrgPhotoPool>(this);
    IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this);
    IOrgFrame* frame = FindOrgWindow<IOrgFrame>(this);
    if (!pool || !commands || !m_fileSelect)
        return;
    TOrgFileSelectRequest request;
    request.folderMode = folderMode;
    request.caption = GetFoundationMessageText(folderMode ? kMsgFileChooseFolder : kMsgFileAddPictures);
    request.initialFolder = frame ? frame->GetLastPhotoFolder() : QString();
    GetFileKindWildcards(kImageFileKinds, request.filters);
    const TOrgFileSelectResult result = m_fileSelect(this, request);
    if (!result.accepted)
        return;
    if (folderMode && !result.folder.isEmpty())
        commands->AddFolder(result.folder, result.includeSubfolders);
    if (!folderMode && !result.files.isEmpty())
        pool->AddImageFiles(result.files);
    // Stored after any accepted selection, even one that yielded no files, so the next one opens
    // where the user left off.
    if (frame)
        frame->SetLastPhotoFolder(result.currentFolder);
}

// The bar removes nothing itself; it posts the work to the photo area's window, which the lookup
// returns through areaWindow along with the interface.
void COrgThumbDlgBarTop::RemoveSelection()
{
    QWidget* areaWindow = nullptr;
    const IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this, &areaWindow);
    if (!views || views->GetCurrentView() == -1)
        return;
    const QStringList selection = views->GetViewSelection();
    if (selection.isEmpty())
        return;
    // The selection read above travels with the message. The removal is posted ahead of the notice
    // of the changed selection, which should follow it.
    PostAppMessageRecord(areaWindow, WM_QVX_REMOVEPOOLIMAGES, 0, selection);
    PostAppMessage(areaWindow, WM_QVX_ORGSELECTIONCHANGED);
}

void COrgThumbDlgBarTop::Sort()
{
    IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this);
    if (!commands || !m_sort || !m_direction)
        return;
    const int entry = m_sort->currentIndex();
    const int direction = m_direction->GetCheck();
    // Nothing is sorted while the list has no current entry (-1) or the direction is in its third
    // check state (2), which is neither ascending nor descending.
    if (entry == -1 || direction == 2)
        return;
    commands->SortViews(entry, direction == 1);
}

// Runs on each change of the text and after a change of search mode. With an empty master list
// there is nothing to match; an empty text, however, is passed on like any other.
void COrgThumbDlgBarTop::OnSearchChanged()
{
    IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this);
    const IOrgPhotoList* list = FindOrgWindow<IOrgPhotoList>(this);
    if (!commands || !list || list->GetMasterList().empty() || !m_search)
        return;
    commands->ApplySearch(m_search->text());
}

void COrgThumbDlgBarTop::ShowSearchModeMenu()
{
    const IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this);
    // Closes a menu that is still up before another opens. The QPointer turns null by itself once
    // the menu is destroyed, so a stale pointer is not touched here.
    if (m_searchMenu)
        m_searchMenu->close();
    const int mode = commands ? commands->GetSearchMode() : 0;
    // The order of the texts must match the search modes, as an entry's index is both compared
    // with the current mode and sent back as the new one.
    const QStringList texts{GetFoundationMessageText(kMsgOrgSearchFileName), GetFoundationMessageText(kMsgOrgSearchKeyword),
                            GetFoundationMessageText(kMsgOrgSearchBoth)};
    m_searchMenu = PopupSearchTargetMenu(this, m_search, texts, mode,
                                         [this](int index) { OnCommand(ID_QVX_ORG_SEARCH_NAME + index); });
}

LRESULT COrgThumbDlgBarTop::OnAppMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_QVX_EDITBROWSE)
        ShowSearchModeMenu();
    return 0;
}
