#pragma once
// The frame as the box pane sees it, for pane tests: the selected free image
// boxes, the active page's white base and the organizer photos are fields.
#include "panes/IBoxPaneFrame.h"

class CFakeBoxPaneFrame : public IBoxPaneFrame {
public:
    CFakeBoxPaneFrame() = default;
    CFakeBoxPaneFrame(const CFakeBoxPaneFrame&) = delete;
    CFakeBoxPaneFrame& operator=(const CFakeBoxPaneFrame&) = delete;

    bool GetSelectedFreeImages(std::vector<const CQVX_LayerObject_Box*>& out) const override
    {
        out = selected;
        return activePage;
    }
    bool GetActivePageThumbData(std::vector<TQVXBoxPhoto>& out) const override
    {
        out = photos;
        return hasPhotoList;
    }
    bool HasActivePage() const override { return activePage; }
    const CPageWhiteBase* GetActiveWhiteBase() const override { return activePage ? whiteBase : nullptr; }
    void RemoveEmptyBoxes() override { ++removals; }

    bool activePage = true;
    const CPageWhiteBase* whiteBase = nullptr; // not owned
    std::vector<const CQVX_LayerObject_Box*> selected;
    bool hasPhotoList = false;
    std::vector<TQVXBoxPhoto> photos;
    int removals = 0;
};
