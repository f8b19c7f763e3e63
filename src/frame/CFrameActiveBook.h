#pragma once
// The frame's active book as the conversion, properties and options dialogs
// see it. The frame is not owned; null answers as a program without a main
// window.

#include "dialogs/IProofBookFrame.h"

class CMainFrame;

class CFrameActiveBook : public IProofBookFrame {
public:
    explicit CFrameActiveBook(CMainFrame* frame) : m_frame(frame) {}

    CProject* GetActiveProject() override;
    bool HasAutoLayoutWindow() const override;
    // The proof-book dialog is not run over this frame view; its flag
    // stays the frame's own.
    void SetAutoSyncFlag(int) override {}
    bool HasMainWindow() const override { return m_frame != nullptr; }
    QString GetColorSpaceProfilePath() const override;
    std::array<int, 5> GetBoxOptions() const override;

private:
    CMainFrame* m_frame;
};
