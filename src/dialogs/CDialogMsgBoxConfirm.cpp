#include "dialogs/CDialogMsgBoxConfirm.h"

#include "dialogs/DialogSupport.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

CDialogMsgBoxConfirm::CDialogMsgBoxConfirm(QWidget* parent) : CQVXDialog(parent)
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
    SetDlgCtrlID(m_wndText, 1352);
    PlaceControl(m_wndText, 40, 10, 170, 30);
    m_chkCheck = new QCheckBox(this);
    SetDlgCtrlID(m_chkCheck, 1353);
    PlaceControl(m_chkCheck, 40, 44, 170, 10);
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setDefault(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 85, 60, 50, 14);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

int CDialogMsgBoxConfirm::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogMsgBoxConfirm::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogMsgBoxConfirm::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(100));
    m_wndText->setText(GetDialogMessage(m_nMessageId));
    m_chkCheck->setText(GetDialogMessage(m_nCheckTextId));
    m_chkCheck->setChecked(m_nCheck != 0);
    // Centred on the owner by the dialog's own placement when it is shown.
    QApplication::beep();
    return true;
}

void CDialogMsgBoxConfirm::accept()
{
    m_nCheck = m_chkCheck->isChecked() ? 1 : 0;
    CQVXDialog::accept();
}
