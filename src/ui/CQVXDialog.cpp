/*
 * Converts template rectangles to pixels through base units that are measured once and kept.
 * SetTemplateFont must come before sizing and placing, because controls already placed are not
 * moved when the units change.
 */
#include "ui/CQVXDialog.h"

#include "ui/DialogUnits.h"
#include "ui/LabelBuddies.h"

CQVXDialog::CQVXDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_unitsFont(font())
{
}

QRect CQVXDialog::MapDialogRect(int x, int y, int cx, int cy) const
{
    if (!m_baseUnits.isValid())
        m_baseUnits = GetDialogBaseUnits(m_unitsFont);
    return ::MapDialogRect(QRect(x, y, cx, cy), m_baseUnits);
}

void CQVXDialog::SetTemplateFont(int pointSize, const QString& face)
{
    setFont(GetTemplateFont(pointSize, face));
    m_unitsFont = font();
    // An invalid size makes the next MapDialogRect measure again with the new font.
    m_baseUnits = QSize();
}

void CQVXDialog::SetTemplateSize(int cx, int cy)
{
    setFixedSize(MapDialogRect(0, 0, cx, cy).size());
}

void CQVXDialog::PlaceControl(QWidget* control, int x, int y, int cx, int cy) const
{
    control->setGeometry(MapDialogRect(x, y, cx, cy));
}

void CQVXDialog::showEvent(QShowEvent* event)
{
    // By now the dialog has made all its controls.
    if (!m_labelsTied) {
        m_labelsTied = true;
        TieLabelsToFields(this);
    }
    QDialog::showEvent(event);
}
