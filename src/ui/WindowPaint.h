#pragma once
// A window drawn at once when it shows, for a thread that will not serve its
// paints soon (a start that goes on building, waits, or runs a request).

class QWidget;

// Waits (at most half a second, serving no user input) until the window
// system shows `window`, and has it painted.
void PaintWhenExposed(QWidget& window);
