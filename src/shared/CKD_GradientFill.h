#pragma once
// The fill record of overlays, transparencies, shadow gradients and shape and
// text fills: a solid colour, a linear gradient in one of four fixed directions
// or at an angle (optionally over only part of its span), or a path gradient.
//
// The record owns the brush it last built. Copying copies the settings only:
// the copy starts without a brush, so two records never share one. Drawing
// code builds brushes on a working copy and lets it go when done.

#include "shared/CKD_Brush.h"

#include "platform/WinTypes.h"

#include <memory>

class QPainterPath;
class QRectF;

class CKD_GradientFill {
public:
    enum Kind {
        Solid = -1,
        Horizontal = 0,
        Vertical = 1,
        ForwardDiagonal = 2,
        BackwardDiagonal = 3,
        Angle = 4,
        PathGradient = 5,
    };

    CKD_GradientFill() = default;
    CKD_GradientFill(const CKD_GradientFill& other);
    CKD_GradientFill& operator=(const CKD_GradientFill& other);
    ~CKD_GradientFill() = default;

    // The defaults below; `kind` keeps its value.
    void Reset();
    void ReleaseBrush();

    // Builds the brush of the record over `rc` (and, for a path gradient, the
    // path), keeps it and returns it; null when no brush can be made (a path
    // gradient without a path). `opaqueEnds` chooses the plain colour of a
    // partial coverage: opaque black, or fully transparent.
    const CKD_Brush* CreateBrush(const QRectF& rc, const QPainterPath* path, bool opaqueEnds);
    const CKD_Brush* GetBrush() const { return brush.get(); }

    // Whether the settings (not the brush) are the same.
    bool SameSettings(const CKD_GradientFill& other) const;

    int enable = 0;
    int kind = Solid;
    // Path gradient: lowers the surround colour's alpha by strength x 255 / 100.
    int strength = 0;
    // Kind 4: direction in degrees, counter-clockwise on screen.
    double angle = 0.0;
    // Share of the span taken by the gradient, 0 to 1; the rest is plain.
    double coverage = 1.0;
    COLORREF startColor = 0xFF000000;
    COLORREF endColor = 0xFF000000;

private:
    std::unique_ptr<CKD_Brush> brush;
};
