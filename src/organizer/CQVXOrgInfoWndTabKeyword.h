#pragma once
// The organizer information pane's keyword tab: the automatic layout's
// keyword tab with the organizer's caption texts and a CQVXOrgKeywordList,
// reaching its pane through IOrgInfoPane (tab 2). An added or deleted keyword
// has the pane refresh the organizer for the photo.

#include "autolayout/CQVXAutoInfoWndTabKeyword.h"
#include "organizer/COrgInfoTabHost.h"

class IOrgInfoPane;

class CQVXOrgInfoWndTabKeyword : private COrgInfoTabHost, public CQVXAutoInfoWndTabKeyword {
public:
    // The pane and the message boxes are not owned.
    CQVXOrgInfoWndTabKeyword(QWidget* parent, IOrgInfoPane* pane, IUiServices* ui);
};
