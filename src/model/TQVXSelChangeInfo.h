#pragma once
// What a view-changed notice says about a page: its index in the book and,
// where the sender knows it, the objects that are selected afterwards (not
// owned by the record).

#include "model/TQVXLayerObjWithIndex.h"

#include <vector>

struct TQVXSelChangeInfo {
    int pageIndex = -1;
    std::vector<TQVXLayerObjWithIndex> objects;
};
