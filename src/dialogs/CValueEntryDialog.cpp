/*
 * Builds a modal dialog with a label, an edit and two buttons, and leaves its texts to the
 * subclass. DoModal runs it and returns IDOK or IDCANCEL; m_strValue is to be read after that.
 */
#include "dialogs/CValueEntryDialog.h"

#include "dialogs/DialogSupport.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CValueEntryDialog::CValueEntryDialog(int labelId, int editId, QWidget* parent) : CQVXDialog(parent)
{
    setModal(true);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(170, 50);
    m_label = new QLabel(this);
    SetDlgCtrlID(m_label, labelId);
    PlaceControl(m_label, 7, 9, 60, 10);
    m_edit = new QLineEdit(this);
    SetDlgCtrlID(m_edit, editId);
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

int CValueEntryDialog::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CValueEntryDialog::setVisible(bool visible)
{
    // OnInitDialog is pure virtual and can't be called from the constructor, so it runs at the
    // first showing, before the window appears. The flag is set first, so a nested call can't run
    // it twice; showing the dialog again keeps the earlier contents.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

void CValueEntryDialog::accept()
{
    m_strValue = m_edit->text();
    CQVXDialog::accept();
}
