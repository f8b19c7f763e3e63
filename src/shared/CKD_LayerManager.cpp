/*
 * Keeps the stack of layer objects on a page and draws it, lowest index first, onto a painter or
 * into a bitmap. AddObject and InsertObject take ownership and set the object's owner; entries may
 * be null, and the loops skip them. RenderToDib reaches DrawPage through DrawPageCallback, and
 * DrawPage paints the background and then calls Draw. On the way zoom and releasingImages are
 * changed for a time, so one manager must not be drawn by two threads at once.
 */
#include "shared/CKD_LayerManager.h"

#include "shared/CKD_LayerObject_Shape.h"
#include "shared/DrawingFunctions.h"
#include "shared/IccColorTransforms.h"
#include "shared/LayerColor.h"
#include "shared/NumericUtils.h"

#include "platform/Geometry.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

std::unique_ptr<CKD_LayerManager> CKD_LayerManager::CreateNew() const { return std::make_unique<CKD_LayerManager>(); }

std::unique_ptr<CKD_LayerManager> CKD_LayerManager::CloneWith(const CloneFunction& cloneObject) const
{
    auto copy = CreateNew();
    copy->CopyFromWith(*this, cloneObject);
    return copy;
}

std::unique_ptr<CKD_LayerManager> CKD_LayerManager::Clone(int flag) const
{
    auto copy = CreateNew();
    copy->CopyFrom(*this, flag);
    return copy;
}

void CKD_LayerManager::CopyFromWith(const CKD_LayerManager& src, const CloneFunction& cloneObject)
{
    // Without this test, RemoveAll would empty the source before it is copied.
    if (&src == this)
        return;
    RemoveAll();
    zoom = src.zoom;
    pageWidth = src.pageWidth;
    pageHeight = src.pageHeight;
    backgroundColor = src.backgroundColor;
    colorManaged = src.colorManaged;
    sourceProfile = src.sourceProfile;
    targetProfile = src.targetProfile;
    for (const auto& object : src.objects) {
        // Null entries are not copied, so the objects after them get lower indices in the copy.
        if (object)
            AddObject(cloneObject(*object));
    }
}

void CKD_LayerManager::CopyFrom(const CKD_LayerManager& src, int flag)
{
    CopyFromWith(src, [flag](const CKD_LayerObjBase& object) { return object.Clone(flag); });
}

int CKD_LayerManager::GetPictureCount() const
{
    return int(std::count_if(objects.begin(), objects.end(),
                             [](const auto& object) { return object && object->IsPicture(); }));
}

int CKD_LayerManager::AddObject(std::unique_ptr<CKD_LayerObjBase> object)
{
    if (!object || GetObjectCount() >= GetMaxObjectCount())
        return -1;
    // The picture limit applies on top of the total limit. A refused object is destroyed, since
    // the parameter owns it.
    if (object->IsPicture() && GetPictureCount() >= GetMaxPictureCount())
        return -1;
    // The owner is set before the move, which leaves this pointer null.
    object->owner = this;
    objects.push_back(std::move(object));
    return GetObjectCount() - 1;
}

int CKD_LayerManager::InsertObject(int index, std::unique_ptr<CKD_LayerObjBase> object)
{
    if (!object || index < 0 || GetObjectCount() >= GetMaxObjectCount())
        return -1;
    object->owner = this;
    // Past the end the object goes on top rather than leaving empty entries below it.
    if (index >= GetObjectCount()) {
        objects.push_back(std::move(object));
        return GetObjectCount() - 1;
    }
    objects.insert(objects.begin() + index, std::move(object));
    return index;
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerManager::RemoveObject(int index)
{
    // A null entry also gives nullptr and stays in the list.
    if (index < 0 || index >= GetObjectCount() || !objects[index])
        return nullptr;
    auto object = std::move(objects[index]);
    objects.erase(objects.begin() + index);
    return object;
}

std::unique_ptr<CKD_LayerObjBase> CKD_LayerManager::SetObjectAt(int index, std::unique_ptr<CKD_LayerObjBase> object)
{
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    // The swap hands the former entry, possibly null, back to the caller. A null argument leaves
    // an empty entry, and the other indices do not change.
    std::swap(objects[index], object);
    return object;
}

CKD_LayerObjBase* CKD_LayerManager::GetObjectAt(int index) const
{
    return index >= 0 && index < GetObjectCount() ? objects[index].get() : nullptr;
}

void CKD_LayerManager::ReleaseImages()
{
    for (auto& object : objects) {
        if (object)
            object->ReleaseImage();
    }
}

void CKD_LayerManager::SetPageSize(double width, double height)
{
    // Both axes scale by the width ratio, so objects keep their proportions whatever the new
    // height. Going from 200 x 100 to 400 x 300 gives factor 2, and a rect 10, 10, 50, 30 becomes
    // 20, 20, 100, 60. An old width of 0 gives factor 1 and leaves the objects alone.
    const double factor = pageWidth != 0 ? width / pageWidth : 1.0;
    pageWidth = width;
    pageHeight = height;
    if (factor == 1.0)
        return;
    for (auto& object : objects) {
        if (!object)
            continue;
        CKD_RectW& r = object->rect;
        r = CKD_RectW(r.left * factor, r.top * factor, r.right * factor, r.bottom * factor);
    }
}

void CKD_LayerManager::RemoveAll() { objects.clear(); }

bool CKD_LayerManager::IsCulled(const CKD_LayerObjBase& object, CKD_PointW origin, const CKD_RectW& clip) const
{
    double outline = 0;
    if (object.typeCode == LAYEROBJ_RECTANGLE || object.typeCode == LAYEROBJ_ELLIPSE) {
        if (const auto* shape = dynamic_cast<const CKD_LayerObject_Shape*>(&object))
            outline = shape->lineWidth;
    }
    const CKD_RectW bounds = object.GetBoundingRect();
    // The bounds grow by the full line width on each side before scaling. With bounds from 10 to
    // 50, outline 2, zoom 2 and origin 5, the device range is 21 to 109.
    const CKD_RectW device((bounds.left - outline) * zoom + origin.x, (bounds.top - outline) * zoom + origin.y,
                           (bounds.right + outline) * zoom + origin.x, (bounds.bottom + outline) * zoom + origin.y);
    if (!IsRectOutside(device, clip))
        return false;
    // An object outside the clip can still cast a shadow into it, so it is culled only when the
    // shadow is outside too.
    if (!object.dropShadow.IsActive())
        return true;
    const CKD_RectW& r = object.rect;
    // The shadow is worked out from the zoomed rect without the origin, which is added afterwards.
    CKD_RectW shadow =
        object.GetShadowRect(CKD_RectW(r.left * zoom, r.top * zoom, r.right * zoom, r.bottom * zoom), zoom);
    shadow.Offset(origin.x, origin.y);
    return IsRectOutside(shadow, clip);
}

bool CKD_LayerManager::Draw(QPainter& painter, CKD_PointW origin, CKD_RectW clip)
{
    // An empty clip means no culling.
    const bool everything = IsRectDEmpty(clip);
    for (auto& object : objects) {
        if (!object)
            continue;
        if (!everything && IsCulled(*object, origin, clip)) {
            // With a clip, only culled objects give up their images here; the drawn ones keep
            // theirs. Without a clip, each image is released right after drawing, so they need not
            // all stay loaded.
            if (releasingImages)
                object->ReleaseImage();
            continue;
        }
        object->Draw(painter, zoom, origin, clip);
        if (everything && releasingImages)
            object->ReleaseImage();
    }
    return true;
}

std::unique_ptr<CKD_DibBuffer> CKD_LayerManager::RenderToDib(bool releaseImages, const RECT* area)
{
    RECT page{0, 0, TruncateToInt(pageWidth), TruncateToInt(pageHeight)};
    const RECT renderArea = area && !IsRectEmpty(*area) ? *area : page;
    // The callback carries only the manager pointer, so the choice travels to Draw in this member.
    releasingImages = releaseImages;
    auto dib = RenderToDibBuffer(nullptr, &renderArea, &CKD_LayerManager::DrawPageCallback, this);
    releasingImages = false;
    return dib;
}

void CKD_LayerManager::DrawPageCallback(QPainter* painter, RECT* area, void* manager)
{
    if (painter && area && manager)
        static_cast<CKD_LayerManager*>(manager)->DrawPage(*painter, *area);
}

void CKD_LayerManager::DrawPage(QPainter& painter, const RECT& area)
{
    const double savedZoom = zoom;
    // Rendering uses one pixel per page unit whatever the zoom on screen, which is put back at the
    // end.
    zoom = 1.0;
    const COLORREF background = ConvertColor(COLORREF(backgroundColor));
    const QRect picture(0, 0, RectWidth(area), RectHeight(area));
    painter.fillRect(picture, LayerColorToQColor(MakeOpaqueColor(GetColorRgb(background))));
    // The whole page is drawn without culling; a part of it culls to the part.
    const bool wholePage =
        RectWidth(area) == TruncateToInt(pageWidth) && RectHeight(area) == TruncateToInt(pageHeight);
    const CKD_RectW clip = wholePage ? CKD_RectW() : CKD_RectW(0, 0, picture.width(), picture.height());
    // The negative offset moves the area's corner to the bitmap's origin: for an area starting at
    // 100, 50, that page point lands on 0, 0.
    Draw(painter, CKD_PointW(-area.left, -area.top), clip);
    zoom = savedZoom;
}

void CKD_LayerManager::SetColorProfiles(bool enable, const QString& source, const QString& target)
{
    colorManaged = enable;
    sourceProfile = source;
    targetProfile = target;
}

bool CKD_LayerManager::IsColorManaged() const
{
    // The files are looked up on every call, so conversion stops once either profile is gone.
    // Paths differing only in case count as the same profile and need no conversion.
    return colorManaged && QFileInfo::exists(sourceProfile) && QFileInfo::exists(targetProfile) &&
           sourceProfile.compare(targetProfile, Qt::CaseInsensitive) != 0;
}

COLORREF CKD_LayerManager::ConvertColor(COLORREF colour) const
{
    if (!IsColorManaged())
        return colour;
    return COLORREF(TransformColorByProfiles(int(colour), sourceProfile, targetProfile));
}
