#pragma once
// The page view's cursor as one rule over what the pointer is doing: the
// frame's tool, the drag under way, the trimming control or tracker handle
// under the pointer and the modifier keys. The view sets what it gives on
// every move and on every change of Shift, Ctrl or Alt.

#include <Qt>

class QCursor;

struct SQVXCursorQuery {
    int tool = 0;        // the frame's tool mode
    int dragState = 0;   // the view's drag state
    int trimControl = -1;      // the trimming control under the pointer, -1 none
    bool trimBoxLocked = false;  // the box showing the controls is locked
    int guideOrientation = -1;   // the guide line under the pointer, -1 none
    int trackerKind = 0;         // 0 none hit, 1 a line tracker, 2 a box tracker
    int hit = -1;                // the tracker's code, for a box already the visual handle
    bool imageBox = false;       // the hit tracker's object is an image box
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool space = false;
};

struct SQVXCursor {
    bool set = false;         // false: the view leaves the cursor to the default
    Qt::CursorShape shape = Qt::ArrowCursor;
    int resource = 0;         // non-zero: the drawn cursor of that number
    bool operator==(const SQVXCursor&) const = default;
};

// Cursor numbers of the drawn cursors.
enum EQVXCursorResource : int {
    QVXCURSOR_HAND = 457,
    QVXCURSOR_TURN_LEFT = 459,
    QVXCURSOR_TURN_RIGHT = 460,
    QVXCURSOR_SLIDER = 458,
    QVXCURSOR_HAND_GRAB = 462,
    QVXCURSOR_SLIDER_DRAG = 461,
    QVXCURSOR_FILL = 475,
    QVXCURSOR_TURN_3 = 490,
    QVXCURSOR_TURN_4 = 489,
    QVXCURSOR_CROP = 839,
    QVXCURSOR_ZOOM_IN = 844,
    QVXCURSOR_ZOOM_OUT = 845,
};

SQVXCursor QVXChoosePageCursor(const SQVXCursorQuery& query);
// The drawn cursor of a resource number (a simple glyph in its size).
QCursor QVXMakeResourceCursor(int resource);
// Whether a box handle drag crops the image rather than resizing: a corner
// (0-3) with Shift and Ctrl both, or a side (4-7) with neither.
bool QVXIsCropHandle(int handle, bool shift, bool ctrl);
