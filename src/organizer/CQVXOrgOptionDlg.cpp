/*
 * Sets the shared options dialog to read its start number as decimal.
 */
#include "organizer/CQVXOrgOptionDlg.h"

CQVXOrgOptionDlg::CQVXOrgOptionDlg(IUiServices* ui, QWidget* parent) : CQVXAutoOptionDlg(ui, parent)
{
    SetSequenceStartBase(kDecimalNumberBase);
}
