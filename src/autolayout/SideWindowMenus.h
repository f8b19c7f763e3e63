#pragma once
// The menus the side windows (the automatic layout and the organizer) share
// with each other: finding a command's action and the file menu's list of
// recent books.

#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// The recent books' commands in a side window's file menu: the first entry's
// id, how many at most, and the disabled placeholder shown without any.
constexpr int kSideRecentFirst = 62000;
constexpr int kSideRecentCount = 10;
constexpr int kSideRecentNone = 62010;

// The action of a menu of the bar whose data is the command id; null when none.
QAction* FindMenuBarAction(const QMenuBar* bar, int id);

// Replaces the entries at `position` of the file menu (up to the separator
// after them) with one entry per recent book, shortened to fit and with "&"
// shown as itself, each calling `chosen` with its command id; without books,
// the disabled "no recent books" text.
void FillRecentBookEntries(QMenu* fileMenu, int position, const QStringList& recent,
                           const std::function<void(int id)>& chosen);
