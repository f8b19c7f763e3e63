#include "dialogs/CDialogInterval.h"

#include "dialogs/DialogSupport.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString GetIntervalStartText(int rulerUnit)
{
    switch (rulerUnit) {
    case 1:
        return QStringLiteral("0.0 mm");
    case 2:
        return QStringLiteral("0.000 inch");
    case 3:
        return QStringLiteral("0 pixel");
    case 5:
        return QStringLiteral("0.00 %");
    default:
        return {};
    }
}

CDialogInterval::CDialogInterval(int direction, int rulerUnit, QWidget* parent)
    : CQVXDialog(parent), m_nDirection(direction), m_nRulerUnit(rulerUnit)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(170, 50);
    m_label = new QLabel(this);
    SetDlgCtrlID(m_label, 1262);
    PlaceControl(m_label, 7, 9, 60, 10);
    m_edit = new QLineEdit(this);
    SetDlgCtrlID(m_edit, 1155);
    PlaceControl(m_edit, 70, 7, 93, 14);
    m_btnOk = new QPushButton(this);
    m_btnOk->setDefault(true);
    SetDlgCtrlID(m_btnOk, IDOK);
    PlaceControl(m_btnOk, 59, 29, 50, 14);
    m_btnCancel = new QPushButton(this);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    PlaceControl(m_btnCancel, 113, 29, 50, 14);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDialogInterval::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogInterval::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogInterval::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(17010));
    m_label->setText(GetDialogMessage(17011));
    m_btnOk->setText(GetDialogMessage(17012));
    m_btnCancel->setText(GetDialogMessage(17013));
    ApplyDialogFont(this, GetDialogFont());
    m_edit->setText(GetIntervalStartText(m_nRulerUnit));
    return true;
}

void CDialogInterval::accept()
{
    m_strValue = m_edit->text();
    CQVXDialog::accept();
}
