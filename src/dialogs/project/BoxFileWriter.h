#pragma once
// The box file of the save-as-box dialog: where the image boxes of one page
// lie in the areas of one box definition of its page definition, each
// edge in percent of its area's inner rectangle. The file is built whole in
// memory ([information] boxid, then [num1], [num2], ... with offset, X1, Y1,
// X2, Y2 and rotate) and written by its caller.
//
// Units: box definitions are in the internal length unit; the page's objects
// in thousandths of the page's unit. Areas are converted to the page's unit
// at the definition's dpi and rounded before any comparison. A
// definition's areas are visited in ascending name order.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

class CProfileFile;
class CQVXLayerManager;
class CQVXXmlBox;
struct CKD_RectW;
struct CPageWhiteBase;

// The union of the definition's outer rectangles, internal unit; left and
// top start at INT_MAX, right and bottom at 0.
RECT BoxSetExtent(const CQVXXmlBox& definition);

// A rectangle of the internal unit in the page's unit at the dpi, rounded.
RECT BoxAreaInPageUnit(const RECT& internal, int unit, int dpi);

// The definition's area names in ascending order.
QStringList SortedBoxAreaNames(const CQVXXmlBox& definition);

// The pairs (image box, area) whose box centre lies in the area, every image
// box counted whatever its flags; OK is enabled when there is one.
int CountBoxesInAreas(const CPageWhiteBase& spec, const CQVXLayerManager& page, const CQVXXmlBox& definition);

// P of an edge v against the outer edges o1, o2 and inner edges i1, i2: 0 in
// the left or top band, 100 in the right or bottom band, else the percentage
// of the inner extent (below 0 or above 100 beyond the outer rectangle).
double BoxEdgePercent(double v, double o1, double i1, double i2, double o2);

// A box rectangle as the file records it: turned by 0 or 180 degrees clipped
// to `bounds`, by 90 or 270 its turned extent clipped and turned back, any
// other angle unchanged.
CKD_RectW ClippedBoxRect(const CKD_RectW& rect, double angle, const RECT& bounds);

// Fills `file` with the box file of the page for the definition; the number
// of box sections written.
int FillBoxFile(const CPageWhiteBase& spec, const CQVXLayerManager& page, const CQVXXmlBox& definition,
                CProfileFile& file);
