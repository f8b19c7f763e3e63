#pragma once
// The effect values the user set last, one store per kind of object
// (picture boxes, rectangles, ellipses), so that the effect panel opens with
// them on an object whose effect is off. The first object of a kind with
// something to show fills its store whole; later ones replace only the
// effect groups that are on in them. Nothing is saved: the stores live for
// one run. Main thread.

#include "app/TQVXShapeAttributes.h"

#include <memory>
#include <optional>

class CKD_LayerObjBase;
class CQVX_LayerObject_Box;

class CQVXLastEffectValues {
public:
    CQVXLastEffectValues();
    ~CQVXLastEffectValues();
    CQVXLastEffectValues(const CQVXLastEffectValues&) = delete;
    CQVXLastEffectValues& operator=(const CQVXLastEffectValues&) = delete;

    // Pictures, rectangles and ellipses; anything else (null included) is
    // ignored, and so is a picture box without an image until a store is filled.
    void StoreLastObjectAttributes(const CKD_LayerObjBase* object);

    // Null while the store is not filled. The picture store is a whole box
    // (picture included) whose effect groups are the last-used ones.
    const CQVX_LayerObject_Box* GetPictureStore() const { return m_picture.get(); }
    const TQVXShapeAttributes* GetRectangleStore() const;
    const TQVXShapeAttributes* GetEllipseStore() const;

private:
    void StorePicture(const CQVX_LayerObject_Box& box);
    static void StoreShape(std::optional<TQVXShapeAttributes>& store, const CKD_LayerObjBase& shape);

    std::unique_ptr<CQVX_LayerObject_Box> m_picture;
    std::optional<TQVXShapeAttributes> m_rectangle;
    std::optional<TQVXShapeAttributes> m_ellipse;
};
