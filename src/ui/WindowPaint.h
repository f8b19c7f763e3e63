#pragma once
// A window drawn at once when it shows, for a thread that will not serve its
// paints soon (a start that goes on building, waits, or runs a request).

class QWidget;

// Waits (at most half a second, serving no user input) until the window
// system shows `window`, and has it painted.
void PaintWhenExposed(QWidget& window);

// Lays out and draws a hidden `window` once into an image that is then
// dropped, for a thread with time to spare before it shows the window: the
// show then finds the layouts done and what the first paint makes once
// (icons, glyphs, the style's pixmaps) made.
void PrepareToShow(QWidget& window);
