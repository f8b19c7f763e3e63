#pragma once
// What the start requests need of the main frame beyond its book: the
// Selvaro folder pane and the page view the pane's photos go to. GUI thread
// only.

class CQVXImageWnd;

class IFrameStartHost {
public:
    virtual ~IFrameStartHost() = default;
    // Every Selvaro folder pane shown and raised, or hidden.
    virtual void ShowSelvaroPanes(bool visible) = 0;
    // The Selvaro pane reads the imported photo list again.
    virtual void ReloadSelvaroPane() = 0;
    // The view of the active page window; null without one.
    virtual CQVXImageWnd* GetActiveEditView() const = 0;
};
