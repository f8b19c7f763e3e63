/*
 * Writes the image boxes of a page into a profile file, one numbered section per box, with its
 * edges as percentages of a named area of the box definition. FillBoxFile converts the areas to
 * the page's unit, finds the area under a box's centre, clips the box to the extent of all areas
 * and then prefers an area that holds the clipped box whole. BoxEdgePercent turns the edges into
 * the numbers written. CountBoxesInAreas uses the same centre test without writing.
 */
#include "dialogs/project/BoxFileWriter.h"

#include "definitions/CQVXXmlBox.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "platform/ProfileFile.h"
#include "shared/CKD_RectW.h"
#include "shared/NumericUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The angle is compared as it stands, without reduction to one turn: -90 does not match 270.
bool NearAngle(double angle, double target)
{
    return std::fabs(angle - target) < 0.00001;
}

const CQVX_LayerObject_Box* ImageBoxAt(const CQVXLayerManager& page, int index)
{
    return dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(index));
}

POINT BoxCentre(const CKD_RectW& rect)
{
    // The edges are rounded before halving and the division drops the half: 10.4 and 21.0 give (10
    // + 21) / 2 = 15.
    return POINT{LONG((RoundToInt(rect.left) + RoundToInt(rect.right)) / 2),
                 LONG((RoundToInt(rect.top) + RoundToInt(rect.bottom)) / 2)};
}

// Half-open: a centre on the right or bottom edge lies outside.
bool CentreIn(POINT centre, const RECT& area)
{
    return area.left <= centre.x && centre.x < area.right && area.top <= centre.y && centre.y < area.bottom;
}

// Unlike CentreIn, this includes the right and bottom edges, and rounding comes first: a right
// edge of 100.4 still fits an area ending at 100.
bool Holds(const RECT& area, const CKD_RectW& rect)
{
    return area.left <= RoundToInt(rect.left) && RoundToInt(rect.right) <= area.right
        && area.top <= RoundToInt(rect.top) && RoundToInt(rect.bottom) <= area.bottom;
}

QString Number(double value, int decimals)
{
    // QString::number ignores the locale: a point under every language.
    return QString::number(value, 'f', decimals);
}

} // namespace

RECT BoxSetExtent(const CQVXXmlBox& definition)
{
    // Left and top start high and right and bottom at 0 so that the areas pull them outwards; a
    // definition without areas returns these start values.
    RECT extent{INT_MAX, INT_MAX, 0, 0};
    for (auto it = definition.offsets.cbegin(); it != definition.offsets.cend(); ++it) {
        const RECT& outer = it.value().maxRect;
        extent.left = std::min(extent.left, outer.left);
        extent.top = std::min(extent.top, outer.top);
        extent.right = std::max(extent.right, outer.right);
        extent.bottom = std::max(extent.bottom, outer.bottom);
    }
    return extent;
}

RECT BoxAreaInPageUnit(const RECT& internal, int unit, int dpi)
{
    return RECT{LONG(RoundToInt(ConvertFromInternalLength(unit, internal.left, dpi))),
                LONG(RoundToInt(ConvertFromInternalLength(unit, internal.top, dpi))),
                LONG(RoundToInt(ConvertFromInternalLength(unit, internal.right, dpi))),
                LONG(RoundToInt(ConvertFromInternalLength(unit, internal.bottom, dpi)))};
}

QStringList SortedBoxAreaNames(const CQVXXmlBox& definition)
{
    // The order matters to FillBoxFile, which takes the first match where areas overlap.
    QStringList names = definition.offsets.keys();
    std::sort(names.begin(), names.end());
    return names;
}

int CountBoxesInAreas(const CPageWhiteBase& spec, const CQVXLayerManager& page, const CQVXXmlBox& definition)
{
    int count = 0;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CQVX_LayerObject_Box* box = ImageBoxAt(page, i);
        if (!box)
            continue;
        const POINT centre = BoxCentre(box->rect);
        // Each area holding the centre adds one, so a box in two overlapping areas counts twice.
        for (auto it = definition.offsets.cbegin(); it != definition.offsets.cend(); ++it)
            if (CentreIn(centre, BoxAreaInPageUnit(it.value().maxRect, page.GetUnit(), spec.dpi)))
                ++count;
    }
    return count;
}

// Anything between the outer and inner edge snaps to the inner one. With o1 = 0, i1 = 10, i2 = 110
// and o2 = 120, 5 gives 0, 60 gives 50 and 115 gives 100; beyond the outer edge the scale runs on,
// -10 giving -20.
double BoxEdgePercent(double v, double o1, double i1, double i2, double o2)
{
    if (o1 <= v && v <= i1)
        return 0.0;
    if (i2 <= v && v <= o2)
        return 100.0;
    return (v - i1) / (i2 - i1) * 100.0;
}

CKD_RectW ClippedBoxRect(const CKD_RectW& rect, double angle, const RECT& bounds)
{
    if (NearAngle(angle, 0.0) || NearAngle(angle, 180.0))
        return CKD_RectW(std::max(rect.left, double(bounds.left)), std::max(rect.top, double(bounds.top)),
                         std::min(rect.right, double(bounds.right)), std::min(rect.bottom, double(bounds.bottom)));
    if (NearAngle(angle, 90.0) || NearAngle(angle, 270.0)) {
        // The rectangle is stored unturned, so its quarter-turned outline, with half width and
        // half height swapped about the centre, is clipped and then turned back about the new
        // centre. For 0,0,100,40 in bounds 0,0,200,200 the outline 30,-30,70,70 is clipped to
        // 30,0,70,70 and comes back as 15,15,85,55.
        const double cx = rect.left + (rect.right - rect.left) / 2;
        const double cy = rect.top + (rect.bottom - rect.top) / 2;
        const double hw = (rect.right - rect.left) / 2;
        const double hh = (rect.bottom - rect.top) / 2;
        const double l = std::max(double(bounds.left), cx - hh);
        const double t = std::max(double(bounds.top), cy - hw);
        const double r = std::min(double(bounds.right), cx + hh);
        const double b = std::min(double(bounds.bottom), cy + hw);
        const double mx = (l + r) / 2;
        const double my = (t + b) / 2;
        return CKD_RectW(mx - (my - t), my - (mx - l), mx + (b - my), my + (r - mx));
    }
    // At other angles the clipped outline would be no rectangle, so the box is left unclipped.
    return rect;
}

int FillBoxFile(const CPageWhiteBase& spec, const CQVXLayerManager& page, const CQVXXmlBox& definition,
                CProfileFile& file)
{
    file.SetString(u"information", u"boxid", definition.boxId);
    const int unit = page.GetUnit();
    const QStringList names = SortedBoxAreaNames(definition);
    const RECT bounds = BoxAreaInPageUnit(BoxSetExtent(definition), unit, spec.dpi);
    int written = 0;
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const CQVX_LayerObject_Box* box = ImageBoxAt(page, i);
        if (!box || box->illustration || box->description)
            continue;
        // The centre is that of the unclipped box, so clipping cannot change which boxes are
        // written.
        const POINT centre = BoxCentre(box->rect);
        const QString* hit = nullptr;
        for (const QString& name : names)
            if (CentreIn(centre, BoxAreaInPageUnit(definition.offsets.value(name).maxRect, unit, spec.dpi))) {
                hit = &name;
                break;
            }
        if (!hit)
            continue;
        const CKD_RectW r = ClippedBoxRect(box->rect, box->angle, bounds);
        const QString* chosen = hit;
        // A box centred in one area but reaching into its neighbour goes to the first area by name
        // that holds all of it; if none does, the area under the centre stays.
        for (const QString& name : names)
            if (Holds(BoxAreaInPageUnit(definition.offsets.value(name).maxRect, unit, spec.dpi), r)) {
                chosen = &name;
                break;
            }
        const CQVXXmlBox::TQVXBoxRect areas = definition.offsets.value(*chosen);
        const RECT in = BoxAreaInPageUnit(areas.rect, unit, spec.dpi);
        const RECT out = BoxAreaInPageUnit(areas.maxRect, unit, spec.dpi);
        // The number rises just for boxes that are written, so sections run from num1 without gaps
        // and the last number is the returned count.
        const QString section = QStringLiteral("num%1").arg(++written);
        file.SetString(section, u"offset", *chosen);
        file.SetString(section, u"X1", Number(BoxEdgePercent(r.left, out.left, in.left, in.right, out.right), 5));
        file.SetString(section, u"Y1", Number(BoxEdgePercent(r.top, out.top, in.top, in.bottom, out.bottom), 5));
        file.SetString(section, u"X2", Number(BoxEdgePercent(r.right, out.left, in.left, in.right, out.right), 5));
        file.SetString(section, u"Y2", Number(BoxEdgePercent(r.bottom, out.top, in.top, in.bottom, out.bottom), 5));
        file.SetString(section, u"rotate", Number(box->angle, 1));
    }
    return written;
}
