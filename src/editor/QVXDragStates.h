#pragma once
// Drag states of the page view's mouse handling.
enum EQVXDragState : int {
    QVXDRAG_NONE = 0,
    QVXDRAG_NEWSHAPE = 1,
    QVXDRAG_TEXTEDIT = 2,
    QVXDRAG_GUIDELINE = 3,
    QVXDRAG_RULERORIGIN = 4,
    QVXDRAG_TRIMMING = 5,
    QVXDRAG_BAND = 8,
    QVXDRAG_ZOOMRECT = 9,
};
