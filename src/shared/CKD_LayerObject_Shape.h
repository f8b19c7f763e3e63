#pragma once
// CKD_LayerObject_Shape: what the rectangle and ellipse objects share: an
// optional fill (solid colour or gradient), an optional outline (width in page
// units, colour, dash style) and the drawing of their figure with the common
// effects. The outline lies entirely outside the figure, so the figure's edge
// stays where the rectangle says. The two classes differ only in the figure.

#include "shared/CKD_GradientFill.h"
#include "shared/CKD_LayerObjBase.h"

#include "platform/WinTypes.h"

class QColor;
class QPainterPath;
class QPen;
class QRectF;

// Outline dash styles.
enum EDashStyle : int {
    DASHSTYLE_SOLID = 0,
    DASHSTYLE_DASH = 1,
    DASHSTYLE_DOT = 2,
    DASHSTYLE_DASHDOT = 3,
    DASHSTYLE_DASHDOTDOT = 4,
};

// The pen of outlines and lines: dash and gap lengths in pen widths, flat ends,
// as stored pages expect.
QPen OutlinePen(const QColor& colour, double width, int dashStyle);

class CKD_LayerObject_Shape : public CKD_LayerObjBase {
public:
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override;
    void Reset() override;
    bool DrawContent(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip, bool forShadow) override;
    bool DrawShapeShadow(QPainter& painter, CKD_RectW deviceRect, double zoom) override;

    // Page units; 0 draws no outline.
    int lineWidth = 1;
    int dashStyle = DASHSTYLE_SOLID;
    int fillEnabled = 0;
    // Used instead of fillColor when enabled.
    CKD_GradientFill fill;
    COLORREF lineColor = 0xFF000000;
    COLORREF fillColor = 0xFFFFFFFF;

protected:
    CKD_LayerObject_Shape() = default;
    // Adds the figure that fills `bounds` to the path.
    virtual void AddFigure(QPainterPath& path, const QRectF& bounds) const = 0;
    // How far the outline's figure lies outside the shape's figure: half the
    // pen, so the stroke's inner edge follows the figure's edge.
    virtual double GetOutlineGrowth(double penWidth) const { return penWidth / 2; }
    // Whether the outline is part of the figure drawn for the shadow.
    virtual bool OutlineCastsShadow() const { return false; }
};
