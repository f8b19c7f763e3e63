#pragma once
// The frame's window as its options command sees it, without a frame: a
// plain parent window, the automatic-adjustment switch as a field, and
// recorded calls for what the frame would post, close, refresh and relabel.
#include "frame/IFrameOptionWindow.h"

#include <QWidget>

#include <vector>

class CFakeFrameOptionWindow : public IFrameOptionWindow {
public:
    QWidget* GetDialogParent() const override { return &m_window; }
    bool IsAutoAdjust() const override { return m_autoAdjust; }
    void PostCommand(unsigned command) override { m_posted.push_back(command); }
    void SetAddMovable(bool movable) override { m_addMovable.push_back(movable); }
    void ClosePageWindowsAbove(int limit) override { m_closeLimits.push_back(limit); }
    void RefreshPanes(bool showExtension) override { m_paneRefreshes.push_back(showExtension); }
    void RefreshAllPageWindows() override { ++m_pageWindowRefreshes; }
    void RelabelWindow() override { ++m_relabels; }

    mutable QWidget m_window;
    bool m_autoAdjust = false;
    std::vector<unsigned> m_posted;
    std::vector<bool> m_addMovable;
    std::vector<int> m_closeLimits;
    std::vector<bool> m_paneRefreshes;
    int m_pageWindowRefreshes = 0;
    int m_relabels = 0;
};
