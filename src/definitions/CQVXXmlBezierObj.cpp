/*
 * Fills the two line slots and the arc slot of an outline; a flag marks each slot as taken, and
 * further input for it is dropped.
 */
#include "definitions/CQVXXmlBezierObj.h"

#include "foundation/PlaneGeometry.h"

#include <vector>

void CQVXXmlBezierObj::AddLine(const CKD_PointW& start, const CKD_PointW& end)
{
    if (!firstLineSet) {
        firstLine = Segment{start, end, CKD_PointW(), CKD_PointW()};
        firstLineSet = 1;
    } else if (!secondLineSet) {
        secondLine = Segment{start, end, CKD_PointW(), CKD_PointW()};
        secondLineSet = 1;
    }
}

void CQVXXmlBezierObj::SetArc(const CKD_PointW& centre, double radiusX, double radiusY, int quarter)
{
    if (arcSet)
        return;
    std::vector<CKD_PointW> points;
    // The reordering below reads indexes 0 to 3, so four points are needed whatever the quarter
    // number.
    AppendQuarterEllipseBezier(centre, radiusX, radiusY, quarter, &points);
    // The geometry function lists both ends first; the outline keeps the
    // curve in drawing order.
    arc = Segment{points[0], points[2], points[3], points[1]};
    arcSet = 1;
}
