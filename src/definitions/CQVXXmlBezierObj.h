#pragma once
// An outline of up to two straight segments and one quarter-ellipse arc,
// drawn on a white base or printed into the PDF. A line segment uses the
// first two points of its four (start, end); the arc holds one cubic Bezier
// curve as start point, first control point, second control point, end point.

#include "definitions/CQVXXmlDrawObjBase.h"
#include "shared/CKD_PointW.h"

#include <array>

class CQVXXmlBezierObj : public CQVXXmlDrawObjBase {
public:
    using Segment = std::array<CKD_PointW, 4>;

    int GetObjectType() const override { return DRAWOBJ_PATH; }

    // Fills the first free line segment; a third line is ignored.
    void AddLine(const CKD_PointW& start, const CKD_PointW& end);
    // Fills the arc with one quarter (0 to 3, counter-clockwise from the
    // right, y downwards) of the ellipse; another quarter number gives four
    // (0, 0) points. Only the first arc counts, a degenerate one included.
    void SetArc(const CKD_PointW& centre, double radiusX, double radiusY, int quarter);

    int strokeColor = 0;
    int strokeOpacity = 0;
    int fillColor = 0;
    int fillOpacity = 0;
    int firstLineSet = 0;
    int secondLineSet = 0;
    int arcSet = 0;
    Segment firstLine{};
    Segment secondLine{};
    Segment arc{};
};
