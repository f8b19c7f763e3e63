// The rasterize and replace commands: a page rebuilt around one image that
// covers it, keeping what the page template fixed and every shape.

#include "project/CProject.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/NumericUtils.h"

#include <unordered_map>

namespace {

using ObjectMap = std::unordered_map<const CKD_LayerObjBase*, CKD_LayerObjBase*>;

// Image boxes and texts stay only when the page template fixed them; every
// other object (shapes, lines) always stays.
bool IsCarriedOver(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->description != 0;
    return true;
}

// A copy of the group holding the copies of its carried members, nested
// groups likewise; members left behind are left out.
std::unique_ptr<CQVXGroupObject> RemapGroup(const CQVXGroupObject& source, const ObjectMap& copies)
{
    auto group = std::make_unique<CQVXGroupObject>();
    group->CopyFrom(&source, 1);
    for (const CKD_LayerObjBase* member : source.members) {
        if (!member)
            continue;
        if (const auto* nested = dynamic_cast<const CQVXGroupObject*>(member)) {
            std::unique_ptr<CQVXGroupObject> copy = RemapGroup(*nested, copies);
            std::vector<CKD_LayerObjBase*> leaves;
            if (copy->CollectMembers(leaves) > 0)
                group->members.push_back(copy.release());
            continue;
        }
        const auto found = copies.find(member);
        if (found != copies.end())
            group->members.push_back(found->second);
    }
    return group;
}

} // namespace

void CProject::ReplacePageWithImage(int page, const QString& imagePath)
{
    const CPageWhiteBase* whiteBase = bookSpec.GetPageWhiteBase(page);
    CQVXLayerManagerList* history = GetPageHistory(page);
    if (!whiteBase || !history)
        return;
    std::unique_ptr<CKD_LayerManager> currentCopy = history->GetCurrent(false);
    auto* current = dynamic_cast<CQVXLayerManager*>(currentCopy.get());
    if (!current)
        return;

    CQVXLayerManager state;
    state.SetPageSpec(whiteBase);
    state.internalSize.width = RoundToInt(whiteBase->pageWidth);
    state.internalSize.height = RoundToInt(whiteBase->pageHeight);
    state.ResizePage(RoundToInt(whiteBase->pageWidth), RoundToInt(whiteBase->pageHeight), false, whiteBase->dpi);
    state.status.modified = 1;
    state.AddFullPageImageBox(imagePath);

    if (current->GetUnit() != state.GetUnit())
        current->SetUnit(state.GetUnit(), -1);
    ObjectMap copies;
    for (int i = 0; i < current->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = current->GetObjectAt(i);
        if (!object || !IsCarriedOver(*object))
            continue;
        std::unique_ptr<CKD_LayerObjBase> copy = object->Clone(0);
        CKD_LayerObjBase* raw = copy.get();
        if (copy && state.AddObject(std::move(copy)) >= 0)
            copies[object] = raw;
    }
    // A group stays with the members it carried; one of fewer than two goes.
    for (int g = 0; g < current->GetGroupCount(); ++g) {
        const CQVXGroupObject* source = current->GetGroupAt(g);
        if (!source)
            continue;
        std::unique_ptr<CQVXGroupObject> group = RemapGroup(*source, copies);
        std::vector<CKD_LayerObjBase*> leaves;
        if (group->CollectMembers(leaves) >= 2)
            state.AddGroup(std::move(group));
        else
            CQVXGroupObject::DeleteGroupsOnly(std::move(group));
    }
    history->Push(state);
    SavePageWorkCopy(page);
}
