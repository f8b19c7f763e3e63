#pragma once
// The decisions of the organizer's enlarged view, kept apart from its
// windows: where a step from photo to photo lands, how far the strip then
// scrolls, which way the strip flows in the room it has, and where the
// preview marks the part of the photo the enlarged view shows.
// Rectangles exclude right and bottom.

#include "platform/WinTypes.h"

// The record a step selects: the one after (next) or before the last
// selected one (-1 when none), kept within the list; -1 for an empty list.
int OrgStepTarget(int lastSelected, int count, bool next);

// The strip's first visible record after a step to the record whose cell
// (client coordinates) is given: one further on when the cell reaches past
// the right edge, one back when it begins left of the left edge, within
// 0..count-1. The strip never scrolls by more than one cell per step.
int OrgStripFirstAfterStep(const RECT& targetCell, int clientWidth, int firstVisible, int count);

// How the strip's cells flow in its client area (counted with its own bars'
// room, see the strip).
struct TOrgStripFlow {
    bool vertical = false; // rows that scroll up and down; else one row sideways
    int rows = 1;
    int columns = 1;
};
// Vertical when the height holds two rows of cells with the margin above.
TOrgStripFlow ComputeOrgStripFlow(int width, int height, SIZE cell, SIZE spacing, POINT margin);

// Whether the fractions (left, top, right, bottom) or the photo rectangle
// (0, 0, width, height) has no width or no height: nothing is to be marked
// (the enlarged view sends zeros when the hold ends).
bool IsOrgViewportEmpty(const double fractions[4], const double photo[4]);

// The part of the enlarged photo as the preview marks it: the fractions
// (left, top, right, bottom of the photo) applied to where the photo lies in
// the preview, limited to the client area. False, with nothing to mark, when
// the viewport is empty or the mark lies outside the client area.
bool ComputeOrgViewportMark(const RECT& photoInPreview, const RECT& client, const double fractions[4],
                            const double photo[4], RECT* mark);
