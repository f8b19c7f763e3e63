#pragma once
// The template pane's listing for fit-check tests: the shown page is a
// field; the listing stops after `continuesLeft` questions (-1: never).

#include "project/IPageTemplateListing.h"

class CFakePageTemplateListing : public IPageTemplateListing {
public:
    bool CanContinueListing() override
    {
        ++questions;
        if (continuesLeft < 0)
            return true;
        return continuesLeft-- > 0;
    }
    int GetShownPageIndex() const override { return shownPage; }

    int shownPage = -1;
    int continuesLeft = -1;
    int questions = 0;
};
