#include "model/ObjectShadow.h"

#include "model/LengthUnits.h"
#include "model/ObjectPage.h"

#include "shared/CKD_LayerObjBase.h"
#include "shared/DibImage.h"
#include "shared/LayerColor.h"
#include "shared/LayerPixelEffects.h"
#include "shared/NumericUtils.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// A length given in pixels at the page's dpi (distance, diffusion) as a length
// at the caller's zoom. On pages that are not render copies the coordinates
// are thousandths of the unit, so the zoom is taken per whole unit. On pages
// in percent the length is a percentage of `percentBase`.
double ShadowLengthAtZoom(double pixels, const SObjectPageFacts& page, double zoom, double percentBase)
{
    double x = zoom;
    if (!page.renderCopy && page.unit != QVXUNIT_INTERNAL)
        x /= 0.001;
    const double dpi = page.dpi;
    switch (page.unit) {
    case QVXUNIT_INTERNAL:
        return pixels / dpi * 25.4 / 0.001 * x;
    case QVXUNIT_MILLIMETER:
        return pixels / dpi * 25.4 * x;
    case QVXUNIT_INCH:
        return pixels / dpi * x;
    case QVXUNIT_PIXEL:
        return pixels * x;
    case QVXUNIT_SCREEN:
        return pixels / dpi * 25.4 / 25.4 * GetScreenPixelsPerInch() * x;
    case QVXUNIT_PERCENT:
        return pixels * percentBase / 100;
    default:
        return pixels;
    }
}

double SquareRootOfArea(double width, double height) { return std::sqrt(std::max(0.0, width * height)); }

// The shadow's opacity and gradient as an alpha pattern over the whole
// bitmap, in the shadow's own colour; null image when there is no gradient
// (the colour's alpha then serves alone). FALSE when the gradient cannot be
// painted.
bool BuildShadowPattern(const CKD_LayerObjBase& object, int width, int height, const QRect& whole, QRgb colour,
                        QImage* pattern)
{
    if (!object.dropShadow.gradient.enable)
        return true;
    QImage image = NewLayerBitmap(width, height);
    if (image.isNull())
        return false;
    CKD_GradientFill managed = object.GetManagedGradientFill(object.dropShadow.gradient);
    QPainterPath outline;
    outline.addRect(QRectF(whole));
    const CKD_Brush* brush = managed.CreateBrush(QRectF(whole), &outline, true);
    {
        QPainter painter(&image);
        if (!brush || !brush->FillPath(painter, outline))
            return false;
    }
    // Only the gradient's alpha counts: the shadow keeps its own colour.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = (row[x] & 0xFF000000u) | (colour & 0x00FFFFFFu);
    }
    *pattern = image;
    return true;
}

// The box-blur passes that soften a shadow image of the whole size: at most
// 20 page pixels' worth of radius each; on pages that are not render copies
// half the passes. The last pass takes the rest.
struct SDiffusionPasses {
    int count = 0;
    int radius = 0;
    int rest = 0;
    int RadiusOf(int pass) const { return pass == count - 1 && rest != 0 ? rest : radius; }
};

SDiffusionPasses DiffusionPasses(const CKD_LayerObjBase& object, double zoom, QSize whole)
{
    const int d = object.dropShadow.diffusion;
    if (d == 0)
        return {};
    const SObjectPageFacts page = GetObjectPageFacts(object);
    const double g = ShadowLengthAtZoom(d, page, zoom, SquareRootOfArea(whole.width(), whole.height()));
    const int m = std::max(1, RoundToInt(g));
    if (m >= whole.width())
        return {};
    const int t = std::max(1, RoundToInt(g / d * 20));
    const int rest = m % t;
    int passes = page.renderCopy ? m / t : (m / t) / 2;
    if (rest != 0)
        ++passes;
    return {passes, t, rest};
}

void DiffuseShadow(QImage& bitmap, const CKD_LayerObjBase& object, double zoom, QSize whole)
{
    const SDiffusionPasses passes = DiffusionPasses(object, zoom, whole);
    for (int pass = 0; pass < passes.count; ++pass)
        BlurLayerAlpha(bitmap, passes.RadiusOf(pass));
}

} // namespace

CKD_RectW ComputeShadowRect(const CKD_LayerObjBase& object, const CKD_RectW& rect, double zoom,
                            const CKD_DropShadow& shadow, int dpi, int unit)
{
    if (!shadow.IsActive())
        return CKD_RectW();
    SObjectPageFacts page = GetObjectPageFacts(object);
    page.dpi = dpi;
    page.unit = unit;
    const double w = rect.Width(), h = rect.Height();
    const double g = ShadowLengthAtZoom(shadow.distance, page, zoom, SquareRootOfArea(w, h));
    const double theta = DegreesToRadians(shadow.angle);
    CKD_RectW moved = rect;
    // Page y grows downwards: a positive angle moves the shadow up.
    moved.Offset(g * std::cos(theta), -g * std::sin(theta));
    const double k = (shadow.size + 100) / 100.0;
    const double dx = (w * k - w) / 2, dy = (h * k - h) / 2;
    moved.Inflate(dx, dy, dx, dy);
    if (moved.Width() < 1)
        moved.right = moved.left + 1;
    if (moved.Height() < 1)
        moved.bottom = moved.top + 1;
    return moved;
}

CKD_RectW GetObjectShadowRect(const CKD_LayerObjBase& object, const CKD_RectW& rect, double zoom)
{
    const SObjectPageFacts page = GetObjectPageFacts(object);
    return ComputeShadowRect(object, rect, zoom, object.dropShadow, page.dpi, page.unit);
}

double GetObjectShadowDiffusion(const CKD_LayerObjBase& object)
{
    const int d = object.dropShadow.diffusion;
    if (d == 0)
        return 0.0;
    const SObjectPageFacts page = GetObjectPageFacts(object);
    if (page.unit == QVXUNIT_PIXEL)
        return d;
    return ConvertFromInternalLength(page.unit, ConvertToInternalLength(QVXUNIT_PIXEL, d, page.dpi), page.dpi);
}

bool BuildShadowFromImage(QImage& bitmap, const CKD_LayerObjBase& object, double zoom, QRect whole)
{
    if (whole.isEmpty())
        whole = bitmap.rect();
    const QRgb colour = LayerColorToArgb(object.GetManagedColor(object.dropShadow.color));
    QImage pattern;
    if (object.dropShadow.IsActive()) {
        if (!BuildShadowPattern(object, bitmap.width(), bitmap.height(), whole, colour, &pattern))
            return false;
        ApplyShadowPattern(bitmap, pattern.isNull() ? nullptr : &pattern, colour);
    } else {
        // Without a shadow the image only takes the colour; its alpha stays.
        ApplyShadowPattern(bitmap, nullptr, colour | 0xFF000000u);
    }
    DiffuseShadow(bitmap, object, zoom, whole.size());
    return true;
}

int ShadowDiffusionReach(const CKD_LayerObjBase& object, double zoom, QSize whole)
{
    const SDiffusionPasses passes = DiffusionPasses(object, zoom, whole);
    int reach = 0;
    for (int pass = 0; pass < passes.count; ++pass)
        reach += passes.RadiusOf(pass) + 1;
    return reach;
}

QRect ShadowPartToMake(const CKD_LayerObjBase& object, double zoom, QSize whole, const QRect& shown, QSize drawn)
{
    if (shown.isEmpty())
        return QRect();
    constexpr double kShadowPixelsWithinAnyBound = double(1 << 22);
    const double budget = std::max(4 * double(drawn.width()) * double(drawn.height()), kShadowPixelsWithinAnyBound);
    // The reach r around `shown` whose (w + 2r) x (h + 2r) pixels stay within the budget.
    const double w = shown.width(), h = shown.height();
    const double room = budget - w * h;
    const int bounded =
        room <= 0 ? 0 : int(std::min((std::sqrt((w + h) * (w + h) + 4 * room) - (w + h)) / 4, double(1 << 24)));
    const int reach = std::min(ShadowDiffusionReach(object, zoom, whole), bounded);
    return shown.adjusted(-reach, -reach, reach, reach).intersected(QRect(QPoint(0, 0), whole));
}

void CopyDropShadowRecord(CKD_DropShadow* dst, const CKD_DropShadow* src)
{
    if (!dst || !src || dst == src)
        return;
    dst->enable = src->enable;
    dst->distance = src->distance;
    dst->angle = src->angle;
    dst->size = src->size;
    dst->diffusion = src->diffusion;
    // Assigning a gradient copies its settings and leaves the brush behind.
    dst->gradient = src->gradient;
    dst->color = src->color;
}
