/*
 * Runs the options dialog: a row of tab buttons decides which page is visible, and OK gathers the
 * pages' values into m_result. The constructor creates tabs and pages; OnInitDialog, run once from
 * DoModal or the first show, places and fills them. The user information tab depends on the
 * language page, since the office chosen there decides which of two pages appears. OnOK follows
 * the same dependency: language and office are settled first, then the matching user page is
 * checked, then the other pages are read.
 */
#include "dialogs/CDialogOptionBase.h"

#include "dialogs/CDialogOptionLanguage.h"
#include "dialogs/CDialogOptionOperation.h"
#include "dialogs/CDialogOptionRuler.h"
#include "dialogs/CDialogOptionShow.h"
#include "dialogs/CDialogOptionUserInfoA.h"
#include "dialogs/CDialogOptionUserInfoB.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/IOptionDirectSettings.h"
#include "dialogs/IProofBookFrame.h"
#include "foundation/CFontTextWidthMeasurer.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXIconTextBtn.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"
#include "ui/UiServices.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterOptionTabIcons()
{
    // A function-local static is initialised once, so further dialogs do not register the
    // resources again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(DialogsOptionResources);
        return true;
    }();
    (void)registered;
}

namespace {

// The tabs from the left with their caption and their three icons (normal,
// under the mouse, selected).
struct TTabItem {
    int id;
    int message;
    UINT icons[3];
};
// The order must match m_tabs: the constructor, OnInitDialog and OnTabClicked use one index for
// both arrays. A new tab needs an entry here, a larger m_tabs and a branch in OnTabClicked.
constexpr TTabItem kTabs[] = {
    {CDialogOptionBase::TAB_LANGUAGE, kMsgOptionsLanguage, {755, 756, 757}},
    {CDialogOptionBase::TAB_USERINFO, kMsgOptionsUser, {758, 759, 760}},
    {CDialogOptionBase::TAB_RULER, kMsgOptionsGuides, {782, 783, 784}},
    {CDialogOptionBase::TAB_OPERATION, kMsgOptionsOperation, {785, 786, 781}},
    {CDialogOptionBase::TAB_SHOW, kMsgOptionsDisplayTab, {761, 762, 763}},
};

constexpr int kDialogWidth = 435;
constexpr int kDialogHeight = 700;
constexpr int kIconWidth = 50;
constexpr int kIconHeight = 44;
constexpr int kBandHeight = 83;

} // namespace

CDialogOptionBase::CDialogOptionBase(int mode, const TQVXOptionDialogValues& values, IProofBookFrame& frame,
                                     IOptionDirectSettings& direct, QWidget* parent)
    : CQVXDialog(parent), m_values(values), m_frame(frame), m_direct(direct), m_nMode(mode)
{
    setModal(true);
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i] = new CQVXIconTextBtn(this);
        SetDlgCtrlID(m_tabs[i], kTabs[i].id);
        // The id is captured by value, so the handler does not depend on the loop variable after
        // the loop has ended.
        const int id = kTabs[i].id;
        connect(m_tabs[i], &QAbstractButton::clicked, this, [this, id] { OnTabClicked(id); });
    }
    m_btnOk = new QPushButton(this);
    SetDlgCtrlID(m_btnOk, IDOK);
    m_btnCancel = new QPushButton(this);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    // Neither button may act as the default one, so Enter does not close the dialog from some
    // other control.
    for (QPushButton* button : {m_btnOk, m_btnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { reject(); });

    // The language page is told whether a book is open because it then locks its two lists.
    const bool bookOpen = m_frame.GetActiveProject() != nullptr;
    m_pageLanguage = new CDialogOptionLanguage(values.system, bookOpen, this);
    m_pageUserInfoA = new CDialogOptionUserInfoA(values.system, this);
    m_pageUserInfoB = new CDialogOptionUserInfoB(values.system, this);
    m_pageOperation = new CDialogOptionOperation(values, frame, this);
    m_pageRuler = new CDialogOptionRuler(values, frame, this);
    m_pageShow = new CDialogOptionShow(values, this);
}

CDialogOptionBase::~CDialogOptionBase() = default;

int CDialogOptionBase::DoModal()
{
    // Setting up before exec means that setVisible, which exec calls, finds the flag raised and
    // does not do it a second time.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    exec();
    return result() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialogOptionBase::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

// The tabs share one width, at most a fifth of the client so that five fit side by side. For a
// client of 435 the fifth is 87: a widest text of 100 gives 87, one of 70 stays 70, and one of 30
// is raised to 50.
int CDialogOptionBase::TabWidth(int widestText, int clientWidth)
{
    const int fifth = clientWidth / 5;
    return widestText > fifth ? fifth : std::max(widestText, 50);
}

bool CDialogOptionBase::OnInitDialog()
{
    ApplyDialogFont(this, GetDialogFont());
    resize(kDialogWidth, kDialogHeight);
    const int clientWidth = width();
    const int clientHeight = height();

    // Measured as the tabs measure their captions, with the room the caption
    // leaves at either side, so that a caption that fits is never broken.
    const CFontTextWidthMeasurer measurer(m_tabs[0]->CaptionFont());
    int widest = 0;
    for (const TTabItem& tab : kTabs)
        widest = std::max(widest, measurer.MeasureTextWidth(GetDialogMessage(tab.message)));
    // The inset counts twice, once for each side of the caption.
    const int tabWidth = TabWidth(widest + 2 * CQVXIconTextBtn::kCaptionInset, clientWidth);

    RegisterOptionTabIcons();
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        CQVXIconTextBtn* tab = m_tabs[i];
        tab->setGeometry(int(i) * tabWidth, 0, tabWidth, kTabHeight);
        tab->m_strCaption = GetDialogMessage(kTabs[i].message);
        tab->m_nIconWidth = kIconWidth;
        tab->m_nIconHeight = kIconHeight;
        tab->m_hIconNormal = LoadUiIcon(kTabs[i].icons[0], kIconWidth, kIconHeight);
        tab->m_hIconHover = LoadUiIcon(kTabs[i].icons[1], kIconWidth, kIconHeight);
        tab->m_hIconPressed = LoadUiIcon(kTabs[i].icons[2], kIconWidth, kIconHeight);
        tab->m_crBackground = 0xFFFFFF;
        // The language tab starts pressed to agree with the language page, the one page shown at
        // the end of the set-up.
        tab->m_nPressed = kTabs[i].id == TAB_LANGUAGE ? 1 : 0;
    }
    m_btnOk->setGeometry(clientWidth / 2 - 110, clientHeight - 36, 90, 23);
    m_btnCancel->setGeometry(clientWidth / 2 + 20, clientHeight - 36, 90, 23);

    const QRect pageRect(0, kPageTop, clientWidth, kPageHeight);
    QWidget* const pages[] = {m_pageLanguage, m_pageUserInfoA, m_pageUserInfoB,
                              m_pageOperation, m_pageRuler, m_pageShow};
    // Every page takes the same rectangle under the tabs, so at most one may be visible at a time;
    // all start hidden.
    for (QWidget* page : pages) {
        // The pages keep their template size until they are placed here.
        page->setFixedSize(pageRect.size());
        page->move(pageRect.topLeft());
        page->hide();
    }
    m_pageLanguage->OnInitDialog();
    m_pageUserInfoA->OnInitDialog();
    m_pageUserInfoB->OnInitDialog();
    m_pageOperation->OnInitDialog();
    m_pageRuler->OnInitDialog();
    m_pageShow->OnInitDialog();
    // The filters go on after the pages' own set-up, so that children created there are covered as
    // well.
    for (QWidget* page : pages)
        FilterPageKeys(page);
    m_pageLanguage->show();

    setWindowTitle(GetDialogMessage(kMsgOptionsTitle));
    m_btnOk->setText(GetDialogMessage(kMsgOptionsOk));
    m_btnCancel->setText(GetDialogMessage(kMsgOptionsCancel));

    // The switch to the user tab is posted rather than called, so it runs from the event loop:
    // event hands the message to OnAppMessage, which calls OnTabClicked as a real click would.
    if (m_nMode == 1)
        PostAppMessage(this, WM_COMMAND, MakeCommandWParam(TAB_USERINFO, BN_CLICKED));
    return true;
}

// Key events go to the focused child first, so the page and its descendants at every depth need
// the filter, not the page alone.
void CDialogOptionBase::FilterPageKeys(QWidget* page)
{
    page->installEventFilter(this);
    for (QWidget* child : page->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool CDialogOptionBase::eventFilter(QObject* watched, QEvent* event)
{
    // Enter is swallowed, so it neither reaches the control nor ends the dialog. Escape closes the
    // whole dialog instead of just the page, which is a dialog itself and would otherwise handle
    // the key on its own. The close is queued so that it happens after the key event has been
    // dealt with.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        if (key == Qt::Key_Escape) {
            QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

void CDialogOptionBase::OnTabClicked(int tab)
{
    for (size_t i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->m_nPressed = kTabs[i].id == tab ? 1 : 0;
    m_pageLanguage->setVisible(tab == TAB_LANGUAGE);
    m_pageRuler->setVisible(tab == TAB_RULER);
    m_pageOperation->setVisible(tab == TAB_OPERATION);
    m_pageShow->setVisible(tab == TAB_SHOW);
    if (tab == TAB_USERINFO) {
        // The office selected now counts, even though OK has not been pressed; the stored one
        // stands in when the list has no valid selection. Changing the office and returning to
        // this tab can therefore bring up the other user page.
        const TQVXXmlOffeceContent* chosen = m_pageLanguage->GetSelectedOffice();
        const TQVXXmlOffeceContent& office = chosen ? *chosen : m_values.system.office;
        if (office.type == 0) {
            // The password row is shown only for an office whose connectServer is 1, and is set
            // again on each visit because the office may have changed.
            m_pageUserInfoA->ShowPasswordRow(office.connectServer == 1);
            m_pageUserInfoA->show();
            m_pageUserInfoB->hide();
        } else if (office.type == 1) {
            m_pageUserInfoB->ShowPasswordRow(office.connectServer == 1);
            m_pageUserInfoB->show();
            m_pageUserInfoA->hide();
        }
    } else {
        m_pageUserInfoA->hide();
        m_pageUserInfoB->hide();
    }
    // m_nPressed is a plain member, and setting it does not redraw the button, hence the explicit
    // repaint.
    for (CQVXIconTextBtn* button : m_tabs)
        button->repaint();
}

void CDialogOptionBase::OnOK()
{
    // A language page that could not load its lists stands for the stored
    // choice: refusing with 5005 would leave no way out but Cancel.
    if (m_pageLanguage->IsLoadFailed()) {
        m_result.language = m_values.system.language;
        m_result.office = m_values.system.office;
        m_result.charset.reset();
    } else if (!m_pageLanguage->CheckSelection(&m_result)) {
        return;
    }
    const bool userInfoMode = m_nMode == 1;
    // Only the user page that fits the office type is checked; the hidden one cannot block OK.
    if (m_result.office.type == 0 && !m_pageUserInfoA->CheckUserData(m_result.office, userInfoMode, &m_result))
        return;
    if (m_result.office.type == 1 && !m_pageUserInfoB->CheckUserData(userInfoMode, &m_result))
        return;
    m_pageRuler->ReadResult(&m_result);
    m_pageOperation->ReadResult(&m_result);
    m_pageShow->ReadResult(&m_result);
    // This writes outside m_result and Cancel cannot take it back, so it stands after the last
    // check that can return early.
    m_pageOperation->WriteDirectSettings(m_direct);
    accept();
}

LRESULT CDialogOptionBase::OnAppMessage(UINT message, WPARAM wParam, LPARAM)
{
    // The low 16 bits carry the control id and the high 16 the notification. Only ids found in
    // kTabs are passed on, so OnTabClicked does not get an id that would hide every page.
    if (message == WM_COMMAND && (wParam >> 16) == BN_CLICKED) {
        const int id = int(wParam & 0xFFFF);
        if (std::any_of(std::begin(kTabs), std::end(kTabs), [id](const TTabItem& tab) { return tab.id == id; }))
            OnTabClicked(id);
    }
    return 0;
}

bool CDialogOptionBase::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

void CDialogOptionBase::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // The white band covers y 0 to 82, with a grey line at 83 and a white one at 84, just above
    // the pages at 86. In a dialog 700 high the lower pair lies at 650 and 651, between the pages'
    // end at 616 and the buttons at 664.
    painter.fillRect(0, 0, w, kBandHeight, Qt::white);
    for (int pass = 0; pass < 2; ++pass) {
        painter.setPen(pass == 0 ? QColor(0xA6, 0xA6, 0xA6) : QColor(Qt::white));
        painter.drawLine(0, kBandHeight + pass, w - 1, kBandHeight + pass);
        painter.drawLine(10, h - 50 + pass, w - 10 - 1, h - 50 + pass);
    }
}
