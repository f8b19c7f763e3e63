/*
 * Copies a shape's attributes into a record, with runtime type checks deciding what is taken.
 * CopyShapeAttributes fills the common and fill values and hands the outline to
 * CopyShapeLineValues, which also works when called by itself. Either function leaves the record
 * alone when the object is no CKD_LayerObject_Shape.
 */
#include "app/TQVXShapeAttributes.h"

#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/ObjectShadow.h"
#include "shared/CKD_LayerObject_Shape.h"

namespace {

// The remembered outline width of the page's shapes; none for others.
const int* RememberedLineWidth(const CKD_LayerObjBase& shape)
{
    // Each class is asked for its own keyLineWidth. The pointer refers into the shape, so it must
    // not be kept longer than the shape lives.
    if (const auto* rectangle = dynamic_cast<const CQVX_LayerObject_Rectangle*>(&shape))
        return &rectangle->keyLineWidth;
    if (const auto* ellipse = dynamic_cast<const CQVX_LayerObject_Ellipse*>(&shape))
        return &ellipse->keyLineWidth;
    return nullptr;
}

} // namespace

void CopyShapeLineValues(TQVXShapeAttributes& record, const CKD_LayerObjBase& shape)
{
    const auto* outline = dynamic_cast<const CKD_LayerObject_Shape*>(&shape);
    if (!outline)
        return;
    record.lineColor = outline->lineColor;
    record.dashStyle = outline->dashStyle;
    record.lineWidth = outline->lineWidth;
    // Without a remembered width the record keeps the value it had, which is 6000 in a fresh
    // record.
    if (const int* remembered = RememberedLineWidth(shape))
        record.rememberedLineWidth = *remembered;
}

TQVXShapeAttributes* CopyShapeAttributes(TQVXShapeAttributes* record, const CKD_LayerObjBase* shape)
{
    // A dynamic_cast of null gives null, so the check below covers a missing shape as well as a
    // foreign one.
    const auto* figure = dynamic_cast<const CKD_LayerObject_Shape*>(shape);
    if (!record || !figure)
        return record;
    record->rect = figure->rect;
    record->quarterTurn = figure->quarterTurn;
    record->angle = figure->angle;
    CopyDropShadowRecord(&record->dropShadow, &figure->dropShadow);
    record->overlay = figure->overlay;
    record->transparency = figure->transparency;
    record->smoothingMode = figure->smoothingMode;
    record->interpolationMode = figure->interpolationMode;
    record->mirror = figure->mirror;
    record->typeCode = figure->typeCode;
    record->shadowScale = figure->shadowScale;
    record->fillEnabled = figure->fillEnabled;
    record->fill = figure->fill;
    record->fillColor = figure->fillColor;
    CopyShapeLineValues(*record, *figure);
    return record;
}
