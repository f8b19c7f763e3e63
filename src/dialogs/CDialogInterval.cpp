/*
 * Opens the shared value prompt for a gap with a zero written in the given ruler unit.
 */
#include "dialogs/CDialogInterval.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The decimals follow the unit: one for mm, three for inch, none for pixel, two for percent.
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
        // A unit without a case, such as 4, gives a null string, so the edit opens empty.
        return {};
    }
}

CDialogInterval::CDialogInterval(int direction, int rulerUnit, QWidget* parent)
    : CValueEntryDialog(1262, 1155, parent), m_nDirection(direction), m_nRulerUnit(rulerUnit)
{
}

bool CDialogInterval::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgGapTitle));
    m_label->setText(GetDialogMessage(kMsgGapGapBetweenObjects));
    m_btnOk->setText(GetDialogMessage(kMsgGapOk));
    m_btnCancel->setText(GetDialogMessage(kMsgGapCancel));
    ApplyDialogFont(this, GetDialogFont());
    m_edit->setText(GetIntervalStartText(m_nRulerUnit));
    return true;
}
