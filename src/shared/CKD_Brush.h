#pragma once
// A brush built from a fill record (CKD_GradientFill::CreateBrush): a Qt brush,
// or the path gradient, which Qt lacks and which is rendered when it fills. A
// brush that could not be made is still a brush: it remembers the failure,
// and filling with it paints nothing, so a caller may draw on without checking.

#include <QBrush>
#include <QPainterPath>
#include <QRgb>

class QPainter;
class QRectF;

class CKD_Brush {
public:
    // A failed brush.
    CKD_Brush() = default;
    explicit CKD_Brush(const QBrush& brush) : brush(brush), valid(true) {}
    // The path gradient of `outline` (world units).
    CKD_Brush(const QPainterPath& outline, QRgb centreColour, QRgb surroundColour);

    bool IsValid() const { return valid; }

    // Fill with this brush in the painter's world units. False, and nothing
    // painted, for a failed brush.
    bool FillPath(QPainter& painter, const QPainterPath& path) const;
    bool FillRect(QPainter& painter, const QRectF& rect) const;

private:
    QBrush brush;
    bool valid = false;
    bool pathGradient = false;
    QPainterPath outline;
    QRgb centreColour = 0;
    QRgb surroundColour = 0;
};
