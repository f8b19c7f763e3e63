#pragma once
// The organizer information pane's information tab: the automatic layout's
// file-information tab with the organizer's label texts, reaching its pane
// through IOrgInfoPane (tab 1).

#include "autolayout/CQVXAutoInfoWndTabInfo.h"
#include "organizer/COrgInfoTabHost.h"

class IOrgInfoPane;

class CQVXOrgInfoWndTabInfo : private COrgInfoTabHost, public CQVXAutoInfoWndTabInfo {
public:
    // The pane and the profiles are not owned.
    CQVXOrgInfoWndTabInfo(QWidget* parent, IOrgInfoPane* pane, const IModelColourProfiles* profiles);
};
