/*
 * Runs a modal dialog in which the user marks an exact number of pages in a list supplied by the
 * caller. The first show borrows the list's widget, fills it and lays out the window. From then on
 * the list's toggle notice drives m_nRemaining, which sets the counter text and enables OK. OnOK
 * collects the marked pages, while the button and reject both cancel through OnCancel.
 * CDialogOrgDeletePage keeps this flow and changes the sizes, the layout and the list's control
 * id.
 */
#include "dialogs/CDialogDeletePage.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/IPageChoiceList.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

CDialogDeletePage::CDialogDeletePage(const CProject* project, const QString& pageKind, int count,
                                     bool conversionRequired, IPageChoiceList* list, IUiServices* ui, QWidget* parent)
    : CQVXDialog(parent), m_nRemaining(count), m_nTotal(count), m_pProject(project), m_strPageKind(pageKind),
      m_bConversionRequired(conversionRequired), m_pList(list), m_ui(ui), m_text(new QLabel(this)),
      m_counter(new QLabel(this)), m_btnOk(new QPushButton(this)), m_btnCancel(new QPushButton(this))
{
    setModal(true);
    m_font = GetDialogFont();
    SetDlgCtrlID(m_text, 1101);
    SetDlgCtrlID(m_counter, 1103);
    SetDlgCtrlID(m_btnOk, IDOK);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    // Qt makes push buttons in a dialog auto-default, so without this Enter could press one of
    // them.
    m_btnOk->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    if (m_pList)
        m_pList->SetToggleNotice([this](bool marked) { OnPageToggled(marked); });
}

CDialogDeletePage::~CDialogDeletePage()
{
    // The list keeps its window; the dialog only lent it a place.
    if (m_pList && m_bInitialized)
        m_pList->GetWidget()->setParent(nullptr);
}

int CDialogDeletePage::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

// Setup waits for the first show because OnInitDialog is virtual: called from the constructor, it
// would miss the override in CDialogOrgDeletePage.
void CDialogDeletePage::setVisible(bool visible)
{
    if (visible && !m_bInitialized) {
        m_bInitialized = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogDeletePage::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgChoosePagesTitle));
    m_btnOk->setText(GetDialogMessage(kMsgChoosePagesOk));
    m_btnOk->setEnabled(false);
    m_btnCancel->setText(GetDialogMessage(kMsgChoosePagesCancel));
    m_text->setText(GetDialogMessage(kMsgChoosePagesClickPagesChooseThem));
    if (m_pList) {
        QWidget* widget = m_pList->GetWidget();
        widget->setParent(this);
        SetDlgCtrlID(widget, 313);
        widget->show();
        m_pList->FillPages(m_pProject, m_strPageKind);
    }
    ApplyDialogFont(this, m_font);
    ShowCounter();
    setMinimumSize(360, 460);
    resize(360, 460);
    // The disabled button is also the flag that OnCancel tests, so reject is blocked along with
    // it.
    if (m_bConversionRequired)
        m_btnCancel->setEnabled(false);
    Layout();
    return true;
}

void CDialogDeletePage::ShowCounter()
{
    m_counter->setText(FormatText(GetDialogMessage(kMsgChoosePagesPagesLeftChoose), {m_nRemaining, m_nTotal}));
    m_btnOk->setEnabled(m_nRemaining == 0);
}

// Asked for 2 pages, two marks bring m_nRemaining to 1 and then 0. A third gives -1, so the
// clicked page is unmarked and the count goes back to 0. The count is corrected by hand here,
// which relies on ClearItemMark sending no toggle notice of its own.
void CDialogDeletePage::OnPageToggled(bool marked)
{
    m_nRemaining += marked ? -1 : 1;
    if (m_nRemaining < 0) {
        // One page more than asked: the last pick is undone at once.
        if (m_pList && m_pList->GetClickedItem() >= 0)
            m_pList->ClearItemMark(m_pList->GetClickedItem());
        m_nRemaining += 1;
    }
    ShowCounter();
}

void CDialogDeletePage::OnOK()
{
    if (m_nRemaining != 0 || !m_pList || !m_pProject)
        return;
    // The result follows the list's item order, not the order of the clicks.
    m_arrResult.clear();
    for (int i = 0; i < m_pList->GetItemCount(); ++i) {
        if (m_pList->IsItemMarked(i))
            m_arrResult.push_back(m_pList->GetItemPageIndex(i));
    }
    CQVXDialog::accept();
}

void CDialogDeletePage::OnCancel()
{
    if (!m_btnCancel->isEnabled())
        return;
    // Only a yes closes the dialog. The base class is called directly, since this class's own
    // reject would lead back here and ask again.
    if (m_ui && m_ui->ShowMessage(kMsgChoosePagesStopChoosingPages, MB_YESNO) == IDYES)
        CQVXDialog::reject();
}

void CDialogDeletePage::reject() { OnCancel(); }

void CDialogDeletePage::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    // Before the setup the list's widget is not yet a child of this dialog, so Layout must not
    // move it.
    if (m_bInitialized)
        Layout();
}

void CDialogDeletePage::Layout()
{
    const int cx = width();
    const int cy = height();
    m_text->setGeometry(15, 10, cx - 30, 15);
    m_counter->setGeometry(15, 30, cx - 30, 15);
    if (m_pList)
        m_pList->GetWidget()->setGeometry(10, 60, cx - 20, cy - 110);
    m_btnOk->setGeometry(cx / 2 - 110, cy - 35, 100, 25);
    m_btnCancel->setGeometry(cx / 2 + 10, cy - 35, 100, 25);
}

bool CDialogOrgDeletePage::OnInitDialog()
{
    CDialogDeletePage::OnInitDialog();
    if (m_pList)
        SetDlgCtrlID(m_pList->GetWidget(), 65281);
    // The strip is one row of cells: only the width follows the user.
    setMinimumSize(700, 350);
    // The base class set a minimum height of 460. It is lowered to 350 first, and the equal
    // maximum then fixes the height.
    setMaximumHeight(350);
    resize(std::max(width(), 700), 350);
    Layout();
    return true;
}

void CDialogOrgDeletePage::Layout()
{
    const int cx = width();
    const int cy = height();
    m_text->setGeometry(15, 15, cx - 30, 15);
    m_counter->setGeometry(15, 40, cx - 30, 15);
    if (m_pList)
        m_pList->GetWidget()->setGeometry(16, 60, cx - 32, cy - 95);
    m_btnOk->setGeometry(cx / 2, cy - 30, 100, 23);
    m_btnCancel->setGeometry(cx / 2 + 120, cy - 30, 100, 23);
}
