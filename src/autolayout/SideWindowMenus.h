#pragma once
// The menus the side windows (the automatic layout and the organizer) share
// with each other: finding a command's action and the file menu's list of
// recent books.

#include "ui/ProgramCommands.h"

#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// How many recent books a side window's file menu lists at most, from
// ID_QVX_SIDE_RECENT_FIRST; ID_QVX_SIDE_RECENT_NONE stands there without any.
constexpr int kSideRecentCount = ID_QVX_SIDE_RECENT_LAST - ID_QVX_SIDE_RECENT_FIRST + 1;

// The action of a menu of the bar whose data is the command id; null when none.
QAction* FindMenuBarAction(const QMenuBar* bar, int id);

// Replaces the entries at `position` of the file menu (up to the separator
// after them) with one entry per recent book, shortened to fit and with "&"
// shown as itself, each calling `chosen` with its command id; without books,
// the disabled "no recent books" text.
void FillRecentBookEntries(QMenu* fileMenu, int position, const QStringList& recent,
                           const std::function<void(int id)>& chosen);
