/*
 * Remembers the last effect values per kind of object. StoreLastObjectAttributes dispatches on the
 * type code: pictures go to StorePicture, while rectangles and ellipses share StoreShape with a
 * store each. An empty store takes a whole copy; a filled one is merged group by group, so a group
 * that is off in the new object keeps its earlier values. The getters return null until the store
 * is filled and otherwise point into it, and later calls change it in place.
 */
#include "app/CQVXLastEffectValues.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/ObjectShadow.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObject_Shape.h"
#include "shared/CQVXFilterData.h"

CQVXLastEffectValues::CQVXLastEffectValues() = default;
CQVXLastEffectValues::~CQVXLastEffectValues() = default;

const TQVXShapeAttributes* CQVXLastEffectValues::GetRectangleStore() const
{
    return m_rectangle ? &*m_rectangle : nullptr;
}

const TQVXShapeAttributes* CQVXLastEffectValues::GetEllipseStore() const
{
    return m_ellipse ? &*m_ellipse : nullptr;
}

void CQVXLastEffectValues::StoreLastObjectAttributes(const CKD_LayerObjBase* object)
{
    if (!object)
        return;
    switch (object->typeCode) {
    case LAYEROBJ_PICTURE:
        // The type code alone does not prove the class, so the cast decides.
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
            StorePicture(*box);
        break;
    case LAYEROBJ_RECTANGLE:
        StoreShape(m_rectangle, *object);
        break;
    case LAYEROBJ_ELLIPSE:
        StoreShape(m_ellipse, *object);
        break;
    default:
        break;
    }
}

void CQVXLastEffectValues::StorePicture(const CQVX_LayerObject_Box& box)
{
    if (!m_picture) {
        if (!box.hasImage)
            return;
        m_picture = std::make_unique<CQVX_LayerObject_Box>();
        m_picture->CopyFrom(&box, 1);
        // The store outlives the page the box came from.
        m_picture->owner = nullptr;
        return;
    }
    CQVX_LayerObject_Box& store = *m_picture;
    if (box.dropShadow.enable)
        CopyDropShadowRecord(&store.dropShadow, &box.dropShadow);
    // A key line counts as on when its width is not 0; a box with width 0 leaves all four stored
    // values alone.
    if (box.keyLineWidth != 0) {
        store.keyLineWidth = box.keyLineWidth;
        store.keyLineExtra = box.keyLineExtra;
        store.keyLineColor = box.keyLineColor;
        store.keyLinePixelWidth = box.keyLinePixelWidth;
    }
    if (box.colorTone) {
        // The first box may have had no colour tone. Init gives the store one to copy into, and it
        // stays at those values while the box's tone is disabled.
        if (!store.colorTone) {
            store.colorTone = std::make_unique<CQVXFilterData>();
            store.colorTone->Init();
        }
        if (box.colorTone->enabled)
            store.colorTone->CopyFrom(box.colorTone.get());
    }
    if (box.overlay.enable)
        store.overlay = box.overlay;
    if (box.transparency.enable)
        store.transparency = box.transparency;
}

void CQVXLastEffectValues::StoreShape(std::optional<TQVXShapeAttributes>& store, const CKD_LayerObjBase& shape)
{
    if (!dynamic_cast<const CKD_LayerObject_Shape*>(&shape))
        return;
    if (!store) {
        CopyShapeAttributes(&store.emplace(), &shape);
        return;
    }
    if (shape.dropShadow.enable)
        CopyDropShadowRecord(&store->dropShadow, &shape.dropShadow);
    // The dynamic_cast at the top has proved the class, so this static_cast is valid.
    const auto& figure = static_cast<const CKD_LayerObject_Shape&>(shape);
    if (figure.lineWidth != 0)
        CopyShapeLineValues(*store, shape);
    if (shape.transparency.enable)
        store->transparency = shape.transparency;
}
