#pragma once
// A saved arrangement of photo boxes for one kind of page: the id of the
// box-area set it is made for and one location per box, each in percent of a
// named area of that set. Layouts come from box files (one INI-form text file
// per layout) and from the box library (CQVXLayoutBoxArray). Placing a layout
// works in the unit of the area rectangles it is given (the page's internal
// length unit for a page); the mirror flags mirror it only while it is placed
// or drawn.

#include "definitions/CQVXXmlBox.h"
#include "model/TQVXLayoutBoxLocate.h"
#include "platform/WinTypes.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class CQVXBoxArray;
class QPainter;
struct CKD_RectW;

// The areas of one box-area set by name.
using TQVXBoxAreaMap = QHash<QString, CQVXXmlBox::TQVXBoxRect>;

class CQVXLayoutBox {
public:
    CQVXLayoutBox() = default;
    CQVXLayoutBox(const CQVXLayoutBox&) = default;
    CQVXLayoutBox& operator=(const CQVXLayoutBox&) = default;
    virtual ~CQVXLayoutBox() = default;

    // Takes folder, name and path from the path first, so they are set even
    // when the read fails, then reads the box file. Locations are appended to
    // those held; the ones read before a refusal stay. False when the file
    // has no box id or a location lacks a value.
    bool LoadFromFile(const QString& filePath);

    std::unique_ptr<CQVXLayoutBox> Clone() const;

    // One box per location whose area the map holds, placed without
    // mirroring; boxes of area "a" and "b" are moved toward the map's origin
    // as the box thumbnails expect. Always true.
    bool FillBoxArray(const TQVXBoxAreaMap& areas, CQVXBoxArray& boxes) const;

    // Places the layout on a page given by its box-area sets and size:
    // chooses the first set with the layout's box id (without case) and, with
    // a point, one of whose areas holds it in its maximum rectangle or which
    // has no areas; appends one box per location, mirrored by the layout's
    // flags; the bounds become the union of the used areas' maximum
    // rectangles. False, with boxes and bounds untouched, when no set fits.
    bool LayoutOnPage(const std::vector<std::unique_ptr<CQVXXmlBox>>& boxSets, double pageWidth,
                      double pageHeight, CQVXBoxArray& boxes, const POINT* point, CKD_RectW* bounds) const;

    // The layout's thumbnail over the areas of the map, into the target
    // rectangle (device pixels), mirrored by the layout's flags.
    bool DrawPreview(QPainter& painter, const TQVXBoxAreaMap& areas, const RECT& target) const;

    QString folder;
    QString name;
    QString boxId;
    QString extraText; // kept and copied only
    QString path;
    int extraNumber = 0;     // kept and copied only
    QString secondExtraText; // kept and copied only
    int mirrorX = 0;
    int mirrorY = 0;
    std::vector<TQVXLayoutBoxLocate> locations;
};
