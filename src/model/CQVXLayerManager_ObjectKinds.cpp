// The parts of CQVXLayerManager that read or write fields of one kind of
// object: description flags, work-folder copies of pictures, colours, and the
// stroke widths and picture offsets that follow a change of size or unit.

#include "foundation/SaveStyle.h"
#include "model/CQVXLayerManager.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/PlacedPhotoBox.h"
#include "model/IModelWorkFiles.h"
#include "model/CPageWhiteBase.h"
#include "shared/IccColorTransforms.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"

#include <algorithm>

namespace {

// The type code and the dynamic_cast must both agree, otherwise the result is null. The helpers
// for text, lines and shapes test the same way, so at most one of them accepts a given object and
// the order of the else-if chains below does not matter.
CQVX_LayerObject_Box* AsBox(CKD_LayerObjBase& object)
{
    return object.typeCode == LAYEROBJ_PICTURE ? dynamic_cast<CQVX_LayerObject_Box*>(&object) : nullptr;
}
const CQVX_LayerObject_Box* AsBox(const CKD_LayerObjBase& object)
{
    return object.typeCode == LAYEROBJ_PICTURE ? dynamic_cast<const CQVX_LayerObject_Box*>(&object) : nullptr;
}

CQVX_LayerObject_Text* AsText(CKD_LayerObjBase& object)
{
    return object.typeCode == LAYEROBJ_TEXT ? dynamic_cast<CQVX_LayerObject_Text*>(&object) : nullptr;
}
const CQVX_LayerObject_Text* AsText(const CKD_LayerObjBase& object)
{
    return object.typeCode == LAYEROBJ_TEXT ? dynamic_cast<const CQVX_LayerObject_Text*>(&object) : nullptr;
}
CQVX_LayerObject_Line* AsLine(CKD_LayerObjBase& object)
{
    return object.typeCode == LAYEROBJ_LINE ? dynamic_cast<CQVX_LayerObject_Line*>(&object) : nullptr;
}

// A page rectangle or ellipse: its outline and the outline's stored width.
struct ShapeStroke {
    // Null when the object is neither a rectangle nor an ellipse; callers test this before they
    // touch storedWidth.
    CKD_LayerObject_Shape* shape = nullptr;
    // Points into the object itself, so it is valid only while that object lives.
    int* storedWidth = nullptr;
};
// The two classes each hold their own keyLineWidth, which a pointer to their shared base does not
// reach; hence the pair of base pointer and field address.
ShapeStroke AsShape(CKD_LayerObjBase& object)
{
    if (object.typeCode == LAYEROBJ_RECTANGLE) {
        if (auto* rectangle = dynamic_cast<CQVX_LayerObject_Rectangle*>(&object))
            return {rectangle, &rectangle->keyLineWidth};
    } else if (object.typeCode == LAYEROBJ_ELLIPSE) {
        if (auto* ellipse = dynamic_cast<CQVX_LayerObject_Ellipse*>(&object))
            return {ellipse, &ellipse->keyLineWidth};
    }
    return {};
}

// A stroke width stored in thousandths of a pixel at the dpi, in `unit`.
double StoredPixelWidthIn(int unit, int stored, int dpi)
{
    // Goes from pixels to internal length and on to the unit, with the same dpi in both steps.
    return ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, stored, dpi), dpi);
}

// A resized stroke keeps at least a hairline.
int ScaledStrokeWidth(int unit, int stored, int dpi, double factor)
{
    // Zero means "no stroke" to the callers, which then skip the object. A width of 3 at factor
    // 0.1 would round to 0 and the outline would be lost for later resizes too; it becomes 1
    // instead.
    return std::max(1, RoundToInt(StoredPixelWidthIn(unit, stored, dpi) * factor));
}

void ConvertProfileColor(COLORREF& colour, const QString& fromProfile, const QString& toProfile)
{
    colour = COLORREF(TransformColorByProfiles(int(colour), fromProfile, toProfile));
}

} // namespace

// Only boxes and texts carry the flag; any other kind counts as ordinary content.
// PrepareOutputPictures uses this to leave description boxes without a loaded picture.
bool CQVXLayerManager::IsDescriptionObject(const CKD_LayerObjBase& object)
{
    if (const CQVX_LayerObject_Box* box = AsBox(object))
        return box->description != 0;
    if (const CQVX_LayerObject_Text* text = AsText(object))
        return text->description != 0;
    return false;
}

// Does nothing for objects other than boxes, for a box without a picture, and when the save style
// is linked, where the box goes on pointing at the user's own file.
void CQVXLayerManager::CopyPictureToWorkFolder(CKD_LayerObjBase& object)
{
    CQVX_LayerObject_Box* box = AsBox(object);
    if (!box || box->path.isEmpty() || InsertSaveStyle() == QVXSAVESTYLE_LINKED)
        return;
    // A failed copy leaves the box on its original file.
    const QString copy = GetModelWorkFiles().CopyImageToWorkFolder(box->path);
    if (!copy.isEmpty() && copy != box->path)
        box->path = copy;
}

// Colours are converted in place, so a second call with the same profiles would shift them again.
void CQVXLayerManager::ConvertObjectColors(CKD_LayerObjBase& object, const QString& fromProfile,
                                           const QString& toProfile)
{
    if (CQVX_LayerObject_Box* box = AsBox(object)) {
        ConvertProfileColor(box->keyLineColor, fromProfile, toProfile);
        ConvertProfileColor(box->frameColor, fromProfile, toProfile);
        // The stashed colour is converted along with the current one, so that both stay in the
        // same profile.
        ConvertProfileColor(box->stashedFrameColor, fromProfile, toProfile);
    } else if (CQVX_LayerObject_Text* text = AsText(object)) {
        ConvertProfileColor(text->textColor, fromProfile, toProfile);
    } else if (ShapeStroke stroke = AsShape(object); stroke.shape) {
        ConvertProfileColor(stroke.shape->lineColor, fromProfile, toProfile);
        ConvertProfileColor(stroke.shape->fillColor, fromProfile, toProfile);
        ConvertGradientColors(&stroke.shape->fill, fromProfile, toProfile);
    } else if (CQVX_LayerObject_Line* line = AsLine(object)) {
        ConvertProfileColor(line->lineColor, fromProfile, toProfile);
    }
}

// Strokes come out in the manager's current unit, so that must already be the wanted one when
// convertStrokes is set. Texts have no branch here and stay as they are.
void CQVXLayerManager::ResizeObjectDetails(CKD_LayerObjBase& object, double factor, bool convertStrokes, int dpi)
{
    if (CQVX_LayerObject_Box* box = AsBox(object)) {
        box->imageOffsetX *= factor;
        box->imageOffsetY *= factor;
        // The current width only tells whether there is a key line; the new value is worked out
        // from the stored pixel width, which is left unchanged.
        if (convertStrokes && box->keyLineWidth != 0)
            box->keyLineWidth = ScaledStrokeWidth(unit, box->keyLinePixelWidth, dpi, factor);
    } else if (ShapeStroke stroke = AsShape(object); stroke.shape) {
        if (convertStrokes && stroke.shape->lineWidth != 0)
            stroke.shape->lineWidth = ScaledStrokeWidth(unit, *stroke.storedWidth, dpi, factor);
    } else if (CQVX_LayerObject_Line* line = AsLine(object)) {
        // Both ends scale about the page's zero point: at factor 1.5 a line beginning at (100,
        // 200) begins at (150, 300).
        line->beginX *= factor;
        line->beginY *= factor;
        line->endX *= factor;
        line->endY *= factor;
        // Not clamped: a line may become 0 wide.
        if (convertStrokes)
            line->width = RoundToInt(ConvertFromInternalLength(unit, line->widthLength, dpi) * factor);
    }
}

// Unlike ResizeObjectDetails, this converts strokes every time, fits texts again, and moves line
// ends through place, which can shift them as well as scale them.
void CQVXLayerManager::FitObjectDetails(CKD_LayerObjBase& object, double scale,
                                        const std::function<CKD_PointW(CKD_PointW)>& place, int dpi)
{
    if (CQVX_LayerObject_Box* box = AsBox(object)) {
        box->imageOffsetX *= scale;
        box->imageOffsetY *= scale;
        if (box->keyLineWidth != 0)
            box->keyLineWidth = ScaledStrokeWidth(unit, box->keyLinePixelWidth, dpi, scale);
    } else if (CQVX_LayerObject_Text* text = AsText(object)) {
        // Moved without a change of size (a page read onto its own kind of
        // page), a text keeps its size: measured again it could only lose.
        if (IsAlmostEqual(scale, 1.0, 9))
            return;
        // The old size is dropped before the layout, so that it is not taken over into the new
        // measurement.
        text->fontSize = -1.0;
        // Starts at 0, so a layout that reports no height also ends in the smallest-size branch
        // below. A height of 540 keeps the fitted result; 539 does not.
        int layoutHeight = 0;
        text->LayoutText(&layoutHeight, true);
        // Below the smallest size a book prints, the text takes that size and
        // its frame follows the text.
        if (layoutHeight < 540) {
            // Both size fields are set before FitFrameToText, since the frame is to follow the new
            // size.
            text->fontSize = 6.0;
            text->fittedSize = 54;
            text->FitFrameToText();
        }
    } else if (ShapeStroke stroke = AsShape(object); stroke.shape) {
        if (stroke.shape->lineWidth != 0)
            stroke.shape->lineWidth = ScaledStrokeWidth(unit, *stroke.storedWidth, dpi, scale);
    } else if (CQVX_LayerObject_Line* line = AsLine(object)) {
        const CKD_PointW begin = place(CKD_PointW(line->beginX, line->beginY));
        const CKD_PointW end = place(CKD_PointW(line->endX, line->endY));
        line->beginX = begin.x;
        line->beginY = begin.y;
        line->endX = end.x;
        line->endY = end.y;
        // The width of a line is kept as an internal length, so no pixel step is needed. It may
        // round to 0 here as well.
        line->width = RoundToInt(ConvertFromInternalLength(unit, line->widthLength, dpi) * scale);
    }
}

// Works from the stored widths, not the current ones, so switching units back and forth does not
// pile up rounding errors. The target unit is passed in; the manager's own unit is not read.
void CQVXLayerManager::DeriveStrokeWidths(int toUnit, int dpi)
{
    // Not clamped: a key line may vanish in a coarse unit.
    for (int i = 0; i < GetObjectCount(); ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (!object)
            continue;
        if (CQVX_LayerObject_Box* box = AsBox(*object)) {
            if (box->keyLineWidth != 0)
                box->keyLineWidth = RoundToInt(StoredPixelWidthIn(toUnit, box->keyLinePixelWidth, dpi));
        } else if (ShapeStroke stroke = AsShape(*object); stroke.shape) {
            if (stroke.shape->lineWidth != 0)
                stroke.shape->lineWidth = RoundToInt(StoredPixelWidthIn(toUnit, *stroke.storedWidth, dpi));
        } else if (CQVX_LayerObject_Line* line = AsLine(*object)) {
            line->width = RoundToInt(ConvertFromInternalLength(toUnit, line->widthLength, dpi));
        }
    }
}

// Returns -1 when the page has no white base, otherwise what AddObject returns.
int CQVXLayerManager::AddFullPageImageBox(const QString& imagePath)
{
    if (!whiteBase)
        return -1;
    const int dpi = whiteBase->dpi;
    SQVXPlacedPhoto photo;
    // The white base holds internal lengths, so the rectangle is converted to the page's unit
    // before the box gets it.
    photo.rect = CKD_RectW(0, 0, whiteBase->pageWidth, whiteBase->pageHeight);
    ConvertRectFromInternalLength(unit, photo.rect, dpi);
    photo.path = imagePath;
    photo.originalPath = imagePath;
    int width = 0;
    int height = 0;
    // If the size cannot be read, the box is still added, with naturalImageRect left at its
    // default.
    if (GetImagePixelSize(imagePath, &width, &height, true)) {
        // The pixel counts, held in thousandths of a pixel, in the page's unit.
        CKD_RectW natural(0, 0, width * 1000.0, height * 1000.0);
        // An image 300 pixels wide enters as 300000. The dpi is the one used for the frame above,
        // so the two rectangles can be compared.
        ConvertRectUnits(QVXUNIT_PIXEL, unit, &natural, dpi);
        photo.naturalImageRect = natural;
    }
    std::unique_ptr<CQVX_LayerObject_Box> box = QVXMakePlacedPhotoBox(nullptr, photo);
    // The page takes over ownership of the box; the local pointer is empty afterwards.
    return AddObject(std::move(box));
}
