/*
 * Fills a page kind from the definition that was read and answers id questions about it. Build
 * converts the pixel lengths to internal units, moves the boxes, shapes and area lists out of the
 * definition, and leaves the PDF values in pixels. The id queries then only compare against the
 * stored box ids and the layout box id, without changing anything.
 */
#include "model/CPageWhiteBase.h"

#include "definitions/CQVXXmlBezierObj.h"
#include "definitions/CQVXXmlLineObj.h"
#include "definitions/CQVXXmlRectObj.h"
#include "definitions/CQVXXmlWhiteBase.h"

#include <cmath>

namespace {

// Pixels at dpi in thousandths of a millimetre. Multiplied first, so whole
// results come out whole and survive the truncation of integer fields.
double ToInternal(double pixels, int dpi)
{
    return pixels * 25400.0 / dpi;
}

// Whole units, the fraction dropped (the spec's integers are truncated).
LONG ToInternalInt(double pixels, int dpi)
{
    // Truncation goes toward zero: 100 pixels at 350 dpi are 7257.14 units and give 7257, and -100
    // pixels give -7257.
    return LONG(std::trunc(ToInternal(pixels, dpi)));
}

CKD_RectW ToInternalRect(const RECT& r, int dpi)
{
    return CKD_RectW(ToInternal(r.left, dpi), ToInternal(r.top, dpi), ToInternal(r.right, dpi),
                     ToInternal(r.bottom, dpi));
}

RECT ToInternalIntRect(const RECT& r, int dpi)
{
    return RECT{ToInternalInt(r.left, dpi), ToInternalInt(r.top, dpi), ToInternalInt(r.right, dpi),
                ToInternalInt(r.bottom, dpi)};
}

void ConvertOutlineShape(CQVXXmlDrawObjBase& shape, int dpi)
{
    // Converts in place, so a shape must pass through here exactly once. Lines and rectangles have
    // integer fields and lose the fraction; path points are doubles and keep it. The casts rely on
    // the object type matching the class.
    switch (shape.GetObjectType()) {
    case DRAWOBJ_LINE: {
        auto& line = static_cast<CQVXXmlLineObj&>(shape);
        line.start = POINT{ToInternalInt(line.start.x, dpi), ToInternalInt(line.start.y, dpi)};
        line.end = POINT{ToInternalInt(line.end.x, dpi), ToInternalInt(line.end.y, dpi)};
        break;
    }
    case DRAWOBJ_QUADRANGLE: {
        auto& rect = static_cast<CQVXXmlRectObj&>(shape);
        rect.rect = ToInternalIntRect(rect.rect, dpi);
        break;
    }
    case DRAWOBJ_PATH: {
        auto& path = static_cast<CQVXXmlBezierObj&>(shape);
        for (CQVXXmlBezierObj::Segment* segment : {&path.firstLine, &path.secondLine, &path.arc}) {
            for (CKD_PointW& point : *segment)
                point = CKD_PointW(ToInternal(point.x, dpi), ToInternal(point.y, dpi));
        }
        break;
    }
    default:
        break;
    }
}

bool SameId(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool CPageWhiteBase::Build(const QString& key, CQVXXmlWhiteBase* definition)
{
    name = key;
    // Without a definition only the name is set; the other fields keep their defaults, including a
    // dpi of 0.
    if (!definition)
        return true;
    CQVXXmlWhiteBase& d = *definition;
    filePath = d.filePath;
    displayName = d.name;
    // The reader refuses a white base without a positive resolution; the
    // guard only keeps the conversions finite.
    dpi = d.dpi > 0 ? d.dpi : 1;
    originX = d.originX;
    originY = d.originY;
    pageWidth = ToInternal(d.width, dpi);
    pageHeight = ToInternal(d.height, dpi);
    finishArea = ToInternalRect(d.finishArea, dpi);
    adsorbArea = ToInternalRect(d.adsorbArea, dpi);
    // The offset is widened to double before the addition, so the sum cannot overflow an int.
    // Pixels are kept here on purpose: the PDF shapes below use the same unit.
    pdfPageRect = CKD_RectW(d.pdfOffsetX, d.pdfOffsetY, double(d.pdfOffsetX) + d.pdfWidth,
                            double(d.pdfOffsetY) + d.pdfHeight);
    // The lists are appended to, not replaced, so Build expects a fresh object; a second call
    // would add to the first call's entries.
    for (int y : d.hGuideStops)
        hGuideStops.push_back(ToInternal(y, dpi));
    for (int x : d.vGuideStops)
        vGuideStops.push_back(ToInternal(x, dpi));
    for (const RECT& area : d.fillAreas)
        fillAreas.push_back(ToInternalRect(area, dpi));
    // Null boxes are dropped, so an index into boxAreas can be lower than the box's position in
    // the definition. The rectangles are converted before the move, which leaves the source
    // pointer null.
    for (auto& box : d.boxAreas) {
        if (!box)
            continue;
        for (auto it = box->offsets.begin(); it != box->offsets.end(); ++it) {
            it->rect = ToInternalIntRect(it->rect, dpi);
            it->maxRect = ToInternalIntRect(it->maxRect, dpi);
        }
        boxAreas.push_back(std::move(box));
    }
    d.boxAreas.clear();
    for (auto& shape : d.whiteBaseObjects) {
        if (!shape)
            continue;
        ConvertOutlineShape(*shape, dpi);
        outlineShapes.push_back(std::move(shape));
    }
    d.whiteBaseObjects.clear();
    for (auto& shape : d.pdfObjects) {
        if (shape)
            pdfShapes.push_back(std::move(shape));
    }
    d.pdfObjects.clear();
    flips = std::move(d.flips);
    proofAreas = std::move(d.proofAreas);
    previewAreas = std::move(d.previewAreas);
    // A moved-from vector has no guaranteed content; clearing makes sure the definition's lists
    // are really empty.
    d.flips.clear();
    d.proofAreas.clear();
    d.previewAreas.clear();
    maxImageWidth = d.maxImageWidth;
    maxImageHeight = d.maxImageHeight;
    layoutBoxId = d.mountBoxId;
    layoutBoxArea = ToInternalIntRect(d.mountRect, dpi);
    layoutBoxLimits = ToInternalIntRect(d.mountMaxRect, dpi);
    return true;
}

bool CPageWhiteBase::AcceptsId(const QString& boxId) const
{
    for (const auto& box : boxAreas) {
        if (box && SameId(box->boxId, boxId))
            return true;
    }
    return false;
}

bool CPageWhiteBase::IdAtEquals(const QString& boxId, int index) const
{
    // The range is tested before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (index < 0 || index >= int(boxAreas.size()) || !boxAreas[size_t(index)])
        return false;
    return SameId(boxAreas[size_t(index)]->boxId, boxId);
}

bool CPageWhiteBase::MatchesLayoutId(const QString& layoutId) const
{
    return SameId(layoutId, layoutBoxId);
}

bool CPageWhiteBase::MatchesGuideLineType(const QString& guideLineType) const
{
    return SameId(guideLineType, layoutBoxId);
}
