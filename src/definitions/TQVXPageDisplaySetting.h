#pragma once
// How page windows show a page: ruler, guide lines, smart guides, trimming
// area and descriptions. The application keeps one for the whole run; the
// options dialog takes it as a value and the page view reads it. Colours are
// COLORREF values (red in the low byte).

struct TQVXPageDisplaySetting {
    int rulerUnit = 1; // 1 mm, 2 inch, 3 pixel, 5 percent (4 is accepted as stored)
    int showRuler = 1;
    int showGuideLine = 1;
    int absorbGuide = 1; // objects snap to guide lines
    unsigned guidelineColor = 0xFF0000;
    int guidelineInversion = 1;
    int showSmartGuide = 1;
    int showPointer = 1; // smart-guide spacing marks
    unsigned smartGuideColor = 0x8C00EC;
    int showTrimArea = 1;
    int showDescription = 1;
};
