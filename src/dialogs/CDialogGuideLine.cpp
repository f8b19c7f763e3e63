/*
 * Fills the shared one-field value prompt with its texts for a guide line position and puts the
 * caller's m_strValue into the edit when the dialog opens.
 */
#include "dialogs/CDialogGuideLine.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDialogGuideLine::CDialogGuideLine(int orientation, QWidget* parent)
    : CValueEntryDialog(1114, 1113, parent), m_nOrientation(orientation)
{
}

bool CDialogGuideLine::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgGuideLineTitle));
    // Only 0 picks the vertical text; any other orientation gets the horizontal one.
    m_label->setText(GetDialogMessage(m_nOrientation == 0 ? kMsgGuideLineVerticalGuidePosition
                                                          : kMsgGuideLineHorizontalGuidePosition));
    m_btnOk->setText(GetDialogMessage(kMsgGuideLineOk));
    m_btnCancel->setText(GetDialogMessage(kMsgGuideLineCancel));
    m_edit->setText(m_strValue);
    ApplyDialogFont(this, GetDialogFont());
    return true;
}
