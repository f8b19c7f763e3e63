#pragma once
// The template pane's listing for fit-check tests: the shown page is a
// field; the listing stops after `continuesLeft` questions (-1: never). Like a
// listing that was never started, it stops at once unless told otherwise.

#include "project/IPageTemplateListing.h"

class CFakePageTemplateListing : public IPageTemplateListing {
public:
    bool CanContinueListing() override
    {
        ++questions;
        if (continuesLeft < 0)
            return true;
        if (continuesLeft == 0)
            return false; // stopped stays stopped
        --continuesLeft;
        return true;
    }
    int GetShownPageIndex() const override { return shownPage; }

    int shownPage = -1;
    int continuesLeft = 0;
    int questions = 0;
};
