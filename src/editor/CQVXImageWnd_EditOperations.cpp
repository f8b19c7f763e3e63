// The page view's side of the frame's edit commands. Pasting works on the
// working copy; material requests go to the placing and material operations.
// Deleting, turning, pasting effects and refreshing linked images are in
// CQVXImageWnd_Clipboard.cpp, _Groups.cpp and _ObjectCommands.cpp.

#include "editor/CQVXImageWnd.h"
#include "editor/PhotoPlacing.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"

namespace {

void OffsetObject(CKD_LayerObjBase& object, double dx, double dy)
{
    object.rect.Offset(dx, dy);
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object)) {
        line->beginX += dx;
        line->beginY += dy;
        line->endX += dx;
        line->endY += dy;
    }
}

// The group and its nested groups' frames move with the members.
void OffsetGroupFrames(CQVXGroupObject& group, double dx, double dy)
{
    group.Offset(CKD_PointW(dx, dy));
}

} // namespace

void CQVXImageWnd::EndTextEdit() {}

bool CQVXImageWnd::MovePastedObjectTo(std::unique_ptr<CKD_LayerObjBase> object, CKD_PointW topLeft)
{
    CQVXLayerManager* page = Page();
    if (!page || !object)
        return false;
    const CKD_RectW bounds = object->GetBoundingRect();
    OffsetObject(*object, topLeft.x - bounds.left, topLeft.y - bounds.top);
    const int index = page->AddObject(std::move(object));
    if (index < 0)
        return false;
    m_pastedIndices.push_back(index);
    return true;
}

bool CQVXImageWnd::AddPastedGroup(std::unique_ptr<CQVXGroupObject> group, CKD_PointW topLeft)
{
    CQVXLayerManager* page = Page();
    if (!page || !group)
        return false;
    std::vector<CKD_LayerObjBase*> leaves;
    group->CollectMembers(leaves);
    int pictures = 0;
    for (const CKD_LayerObjBase* leaf : leaves)
        pictures += leaf && leaf->IsPicture() ? 1 : 0;
    // All members or none: a group missing members would not be one.
    if (page->GetObjectCount() + int(leaves.size()) > page->GetMaxObjectCount() ||
        page->GetPictureCount() + pictures > page->GetMaxPictureCount()) {
        CQVXGroupObject::DeleteWithMembers(std::move(group));
        return false;
    }
    const double dx = topLeft.x - group->rect.left;
    const double dy = topLeft.y - group->rect.top;
    for (CKD_LayerObjBase* leaf : leaves) {
        if (!leaf)
            continue;
        OffsetObject(*leaf, dx, dy);
        // The page takes the member over; the group keeps pointing at it.
        const int index = page->AddObject(std::unique_ptr<CKD_LayerObjBase>(leaf));
        if (index >= 0)
            m_pastedIndices.push_back(index);
    }
    OffsetGroupFrames(*group, dx, dy);
    page->AddGroup(std::move(group));
    return true;
}

std::vector<int> CQVXImageWnd::TakePastedIndices()
{
    std::vector<int> indices;
    indices.swap(m_pastedIndices);
    return indices;
}
