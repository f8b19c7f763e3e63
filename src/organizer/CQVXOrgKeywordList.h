#pragma once
// The organizer keyword tab's list: the automatic layout's keyword list.

#include "autolayout/CQVXAutoKeywordList.h"

class CQVXOrgKeywordList : public CQVXAutoKeywordList {
public:
    using CQVXAutoKeywordList::CQVXAutoKeywordList;
};
