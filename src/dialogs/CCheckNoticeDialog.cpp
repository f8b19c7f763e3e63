/*
 * Builds the common part of a warning dialog with a check box and runs it modally. The constructor
 * creates the icon, text and box without wording; the first setVisible(true) calls the subclass's
 * OnInitDialog to complete them, and accept copies the box's state out before the dialog ends.
 */
#include "dialogs/CCheckNoticeDialog.h"

#include "dialogs/DialogSupport.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>

CCheckNoticeDialog::CCheckNoticeDialog(int textId, int checkId, QWidget* parent) : CQVXDialog(parent)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(220, 82);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    PlaceControl(icon, 10, 10, 21, 20);
    m_wndText = new QLabel(this);
    m_wndText->setWordWrap(true);
    m_wndText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetDlgCtrlID(m_wndText, textId);
    PlaceControl(m_wndText, 40, 10, 170, 30);
    m_chkCheck = new QCheckBox(this);
    SetDlgCtrlID(m_chkCheck, checkId);
    PlaceControl(m_chkCheck, 40, 44, 170, 10);
}

int CCheckNoticeDialog::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CCheckNoticeDialog::setVisible(bool visible)
{
    // Done here and not in the constructor, where a virtual call would not reach the subclass. The
    // flag keeps a later show from repeating it.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

void CCheckNoticeDialog::accept()
{
    m_nCheck = m_chkCheck->isChecked() ? 1 : 0;
    CQVXDialog::accept();
}
