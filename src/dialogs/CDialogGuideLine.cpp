/*
 * Fills the controls inherited from CValueEntryDialog with their captions and with the caller's
 * m_strValue; orientation 0 takes label text 17001 and any other value takes 17002, so 1 gives
 * 17002.
 */
#include "dialogs/CDialogGuideLine.h"

#include "dialogs/DialogSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDialogGuideLine::CDialogGuideLine(int orientation, QWidget* parent)
    : CValueEntryDialog(1114, 1113, parent), m_nOrientation(orientation)
{
}

bool CDialogGuideLine::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(17000));
    m_label->setText(GetDialogMessage(m_nOrientation == 0 ? 17001 : 17002));
    m_btnOk->setText(GetDialogMessage(17003));
    m_btnCancel->setText(GetDialogMessage(17004));
    m_edit->setText(m_strValue);
    ApplyDialogFont(this, GetDialogFont());
    return true;
}
