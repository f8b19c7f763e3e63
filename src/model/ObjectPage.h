#pragma once
// What a layer object reads of the book page that holds it: the unit of its
// coordinates, the page's dpi and whether the page is a render copy. An
// object outside a book page reads no unit (-1), dpi 0 and no render copy.

class CKD_LayerObjBase;
class CQVXLayerManager;

// The book page that holds the object; null when it has none.
const CQVXLayerManager* GetObjectPage(const CKD_LayerObjBase& object);

struct SObjectPageFacts {
    int unit = -1;
    int dpi = 0;
    bool renderCopy = false;
};
SObjectPageFacts GetObjectPageFacts(const CKD_LayerObjBase& object);
