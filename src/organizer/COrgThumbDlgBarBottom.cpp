/*
 * Runs the bar under the photo area: four view buttons, a count text, and a slider with two step
 * buttons for the thumbnail size. OnInitDialogBar creates the controls, and a timer then keeps the
 * step buttons' enabled state up to date. The bar holds no pointer to the windows it drives;
 * FindOrgWindow looks them up anew for each command, and a command whose window is not found does
 * nothing. Clicks and slider messages both end in SetViewGridSize for the size, while the view
 * buttons end in SwitchView. The slider position is read from the services at set-up and written
 * back on destruction.
 */
#include "organizer/COrgThumbDlgBarBottom.h"

#include "foundation/ProgramMessages.h"
#include "organizer/IOrgPhotoViews.h"
#include "organizer/OrgBarResources.h"
#include "organizer/OrgBarRules.h"
#include "foundation/FoundationServices.h"
#include "organizer/OrganizerServices.h"
#include "organizer/OrganizerWindows.h"

#include "ui/CQVXCheckButton.h"
#include "ui/CQVXIconButton.h"
#include "ui/CQVXSeparator.h"
#include "ui/CTrackBarBase.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"

#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kStateInterval = 250;
constexpr int kSizeStep = 10;
const QString kSection = QStringLiteral("Organizer");
const QString kSliderName = QStringLiteral("Thumb_Slider_Pos");

// The index is the view number given to SwitchView and the index into m_views, so the order must
// not change on its own.
const int kViewIds[4] = {COrgThumbDlgBarBottom::IDC_VIEW_LIST, COrgThumbDlgBarBottom::IDC_VIEW_KEYWORD,
                         COrgThumbDlgBarBottom::IDC_VIEW_FOLDER, COrgThumbDlgBarBottom::IDC_VIEW_LARGE};

// With fewer than four ids only the normal icon is set, as for the step buttons. Four ids go in
// the order normal, pressed, disabled, hover.
void LoadIcons(CQVXIconButton* button, int width, int height, std::initializer_list<UINT> icons)
{
    button->m_nIconWidth = width;
    button->m_nIconHeight = height;
    const UINT* icon = icons.begin();
    button->m_hIconNormal = LoadUiIcon(icon[0], width, height);
    if (icons.size() >= 4) {
        button->m_hIconPressed = LoadUiIcon(icon[1], width, height);
        button->m_hIconDisabled = LoadUiIcon(icon[2], width, height);
        button->m_hIconHover = LoadUiIcon(icon[3], width, height);
    }
    button->resize(width, height);
}

} // namespace

COrgThumbDlgBarBottom::COrgThumbDlgBarBottom(IOrgServices* services, QWidget* parent)
    : CDialogBarBase(parent), m_services(services)
{
}

// The slider is a child widget and still alive here, as Qt deletes children only in the base
// destructor. A bar that was never initialised has no slider and leaves the stored position
// untouched.
COrgThumbDlgBarBottom::~COrgThumbDlgBarBottom()
{
    if (m_slider && m_services)
        m_services->SetStoredInt(kSection, kSliderName, m_slider->GetPos());
}

bool COrgThumbDlgBarBottom::OnInitDialogBar()
{
    RegisterOrgBarResources();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    setFont(font);
    const UINT icons[4][4] = {{540, 543, 541, 542}, {544, 547, 545, 546}, {548, 551, 549, 550}, {552, 555, 553, 554}};
    for (int v = 0; v < 4; ++v) {
        m_views[v] = new CQVXCheckButton(this);
        SetDlgCtrlID(m_views[v], kViewIds[v]);
        LoadIcons(m_views[v], 20, 20, {icons[v][0], icons[v][1], icons[v][2], icons[v][3]});
        // The checked look reuses the pressed icon: view 0 shows 540 at rest and 543 both when
        // pressed and when checked.
        m_views[v]->m_hIconCheckedNormal = LoadUiIcon(icons[v][1], 20, 20);
        const int id = kViewIds[v];
        connect(m_views[v], &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    m_separator = new CQVXSeparator(this);
    SetDlgCtrlID(m_separator, 1286);
    m_separator->m_mode = 2;
    m_separator->SetImage(768);
    m_count = new QLabel(this);
    SetDlgCtrlID(m_count, IDC_COUNT);
    m_count->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
    m_smaller = new CQVXIconButton(this);
    SetDlgCtrlID(m_smaller, IDC_SMALLER);
    LoadIcons(m_smaller, 18, 18, {623});
    connect(m_smaller, &QAbstractButton::clicked, this, [this] { OnCommand(IDC_SMALLER); });
    m_larger = new CQVXIconButton(this);
    SetDlgCtrlID(m_larger, IDC_LARGER);
    LoadIcons(m_larger, 18, 18, {622});
    connect(m_larger, &QAbstractButton::clicked, this, [this] { OnCommand(IDC_LARGER); });
    m_slider = new CTrackBarBase(this);
    SetDlgCtrlID(m_slider, IDC_SLIDER);
    // The size steps are buttons of their own beside the slider.
    m_slider->m_bButtons = false;
    m_slider->PreSubclassWindow();
    m_slider->SetRange(kOrgMinThumbSize, kOrgMaxThumbSize);
    // -1 is the fallback handed in for a missing value; GetOrgInitialSliderPos turns whatever
    // comes back into the starting position.
    const int stored = GetOrgStoredInt(m_services, kSection, kSliderName, -1);
    m_slider->SetPos(GetOrgInitialSliderPos(stored));
    // Set directly, since SetCountText returns early when the counts equal the ones already kept
    // and would leave the new label empty.
    m_count->setText(FormatText(GetFoundationMessageText(kMsgOrgPhotosChosen), {m_total, m_selected}));

    for (int id : {int(IDC_VIEW_LIST), int(IDC_VIEW_KEYWORD), int(IDC_VIEW_FOLDER), int(IDC_VIEW_LARGE),
                   int(IDC_SMALLER), int(IDC_LARGER)}) {
        if (QWidget* control = GetControl(id))
            control->setToolTip(CutOrgTooltip(GetFoundationMessageText(GetOrgBarTooltipMessage(false, id, false))));
    }
    m_stateTimer = new QTimer(this);
    m_stateTimer->setInterval(kStateInterval);
    connect(m_stateTimer, &QTimer::timeout, this, [this] { UpdateCommandStates(); });
    m_stateTimer->start();
    // Called once by hand, or the step buttons would keep their initial state until the first
    // timeout after 250 ms.
    UpdateCommandStates();
    // Places the controls just created, for which no resize event may follow. The handler must
    // therefore never use its event, which is null here.
    resizeEvent(nullptr);
    return true;
}

// Searches the direct children by id, so it finds nothing before OnInitDialogBar. The first match
// wins, which makes unique ids necessary.
QWidget* COrgThumbDlgBarBottom::GetControl(int id) const
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (GetDlgCtrlID(child) == id)
            return child;
    }
    return nullptr;
}

CQVXCheckButton* COrgThumbDlgBarBottom::GetViewButton(int view) const
{
    return view >= 0 && view < 4 ? m_views[view] : nullptr;
}

// The view buttons, separator and count keep to the left edge, the size controls to the right. At
// width 400 the smaller button covers 262 to 280, the slider 283 to 374, and the larger button
// starts at 374, directly against the slider.
void COrgThumbDlgBarBottom::resizeEvent(QResizeEvent*)
{
    const int w = width();
    for (int v = 0; v < 4; ++v) {
        if (m_views[v])
            m_views[v]->setGeometry(3 + 23 * v, 4, 20, 20);
    }
    if (m_separator)
        m_separator->setGeometry(98, 1, 2, 24);
    if (m_count)
        m_count->setGeometry(114, 9, 200, 15);
    if (m_larger)
        m_larger->setGeometry(w - 26, 4, 18, 18);
    if (m_slider)
        m_slider->setGeometry(w - 117, 7, 91, 12);
    if (m_smaller)
        m_smaller->setGeometry(w - 138, 4, 18, 18);
}

void COrgThumbDlgBarBottom::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
    painter.setPen(QColor(204, 204, 204));
    // An outline one pixel wide covers one pixel more than the rectangle's size, so the size is
    // reduced by one; otherwise the right and bottom lines would fall outside the bar.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Checking a view clears the other three, so (2, true) leaves only view 2 on. Unchecking touches
// that view alone: (2, false) does not change the others. A view of -1 clears all four, whatever
// `checked` is.
void COrgThumbDlgBarBottom::SetViewButtons(int view, bool checked)
{
    for (int v = 0; v < 4; ++v) {
        if (!m_views[v])
            continue;
        if (v == view)
            m_views[v]->SetCheck(checked ? 1 : 0);
        else if (view == -1 || checked)
            m_views[v]->SetCheck(0);
        else
            continue;
        m_views[v]->repaint();
    }
}

// The counts are kept even before the label exists; OnInitDialogBar then shows them. Unchanged
// counts return early, which saves the immediate repaint.
void COrgThumbDlgBarBottom::SetCountText(int total, int selected)
{
    if (total == m_total && selected == m_selected)
        return;
    m_total = total;
    m_selected = selected;
    if (m_count) {
        m_count->setText(FormatText(GetFoundationMessageText(kMsgOrgPhotosChosen), {total, selected}));
        m_count->repaint();
    }
}

// The step buttons need a current view from 0 to 3 with at least one item. With no window found
// the view counts as -1 and both are disabled; the slider is not touched.
void COrgThumbDlgBarBottom::UpdateCommandStates()
{
    const IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
    const IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this);
    const int view = views ? views->GetCurrentView() : -1;
    const bool any = commands && view >= 0 && view <= 3 && commands->GetViewItemCount() > 0;
    if (m_smaller)
        m_smaller->setEnabled(any);
    if (m_larger)
        m_larger->setEnabled(any);
}

void COrgThumbDlgBarBottom::OnCommand(int id)
{
    IOrgPhotoViews* views = FindOrgWindow<IOrgPhotoViews>(this);
    if (!views)
        return;
    for (int v = 0; v < 4; ++v) {
        if (kViewIds[v] == id) {
            // Set explicitly, so pressing the button of the current view leaves it checked.
            SetViewButtons(v, true);
            views->SwitchView(v);
            return;
        }
    }
    if (id == IDC_SMALLER)
        StepSize(-kSizeStep);
    else if (id == IDC_LARGER)
        StepSize(kSizeStep);
}

// Without the photo area the slider is not moved either, so it never shows a size that was not
// passed on. When the step changes nothing, SetPos is skipped but the grid still gets the size.
void COrgThumbDlgBarBottom::StepSize(int step)
{
    IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this);
    if (!m_slider || !commands)
        return;
    const int position = m_slider->GetPos();
    const int size = GetOrgSteppedSize(position, step);
    if (size != position)
        m_slider->SetPos(size);
    commands->SetViewGridSize(size);
}

// lParam carries a pointer to the sender's notify structure, so the message has to be sent and not
// posted: the structure must still exist while nPos is read. Other messages, other control ids and
// a null pointer are ignored.
LRESULT COrgThumbDlgBarBottom::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_QVX_TRACKBARCHANGED || wParam != WPARAM(IDC_SLIDER) || !lParam)
        return 0;
    const auto* notify = reinterpret_cast<const TQVXTrackBarNotify*>(lParam);
    if (IOrgPhotoAreaCommands* commands = FindOrgWindow<IOrgPhotoAreaCommands>(this))
        commands->SetViewGridSize(notify->nPos);
    return 0;
}
