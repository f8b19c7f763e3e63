/*
 * Builds a popup of checkable entries, ties each to the caller's callback by its index, and
 * returns without waiting for a choice.
 */
#include "ui/SearchTargetMenu.h"

#include "ui/CQVXEditWithButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

QMenu* PopupSearchTargetMenu(QWidget* owner, const CQVXEditWithButton* search, const QStringList& texts,
                             int current, const std::function<void(int index)>& chosen)
{
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < texts.size(); ++i) {
        QAction* action = menu->addAction(texts[i]);
        action->setCheckable(true);
        action->setChecked(i == current);
        // The lambda keeps its own copies of `chosen` and `i` because it runs after this function
        // has returned; with `owner` as context, the connection ends when the owner is destroyed.
        QObject::connect(action, &QAction::triggered, owner, [chosen, i] { chosen(i); });
    }
    const QWidget* button = search ? search->BrowseButton() : nullptr;
    const int x = button ? button->x() : 0;
    menu->popup(search ? search->mapToGlobal(QPoint(x, search->height())) : owner->mapToGlobal(QPoint()));
    return menu;
}
