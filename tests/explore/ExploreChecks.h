#pragma once
// What the explorer checks after each action, beside the answers to modal
// windows: the text-render service lives exactly as long as its editor,
// every window shows what it paints, and a saved book opens in a fresh
// program as it was saved.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CQVXLayerManager;
class QWidget;

#include <vector>

// The running text-render services started for the per-user root `root`.
QList<qint64> ServiceProcesses(const QString& root);

// The first visible top-level window (the main window, a floating pane or
// bar, a side window) whose pixels on the screen are not what it paints now:
// its name and the share of differing pixels. Empty when every window is
// painted.
QString UnpaintedWindow();

// On a real display with a window manager (QVX_EXPLORE_DISPLAY, the xcb
// platform): whether the window manager sees `window`, which disables the
// main window `main`, as the main window's transient child stacked above
// it, and whether the active window is an enabled one. Empty when all
// holds (or when not on such a display), else what does not.
bool OnWindowManagerDisplay();
QString TransientFault(QWidget* window, QWidget* main);
QString ActiveWindowFault();
// Whether the window manager has mapped and listed `window`.
bool ManagedByTheWindowManager(QWidget* window);

// Opens `book` in a fresh program (a process of its own, on a fresh per-user
// root), saves it under another name and compares the pages: empty when it
// opened without a question and saved the same page documents, else what
// went wrong.
QString ReopenFaults(const QString& book);

// A page's objects as the book file stores them ("3 text 15.0": the
// object's place among those written, its kind and its rotation), one list
// per page of the book file at `path`; empty when it is no book container.
// The place, not the file's own index: that one also counts the objects
// left out (a template's explanatory text), whose place among the others
// is no part of what the file keeps.
std::vector<QStringList> SavedPageObjects(const QString& path);
// The same of a page state the editor holds, as a save of the book
// writes it (a template's explanatory objects are left out).
QStringList HeldPageObjects(const CQVXLayerManager* page);
