/*
 * Changes one setting of the inherited dialog: the sequence start's number base.
 */
#include "organizer/CQVXOrgOptionDlg.h"

CQVXOrgOptionDlg::CQVXOrgOptionDlg(QWidget* parent) : CQVXAutoOptionDlg(parent)
{
    SetSequenceStartBase(kDecimalNumberBase);
}
