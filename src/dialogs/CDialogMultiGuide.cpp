/*
 * Asks a question with two answer buttons, each of which closes the dialog through Choose with its
 * own number. The texts are loaded and the font applied once, when setVisible first shows the
 * window during exec.
 */
#include "dialogs/CDialogMultiGuide.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QPushButton>

CDialogMultiGuide::CDialogMultiGuide(QWidget* parent)
    : CQVXDialog(parent), m_font(GetDialogFont()), m_btnOpenAll(new QPushButton(this)),
      m_btnChoose(new QPushButton(this)), m_text(new QLabel(this))
{
    setModal(true);
    SetTemplateFont(9, m_font.family());
    SetTemplateSize(230, 80);
    SetDlgCtrlID(m_btnOpenAll, 1364);
    SetDlgCtrlID(m_btnChoose, 1366);
    SetDlgCtrlID(m_text, 1197);
    m_text->setWordWrap(true);
    PlaceControl(m_text, 40, 10, 180, 30);
    PlaceControl(m_btnOpenAll, 40, 55, 85, 16);
    PlaceControl(m_btnChoose, 135, 55, 85, 16);
    // Both buttons end in an accepted dialog, so DoModal's IDOK alone does not tell them apart;
    // the number passed here does.
    connect(m_btnOpenAll, &QPushButton::clicked, this, [this] { Choose(0); });
    connect(m_btnChoose, &QPushButton::clicked, this, [this] { Choose(1); });
}

int CDialogMultiGuide::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogMultiGuide::setVisible(bool visible)
{
    if (visible && !m_bInitialized) {
        m_bInitialized = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogMultiGuide::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgOrgGuides));
    m_text->setText(GetDialogMessage(kMsgOrgGuideWantUse));
    m_btnOpenAll->setText(GetDialogMessage(kMsgOrgGuideLines));
    m_btnChoose->setText(GetDialogMessage(kMsgOrgPageTemplate));
    ApplyDialogFont(this, m_font);
    return true;
}

// The number is stored before accept ends exec, so it is ready when DoModal returns. A dismissal
// by Escape does not come through here and leaves m_nChoice at -1.
void CDialogMultiGuide::Choose(int choice)
{
    m_nChoice = choice;
    CQVXDialog::accept();
}
