/*
 * Runs the button bar of the automatic layout frame and paints two text panels on it, one for the
 * layout set's name and one for the book description. Every button goes through OnCommand, which
 * hands the work to the frame. When the frame was opened for files, the three icon buttons and the
 * set panel disappear and the description may use their space. The buttons are placed in
 * resizeEvent while the panels are painted at positions computed separately, so the two sets of
 * coordinates have to be changed together.
 */
#include "autolayout/CAutoPageWndDlgBar.h"

#include "autolayout/AutoBarResources.h"
#include "autolayout/CQVXAutoFrame.h"
#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXAutoLayoutSelectDlg.h"
#include "autolayout/IAutoLayoutMainFrame.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "ui/CQVXIconButton.h"
#include "ui/UiResources.h"

#include <QPainter>

#include <algorithm>
#include <QPushButton>

#include <array>

namespace {

// The value has no alpha part. QColor::fromRgb ignores alpha, so the text is still drawn opaque.
constexpr QRgb kTextColour = 0x333333;
constexpr int kTooltipLimit = 79;
// Edges of the controls the description's panel keeps clear of.
constexpr int kOptionsRight = 46;
// These edges repeat the geometry in resizeEvent: the save button ends at 367 + 26 = 393, and the
// options button at 20 + 26 = 46.
constexpr int kSetButtonsRight = 393;
constexpr int kCancelLeftFromRight = 360;
constexpr int kPanelGap = 8;

struct SIconSet {
    int control;
    std::array<int, 4> icons;
    int width;
    int height;
};

const SIconSet kIconSets[] = {
    {CAutoPageWndDlgBar::IDC_OPTIONS, {908, 911, 909, 910}, 26, 24},
    {CAutoPageWndDlgBar::IDC_CHOOSESET, {609, 695, 610, 611}, 24, 21},
    {CAutoPageWndDlgBar::IDC_SAVESET, {904, 907, 905, 906}, 26, 24},
};

// A missing frame counts as not opened for files, so the full bar is shown.
bool OpenedForFiles(CQVXAutoFrame* frame) { return frame && frame->MainFrame().GetFlag(AUTOMAIN_FORFILES) != 0; }

} // namespace

CAutoPageWndDlgBar::CAutoPageWndDlgBar(CQVXAutoFrame* frame, QWidget* parent)
    : CDialogBarBase(parent), m_frame(frame)
{
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_options = new CQVXIconButton(this);
    m_chooseSet = new CQVXIconButton(this);
    m_saveSet = new CQVXIconButton(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnCommand(IDC_OK); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCommand(IDC_CANCEL); });
    connect(m_options, &QAbstractButton::clicked, this, [this] { OnCommand(IDC_OPTIONS); });
    connect(m_chooseSet, &QAbstractButton::clicked, this, [this] { OnCommand(IDC_CHOOSESET); });
    connect(m_saveSet, &QAbstractButton::clicked, this, [this] { OnCommand(IDC_SAVESET); });
    for (CQVXIconButton* button : {m_options, m_chooseSet, m_saveSet})
        button->setToolTip(TooltipText(button == m_options ? IDC_OPTIONS : button == m_chooseSet ? IDC_CHOOSESET
                                                                                                 : IDC_SAVESET));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    setPalette(palette);
    m_capLeft = LoadUiIcon(678);
    m_middle = LoadUiIcon(679);
    m_capRight = LoadUiIcon(680);
}

CQVXIconButton* CAutoPageWndDlgBar::GetButton(int control) const
{
    switch (control) {
    case IDC_OPTIONS: return m_options;
    case IDC_CHOOSESET: return m_chooseSet;
    case IDC_SAVESET: return m_saveSet;
    default: return nullptr;
    }
}

// The captions are read once here, so they have to be set before the bar is initialised.
bool CAutoPageWndDlgBar::OnInitDialogBar()
{
    RegisterAutoBarResources();
    m_ok->setText(okCaption);
    m_cancel->setText(cancelCaption);
    QPalette palette = m_ok->palette();
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(kTextColour));
    m_ok->setPalette(palette);
    const bool forFiles = OpenedForFiles(m_frame);
    for (const SIconSet& set : kIconSets) {
        CQVXIconButton* button = GetButton(set.control);
        if (forFiles) {
            button->hide();
            continue;
        }
        button->m_nIconWidth = set.width;
        button->m_nIconHeight = set.height;
        button->m_hIconNormal = LoadUiIcon(UINT(set.icons[0]), set.width, set.height);
        button->m_hIconPressed = LoadUiIcon(UINT(set.icons[1]), set.width, set.height);
        button->m_hIconDisabled = LoadUiIcon(UINT(set.icons[2]), set.width, set.height);
        button->m_hIconHover = LoadUiIcon(UINT(set.icons[3]), set.width, set.height);
        button->show();
    }
    return true;
}

QString CAutoPageWndDlgBar::TooltipText(int control)
{
    int number = 0;
    switch (control) {
    case IDC_OPTIONS: number = kMsgAutoLayoutLayoutOptions; break;
    case IDC_CHOOSESET: number = kMsgAutoLayoutChooseLayoutSet; break;
    case IDC_SAVESET: number = kMsgAutoLayoutSaveLayoutSet; break;
    default: return QString();
    }
    return GetFoundationMessageText(number).left(kTooltipLimit);
}

void CAutoPageWndDlgBar::OnCommand(int control)
{
    // While the pool is busy every command is dropped, including OK and Cancel.
    if (!m_frame || m_frame->IsPoolBusy())
        return;
    switch (control) {
    case IDC_OK: m_frame->OnOK(); break;
    case IDC_CANCEL: m_frame->OnCancel(); break;
    case IDC_OPTIONS: m_frame->EditOptions(); break;
    case IDC_CHOOSESET: {
        CQVXAutoLayoutEngine& engine = m_frame->Engine();
        CQVXAutoLayoutSelectDlg dialog(layoutSetName, engine, m_frame);
        // The chosen set is applied only when the dialog ends with OK; any other result leaves the
        // current layout set in place.
        if (dialog.DoModal() == IDOK)
            m_frame->ApplyLayoutSet(dialog.chosenName);
        break;
    }
    case IDC_SAVESET: m_frame->SaveLayoutSet(); break;
    default: break;
    }
}

void CAutoPageWndDlgBar::resizeEvent(QResizeEvent* event)
{
    CDialogBarBase::resizeEvent(event);
    const int r = width();
    m_ok->setGeometry(r - 190, 8, 150, 24);
    m_cancel->setGeometry(r - kCancelLeftFromRight, 8, 150, 24);
    m_options->setGeometry(20, 11, 26, 24);
    m_chooseSet->setGeometry(326, 11, 26, 24);
    m_saveSet->setGeometry(367, 11, 26, 24);
}

// Draws a panel from two fixed caps of 10 pixels and a stretched middle. For 54 to 354 the middle
// covers 64 to 344. If the span is narrower than 20 pixels, the right cap stays at left + 10, so
// the caps sit side by side and extend past right.
void CAutoPageWndDlgBar::DrawPanel(QPainter& painter, int left, int right, const QString& text)
{
    const int top = 8;
    const int h = 27;
    painter.drawPixmap(QRect(left, top, 10, h), m_capLeft);
    painter.drawPixmap(QRect(left + 10, top, std::max(0, right - left - 20), h), m_middle);
    painter.drawPixmap(QRect(std::max(left + 10, right - 10), top, 10, h), m_capRight);
    if (text.isEmpty())
        return;
    // The text stops 30 pixels before the right edge. In the set panel it runs from 64 to 324,
    // just clear of the choose button at 326, which lies on the panel. Longer text is cut with an
    // ellipsis.
    const QRect textRect(left + 10, top, std::max(0, right - 30 - left - 10), h);
    painter.setPen(QColor::fromRgb(kTextColour));
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

// Centres a span of about three tenths of the width, then trims it to stay 8 pixels clear of the
// buttons on both sides. At width 1000 with the set panel, 350 to 650 becomes 401 to 632; without
// it the left edge stays at 350. At width 760 the limits cross (401 and 392), and the result is
// the empty span 401, 401.
std::pair<int, int> CAutoPageWndDlgBar::DescriptionSpan(int width, bool withSetPanel)
{
    const int half = (width / 10) * 3 / 2;
    const int centre = width / 2;
    const int first = withSetPanel ? kSetButtonsRight + kPanelGap : kOptionsRight + kPanelGap;
    const int last = width - kCancelLeftFromRight - kPanelGap;
    const int left = std::max(centre - half, first);
    const int right = std::min(centre + half, last);
    return right > left ? std::make_pair(left, right) : std::make_pair(first, first);
}

// The panels are painted on the bar itself, so the child buttons appear on top of them. The white
// and grey lines take the top two pixel rows, above the panels, which start at 8.
void CAutoPageWndDlgBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto [left, right] = DescriptionSpan(width(), !OpenedForFiles(m_frame));
    DrawPanel(painter, left, right, bookDescription);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, width(), 0);
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    painter.drawLine(0, 1, width(), 1);
    if (!OpenedForFiles(m_frame))
        DrawPanel(painter, 54, 354, layoutSetName);
}
