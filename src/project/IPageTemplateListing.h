#pragma once
// What the page-template fit check needs of the template pane's listing: its
// pause and stop, and the page the active page window shows. Implemented by
// the pane's listing window; asked on the listing thread.

class IPageTemplateListing {
public:
    virtual ~IPageTemplateListing() = default;

    // Waits while the listing is paused; false once it was told to stop.
    virtual bool CanContinueListing() = 0;
    // The page index the active page window shows; -1 when there is no such
    // window or it shows no page.
    virtual int GetShownPageIndex() const = 0;
};
