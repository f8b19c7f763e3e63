#pragma once

#include "foundation/ProgramMessages.h"
// The guide-line set file of the save-guide-lines dialog: the page's vertical
// and horizontal guide lines in one unit the user chooses, measured from the
// page definition's origin. Built whole in memory ([information]
// guidelinetype and unit, [guideline-count] x and y, [X-guideline] x1...,
// [Y-guideline] y1...) and written by its caller.
//
// Units: a set's positions are thousandths of the set's unit; the
// definition's origin is in pixels at its dpi and its area rectangle in
// thousandths of a millimetre. Percent is of the area rectangle's width (x)
// or height (y).

#include <QString>

class CProfileFile;
struct CPageWhiteBase;
struct TQVXGuideLineSet;

// The units a set can be saved in, in the order of the dialog's unit list.
struct TGuideLineUnit {
    int message; // the list item's text
    int code;    // EQVXLengthUnit
    const char16_t* name; // the word the file records
};
inline constexpr TGuideLineUnit kGuideLineUnits[] = {
    {kMsgInch, 2, u"inch"}, {kMsgMm, 1, u"mm"}, {kMsgPixel, 3, u"pixel"}, {kMsgPercentUnit, 5, u"%"}};

// The unit list's row of a page window's unit (2 row 0, 1 row 1, 3 row 2, 5
// row 3); -1 for any other unit.
int GuideLineUnitRow(int unitCode);

// A position p in thousandths of the set's unit, in the unit `code`: plain
// units in whole units, percent of the area rectangle's width (x axis) or
// height (y axis).
double ConvertGuidePosition(double p, int setUnit, int code, bool yAxis, const CPageWhiteBase& spec);

// Fills `file` with the set saved in the unit of the list row; false (file
// untouched) for a row outside the list or a definition without a box
// definition.
bool FillGuideLineFile(const CPageWhiteBase& spec, const TQVXGuideLineSet& set, int row, CProfileFile& file);
