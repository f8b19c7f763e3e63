#pragma once
// The page of a page-data file as the page rebuilders take it: the groups the
// file lists and where each written object ended up in the source state.

#include "pagedata/TQVXPageContent.h"

#include <map>
#include <vector>

struct TQVXPageDataGroups {
    std::vector<TQVXGroup> groups;
    // The index the writer gave an object -> its position in the source
    // state; objects the page refused are missing.
    std::map<int, int> positions;
};
