/*
 * Runs the organizer's bottom bar: clicks arrive in OnCommand and are passed on to the host, its
 * requests object, the window base or the main frame. The constructor creates the five buttons,
 * and OnInitDialogBar later gives them captions and icons and decides which are visible. Next and
 * Convert both depend on CheckPhotos and stop when it fails. The title field is painted and is no
 * widget; GetTitleRect derives its place from Close and the switch, and both resizeEvent and
 * paintEvent rely on that one result.
 */
#include "organizer/COrgPageWndDlgBar.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/IOrgMainFrame.h"
#include "organizer/OrgBarResources.h"
#include "organizer/OrgBarRules.h"
#include "organizer/OrgFrameRules.h"
#include "organizer/OrgPageBarHost.h"
#include "organizer/OrgPageBarRequests.h"
#include "organizer/OrgSplitLayout.h"
#include "foundation/FoundationServices.h"

#include "autolayout/TQVXCaptionOption.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"
#include "ui/CQVXIconButton.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

// The top byte is zero, yet the text is opaque, because QColor::fromRgb ignores the alpha part.
constexpr QRgb kTextColour = 0x333333;
constexpr UINT kBoxOkCancel = 0x1;

// The ids go in the order normal, pressed, disabled, hover: {908, 911, 909, 910} makes 911 the
// pressed icon and 910 the hover one.
void SetIcons(CQVXIconButton* button, int width, int height, const std::array<UINT, 4>& icons)
{
    button->m_nIconWidth = width;
    button->m_nIconHeight = height;
    button->m_hIconNormal = LoadUiIcon(icons[0], width, height);
    button->m_hIconPressed = LoadUiIcon(icons[1], width, height);
    button->m_hIconDisabled = LoadUiIcon(icons[2], width, height);
    button->m_hIconHover = LoadUiIcon(icons[3], width, height);
}

void SetTextColour(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(kTextColour));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kTextColour));
    control->setPalette(palette);
}

// Without ui the answer is IDCANCEL. That stops OnNext when it has to ask, while OnAutoSwitch
// ignores the answer and carries on.
int Show(IUiServices* ui, QWidget* asker, int number, UINT type)
{
    return ui ? ui->ShowMessageOver(asker, number, type) : IDCANCEL;
}

} // namespace

COrgPageWndDlgBar::COrgPageWndDlgBar(IOrgPageBarHost* host, IOrgPageBarRequests* requests, IUiServices* ui,
                                     QWidget* parent)
    : CDialogBarBase(parent)
    , m_host(host)
    , m_requests(requests)
    , m_ui(ui)
{
    RegisterOrgBarResources();
    // Created here and not in OnInitDialogBar, as resizeEvent and GetTitleRect use these pointers
    // without a null test.
    m_options = new CQVXIconButton(this);
    m_switch = new QCheckBox(this);
    m_close = new QPushButton(this);
    m_next = new QPushButton(this);
    m_convert = new CQVXIconButton(this);
    // An id added to this list needs its case in GetControl, and its control must derive from
    // QAbstractButton, because the cast below is not checked at run time.
    for (int id : {IDC_OPTIONS, IDC_AUTOSWITCH, IDC_CLOSE, IDC_NEXT, IDC_CONVERT}) {
        QWidget* control = GetControl(id);
        SetDlgCtrlID(control, id);
        connect(static_cast<QAbstractButton*>(control), &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(palette);
    m_titleLeft = LoadUiIcon(678);
    m_titleMiddle = LoadUiIcon(679);
    m_titleRight = LoadUiIcon(680);
}

COrgPageWndDlgBar::~COrgPageWndDlgBar() = default;

QWidget* COrgPageWndDlgBar::GetControl(int control) const
{
    switch (control) {
    case IDC_OPTIONS: return m_options;
    case IDC_AUTOSWITCH: return m_switch;
    case IDC_CLOSE: return m_close;
    case IDC_NEXT: return m_next;
    case IDC_CONVERT: return m_convert;
    default: return nullptr;
    }
}

bool COrgPageWndDlgBar::OnInitDialogBar()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(9);
    setFont(font);
    m_next->setText(nextCaption);
    m_close->setText(closeCaption);
    SetTextColour(m_next);
    SetTextColour(m_close);
    SetIcons(m_options, 26, 24, {908, 911, 909, 910});
    m_options->resize(26, 24);
    m_switch->setText(switchCaption);
    // setChecked does not emit clicked, so OnAutoSwitch does not run here and neither the requests
    // object nor the window base is told.
    m_switch->setChecked(true);
    SetIcons(m_convert, 24, 21, {609, 695, 610, 611});
    const QImage band = LoadUiBitmap(720);
    const RECT bandRect{0, 3, 24, 24};
    m_convert->SetBackgroundBitmap(&band, &bandRect);
    m_convert->resize(24, 21);
    m_convert->setToolTip(TooltipText(IDC_CONVERT));

    // A frame opened with a project hides the three automatic-layout controls even in automatic
    // mode; so does a missing host.
    const bool automatic = m_host && m_host->IsAutoMode() && !m_host->IsOpenedWithProject();
    for (QWidget* control : {static_cast<QWidget*>(m_options), static_cast<QWidget*>(m_switch),
                             static_cast<QWidget*>(m_convert)})
        control->setVisible(automatic);
    return true;
}

QString COrgPageWndDlgBar::TooltipText(int control)
{
    return control == IDC_CONVERT ? CutOrgTooltip(GetFoundationMessageText(kMsgOrgConvertTip)) : QString();
}

void COrgPageWndDlgBar::OnCommand(int control)
{
    if (!m_host || !m_requests)
        return;
    switch (control) {
    case IDC_NEXT: OnNext(); break;
    case IDC_CLOSE: OnClose(); break;
    case IDC_CONVERT: OnConvert(); break;
    case IDC_OPTIONS: m_requests->OnOrganizerOptions(); break;
    case IDC_AUTOSWITCH: OnAutoSwitch(); break;
    default: break;
    }
}

// A missing window base counts as a failed check, so after a true result the callers can rely on
// having one. Without ui the failure is returned but not shown.
bool COrgPageWndDlgBar::CheckPhotos()
{
    QString missing;
    const CQVXOrgWindowBase* base = m_host->GetOrgWindowBase();
    if (base && base->CheckImageFilesExist(&missing))
        return true;
    if (m_ui)
        m_ui->ShowMessageTextOver(this, FormatText(GetFoundationMessageText(kMsgOrgPictureMissing), {missing}), MB_OK);
    return false;
}

void COrgPageWndDlgBar::OnNext()
{
    CQVXOrgWindowBase* base = m_host->GetOrgWindowBase();
    if (base)
        base->CancelPreviewLoad();
    // Asked only in automatic mode with the switch on. Cancelling leaves before the pages are
    // marked as applied or the message is posted.
    if (m_host->IsAutoMode() && m_switch->isChecked()
        && Show(m_ui, this, kMsgOrgNextWithLayout, kBoxOkCancel) == IDCANCEL)
        return;
    m_requests->SetConfirmOnClose(0);
    if (!CheckPhotos())
        return;
    m_requests->SetPagesApplied();
    // The base cannot be null here, since CheckPhotos has already returned false without one.
    PostAppMessage(base, WM_QVX_ORGAPPLYPAGES, 1, 0);
}

void COrgPageWndDlgBar::OnClose()
{
    m_requests->SetConfirmOnClose(1);
    // Posted, as the close may destroy this bar with its frame.
    QPointer<QWidget> frame = window();
    // window() returns the bar itself when it has no parent, and then there is no frame to close.
    // The QPointer turns null if the frame goes before the queued call runs.
    if (frame && frame != this)
        QMetaObject::invokeMethod(frame, [frame] { if (frame) frame->close(); }, Qt::QueuedConnection);
}

void COrgPageWndDlgBar::OnConvert()
{
    if (!CheckPhotos())
        return;
    m_requests->SetBookConverting();
    m_requests->SetConfirmOnClose(0);
    IOrgMainFrame& mainFrame = m_host->GetMainFrame();
    // The old value is kept and put back after the command, so a flag that was already set stays
    // set. The flag and the caption option have to be in place before the command is sent, because
    // the conversion runs inside that call.
    const int fromOrganizer = mainFrame.GetFlag(ORGMAIN_FROMORGANIZER);
    mainFrame.SetFlag(ORGMAIN_FROMORGANIZER, 1);
    mainFrame.SetCaptionOption(m_host->GetCaptionOption());
    // Sent: the conversion has finished when the flag goes back.
    mainFrame.SendToMainFrame(WM_COMMAND, ID_QVX_BOOK_CONVERT, 0);
    mainFrame.SetFlag(ORGMAIN_FROMORGANIZER, fromOrganizer);
}

void COrgPageWndDlgBar::OnAutoSwitch()
{
    CQVXOrgWindowBase* base = m_host->GetOrgWindowBase();
    // Qt changes the box before it emits clicked, so isChecked gives the new state: unchecked
    // means the user has just turned the switch off.
    if (!m_switch->isChecked()) {
        Show(m_ui, this, kMsgOrgSwitchOff, MB_OK);
        m_requests->SetAutoLayoutSwitch(0);
        if (base) {
            base->SetAutoSwitch(false);
            COrgSplitLayout& split = base->GetSplit();
            // The row height is saved before the toggle message goes out, so it is the height from
            // before the change. Turning the switch on again hands this saved value back as
            // lParam.
            split.SetSavedAutoRow(split.AutoRowHeight() + ORGBAR_ROW_EXTRA);
            SendAppMessage(base, WM_QVX_ORGAUTOROWTOGGLE, 1, 0);
        }
        return;
    }
    m_requests->SetAutoLayoutSwitch(1);
    if (base) {
        base->SetAutoSwitch(true);
        SendAppMessage(base, WM_QVX_ORGAUTOROWTOGGLE, 0, base->GetSplit().GetSavedAutoRow());
    }
}

void COrgPageWndDlgBar::resizeEvent(QResizeEvent* event)
{
    CDialogBarBase::resizeEvent(event);
    const int r = width();
    m_next->setGeometry(r - 200, 8, 150, 27);
    m_close->setGeometry(r - 370, 8, 155, 27);
    m_options->setGeometry(20, 11, 26, 27);
    m_switch->setGeometry(61, 8, 180, 27);
    // Comes last because GetTitleRect reads the geometry of Close and the switch, which must be
    // the new one. QRect::right() is one less than left plus width, hence the + 1; the button, 24
    // wide, ends 4 short of the field's edge.
    m_convert->setGeometry(GetTitleRect().right() + 1 - 28, 11, 24, 21);
}

// At width 1000 the quarter is 375 to 625; Close starts at 630, so the right edge moves to 622 and
// the field is 247 wide. At width 600 with the switch shown, left becomes 249 and right 222, and
// the width is held at 0.
QRect COrgPageWndDlgBar::GetTitleRect() const
{
    constexpr int kGap = 8;
    const int centre = width() / 2;
    const int a = width() / 8;
    int left = centre - a;
    int right = centre + a;
    // Near the narrowest window the quarter reaches under Close and the
    // switch; the field gives way to them.
    right = std::min(right, m_close->geometry().left() - kGap);
    // isHidden tells whether the switch itself was hidden. isVisible would also be false while the
    // bar is not yet on screen, and the field would then run under the switch.
    if (!m_switch->isHidden())
        left = std::max(left, m_switch->geometry().left() + m_switch->geometry().width() + kGap);
    return QRect(left, 8, std::max(0, right - left), 27);
}

// The end pieces keep their width of 10 and only the middle is stretched. Below a field width of
// 20 the middle gets width 0 instead of a negative one.
void COrgPageWndDlgBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect title = GetTitleRect();
    const int left = title.left();
    const int w = title.width();
    const int y = title.top();
    const int h = title.height();
    painter.drawPixmap(QRect(left, y, 10, h), m_titleLeft);
    painter.drawPixmap(QRect(left + 10, y, std::max(0, w - 20), h), m_titleMiddle);
    painter.drawPixmap(QRect(left + w - 10, y, 10, h), m_titleRight);
    if (!titleText.isEmpty()) {
        // Starts after the left end piece and stops 30 before the field's right edge, which keeps
        // it 2 clear of the conversion button starting at 28 before that edge. Longer text ends in
        // an ellipsis.
        const QRect text(left + 10, y, std::max(0, w - 40), h);
        painter.setPen(QColor::fromRgb(kTextColour));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(titleText, Qt::ElideRight, text.width()));
    }
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    painter.drawLine(0, 1, width(), 1);
}
