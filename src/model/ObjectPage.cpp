/*
 * Finds the book page behind a layer object through its owner pointer and copies the few page
 * facts that drawing and unit conversion need.
 */
#include "model/ObjectPage.h"

#include "model/CQVXLayerManager.h"

const CQVXLayerManager* GetObjectPage(const CKD_LayerObjBase& object)
{
    // A null owner, or an owner of another class, gives null from the cast.
    return dynamic_cast<const CQVXLayerManager*>(object.owner);
}

SObjectPageFacts GetObjectPageFacts(const CKD_LayerObjBase& object)
{
    SObjectPageFacts facts;
    if (const CQVXLayerManager* page = GetObjectPage(object)) {
        facts.unit = page->GetUnit();
        facts.dpi = page->GetPageDpi();
        facts.renderCopy = page->rendering.isCopy != 0;
    }
    return facts;
}
