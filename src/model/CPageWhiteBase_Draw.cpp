// The outline shapes of a white base over page pictures and previews: lines,
// rectangles (plain, solid or hatched) and closed paths of two straight
// segments and one Bezier arc.

#include "model/CPageWhiteBase.h"

#include "definitions/CQVXXmlBezierObj.h"
#include "definitions/CQVXXmlLineObj.h"
#include "definitions/CQVXXmlRectObj.h"
#include "platform/Numbers.h"
#include "shared/NumericUtils.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace {

// Any other kind leaves the rectangle unfilled and draws just its outline.
constexpr int kFillSolid = 1;
constexpr int kFillForwardHatch = 2;
constexpr int kFillBackwardHatch = 3;

// A shape coordinate c lands at c * scale + origin.
struct SShapeMapping {
    // Painter units per internal unit. A scale of 0, used when the page or finish area has no
    // size, puts every point on the origin.
    double scaleX = 1.0;
    double scaleY = 1.0;
    double originX = 0.0;
    double originY = 0.0;
    // Set for DrawArea: lines and rectangles are limited to it first.
    std::optional<CKD_RectW> clip;

    QPointF Map(double x, double y) const { return QPointF(x * scaleX + originX, y * scaleY + originY); }
};

QColor ShapeColor(int colour, int opacityPercent)
{
    // 50 percent gives 12750 / 100 = 127; percentages below 0 or above 100 end at 0 or 255. The
    // colour has red in the high byte, the reverse of a COLORREF.
    const int alpha = std::clamp(opacityPercent * 255 / 100, 0, 255);
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, alpha);
}

// One unit wide; the dash text "1" is the dashed style, anything else solid.
QPen ShapePen(const QString& dash, const QColor& colour)
{
    QPen pen(colour, 1.0);
    // Qt counts dash lengths in pen widths, so at width 1 this is 4 units drawn and 3 left open.
    if (Wtoi(dash) == 1)
        pen.setDashPattern({4.0, 3.0});
    return pen;
}

double Limit(double value, double low, double high)
{
    // With low above high the result is low, whereas std::clamp would be undefined for such
    // bounds, as an inverted clip area could give.
    return std::max(low, std::min(value, high));
}

void DrawLine(QPainter& painter, const CQVXXmlLineObj& line, const SShapeMapping& map)
{
    double x1 = line.start.x, y1 = line.start.y, x2 = line.end.x, y2 = line.end.y;
    // Each coordinate is limited on its own, in internal units before mapping. A horizontal or
    // vertical line keeps its direction, but a slanted one can change its slope, and a line wholly
    // outside ends up on the border of the area.
    if (map.clip) {
        const CKD_RectW& c = *map.clip;
        x1 = Limit(x1, c.left, c.right);
        x2 = Limit(x2, c.left, c.right);
        y1 = Limit(y1, c.top, c.bottom);
        y2 = Limit(y2, c.top, c.bottom);
    }
    painter.setPen(ShapePen(line.dash, ShapeColor(line.color, line.opacity)));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(map.Map(x1, y1), map.Map(x2, y2));
}

void DrawRectangle(QPainter& painter, const CQVXXmlRectObj& shape, const SShapeMapping& map)
{
    double l = shape.rect.left, t = shape.rect.top, r = shape.rect.right, b = shape.rect.bottom;
    if (map.clip) {
        const CKD_RectW& c = *map.clip;
        l = Limit(l, c.left, c.right);
        r = Limit(r, c.left, c.right);
        t = Limit(t, c.top, c.bottom);
        b = Limit(b, c.top, c.bottom);
    }
    const QPointF topLeft = map.Map(l, t);
    const QPointF bottomRight = map.Map(r, b);
    const QRectF area(QPointF(float(topLeft.x()), float(topLeft.y())),
                      QSizeF(float(bottomRight.x() - topLeft.x()), float(bottomRight.y() - topLeft.y())));
    const QColor stroke = ShapeColor(shape.strokeColor, shape.strokeOpacity);
    const QColor fill = ShapeColor(shape.fillColor, shape.fillOpacity);
    painter.setPen(Qt::NoPen);
    switch (shape.kind) {
    case kFillSolid:
        painter.fillRect(area, fill);
        break;
    case kFillForwardHatch:
    case kFillBackwardHatch:
        // The fill colour goes down first and the hatch lines, in the stroke colour, on top of it;
        // the pattern brush leaves the gaps between its lines open, so the fill shows through.
        painter.fillRect(area, fill);
        painter.fillRect(area, QBrush(stroke, shape.kind == kFillForwardHatch ? Qt::FDiagPattern : Qt::BDiagPattern));
        break;
    default:
        break;
    }
    // The outline comes last so that the fill cannot cover it.
    painter.setPen(ShapePen(shape.dash, stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

bool SamePoint(const QPointF& a, const QPointF& b)
{
    return IsAlmostEqual(a.x(), b.x(), 5) && IsAlmostEqual(a.y(), b.y(), 5);
}

// The third corner F when one segment runs from P0 to F and the other joins
// F and P3 (either way round).
std::optional<QPointF> FindChainCorner(const QPointF (&first)[2], const QPointF (&second)[2], const QPointF& p0,
                                       const QPointF& p3)
{
    // Tries both segments in both directions as the one that starts at P0. With first = (F, P0)
    // and second = (P3, F), the second end of first matches P0, F becomes the candidate, and
    // second joins P3 and F, so F is returned.
    const QPointF(*segments[2])[2] = {&first, &second};
    for (int a = 0; a < 2; ++a) {
        const auto& from = *segments[a];
        const auto& to = *segments[1 - a];
        for (int end = 0; end < 2; ++end) {
            if (!SamePoint(from[end], p0))
                continue;
            const QPointF f = from[1 - end];
            if ((SamePoint(to[0], p3) && SamePoint(to[1], f)) || (SamePoint(to[1], p3) && SamePoint(to[0], f)))
                return f;
        }
    }
    return std::nullopt;
}

void DrawPath(QPainter& painter, const CQVXXmlBezierObj& shape, const SShapeMapping& map)
{
    // A path needs both segments and the arc; if one is missing, or they do not join into a closed
    // figure, nothing is drawn. Unlike lines and rectangles, paths are not limited to map.clip.
    if (!shape.firstLineSet || !shape.secondLineSet || !shape.arcSet)
        return;
    // Points are mapped before they are compared, so SamePoint judges closeness in target
    // coordinates. Mapping the control points is enough for the arc, since scaling and shifting
    // them scales and shifts the whole curve.
    auto mapped = [&map](const CKD_PointW& p) { return map.Map(p.x, p.y); };
    const QPointF first[2] = {mapped(shape.firstLine[0]), mapped(shape.firstLine[1])};
    const QPointF second[2] = {mapped(shape.secondLine[0]), mapped(shape.secondLine[1])};
    const QPointF p0 = mapped(shape.arc[0]);
    const QPointF p3 = mapped(shape.arc[3]);
    const std::optional<QPointF> corner = FindChainCorner(first, second, p0, p3);
    if (!corner)
        return;
    // The outline runs along the arc from P0 to P3, straight to the corner, and back to P0 by
    // closing.
    QPainterPath figure(p0);
    figure.cubicTo(mapped(shape.arc[1]), mapped(shape.arc[2]), p3);
    figure.lineTo(*corner);
    figure.closeSubpath();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ShapePen(shape.dash, ShapeColor(shape.strokeColor, shape.strokeOpacity)));
    // Here the fill follows the stroke and covers the inner half of its width, the opposite order
    // to rectangles.
    painter.drawPath(figure);
    painter.fillPath(figure, ShapeColor(shape.fillColor, shape.fillOpacity));
}

void DrawShapes(QPainter& painter, const std::vector<std::unique_ptr<CQVXXmlDrawObjBase>>& shapes,
                const SShapeMapping& map)
{
    // Saved and restored so that the hints, pens and brushes set below do not stay on the caller's
    // painter. Shapes are painted in list order, later ones over earlier ones.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const auto& shape : shapes) {
        if (!shape)
            continue;
        switch (shape->GetObjectType()) {
        case DRAWOBJ_LINE:
            DrawLine(painter, static_cast<const CQVXXmlLineObj&>(*shape), map);
            break;
        case DRAWOBJ_QUADRANGLE:
            DrawRectangle(painter, static_cast<const CQVXXmlRectObj&>(*shape), map);
            break;
        case DRAWOBJ_PATH:
            DrawPath(painter, static_cast<const CQVXXmlBezierObj&>(*shape), map);
            break;
        default:
            break;
        }
    }
    painter.restore();
}

} // namespace

bool CPageWhiteBase::Draw(QPainter& painter, const RECT& target, POINT offset) const
{
    SShapeMapping map;
    // A page 210000 wide on a target from 0 to 420 gives 0.002, so x = 105000 lands at 210 before
    // the offset. A page size of 0 gives scale 0 instead of a division by zero.
    map.scaleX = pageWidth != 0 ? (target.right - target.left) / pageWidth : 0.0;
    map.scaleY = pageHeight != 0 ? (target.bottom - target.top) / pageHeight : 0.0;
    map.originX = double(target.left) + offset.x;
    map.originY = double(target.top) + offset.y;
    DrawShapes(painter, outlineShapes, map);
    return true;
}

bool CPageWhiteBase::DrawArea(QPainter& painter, const RECT& target, POINT offset) const
{
    SShapeMapping map;
    map.scaleX = finishArea.Width() != 0 ? (target.right - target.left) / finishArea.Width() : 0.0;
    map.scaleY = finishArea.Height() != 0 ? (target.bottom - target.top) / finishArea.Height() : 0.0;
    // Shape coordinates count from the page's corner, so the scaled finish-area corner is taken
    // off. With target left 10, finish left 3000, scale 0.002 and no offset, the origin is 4, and
    // x = 3000 lands at 6 + 4 = 10.
    map.originX = double(target.left) + offset.x - finishArea.left * map.scaleX;
    map.originY = double(target.top) + offset.y - finishArea.top * map.scaleY;
    map.clip = finishArea;
    DrawShapes(painter, outlineShapes, map);
    return true;
}
