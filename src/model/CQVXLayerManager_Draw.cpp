// Drawing of CQVXLayerManager: the board or the fill areas, then the objects
// bottom to top with clip culling, the rules for description objects,
// full-resolution pictures on render copies and, in the page editor, the
// image outside a selected box. Also the zoom from a target size, a page drawn
// scaled, the lock mark and the forwarding of an image box's own controls.
//
// One path serves the editor, thumbnails and output. Only the editor drawing
// its own working copy hands over its selection and trackers; thumbnails and
// output draw without them.

#include "model/CQVXLayerManager.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ModelResources.h"
#include "model/IModelPictures.h"
#include "model/IModelSettings.h"
#include "model/ShapeDrawing.h"
#include "model/CPageWhiteBase.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObject_Shape.h"
#include "shared/DeviceParts.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"
#include "shared/LayerColor.h"
#include "shared/NumericUtils.h"

#include "platform/Geometry.h"
#include "platform/ParallelBands.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr UINT kLockIcon = 510;
constexpr int kLockIconSize = 30;

CKD_RectW ToDevice(const CKD_RectW& r, double zoom, CKD_PointW origin)
{
    return CKD_RectW(r.left * zoom + origin.x, r.top * zoom + origin.y, r.right * zoom + origin.x,
                     r.bottom * zoom + origin.y);
}

CKD_RectW Turned(const CKD_RectW& r, double degrees)
{
    CKD_RectW bounds;
    return *GetRotatedBoundingRect(&bounds, &r, degrees);
}

// A rectangle or ellipse of the page (its outline widens what it covers).
const CKD_LayerObject_Shape* AsFilledShape(const CKD_LayerObjBase& object)
{
    if (object.typeCode != LAYEROBJ_RECTANGLE && object.typeCode != LAYEROBJ_ELLIPSE)
        return nullptr;
    return dynamic_cast<const CKD_LayerObject_Shape*>(&object);
}

// The stroke width that a resize derives again from the object's stored width.
int* DerivedStrokeWidth(CKD_LayerObjBase& object)
{
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(&object))
        return &box->keyLineWidth;
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object))
        return &line->width;
    if (AsFilledShape(object))
        return &static_cast<CKD_LayerObject_Shape&>(object).lineWidth;
    return nullptr;
}

// A percentage of the zoom kept to 1..1000 %; a value that is not a number
// counts as the smallest.
double ClampZoomPercent(double percent) { return percent >= 1.0 ? std::min(percent, 1000.0) : 1.0; }

} // namespace

bool CQVXLayerManager::Draw(QPainter& painter, CKD_PointW origin, CKD_RectW clip)
{
    return DrawPage(painter, origin, clip, QVXPAGEDRAW_PAGE);
}

bool CQVXLayerManager::DrawPage(QPainter& painter, CKD_PointW origin, CKD_RectW clip, EQVXPageDrawMode mode,
                                TQVXPageDrawOptions* editor)
{
    TQVXPageDrawContext drawing;
    drawing.mode = mode;
    drawing.editor = editor;
    return DrawPage(painter, origin, clip, drawing);
}

bool CQVXLayerManager::DrawPage(QPainter& painter, CKD_PointW origin, CKD_RectW clip,
                                const TQVXPageDrawContext& drawing)
{
    const EQVXPageDrawMode mode = drawing.mode;
    // A render copy is nobody's working copy.
    TQVXPageDrawOptions* editor = rendering.isCopy != 0 ? nullptr : drawing.editor;
    const bool trimming = editor && editor->trimmingDrag;
    IModelSettings& settings = GetModelSettings();
    const int showTrimArea = settings.GetShowTrimArea();
    const int showDescription = settings.GetShowDescription();
    const double zoom = GetZoom();

    std::vector<int> itemOfObject;
    const std::unique_ptr<CPixelWorkAhead> ahead =
        PrepareObjectImages(painter, origin, clip, drawing, trimming, &itemOfObject);
    if (!drawing.textsOnly)
        DrawBackground(painter, origin);

    const bool everything = IsRectDEmpty(clip);
    const int count = GetObjectCountEx(true);
    for (int i = 0; i < count; ++i) {
        if (ahead && i < int(itemOfObject.size()))
            ahead->Take(itemOfObject[std::size_t(i)]);
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (!object)
            continue;

        if (IsDescriptionObject(*object)) {
            if (mode == QVXPAGEDRAW_PICTURE)
                continue;
            if (showDescription == 0) {
                // A description that is not shown must not stay selected.
                if (editor && editor->selection.IsSet(i)) {
                    editor->selection.Clear();
                    editor->selectionDropped = true;
                }
                continue;
            }
            if (rendering.isCopy != 0)
                continue;
        }

        if (!everything && IsObjectCulled(*object, origin, clip)) {
            if (releasingImages)
                object->ReleaseImage();
            continue;
        }

        const bool isText = object->typeCode == LAYEROBJ_TEXT;
        if ((drawing.textsOnly && !isText) || (drawing.noTexts && isText)) {
            if (releasingImages)
                object->ReleaseImage();
            continue;
        }

        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
        // A render copy holds no pictures: the box's full-size picture lives
        // only while the box is drawn. So does a picture loaded for a screen
        // copy that holds none.
        const bool renderPicture = box && (rendering.isCopy != 0 || (rendering.loadsPictures != 0 && !box->picture));
        if (renderPicture)
            box->picture = TakeLoadedPicture(box);
        if (renderPicture && !box->picture)
            box->picture = box->LoadRenderImage(rendering.forOutput != 0, zoom);

        // A whole page draws every rectangle and ellipse with its shadow
        // composite, the page's own kinds do so by themselves; a box draws
        // with the editor's trimming drag.
        if (mode == QVXPAGEDRAW_PICTURE && AsFilledShape(*object)) {
            DrawShapeWithShadow(*static_cast<CKD_LayerObject_Shape*>(object), painter, zoom, origin, clip);
        } else if (box) {
            box->DrawBox(painter, zoom, origin, clip, trimming);
        } else {
            object->Draw(painter, zoom, origin, clip);
        }
        if (renderPicture)
            box->picture.reset();

        if (showTrimArea == 1 && mode == QVXPAGEDRAW_PAGE && box && editor && editor->selection.IsSet(i) &&
            ShowsImageOutsideBox(*editor, *box))
            box->DrawImageOutsideBox(painter, zoom, origin, clip, trimming);

        if (everything && releasingImages)
            object->ReleaseImage();
    }
    return true;
}

std::unique_ptr<CPixelWorkAhead> CQVXLayerManager::PrepareObjectImages(const QPainter& painter, CKD_PointW origin,
                                                                       const CKD_RectW& clip,
                                                                       const TQVXPageDrawContext& drawing,
                                                                       bool trimming, std::vector<int>* itemOfObject)
{
    if (IsPixelWorkSerial())
        return nullptr;
    struct SPrepared {
        CQVX_LayerObject_Text* text = nullptr;
        COLORREF colour = 0;
        CQVX_LayerObject_Box* box = nullptr;
        QByteArray key;
    };
    std::vector<SPrepared> items;
    const double zoom = GetZoom();
    const bool everything = IsRectDEmpty(clip);
    const int count = GetObjectCountEx(true);
    itemOfObject->assign(std::size_t(std::max(0, count)), -1);
    const QRectF shown = PaintedArea(painter);
    for (int i = 0; i < count; ++i) {
        CKD_LayerObjBase* object = GetObjectAt(i);
        if (!object || IsDescriptionObject(*object) || (!everything && IsObjectCulled(*object, origin, clip)))
            continue;
        SPrepared item;
        if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(object)) {
            if (drawing.noTexts || text->typeCode != LAYEROBJ_TEXT)
                continue;
            // The colour goes through the page's colour management, here.
            const COLORREF colour = text->GetTextImageColour();
            if (!text->NeedsTextImage(zoom, colour))
                continue;
            item.text = text;
            item.colour = colour;
        } else if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object)) {
            if (drawing.textsOnly || AsFilledShape(*object))
                continue;
            item.key = box->ShadowCompositeToMake(painter, zoom, origin, trimming);
            if (item.key.isEmpty())
                continue;
            item.box = box;
        } else {
            continue;
        }
        (*itemOfObject)[std::size_t(i)] = int(items.size());
        items.push_back(std::move(item));
    }
    if (items.empty())
        return nullptr;
    const int itemCount = int(items.size());
    return std::make_unique<CPixelWorkAhead>(itemCount, [items = std::move(items), zoom, origin, clip, shown,
                                                         trimming](int i) {
        const SPrepared& item = items[std::size_t(i)];
        if (item.text)
            item.text->RenderTextImage(zoom, nullptr, item.colour, nullptr);
        else
            item.box->MakeKeptShadowComposite(zoom, origin, clip, shown, item.key, trimming);
    });
}

void CQVXLayerManager::DrawBackground(QPainter& painter, CKD_PointW origin)
{
    const double zoom = GetZoom();
    if (!board.path.isEmpty()) {
        // A page with a board shows the board or nothing, never its fill areas.
        if (!whiteBase)
            return;
        const int dpi = whiteBase->dpi;
        const double w = ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase->pageWidth, dpi) * 0.001;
        const double h = ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase->pageHeight, dpi) * 0.001;
        const bool fullSize = rendering.fullSizeBoard != 0;
        const std::shared_ptr<CKD_DibBuffer> picture =
            GetModelPictures().GetMountPicture(board.originalPath, w, h, fullSize);
        if (!picture)
            return;
        CKD_RectW target;
        if (fullSize) {
            // Render copies are drawn from the device origin at whatever dpi
            // they were switched to, so the board covers the page as it is now.
            target = ToDevice(CKD_RectW(0, 0, GetPageWidth(), GetPageHeight()), zoom, CKD_PointW(0, 0));
        } else {
            const double width =
                ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, w, dpi), dpi) / 0.001;
            const double height =
                ConvertFromInternalLength(unit, ConvertToInternalLength(QVXUNIT_PIXEL, h, dpi), dpi) / 0.001;
            target = ToDevice(CKD_RectW(0, 0, width, height), zoom, origin);
        }
        const RECT rounded = target.ToRect();
        DrawDibInRect(&painter, picture.get(), &rounded, true);
        return;
    }
    DrawFillAreas(painter, origin);
}

void CQVXLayerManager::DrawFillAreas(QPainter& painter, CKD_PointW origin)
{
    const double zoom = GetZoom();
    const size_t areas = std::min(fillAreas.rects.size(), fillAreas.colors.size());
    for (size_t i = 0; i < areas; ++i) {
        const RECT rounded = ToDevice(fillAreas.rects[i], zoom, origin).ToRect();
        const COLORREF colour = GetColorRgb(ConvertColor(MakeOpaqueColor(fillAreas.colors[i])));
        painter.fillRect(ToQRect(rounded), LayerColorToQColor(MakeOpaqueColor(colour)));
    }
}

bool CQVXLayerManager::IsObjectCulled(const CKD_LayerObjBase& object, CKD_PointW origin, const CKD_RectW& clip) const
{
    const double zoom = GetZoom();
    CKD_RectW bounds = object.GetBoundingRect();
    double margin = 0;
    if (object.typeCode == LAYEROBJ_TEXT) {
        // A text's bounds are its frame unturned.
        if (object.IsRotated())
            bounds = Turned(object.rect, object.GetRotation());
    } else if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object)) {
        margin = box->keyLineWidth;
    } else if (const CKD_LayerObject_Shape* shape = AsFilledShape(object)) {
        margin = shape->lineWidth;
    }
    bounds.Inflate(margin, margin, margin, margin);
    if (!IsRectOutside(ToDevice(bounds, zoom, origin), clip))
        return false;

    if (!object.dropShadow.IsActive())
        return true;
    CKD_RectW shadow = object.GetShadowRect(ToDevice(object.rect, zoom, CKD_PointW(0, 0)), zoom);
    shadow.Offset(origin.x, origin.y);
    if (object.IsRotated())
        shadow = Turned(shadow, object.GetRotation());
    return IsRectOutside(shadow, clip);
}

bool CQVXLayerManager::ShowsImageOutsideBox(const TQVXPageDrawOptions& editor, const CKD_LayerObjBase& box) const
{
    const int group = FindGroupOfObject(&box);
    if (group < 0)
        return true;
    // The group is shown by its own tracker: the members' images stay inside.
    int style = -1;
    if (editor.GetGroupTrackerStyle(group, &style) && style == 0)
        return false;
    std::vector<TQVXLayerObjWithIndex> selected;
    GetSelectedObjects(editor.selection, selected);
    return std::all_of(selected.begin(), selected.end(),
                       [&](const TQVXLayerObjWithIndex& entry) { return FindGroupOfObject(entry.object) == group; });
}

bool CQVXLayerManager::DrawScaled(QPainter& painter, double factor, CKD_PointW origin, CKD_RectW clip)
{
    // A page squeezed to nothing could not be scaled back: its objects would
    // lose their places for good.
    if (!(factor > 0) || !std::isfinite(factor))
        return false;
    const double savedZoom = GetZoom();
    const double width = GetPageWidth();
    const double height = GetPageHeight();
    // Resizing back derives strokes and fill areas from their stored values
    // by the factor of that step alone, not to what they were: they are put
    // back as they were.
    const std::vector<CKD_RectW> savedFillAreas = fillAreas.rects;
    std::vector<std::pair<int*, int>> savedStrokes;
    for (int i = 0; i < GetObjectCount(); ++i) {
        if (CKD_LayerObjBase* object = GetObjectAt(i)) {
            if (int* stroke = DerivedStrokeWidth(*object))
                savedStrokes.emplace_back(stroke, *stroke);
        }
    }

    SetZoom(1.0);
    ResizePage(width * factor, height * factor, true, -1);
    const bool result = Draw(painter, origin, clip);
    SetZoom(savedZoom);
    ResizePage(width, height, true, -1);
    fillAreas.rects = savedFillAreas;
    for (const auto& [stroke, value] : savedStrokes)
        *stroke = value;
    return result;
}

bool CQVXLayerManager::DrawTrimControlsOf(QPainter& painter, int index, CKD_PointW point, CKD_PointW origin)
{
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(GetObjectAt(index));
    if (!box || box->illustration != 0)
        return true;
    return box->DrawTrimControls(painter, GetZoom(), point, origin);
}

bool CQVXLayerManager::DrawPlaceholderOf(QPainter& painter, int index, CKD_PointW point, CKD_PointW origin,
                                         bool shiftKeyDown)
{
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(GetObjectAt(index));
    if (!box || box->illustration != 0)
        return true;
    return box->DrawPlaceholderMark(painter, GetZoom(), point, origin, shiftKeyDown);
}

bool CQVXLayerManager::DrawLockMark(QPainter& painter, const CKD_LayerObjBase* object, CKD_PointW origin,
                                    bool shiftKeyDown)
{
    if (!object)
        return false;
    CKD_RectW area;
    switch (object->typeCode) {
    case LAYEROBJ_PICTURE:
    case LAYEROBJ_TEXT:
    case LAYEROBJ_RECTANGLE:
    case LAYEROBJ_ELLIPSE:
        area = object->rect;
        break;
    case LAYEROBJ_LINE:
        if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object)) {
            area = CKD_RectW(line->beginX, line->beginY, line->endX, line->endY);
            break;
        }
        return true;
    default:
        // Groups carry no mark of their own.
        return true;
    }
    if (shiftKeyDown)
        return false;

    const CKD_RectW device = ToDevice(area, GetZoom(), origin);
    const double centreX = (device.right - device.left) * 0.5 + device.left;
    const double centreY = (device.bottom - device.top) * 0.5 + device.top;
    const QRectF target(TruncateToInt(centreX - kLockIconSize / 2), TruncateToInt(centreY - kLockIconSize / 2),
                        kLockIconSize, kLockIconSize);
    DrawModelIcon(kLockIcon, painter, target);
    return true;
}

void CQVXLayerManager::SetZoom(double width, double height, int mode)
{
    if (mode == -1)
        return;
    if (mode == 0) {
        CKD_LayerManager::SetZoom(std::min(ClampZoomPercent(width), ClampZoomPercent(height)) / 100);
        return;
    }
    if (unit != QVXUNIT_PIXEL)
        SetUnit(QVXUNIT_PIXEL, -1);
    // A page of no size has no zoom that fits it: the zoom stays.
    if (!(GetPageWidth() > 0 && GetPageHeight() > 0))
        return;
    const double zx = width / (GetPageWidth() * 0.001) * 100;
    const double zy = height / (GetPageHeight() * 0.001) * 100;
    CKD_LayerManager::SetZoom(std::min(ClampZoomPercent(zx), ClampZoomPercent(zy)) / 100);
}
