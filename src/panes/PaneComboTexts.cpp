/*
 * Gives a combo box's items new message texts by position, leaving the items themselves in place.
 * A null combo is ignored.
 */
#include "panes/PaneComboTexts.h"

#include "foundation/FoundationServices.h"
#include "ui/CIconComboBox.h"

#include <QComboBox>

void RelabelComboItems(QComboBox* combo, std::initializer_list<int> messages)
{
    if (!combo)
        return;
    int index = 0;
    for (const int message : messages) {
        // With three items and five messages, the last two messages are not used.
        if (index >= combo->count())
            break;
        const QString text = GetFoundationMessageText(message);
        if (auto* icons = qobject_cast<CIconComboBox*>(combo))
            icons->SetItemLabel(index, text);
        else
            combo->setItemText(index, text);
        ++index;
    }
}
