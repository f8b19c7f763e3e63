#pragma once
// One selected page object with its index in the page's object list; lists of
// them run in ascending index order. The object is not owned by the record.

class CKD_LayerObjBase;

struct TQVXLayerObjWithIndex {
    int index = -1;
    CKD_LayerObjBase* object = nullptr; // not owned
};
