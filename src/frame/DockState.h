#pragma once
// The main window's docking state as the frame stores it and restores it at
// the next start. Qt restores a group of tabbed panes whose saved current
// tab is none (every pane of the group closed) without its tab bar, and
// makes that bar while it lays the window out, in the middle of the layout
// pass: the pass goes on with the group it has just freed and the start
// crashes. A state is therefore read before it is stored and before it is
// restored: each group names one of its own panes as its current tab, and a
// state that cannot be read through is not restored at all (the panes keep
// their first-start places). Qt also reads as many tool-bar lines and bars
// as the state's counts name, whether bytes follow or not: a damaged count
// keeps it busy for minutes, so those counts are read and bounded too. Plain
// code over the bytes Qt writes.

#include <QByteArray>

#include <optional>

// `state` as QMainWindow::restoreState can take it, or none when it is not
// a docking state the frame can read through.
std::optional<QByteArray> RestorableDockState(const QByteArray& state);
