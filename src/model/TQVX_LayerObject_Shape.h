#pragma once
// TQVX_LayerObject_Shape: what the page's rectangle and ellipse add to their
// shared-library bases: the page's shape defaults (no outline, effects off but
// preset), the key-line width kept in thousandths of a pixel at the page's dpi
// (from which the outline width in page units is derived), the lock flag, the
// drawing with drop shadow and mirroring, and the shadow arithmetic of the
// page's unit. The two classes differ only in their figure and type code.

#include "model/IQVX_ObjectConvert.h"
#include "model/ObjectShadow.h"
#include "model/ShapeDrawing.h"

#include "shared/CKD_LayerObjBase.h"

#include "platform/PaintModes.h"


template <class Base>
class TQVX_LayerObject_Shape : public Base, public IQVX_ObjectConvert {
public:
    // The base shape's settings, then the key-line width and the lock flag.
    void CopyFrom(const CKD_LayerObjBase* src, int flag) override
    {
        Base::CopyFrom(src, flag);
        const auto* shape = dynamic_cast<const TQVX_LayerObject_Shape*>(src);
        if (!shape || shape == this)
            return;
        keyLineWidth = shape->keyLineWidth;
        locked = shape->locked;
    }

    void Reset() override
    {
        Base::Reset();
        SetShapeDefaults();
    }

    bool Draw(QPainter& painter, double zoom, CKD_PointW origin, CKD_RectW clip) override
    {
        return DrawShapeWithShadow(*this, painter, zoom, origin, clip);
    }

    CKD_RectW GetShadowRect(CKD_RectW rect, double zoom) const override
    {
        return GetObjectShadowRect(*this, rect, zoom);
    }
    double GetShadowDiffusion() const override { return GetObjectShadowDiffusion(*this); }
    bool BuildShadowImage(QImage& bitmap, double zoom) override { return BuildShadowFromImage(bitmap, *this, zoom); }

    // Thousandths of a pixel at the page's dpi.
    int keyLineWidth = 6000;
    int locked = 0;

protected:
    TQVX_LayerObject_Shape() { SetShapeDefaults(); }

    // Half the pen less one pixel outside the figure.
    double GetOutlineGrowth(double penWidth) const override { return penWidth * 0.5 - 1; }
    // The shadow is cast by the shape as drawn, outline included.
    bool OutlineCastsShadow() const override { return true; }

private:
    void SetShapeDefaults()
    {
        // Half and whole opacity as the stored pages have them: 127, not 128.
        constexpr COLORREF kHalfBlack = 0x7F000000u;
        constexpr COLORREF kClearBlack = 0x00000000u;
        constexpr COLORREF kOpaqueBlack = 0xFF000000u;

        CKD_DropShadow& shadow = this->dropShadow;
        shadow.enable = 0;
        shadow.distance = 10;
        shadow.angle = -45.0;
        shadow.size = 0;
        shadow.diffusion = 5;
        shadow.color = kHalfBlack;

        CKD_GradientFill& overlay = this->overlay;
        overlay.enable = 0;
        overlay.kind = CKD_GradientFill::Solid;
        overlay.strength = 0;
        overlay.angle = -45.0;
        overlay.coverage = 1.0;
        overlay.startColor = kClearBlack;
        overlay.endColor = kHalfBlack;

        CKD_GradientFill& transparency = this->transparency;
        transparency.enable = 0;
        transparency.kind = CKD_GradientFill::Solid;
        transparency.strength = 0;
        transparency.angle = -45.0;
        transparency.coverage = 1.0;
        transparency.startColor = kOpaqueBlack;
        transparency.endColor = kHalfBlack;

        this->lineColor = kOpaqueBlack;
        keyLineWidth = 6000;
        locked = 0;
        this->lineWidth = 0;
        this->smoothingMode = SmoothingModeAntiAlias;
        this->interpolationMode = InterpolationModeHighQualityBicubic;
    }
};
