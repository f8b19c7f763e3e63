#pragma once
// The menu of what a photo search looks at (file name, keyword or both),
// shared by the photo bars of the automatic layout and the organizer.

#include <QStringList>

#include <functional>

class CQVXEditWithButton;
class QMenu;
class QWidget;

// Opens the menu under the search edit's button (at the owner's top-left
// without an edit): one checkable entry per text, the current one checked;
// choosing entry i calls `chosen(i)`. The menu deletes itself when it closes.
QMenu* PopupSearchTargetMenu(QWidget* owner, const CQVXEditWithButton* search, const QStringList& texts,
                             int current, const std::function<void(int index)>& chosen);
