// The page's length unit, resizing and fitting of CQVXLayerManager.

#include "model/CQVXLayerManager.h"

#include "model/LengthUnits.h"
#include "model/CPageWhiteBase.h"
#include "shared/NumericUtils.h"

#include <algorithm>

namespace {

// A page length in the internal unit expressed in `unit`, in the operation
// order stored pages were computed with.
bool PageLengthInUnit(int unit, double internal, int dpi, double* out)
{
    switch (unit) {
    case QVXUNIT_INTERNAL:
        *out = internal;
        return true;
    case QVXUNIT_MILLIMETER:
        *out = internal * 0.001 / 0.001;
        return true;
    case QVXUNIT_PIXEL:
        *out = internal * 0.001 / 25.4 * dpi / 0.001;
        return true;
    case QVXUNIT_SCREEN:
        *out = internal * 0.001 / 25.4 * GetScreenPixelsPerInch() / 0.001;
        return true;
    case QVXUNIT_INCH:
    case QVXUNIT_PERCENT:
        *out = internal * 0.001 / 25.4 / 0.001;
        return true;
    default:
        return false;
    }
}

} // namespace

void CQVXLayerManager::SetUnit(int newUnit, int dpi)
{
    if (newUnit == unit && dpi == -1)
        return;
    const int d = dpi == -1 ? GetPageDpi() : dpi;
    double width = 0;
    double height = 0;
    if (PageLengthInUnit(newUnit, internalSize.width, d, &width) && PageLengthInUnit(newUnit, internalSize.height, d, &height))
        ResizePage(width, height, false, -1);
    if (unit != QVXUNIT_NONE)
        DeriveFillAreaRects(newUnit, d, 1.0);
    DeriveStrokeWidths(newUnit, d);
    unit = newUnit;
}

void CQVXLayerManager::ResizePage(double width, double height, bool convertStrokes, int dpi)
{
    // Only the width decides whether anything changes.
    if (IsAlmostEqual(width, GetPageWidth(), 5))
        return;
    const int d = dpi == -1 ? GetPageDpi() : dpi;
    // A page without a size yet has nothing to scale from: its objects keep
    // their coordinates.
    const double factor = GetPageWidth() != 0 ? width / GetPageWidth() : 1.0;
    SetPageSize(width, height);
    for (int i = 0; i < GetObjectCount(); ++i) {
        if (CKD_LayerObjBase* object = GetObjectAt(i))
            ResizeObjectDetails(*object, factor, convertStrokes, d);
    }
    if (convertStrokes)
        DeriveFillAreaRects(unit, d, factor);
}

void CQVXLayerManager::DeriveFillAreaRects(int toUnit, int dpi, double factor)
{
    if (!whiteBase)
        return;
    fillAreas.rects.clear();
    for (const CKD_RectW& area : whiteBase->fillAreas) {
        CKD_RectW rect = area;
        ConvertRectFromInternalLength(toUnit, rect, dpi);
        fillAreas.rects.emplace_back(rect.left * factor, rect.top * factor, rect.right * factor, rect.bottom * factor);
    }
}

void CQVXLayerManager::FitObjectsToRect(const CKD_RectW& from, const CKD_RectW& to, int dpi)
{
    // A degenerate source area has no scale to fit with.
    if (from.Width() <= 0 || from.Height() <= 0)
        return;
    const double scaleX = to.Width() / from.Width();
    const double scaleY = to.Height() / from.Height();
    const double scale = std::min(scaleX, scaleY);
    // The content is centred in the direction that has room.
    CKD_PointW centring;
    if (scaleX > scaleY)
        centring.x = from.Width() / 2 * (scaleX - scaleY);
    else
        centring.y = from.Height() / 2 * (scaleY - scaleX);
    const auto place = [&](CKD_PointW p) {
        return CKD_PointW((p.x - from.left) * scale + to.left + centring.x,
                          (p.y - from.top) * scale + to.top + centring.y);
    };
    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (!object)
            continue;
        const CKD_PointW topLeft = place(CKD_PointW(object->rect.left, object->rect.top));
        const CKD_PointW bottomRight = place(CKD_PointW(object->rect.right, object->rect.bottom));
        object->rect = CKD_RectW(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        FitObjectDetails(*object, scale, place, dpi);
    }
}
