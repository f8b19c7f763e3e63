/*
 * Turns clicks, typing and slider moves on the pool view's two bars into calls on the CQVXAutoWnd
 * they were given, and shows the resulting state on their controls. Signals end in OnCommand,
 * OnSearchChanged or OnSliderChanged, which check the bar's state and then call the view. Each bar
 * keeps its settings in plain fields, and its control pointers stay null until OnInitDialogBar, so
 * setters write the field first and touch the control if it exists. OnInitDialogBar builds the
 * controls from those fields. A timer then keeps the enabled states in step with the shown view.
 */
#include "autolayout/CAutoThumbDlgBar.h"

#include "autolayout/AutoBarResources.h"
#include "autolayout/AutoPoolBarRules.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoPoolFileChooser.h"
#include "autolayout/IAutoPoolHost.h"
#include "autolayout/IAutoThumbSliderStore.h"

#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"
#include "ui/CQVXCheckButton.h"
#include "ui/CQVXEditWithButton.h"
#include "ui/CQVXIconButton.h"
#include "ui/CQVXSeparator.h"
#include "ui/CTrackBarBase.h"
#include "ui/ControlIds.h"
#include "ui/IconButtons.h"
#include "ui/SearchTargetMenu.h"
#include "ui/UiResources.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QTimer>

namespace {

constexpr int kBarHeightTop = 30;
constexpr int kBarHeightBottom = 28;
// In milliseconds, so the enabled states are renewed about four times a second and can be that
// much out of date; OnCommand of the top bar therefore checks again before it acts.
constexpr int kStateInterval = 250;

// The buttons' enabled states follow the pool view on a timer.
template <class Bar> void StartStateTimer(Bar* bar)
{
    // The timer is a child of the bar and the bar is also the connection's context, so the raw
    // pointer in the lambda is not used after the bar is gone.
    auto* timer = new QTimer(bar);
    timer->setInterval(kStateInterval);
    QObject::connect(timer, &QTimer::timeout, bar, [bar] { bar->UpdateCommandStates(); });
    timer->start();
}

// The numbers are unique within one bar but not across the two: 1083 adds a folder on the top bar
// and makes thumbnails smaller on the bottom one, and 1263 is used on the bottom bar alone. Look a
// control up through its own bar.
enum : int {
    IDC_ADD_FOLDER = 1083,
    IDC_ADD_FILES = 1252,
    IDC_ROTATE_LEFT = 1253,
    IDC_ROTATE_RIGHT = 1254,
    IDC_REMOVE = 1255,
    IDC_SEARCH = 1155,
    IDC_SORT = 1037,
    IDC_DIRECTION = 1256,
    IDC_INFO = 1257,
    IDC_VIEW_LIST = 1320,
    IDC_VIEW_LARGE = 1321,
    IDC_COUNTS = 1265,
    IDC_SMALLER = 1083,
    IDC_SLIDER = 1264,
    IDC_LARGER = 1263,
};

void SetBarFont(QWidget* bar)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    bar->setFont(font);
}

void PaintBar(QWidget* bar)
{
    QPainter painter(bar);
    painter.fillRect(bar->rect(), QColor(0xEE, 0xEE, 0xEE));
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height. Without the -1 the right and bottom edges would fall outside: in the 30-pixel top
    // bar the lower line has to land on row 29.
    painter.drawRect(bar->rect().adjusted(0, 0, -1, -1));
}

CQVXSeparator* MakeSeparator(QWidget* parent, int id)
{
    auto* separator = new CQVXSeparator(parent);
    SetDlgCtrlID(separator, id);
    separator->m_mode = 2;
    separator->SetImage(768);
    separator->resize(2, 24);
    return separator;
}

// Looks at direct children alone, so the inner widgets of a combo box or edit cannot be mistaken
// for a control of the bar. Returns null for an unknown id and for any id before the controls are
// made, which is why callers test the result.
QWidget* FindControl(const QWidget* bar, int id)
{
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    return nullptr;
}

void SetTooltip(QWidget* control, int message)
{
    if (control)
        control->setToolTip(GetFoundationMessageText(message));
}

} // namespace

// ----- Top bar ---------------------------------------------------------------------

CAutoThumbDlgBarTop::CAutoThumbDlgBarTop(CQVXAutoWnd* view, QWidget* parent) : CDialogBarBase(parent), m_view(view)
{
    setFixedHeight(kBarHeightTop);
    // The direction comes from the pool, so the button made later starts out showing the order the
    // pool already has. Without a view the default, ascending, stays.
    if (m_view)
        m_ascending = m_view->GetPool().IsSortAscending();
}

// Makes the controls, gives them the state held in the fields, and connects the signals last. That
// order matters: filling the combo and setting the search text emit change signals, which would
// otherwise start a sort or a search while the bar is being built.
bool CAutoThumbDlgBarTop::OnInitDialogBar()
{
    RegisterAutoBarResources();
    SetBarFont(this);
    auto* addFolder = MakeIconButton<CQVXIconButton>(this, IDC_ADD_FOLDER, 32, 24, {558, 561, 559, 560});
    auto* addFiles = MakeIconButton<CQVXIconButton>(this, IDC_ADD_FILES, 32, 24, {562, 565, 563, 564});
    auto* rotateLeft = MakeIconButton<CQVXIconButton>(this, IDC_ROTATE_LEFT, 26, 24, {566, 569, 567, 568});
    auto* rotateRight = MakeIconButton<CQVXIconButton>(this, IDC_ROTATE_RIGHT, 26, 24, {570, 573, 571, 572});
    auto* remove = MakeIconButton<CQVXIconButton>(this, IDC_REMOVE, 26, 24, {574, 577, 575, 576});
    m_direction = MakeIconButton<CQVXCheckButton>(this, IDC_DIRECTION, 26, 24, {665, 668, 666, 667});
    SetCheckedIcons(m_direction, {578, 581, 579, 580});
    m_infoButton = MakeIconButton<CQVXCheckButton>(this, IDC_INFO, 40, 24, {582, 585, 583, 584});
    SetCheckedIcons(m_infoButton, {586, 589, 587, 588});
    for (int id = 1286; id <= 1289; ++id)
        MakeSeparator(this, id);
    m_search = new CQVXEditWithButton(this);
    SetDlgCtrlID(m_search, IDC_SEARCH);
    m_search->SetBrowseIcon(LoadUiIcon(639, 16, 16), 16, 16);
    m_search->setText(m_searchText);
    m_sort = new QComboBox(this);
    SetDlgCtrlID(m_sort, IDC_SORT);
    // Relies on the sort messages being numbered in a row: the combo's index is the message's
    // distance from kMsgAutoLayoutSortNone, and that index is passed on as the sort choice. A
    // message put in between would shift the choices after it.
    for (int message = kMsgAutoLayoutSortNone; message <= kMsgAutoLayoutSortKeyword; ++message)
        m_sort->addItem(GetFoundationMessageText(message));
    m_sort->setCurrentIndex(m_sortChoice);
    QPalette text = m_search->palette();
    text.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    m_search->setPalette(text);
    m_sort->setPalette(text);
    m_direction->SetCheck(m_ascending ? 1 : 0);
    m_infoButton->SetCheck(m_info ? 1 : 0);

    for (QAbstractButton* button : {static_cast<QAbstractButton*>(addFolder), static_cast<QAbstractButton*>(addFiles),
                                    static_cast<QAbstractButton*>(rotateLeft), static_cast<QAbstractButton*>(rotateRight),
                                    static_cast<QAbstractButton*>(remove)}) {
        const int id = GetDlgCtrlID(button);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    // A check button has flipped its state when the click arrives.
    connect(m_direction, &QAbstractButton::clicked, this, [this] {
        // The field has to be written before the command runs, since OnCommand takes the wanted
        // direction from m_ascending and not from the button.
        m_ascending = m_direction->GetCheck() == 1;
        OnCommand(IDC_DIRECTION);
    });
    connect(m_infoButton, &QAbstractButton::clicked, this, [this] {
        m_info = m_infoButton->GetCheck() == 1;
        OnCommand(IDC_INFO);
    });
    connect(m_sort, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index equal to the stored choice is no change by the user, so it does not sort the
        // pool again.
        if (index == m_sortChoice)
            return;
        m_sortChoice = index;
        OnCommand(IDC_SORT);
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& t) { OnSearchChanged(t); });

    const struct {
        int id;
        int message;
    } tips[] = {{IDC_ADD_FOLDER, kMsgOrgAddFolderPhotos},
                {IDC_ADD_FILES, kMsgOrgAddPhotos},
                {IDC_ROTATE_LEFT, kMsgOrgRotateLeftTip},
                {IDC_ROTATE_RIGHT, kMsgOrgRotateRightTip},
                {IDC_REMOVE, kMsgOrgRemoveList},
                {IDC_SEARCH, kMsgOrgSearch},
                {IDC_SORT, kMsgOrgSort},
                {IDC_INFO, kMsgOrgShowCaptions}};
    for (const auto& tip : tips)
        SetTooltip(GetControl(tip.id), tip.message);
    // This tooltip depends on the state, so it is kept out of the table above and renewed by
    // SetAscendingOn.
    SetTooltip(m_direction, m_ascending ? kMsgOrgAscending : kMsgOrgDescending);
    StartStateTimer(this);
    UpdateCommandStates();
    // The handler ignores its event, so a null one is enough to place the new controls without
    // waiting for a real resize.
    resizeEvent(nullptr);
    return true;
}

QWidget* CAutoThumbDlgBarTop::GetControl(int id) const { return FindControl(this, id); }

void CAutoThumbDlgBarTop::resizeEvent(QResizeEvent*)
{
    // Positions are fixed from the left edge and do not depend on the bar's width. The folder
    // button, for example, covers x 5 to 36 and the files button starts at 42. A new control needs
    // its own entry here as well as in OnInitDialogBar.
    const struct {
        int id;
        QRect rect;
    } places[] = {{IDC_ADD_FOLDER, {5, 3, 32, 24}},  {IDC_ADD_FILES, {42, 3, 32, 24}}, {1286, {80, 2, 2, 24}},
                  {IDC_ROTATE_LEFT, {88, 3, 26, 24}}, {IDC_ROTATE_RIGHT, {117, 3, 26, 24}},
                  {IDC_REMOVE, {146, 3, 26, 24}},    {1287, {178, 2, 2, 24}},         {IDC_SEARCH, {186, 5, 114, 20}},
                  {1288, {306, 2, 2, 24}},           {IDC_SORT, {314, 5, 150, 20}},   {IDC_DIRECTION, {469, 3, 26, 24}},
                  {1289, {501, 2, 2, 24}},           {IDC_INFO, {507, 3, 40, 24}}};
    for (const auto& place : places) {
        if (QWidget* control = GetControl(place.id))
            control->setGeometry(place.rect);
    }
}

void CAutoThumbDlgBarTop::paintEvent(QPaintEvent*) { PaintBar(this); }

// Works without a view: turning, removing and the information switch are then off. The
// search-target commands fall to the default and count as disabled, so OnCommand has to deal with
// them before it asks here.
bool CAutoThumbDlgBarTop::IsCommandEnabled(int id) const
{
    const CQVXAutoThumbBaseDlg* shown = m_view ? m_view->GetShownDlg() : nullptr;
    switch (id) {
    case IDC_ADD_FOLDER:
    case IDC_ADD_FILES: return !(m_view && m_view->GetSelvaroList());
    case IDC_ROTATE_LEFT:
    case IDC_ROTATE_RIGHT:
    case IDC_REMOVE: return shown && !shown->GetChosenPositions().empty();
    case IDC_INFO: return shown && shown->GetItemCount() != 0;
    case IDC_SEARCH:
    case IDC_SORT:
    case IDC_DIRECTION: return true;
    default: return false;
    }
}

void CAutoThumbDlgBarTop::UpdateCommandStates()
{
    // Search, sort and direction are left out because IsCommandEnabled answers true for them in
    // every state.
    for (int id : {int(IDC_ADD_FOLDER), int(IDC_ADD_FILES), int(IDC_ROTATE_LEFT), int(IDC_ROTATE_RIGHT),
                   int(IDC_REMOVE), int(IDC_INFO)}) {
        if (QWidget* control = GetControl(id))
            control->setEnabled(IsCommandEnabled(id));
    }
}

void CAutoThumbDlgBarTop::SetSortChoice(int choice)
{
    m_sortChoice = choice;
    if (m_sort) {
        // Setting the combo from code must only show the choice; with its signals blocked it
        // cannot come back as a user's change and sort the pool.
        const QSignalBlocker quiet(m_sort);
        m_sort->setCurrentIndex(choice);
    }
}

// Shows a direction without sorting; OnCommand does the sorting itself after calling this.
void CAutoThumbDlgBarTop::SetAscendingOn(bool on)
{
    m_ascending = on;
    if (m_direction) {
        m_direction->SetCheck(on ? 1 : 0);
        SetTooltip(m_direction, on ? kMsgOrgAscending : kMsgOrgDescending);
    }
}

void CAutoThumbDlgBarTop::SetInfoOn(bool on)
{
    m_info = on;
    if (m_infoButton)
        m_infoButton->SetCheck(on ? 1 : 0);
}

// Works in two stages. The first switch takes the commands with their own answer to a running
// addition or to a disabled state, and each of them returns there. The rest, adding and turning,
// pass the common check below and are carried out by the second switch.
void CAutoThumbDlgBarTop::OnCommand(int id)
{
    if (!m_view)
        return;
    const bool busy = m_view->IsAddProgressOpen();
    switch (id) {
    case IDC_DIRECTION:
        // Refused: the button shows the pool's direction again.
        if (busy) {
            // The click has already overwritten m_ascending, so the old direction can be had only
            // from the pool.
            SetAscendingOn(m_view->GetPool().IsSortAscending());
            return;
        }
        SetAscendingOn(m_ascending);
        m_view->SortPool(m_sortChoice, m_ascending);
        return;
    case IDC_INFO:
        if (busy) {
            // m_info already holds the flipped value here, so negating it restores the old one:
            // on, clicked to off, refused, on again. A caller other than the button must likewise
            // set m_info before sending this command.
            SetInfoOn(!m_info);
            return;
        }
        m_view->SetShowThumbInfo(m_info);
        return;
    case IDC_SORT:
        // A combo box reports -1 when no entry is current; that is not a sort order and is not
        // passed on.
        if (!busy && m_sortChoice >= 0)
            m_view->SortPool(m_sortChoice, m_ascending);
        return;
    case ID_QVX_ORG_SEARCH_NAME:
    case ID_QVX_ORG_SEARCH_KEYWORD:
    case ID_QVX_ORG_SEARCH_BOTH:
        // The three ids must be consecutive, in the order name, keyword, both, giving targets 0, 1
        // and 2. The stored text is then searched again, because the same words can match other
        // photos under the new target.
        m_view->GetPool().SetSearchTarget(id - ID_QVX_ORG_SEARCH_NAME);
        OnSearchChanged(m_searchText);
        return;
    case IDC_REMOVE: {
        // With nothing chosen the layout is still renewed.
        if (busy || m_view->GetCurrentView() == AUTOVIEW_NONE)
            return;
        const CQVXAutoThumbBaseDlg* shown = m_view->GetShownDlg();
        const QStringList paths = shown ? shown->GetChosenPaths() : QStringList();
        if (paths.isEmpty()) {
            m_view->RunLayoutStep(AUTOPOOLSTEP_REMOVED);
            return;
        }
        // Non-empty paths prove that shown is not null. The paths were copied beforehand, and the
        // positions are read before the view starts removing; the view hears of the changed
        // selection only after the removal.
        m_view->OnRemovePoolImages(paths, shown->GetChosenPositions());
        m_view->OnPoolSelChanged();
        return;
    }
    default: break;
    }
    if (busy || !IsCommandEnabled(id))
        return;
    switch (id) {
    case IDC_ADD_FOLDER: {
        QString folder;
        bool withSubfolders = false;
        // Without a chooser, on a cancelled choice or with an empty folder name, nothing is added
        // and the remembered folder stays as it was.
        if (!m_chooser || !m_chooser->ChooseFolder(m_chooser->GetLastFolder(), folder, withSubfolders)
            || folder.isEmpty())
            return;
        m_view->AddFolder(folder, withSubfolders);
        m_chooser->SetLastFolder(folder);
        return;
    }
    case IDC_ADD_FILES: {
        QStringList files;
        QString folder;
        if (!m_chooser || !m_chooser->ChooseFiles(m_chooser->GetLastFolder(), files, folder))
            return;
        if (!files.isEmpty())
            m_view->AddImageFiles(files);
        // The folder is remembered once the choice is accepted, even if it yielded no files.
        m_chooser->SetLastFolder(folder);
        return;
    }
    case IDC_ROTATE_LEFT: m_view->RotateSelection(-90); return;
    case IDC_ROTATE_RIGHT: m_view->RotateSelection(90); return;
    default: return;
    }
}

void CAutoThumbDlgBarTop::OnSearchChanged(const QString& text)
{
    // The text is kept even when the search cannot run now, so a later change of the search target
    // uses what the edit shows.
    m_searchText = text;
    if (!m_view || m_view->IsAddProgressOpen() || m_view->GetPool().GetCount() == 0)
        return;
    m_view->ApplySearch(text);
}

QMenu* CAutoThumbDlgBarTop::ShowSearchTargetMenu()
{
    // A second press of the button replaces the open menu. The pointer is a QPointer, which turns
    // null when a menu is deleted, so a finished menu is not touched here.
    if (m_searchMenu)
        m_searchMenu->close();
    const int target = m_view ? m_view->GetPool().GetSearchTarget() : 0;
    const QStringList texts{GetFoundationMessageText(kMsgOrgSearchFileName),
                            GetFoundationMessageText(kMsgOrgSearchKeyword),
                            GetFoundationMessageText(kMsgOrgSearchBoth)};
    // The order of the texts must match the order of the search command ids, since the chosen
    // index is added to the first of them.
    m_searchMenu = PopupSearchTargetMenu(this, m_search, texts, target,
                                         [this](int index) { OnCommand(ID_QVX_ORG_SEARCH_NAME + index); });
    return m_searchMenu;
}

LRESULT CAutoThumbDlgBarTop::OnAppMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_QVX_EDITBROWSE)
        ShowSearchTargetMenu();
    return 0;
}

// ----- Bottom bar ------------------------------------------------------------------

CAutoThumbDlgBarBottom::CAutoThumbDlgBarBottom(CQVXAutoWnd* view, QWidget* parent)
    : CDialogBarBase(parent), m_view(view)
{
    setFixedHeight(kBarHeightBottom);
    // The text is made here because SetCounts returns early when the numbers are unchanged; a
    // first call with 0 and 0 would otherwise leave the label empty.
    m_countsText = FormatText(GetFoundationMessageText(kMsgAutoLayoutCounts), {m_poolCount, m_selectedCount});
}

CAutoThumbDlgBarBottom::~CAutoThumbDlgBarBottom()
{
    // The store must outlive the bar, as it is used one last time here.
    if (m_sliderStore)
        m_sliderStore->WriteThumbSliderPos(m_sliderPos);
}

bool CAutoThumbDlgBarBottom::OnInitDialogBar()
{
    RegisterAutoBarResources();
    SetBarFont(this);
    m_listButton = MakeIconButton<CQVXCheckButton>(this, IDC_VIEW_LIST, 20, 20, {540, 543, 541, 542});
    m_listButton->m_hIconCheckedNormal = LoadUiIcon(543, 20, 20);
    m_largeButton = MakeIconButton<CQVXCheckButton>(this, IDC_VIEW_LARGE, 20, 20, {552, 555, 553, 554});
    m_largeButton->m_hIconCheckedNormal = LoadUiIcon(555, 20, 20);
    MakeSeparator(this, 1286);
    m_counts = new QLabel(this);
    SetDlgCtrlID(m_counts, IDC_COUNTS);
    m_counts->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
    m_counts->setText(m_countsText);
    m_smaller = MakeIconButton<CQVXIconButton>(this, IDC_SMALLER, 18, 18, {623});
    m_larger = MakeIconButton<CQVXIconButton>(this, IDC_LARGER, 18, 18, {622});
    m_slider = new CTrackBarBase(this);
    SetDlgCtrlID(m_slider, IDC_SLIDER);
    // The size steps are buttons of their own beside the slider.
    m_slider->m_bButtons = false;
    m_slider->PreSubclassWindow();
    m_slider->SetRange(AUTO_THUMB_SLIDER_MIN, AUTO_THUMB_SLIDER_MAX);
    m_slider->SetPos(m_sliderPos);
    m_listButton->SetCheck(m_listOn ? 1 : 0);
    m_largeButton->SetCheck(m_largeOn ? 1 : 0);
    // ShowZoomControls may have been called before the controls existed; its remembered answer is
    // applied now, hidden by default.
    for (QWidget* control : {static_cast<QWidget*>(m_smaller), static_cast<QWidget*>(m_larger),
                             static_cast<QWidget*>(m_slider)})
        control->setVisible(m_zoomShown);
    for (CQVXIconButton* button : {static_cast<CQVXIconButton*>(m_listButton),
                                   static_cast<CQVXIconButton*>(m_largeButton), m_smaller, m_larger}) {
        const int id = GetDlgCtrlID(button);
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    SetTooltip(m_listButton, kMsgOrgListView);
    SetTooltip(m_largeButton, kMsgOrgEnlargedView);
    SetTooltip(m_smaller, kMsgOrgSmallerThumbnails);
    SetTooltip(m_larger, kMsgOrgLargerThumbnails);
    StartStateTimer(this);
    UpdateCommandStates();
    resizeEvent(nullptr);
    return true;
}

QWidget* CAutoThumbDlgBarBottom::GetControl(int id) const { return FindControl(this, id); }

void CAutoThumbDlgBarBottom::resizeEvent(QResizeEvent*)
{
    const int w = width();
    if (m_listButton)
        m_listButton->setGeometry(3, 4, 20, 20);
    if (m_largeButton)
        m_largeButton->setGeometry(26, 4, 20, 20);
    if (QWidget* separator = GetControl(1286))
        separator->setGeometry(52, 1, 2, 24);
    if (m_counts)
        m_counts->setGeometry(68, 9, 200, 15);
    // These three keep their distance from the right edge. In a bar 400 wide the smaller button
    // starts at 262, the slider at 283 and the larger button at 374, exactly where the slider's 91
    // pixels end.
    if (m_smaller)
        m_smaller->setGeometry(w - 138, 4, 18, 18);
    if (m_slider)
        m_slider->setGeometry(w - 117, 7, 91, 12);
    if (m_larger)
        m_larger->setGeometry(w - 26, 4, 18, 18);
}

void CAutoThumbDlgBarBottom::paintEvent(QPaintEvent*) { PaintBar(this); }

void CAutoThumbDlgBarBottom::InitSlider(IAutoThumbSliderStore* store)
{
    m_sliderStore = store;
    int stored = 0;
    // A missing store and a failed read are treated alike: the start position is then chosen
    // without a stored value. The list's cell size is not set here, only the slider's position.
    const bool hasStored = store && store->ReadThumbSliderPos(stored);
    m_sliderPos = GetStartThumbSliderPos(hasStored, stored);
    if (m_slider)
        m_slider->SetPos(m_sliderPos);
}

void CAutoThumbDlgBarBottom::OnSliderChanged(int pos)
{
    // A step of 0 puts the raw position through the same rule that the two buttons use. If the
    // result differs from what the slider shows, the slider is moved to it, so slider, field and
    // cell size agree.
    m_sliderPos = StepThumbSliderPos(pos, 0);
    if (m_slider && m_slider->GetPos() != m_sliderPos)
        m_slider->SetPos(m_sliderPos);
    if (m_view)
        m_view->GetListDlg()->SetCellSize(m_sliderPos);
}

void CAutoThumbDlgBarBottom::OnSmaller() { OnSliderChanged(StepThumbSliderPos(m_sliderPos, -AUTO_THUMB_SLIDER_STEP)); }

void CAutoThumbDlgBarBottom::OnLarger() { OnSliderChanged(StepThumbSliderPos(m_sliderPos, AUTO_THUMB_SLIDER_STEP)); }

void CAutoThumbDlgBarBottom::OnCommand(int id)
{
    switch (id) {
    case IDC_VIEW_LIST:
    case IDC_VIEW_LARGE: {
        const int view = id == IDC_VIEW_LIST ? AUTOVIEW_LIST : AUTOVIEW_LARGE;
        // A click on the button of the view already shown has just switched that button off;
        // setting it on again makes the pair act like radio buttons.
        SetViewButtons(view, true);
        if (m_view)
            m_view->SwitchView(view);
        return;
    }
    case IDC_SMALLER: OnSmaller(); return;
    case IDC_LARGER: OnLarger(); return;
    default: return;
    }
}

void CAutoThumbDlgBarBottom::UpdateCommandStates()
{
    const CQVXAutoThumbBaseDlg* shown = m_view ? m_view->GetShownDlg() : nullptr;
    const bool photos = shown && shown->GetItemCount() > 0;
    if (m_smaller)
        m_smaller->setEnabled(photos);
    if (m_larger)
        m_larger->setEnabled(photos);
}

LRESULT CAutoThumbDlgBarBottom::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam carries a pointer to the notification, read during the call and not kept; a null one,
    // or a message from another control, is ignored.
    if (message == WM_QVX_TRACKBARCHANGED && int(wParam) == IDC_SLIDER && lParam)
        OnSliderChanged(reinterpret_cast<const TQVXTrackBarNotify*>(lParam)->nPos);
    return 0;
}

void CAutoThumbDlgBarBottom::SetCounts(int poolCount, int selectedCount)
{
    if (poolCount == m_poolCount && selectedCount == m_selectedCount)
        return;
    m_poolCount = poolCount;
    m_selectedCount = selectedCount;
    m_countsText = FormatText(GetFoundationMessageText(kMsgAutoLayoutCounts), {poolCount, selectedCount});
    if (m_counts) {
        m_counts->setText(m_countsText);
        // Paints at once instead of waiting for the event loop, so the numbers also move during a
        // long operation.
        m_counts->repaint();
    }
    UpdateCommandStates();
}

// Switching one button on clears the other, but switching it off leaves the other alone, so both
// can be off. With AUTOVIEW_NONE the value of on plays no part.
void CAutoThumbDlgBarBottom::SetViewButtons(int view, bool on)
{
    switch (view) {
    case AUTOVIEW_LIST:
        m_listOn = on;
        if (on)
            m_largeOn = false;
        break;
    case AUTOVIEW_LARGE:
        m_largeOn = on;
        if (on)
            m_listOn = false;
        break;
    case AUTOVIEW_NONE:
        m_listOn = m_largeOn = false;
        break;
    default:
        return;
    }
    if (m_listButton) {
        m_listButton->SetCheck(m_listOn ? 1 : 0);
        m_listButton->repaint();
    }
    if (m_largeButton) {
        m_largeButton->SetCheck(m_largeOn ? 1 : 0);
        m_largeButton->repaint();
    }
    UpdateCommandStates();
}

void CAutoThumbDlgBarBottom::ShowZoomControls(bool show)
{
    m_zoomShown = show;
    for (QWidget* control : {static_cast<QWidget*>(m_smaller), static_cast<QWidget*>(m_larger),
                             static_cast<QWidget*>(m_slider)}) {
        if (control)
            control->setVisible(show);
    }
}
