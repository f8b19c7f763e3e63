#pragma once
// What the page-window bookkeeping (CPageWindowSet) has the panes show for
// the page it opened or activated. GUI thread only.

class IPageWindowPanes {
public:
    virtual ~IPageWindowPanes() = default;

    virtual void SelectPageInPagePane(int page) = 0;
    // The boxes and guide-line sets the page's book template allows.
    virtual void ShowTemplatePanes(int page) = 0;
    // The page in the organizer pane's page combo, with its organizer data.
    virtual void ShowOrganizerPage(int page) = 0;
    // The page-template list, when it is not listed for the active page
    // and the pane has a current folder.
    virtual void RefreshPageTemplateList() = 0;
    virtual void ReloadPageTemplateCategories() = 0;
    virtual void ClearPageTemplateList() = 0;
    // Empties the box pane and redraws it at once.
    virtual void ClearBoxPane() = 0;
};
