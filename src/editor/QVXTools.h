#pragma once
// The main frame's editing tools: the frame keeps the current one, the page
// view acts on mouse input, keys and the wheel by it.

enum EQVXTool : int {
    QVXTOOL_NONE = -1,
    QVXTOOL_SELECT = 0,
    QVXTOOL_RECTANGLE = 1,
    QVXTOOL_ELLIPSE = 2,
    QVXTOOL_LINE = 3,
    QVXTOOL_TEXT = 4,
    QVXTOOL_ZOOM = 5,
    QVXTOOL_ZOOMOUT = 6,
    QVXTOOL_BACKCOLOR = 7,
    QVXTOOL_HAND = 8,
};
