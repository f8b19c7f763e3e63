/*
 * Builds menu parts whose items hand a command number to the pane's OnCommand when triggered.
 * Plain items go through AddPaneCommand, while the open-with items are owner-drawn and make the
 * same connection themselves.
 */
#include "panes/PaneMenus.h"

#include "panes/CDockablePaneWithThumb.h"
#include "ui/CQVXMenu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

QAction* AddPaneCommand(QMenu* menu, CDockablePaneWithThumb* pane, UINT command, const QString& text)
{
    QAction* action = menu->addAction(text);
    // The pane is the connection's context object, so Qt drops the connection when the pane is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(action, &QAction::triggered, pane, [pane, command] { pane->OnCommand(command); });
    return action;
}

void AddSortMenus(QMenu* menu, CDockablePaneWithThumb* pane, const TPaneSortMenus& menus)
{
    QMenu* kinds = menu->addMenu(menus.kindTitle);
    // Stops at the shorter of the two lists, so a command without a text gets no item. A
    // checkedKind of -1 matches no entry and leaves every kind unchecked.
    for (size_t e = 0; e < menus.kindCommands.size() && int(e) < menus.kindTexts.size(); ++e) {
        QAction* action = AddPaneCommand(kinds, pane, menus.kindCommands[e], menus.kindTexts.at(int(e)));
        action->setCheckable(true);
        action->setChecked(int(e) == menus.checkedKind);
    }
    QMenu* order = menu->addMenu(menus.orderTitle);
    QAction* up = AddPaneCommand(order, pane, menus.ascendingCommand, menus.ascendingText);
    QAction* down = AddPaneCommand(order, pane, menus.descendingCommand, menus.descendingText);
    up->setCheckable(true);
    up->setChecked(menus.ascending);
    down->setCheckable(true);
    down->setChecked(!menus.ascending);
}

void AddOpenWithMenu(QMenu* menu, CDockablePaneWithThumb* pane, const QString& title, const QStringList& programs,
                     UINT firstCommand, UINT chooseCommand, bool enabled)
{
    auto* openWith = new CQVXMenu(menu);
    openWith->Initialize(pane);
    openWith->setTitle(title);
    const int shown = int(std::min<qsizetype>(programs.size(), 5));
    for (int i = 0; i < shown; ++i) {
        QAction* action = openWith->AddOwnerDrawnItem(i);
        action->setEnabled(enabled);
        const UINT command = firstCommand + UINT(i);
        QObject::connect(action, &QAction::triggered, pane, [pane, command] { pane->OnCommand(command); });
    }
    openWith->addSeparator();
    // The number after the last program is skipped, which matches the separator's place: three
    // programs take 0 to 2 and the chooser 4, seven programs are cut to 0 to 4 and the chooser
    // takes 6.
    QAction* choose = openWith->AddOwnerDrawnItem(shown + 1);
    choose->setEnabled(enabled);
    QObject::connect(choose, &QAction::triggered, pane, [pane, chooseCommand] { pane->OnCommand(chooseCommand); });
    menu->addMenu(openWith);
}
