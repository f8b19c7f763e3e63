/*
 * Adds an OK button to the text and check box that CCheckNoticeDialog is given as controls 1352
 * and 1353, and loads the title, both texts and the tick from the public members when the dialog
 * is set up.
 */
#include "dialogs/CDialogMsgBoxConfirm.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

CDialogMsgBoxConfirm::CDialogMsgBoxConfirm(QWidget* parent) : CCheckNoticeDialog(1352, 1353, parent)
{
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setDefault(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 85, 60, 50, 14);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

bool CDialogMsgBoxConfirm::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgProgramName));
    m_wndText->setText(GetDialogMessage(m_nMessageId));
    m_chkCheck->setText(GetDialogMessage(m_nCheckTextId));
    // Any value other than 0 ticks the box, so the caller's m_nCheck is the state the user starts
    // from.
    m_chkCheck->setChecked(m_nCheck != 0);
    // Centred on the owner by the dialog's own placement when it is shown.
    QApplication::beep();
    return true;
}
