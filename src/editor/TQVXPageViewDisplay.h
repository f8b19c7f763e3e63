#pragma once
// The page view's display flags: plain values that the document window, the
// frame and the guide commands set and read, and that take effect at the
// view's next paint or drag.

struct TQVXPageViewDisplay {
    bool showGuideLines = true;
    // Drags and new shapes snap to the shown guide lines.
    bool absorbGuides = true;
    // With the bleed hidden only the finished-size area of the page is drawn.
    bool showTrimmed = false;
    // The zoom before the last zoom change of the document window; -1 none.
    double prevZoom = -1.0;
};
