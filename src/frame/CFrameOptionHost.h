#pragma once
// The main frame as its options command sees it. Owned by the frame; it
// holds the frame by reference and is destroyed before it.

#include "frame/IFrameOptionWindow.h"

class CMainFrame;

class CFrameOptionHost : public IFrameOptionWindow {
public:
    explicit CFrameOptionHost(CMainFrame& frame) : m_frame(frame) {}

    QWidget* GetDialogParent() const override;
    bool IsAutoAdjust() const override;
    void PostCommand(unsigned command) override;
    void SetAddMovable(bool movable) override;
    void ClosePageWindowsAbove(int limit) override;
    void RefreshPanes(bool showExtension) override;
    void RefreshAllPageWindows() override;
    void RelabelWindow() override;

private:
    CMainFrame& m_frame;
};
