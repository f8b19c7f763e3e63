/*
 * Lets the user mark pages in a list that belongs to someone else and sorts the page indices into
 * a marked and an unmarked vector. OnInitDialog takes the list's widget in as a child at the first
 * show, and the destructor gives it back. OK and Cancel both go through handlers that fill the
 * vectors before the dialog closes.
 */
#include "dialogs/CDialogMultiPageSelect.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/IPageChoiceList.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QPushButton>

CDialogMultiPageSelect::CDialogMultiPageSelect(const CProject* project, IPageChoiceList* list, IUiServices* ui,
                                               QWidget* parent)
    : CQVXDialog(parent), m_pProject(project), m_pPageList(list), m_ui(ui), m_font(GetDialogFont()),
      m_btnOk(new QPushButton(this)), m_btnCancel(new QPushButton(this)), m_text(new QLabel(this))
{
    setModal(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    SetDlgCtrlID(m_text, 1101);
    // With auto-default off, Enter pressed elsewhere in the dialog does not trigger OK or Cancel.
    m_btnOk->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Qt deletes child widgets with their parent, so the list's widget must be detached first. Before
// initialisation it was not yet taken in, and its parent is left alone.
CDialogMultiPageSelect::~CDialogMultiPageSelect()
{
    // The list keeps its window; the dialog only lent it a place.
    if (m_pPageList && m_bInitialized)
        m_pPageList->GetWidget()->setParent(nullptr);
}

int CDialogMultiPageSelect::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogMultiPageSelect::setVisible(bool visible)
{
    if (visible && !m_bInitialized) {
        m_bInitialized = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogMultiPageSelect::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgOrgChoosePagesTitle));
    m_btnOk->setText(GetDialogMessage(kMsgOk));
    m_btnCancel->setText(GetDialogMessage(kMsgCancel));
    m_text->setText(GetDialogMessage(kMsgOrgChoosePages));
    if (m_pPageList) {
        QWidget* widget = m_pPageList->GetWidget();
        widget->setParent(this);
        SetDlgCtrlID(widget, 403);
        widget->show();
        m_pPageList->FillPages(m_pProject, QString());
    }
    ApplyDialogFont(this, m_font);
    setMinimumSize(600, 460);
    resize(600, 460);
    Layout();
    return true;
}

void CDialogMultiPageSelect::OnOK()
{
    // Clearing first keeps a second OK after a refusal from adding the indices twice. Items for
    // pages 0, 1, 2, 3 with marks on 0 and 2 give m_arrSelected {0, 2} and m_arrUnselected {1, 3}.
    m_arrSelected.clear();
    m_arrUnselected.clear();
    const int count = m_pPageList ? m_pPageList->GetItemCount() : 0;
    for (int i = 0; i < count; ++i)
        (m_pPageList->IsItemMarked(i) ? m_arrSelected : m_arrUnselected).push_back(m_pPageList->GetItemPageIndex(i));
    // With nothing marked, or with no list at all, the dialog stays open.
    if (m_arrSelected.empty()) {
        if (m_ui)
            m_ui->ShowMessage(kMsgOrgChooseLeastOnePage, MB_OK);
        return;
    }
    CQVXDialog::accept();
}

void CDialogMultiPageSelect::OnCancel()
{
    if (!m_ui || m_ui->ShowMessage(kMsgOrgStopChoosingPages, MB_YESNO) != IDYES)
        return;
    m_arrSelected.clear();
    m_arrUnselected.clear();
    const int count = m_pPageList ? m_pPageList->GetItemCount() : 0;
    for (int i = 0; i < count; ++i)
        m_arrUnselected.push_back(m_pPageList->GetItemPageIndex(i));
    // The base version is called by name because this class's reject leads back to OnCancel and
    // would ask again without end.
    CQVXDialog::reject();
}

void CDialogMultiPageSelect::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    // A resize may arrive before OnInitDialog has taken the list in; laying out then would move a
    // widget that still belongs elsewhere.
    if (m_bInitialized)
        Layout();
}

void CDialogMultiPageSelect::Layout()
{
    // At 600 x 460 the list covers y 60 to 410, and the buttons stand at y 425 with x 190 and 310,
    // leaving 20 pixels between them.
    const int cx = width();
    const int cy = height();
    m_text->setGeometry(15, 10, cx - 30, 15);
    if (m_pPageList)
        m_pPageList->GetWidget()->setGeometry(10, 60, cx - 20, cy - 110);
    m_btnOk->setGeometry(cx / 2 - 110, cy - 35, 100, 25);
    m_btnCancel->setGeometry(cx / 2 + 10, cy - 35, 100, 25);
}
