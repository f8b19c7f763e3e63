#pragma once
// A brush built from a fill record (CKD_GradientFill::CreateBrush). A brush
// that could not be made is still a brush: it remembers the failure, and
// filling with it paints nothing, so a caller may draw on without checking.

#include <QBrush>
#include <QPainterPath>

class QPainter;
class QRectF;

class CKD_Brush {
public:
    // A failed brush.
    CKD_Brush() = default;
    explicit CKD_Brush(const QBrush& brush) : brush(brush), valid(true) {}

    bool IsValid() const { return valid; }
    const QBrush& Brush() const { return brush; }

    // Fill with this brush in the painter's world units. False, and nothing
    // painted, for a failed brush.
    bool FillPath(QPainter& painter, const QPainterPath& path) const;
    bool FillRect(QPainter& painter, const QRectF& rect) const;

private:
    QBrush brush;
    bool valid = false;
};
