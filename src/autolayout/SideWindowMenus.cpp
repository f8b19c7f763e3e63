/*
 * Finds commands in a menu bar and rebuilds the recent-book part of a file menu; both rely on the
 * command id kept in an action's data.
 */
#include "autolayout/SideWindowMenus.h"

#include "foundation/CFontTextWidthMeasurer.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

QAction* FindMenuBarAction(const QMenuBar* bar, int id)
{
    for (QAction* top : bar->actions()) {
        if (!top->menu())
            continue;
        for (QAction* action : top->menu()->actions()) {
            // An action without data reads as 0; submenus are not searched.
            if (!action->isSeparator() && action->data().toInt() == id)
                return action;
        }
    }
    return nullptr;
}

void FillRecentBookEntries(QMenu* fileMenu, int position, const QStringList& recent,
                           const std::function<void(int id)>& chosen)
{
    QList<QAction*> actions = fileMenu->actions();
    // Taking an entry out moves the next one to the same index, so position stays fixed; without a
    // separator the loop runs to the menu's end.
    while (actions.size() > position && !actions[position]->isSeparator()) {
        QAction* old = actions.takeAt(position);
        fileMenu->removeAction(old);
        // removeAction does not delete the action, and the delay lets a triggered signal still
        // running on it finish.
        old->deleteLater();
    }
    QAction* before = actions.size() > position ? actions[position] : nullptr;
    if (!recent.isEmpty() && !recent.first().isEmpty()) {
        const CFontTextWidthMeasurer measurer(fileMenu->font());
        for (int i = 0; i < recent.size() && i < kSideRecentCount; ++i) {
            QString text = recent[i];
            // Shortening comes before the doubling, so no "&&" pair is measured or cut apart.
            AbbreviatePathText(text, &measurer);
            text.replace(u'&', QStringLiteral("&&"));
            auto* action = new QAction(text, fileMenu);
            const int id = ID_QVX_SIDE_RECENT_FIRST + i;
            action->setData(id);
            QObject::connect(action, &QAction::triggered, fileMenu, [chosen, id] { chosen(id); });
            fileMenu->insertAction(before, action);
        }
    } else {
        auto* action = new QAction(GetFoundationMessageText(kMsgMenuNoRecent), fileMenu);
        action->setData(ID_QVX_SIDE_RECENT_NONE);
        action->setEnabled(false);
        fileMenu->insertAction(before, action);
    }
}
