/*
 * Empties a page in a fixed order: fill colours and board first, then the groups, then the objects
 * that are not explanations.
 */
#include "model/PageClearing.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"

namespace {

bool IsExplanation(const CKD_LayerObjBase* object)
{
    // The cast of a null pointer gives null, so a null object counts as no explanation and is not
    // read.
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object))
        return text->description != 0;
    return false;
}

} // namespace

void ClearPageObjects(CQVXLayerManager& page)
{
    page.ResetFillAreaColors();
    page.board.path.clear();
    page.board.originalPath.clear();
    // Groups first, so that no group is left naming a deleted object.
    while (page.GetGroupCount() > 0)
        CQVXGroupObject::DeleteGroupsOnly(page.RemoveGroupAt(0));
    // From the last index down, so that a removal shifts only objects already visited and none is
    // skipped.
    for (int i = page.GetObjectCount() - 1; i >= 0; --i) {
        if (!IsExplanation(page.GetObjectAt(i)))
            page.RemoveObject(i);
    }
}
