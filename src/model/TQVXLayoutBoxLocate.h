#pragma once
// One box of a saved layout: which area of the page's box-area set it belongs
// to and its edges in percent of that area's base rectangle (0 is the left or
// top edge, 100 the right or bottom edge; values beyond extend the box
// linearly), with a rotation in degrees and the fit flag. The layouts of text
// objects fill the text fields as well. A plain record: copied field by field.

#include <QString>

struct TQVXLayoutBoxLocate {
    QString kind;   // "box", "illust" or "text"
    QString offset; // the area's name
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double rotate = 0.0;
    int lock = 0;
    int fit = 0;
    QString note; // kept empty by the layouts
    QString text;
    QString fontFace;
    int textColor = 0; // 24-bit RGB, red in the low byte
    int bold = 0;
    int italic = 0;
    int underline = 0;
    QString alignment; // "left", "center" or "right"
    int textValue1 = 0;
    int textValue2 = 0;
};
