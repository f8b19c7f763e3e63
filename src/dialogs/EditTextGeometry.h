#pragma once
// Where the text-edit popup lies and how it follows the text, as plain
// functions over screen rectangles (pixels, right and bottom excluded) so the
// rules are tested without windows. The text is measured by a working copy of
// the text object through its own layout, so the popup shows the text at the
// size the page shows it.

#include "platform/WinTypes.h"
#include "shared/CKD_RectW.h"

#include <QFont>
#include <QString>

#include <array>

class CQVX_LayerObject_Text;

// Makes the copy measure as the popup needs: the size it is shown at (a
// fitted text keeps its fitted size, fitting is then switched off), written
// horizontally and without character spacing.
void PrepareEditTextCopy(CQVX_LayerObject_Text& copy);

// The bounding box of `text` (an empty text counts as "W") laid out by the
// prepared copy, in screen pixels at the view's zoom: layout units divided by
// the copy's text scale, times the zoom. The copy keeps the text.
CKD_RectW MeasureEditText(CQVX_LayerObject_Text& copy, const QString& text, double zoom);

// The text area when the popup opens. A vertical, spaced or empty text is
// measured horizontally (times 1.2 for room): a non-empty one is centred on
// the given area, an empty one keeps the area's top-left corner. A plain
// horizontal text keeps the area. The copy is prepared on the way.
RECT GetInitialEditTextRect(CQVX_LayerObject_Text& copy, const RECT& textRect, double zoom);

// The height of one line of the prepared copy's text (its character cell) in
// screen pixels at the view's zoom: the height the page shows the text at,
// which the popup's font takes.
double GetEditLineHeight(CQVX_LayerObject_Text& copy, double zoom);

// The popup's font for a text object's font: the installed family that
// stands in for its face, its weight, slant and underline, sized so that one
// line is `lineHeight` pixels high.
QFont GetEditFont(const LOGFONTW& font, double lineHeight);

// The window around a text area: 10 pixels more to the right and below, at
// least 30 x 30.
RECT GetEditWindowRect(const RECT& textRect);

// The window fitted to the view: `viewArea` is the view's client rectangle
// less its rulers, `viewClient` the whole client rectangle (both on the
// screen). The window is cut to the area; when `reachEdges`, a left-aligned
// text (alignment 0) then reaches the client's right and bottom edges. Only a
// see-through popup may do so: an opaque one would hide the page under it.
RECT FitEditWindowToView(const RECT& window, const RECT& viewArea, const RECT& viewClient, int alignment,
                         bool reachEdges);

// The window after the text changed: the measured box plus 10 (at least 30)
// each way, at the current top-left corner; centred on the current window
// for alignment 1, keeping its right and bottom edges for alignment 2.
RECT GrowEditWindow(const RECT& current, const CKD_RectW& measured, int alignment);

// The colour whose pixels are see-through: black behind white text (exactly
// 0xFFFFFF; the opacity byte is not looked at), white otherwise.
COLORREF GetEditKeyColour(COLORREF textColour);

// Which of the five items of the edit's menu (undo, cut, copy, paste,
// delete) are enabled.
std::array<bool, 5> GetEditMenuEnabling(bool modified, bool hasSelection, bool clipboardHasText);
