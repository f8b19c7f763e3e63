#pragma once
// The parts of the photo panes' menus that the panes build alike. Every item
// runs its command on the pane (OnCommand) when chosen.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDockablePaneWithThumb;
class QAction;
class QMenu;

QAction* AddPaneCommand(QMenu* menu, CDockablePaneWithThumb* pane, UINT command, const QString& text);

// A pane's two sort menus: one checkable item a sort kind (the entry
// `checkedKind` checked), then ascending and descending (the one of
// `ascending` checked).
struct TPaneSortMenus {
    QString kindTitle;
    std::vector<UINT> kindCommands;
    QStringList kindTexts;
    int checkedKind = -1;
    QString orderTitle;
    UINT ascendingCommand = 0;
    QString ascendingText;
    UINT descendingCommand = 0;
    QString descendingText;
    bool ascending = true;
};
void AddSortMenus(QMenu* menu, CDockablePaneWithThumb* pane, const TPaneSortMenus& menus);

// The open-with menu: an owner-drawn item for each of the first five
// programs (the first program's command `firstCommand`, the next ones'
// following it), a separator and the item that chooses a program; every
// item enabled as `enabled` says.
void AddOpenWithMenu(QMenu* menu, CDockablePaneWithThumb* pane, const QString& title, const QStringList& programs,
                     UINT firstCommand, UINT chooseCommand, bool enabled = true);
