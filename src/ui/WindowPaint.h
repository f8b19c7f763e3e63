#pragma once
// A window drawn at once when it shows, for a thread that will not serve its
// paints soon (a start that goes on building, waits, or runs a request).

#include <Qt>

class QWidget;

// Shows `window` (maximized, or in the state it has) and waits (at most half
// a second, serving no user input) until the window system shows it, then
// has it painted once, at the place the window system gave it.
void ShowAndPaint(QWidget& window, Qt::WindowState state = Qt::WindowNoState);

// Lays out and draws a hidden `window` once into an image that is then
// dropped, for a thread with time to spare before it shows the window: the
// show then finds the layouts done and what the first paint makes once
// (icons, glyphs, the style's pixmaps) made.
void PrepareToShow(QWidget& window);
