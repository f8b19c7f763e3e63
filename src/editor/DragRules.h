#pragma once
// Pure rules of the tracker drags of the page view: what happens after a
// move or resize drag has ended, and the Shift stepping of turns.

#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

// What the image of a resized image box does after a resize drag.
enum class EQVXResizedImage {
    Crop,    // the box cuts the image; a fixed template box stays as resized
    Follow,  // the image grows and shrinks with the box
};

// Handle 0 to 3 is a corner, 4 to 7 an edge. An edge without modifiers, or a
// corner with both Shift and Ctrl, crops; everything else follows.
EQVXResizedImage QVXResizedImageRule(int handle, bool shift, bool ctrl);

// Only a move (8) and the bottom-right corner (2, the move code of a line
// tracker) pull the dragged objects back onto the page.
bool QVXDragKeepsOnPage(int handle);

// The turn cut so that startAngle + turn is a whole multiple of 15 degrees
// (the sum truncated to an integer first).
double QVXStepTurn(double startAngle, double turn);

// A new rectangle or ellipse held square by Shift: the shorter side grows
// from the top-left corner.
CKD_RectW QVXSquareFromTopLeft(const CKD_RectW& rect);

// The end of a new line held by Shift: as far from the start as `point`, in
// its direction (0 to 360 degrees, y downwards) cut down to 15 degrees.
CKD_PointW QVXStepLineEnd(CKD_PointW start, CKD_PointW point);
