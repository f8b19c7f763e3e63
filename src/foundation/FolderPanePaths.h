#pragma once
// Searches over the folders that the folder panes store: each pane keeps a key
// "UserSetting\FolderPane-<pane id>" with the value "FolderPath", and the
// docking state of the last run keeps "Workspace\BasePane-<pane id>" with
// "IsVisible". Every call reads the registry afresh.

#include <QString>
#include <QStringList>

class CRegistry;

// The stored folder of the pane a tab title names. The folder name is what
// follows the title's first "[" up to its last character (the whole title but
// its last character without "["), compared without case with each stored
// folder's file title (last component without extension); the first pane key
// in registry order that matches wins. Empty when none matches.
QString GetFolderPanePath(const CRegistry& registry, const QString& title);

// Appends, in registry order, the stored folders of the panes that were
// visible: panes with a non-empty folder whose docking-state key exists and
// whose "IsVisible" is not 0 (a missing "IsVisible" counts as visible).
void ListVisibleFolderPanePaths(const CRegistry& registry, QStringList& out);
