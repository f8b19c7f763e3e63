#pragma once
// The frame's Selvaro panes and active page view as the start requests see
// them, without a frame: the panes' visibility and reloads recorded, and no
// page window, so no active view. As on the frame, the panes show only
// while the program works with a Selvaro photo list (the history's mark).
#include "frame/IFrameBookHistory.h"
#include "frame/IFrameStartHost.h"

class CFakeFrameStartHost : public IFrameStartHost {
public:
    // The history is not owned and outlives the host.
    explicit CFakeFrameStartHost(const IFrameBookHistory& history) : m_history(history) {}

    void ShowSelvaroPanes(bool visible) override { m_selvaroPanesShown = visible && m_history.IsSelvaroSet(); }
    void ReloadSelvaroPane() override { ++m_selvaroReloads; }
    CQVXImageWnd* GetActiveEditView() const override { return nullptr; }

    bool m_selvaroPanesShown = false;
    int m_selvaroReloads = 0;

private:
    const IFrameBookHistory& m_history;
};
