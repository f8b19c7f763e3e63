#pragma once
// The layout of one page as a layout set stores it: the page's name, the
// box-area set it refers to and one location per photo box in percent of a
// named area of that set. Written out as the layout text, the INI-form text
// that box files hold and the layout-set reader turns back into box files.

#include "model/TQVXLayoutBoxLocate.h"

#include <QString>

#include <vector>

class CKD_LayerObjBase;
struct CKD_RectW;

class CQVXLayoutFileItem {
public:
    using TQVXLayoutFileObj = TQVXLayoutBoxLocate;

    // Appends the location of an image box that is not template-fixed; any
    // other object adds nothing. Rectangles in one unit: the area's outer
    // (bleed) and inner (trim) rectangles and the object's rectangle. An edge
    // in the band between the two rectangles snaps to the inner edge; an edge
    // outside the outer rectangle keeps its true percentage.
    void AddObject(const QString& offset, const CKD_RectW& outerArea, const CKD_RectW& innerArea,
                   const CKD_LayerObjBase* object, const CKD_RectW& objectRect);

    // The information section with the box id, then one numbered section per
    // location. Numbers are written with a point whatever the locale.
    QString ToLayoutText() const;

    QString id;
    QString boxId;
    std::vector<TQVXLayoutFileObj> objects;
};
