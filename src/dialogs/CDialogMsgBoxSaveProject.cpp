#include "dialogs/CDialogMsgBoxSaveProject.h"

#include "dialogs/DialogSupport.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

CDialogMsgBoxSaveProject::CDialogMsgBoxSaveProject(QWidget* parent) : CQVXDialog(parent)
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
    SetDlgCtrlID(m_wndText, 1197);
    PlaceControl(m_wndText, 40, 10, 170, 30);
    m_chkCheck = new QCheckBox(this);
    SetDlgCtrlID(m_chkCheck, 1234);
    PlaceControl(m_chkCheck, 40, 44, 170, 10);
    m_btnOk = new QPushButton(this);
    m_btnOk->setDefault(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 58, 60, 50, 14);
    m_btnCancel = new QPushButton(this);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    PlaceControl(m_btnCancel, 112, 60, 50, 14);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDialogMsgBoxSaveProject::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogMsgBoxSaveProject::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogMsgBoxSaveProject::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(100));
    m_wndText->setText(GetDialogMessage(m_nMessageId));
    m_btnOk->setText(GetDialogMessage(21032));
    m_btnCancel->setText(GetDialogMessage(21033));
    if (m_bShowCheck) {
        m_chkCheck->setText(GetDialogMessage(21031));
    } else {
        // The row of the check box goes: same width, the buttons move up.
        const int row = m_chkCheck->height();
        m_chkCheck->hide();
        setFixedSize(width(), height() - row);
        m_btnOk->move(m_btnOk->x(), m_btnOk->y() - row);
        m_btnCancel->move(m_btnCancel->x(), m_btnCancel->y() - row);
    }
    QApplication::beep();
    return true;
}

void CDialogMsgBoxSaveProject::accept()
{
    m_nCheck = m_chkCheck->isChecked() ? 1 : 0;
    CQVXDialog::accept();
}
