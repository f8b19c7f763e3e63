/*
 * Compares item by item and stops at the first match; the fallback to the first item still reports
 * false, so a caller can tell it from a match.
 */
#include "foundation/widgets/ComboBoxFunctions.h"

#include <QComboBox>

bool SelectComboItemByText(QComboBox* box, const QString& text)
{
    if (!box || text.isEmpty())
        return false;
    for (int i = 0; i < box->count(); ++i) {
        const QString item = box->itemText(i);
        if (item.size() == text.size() && item.compare(text, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    if (box->count() > 0)
        box->setCurrentIndex(0);
    return false;
}
