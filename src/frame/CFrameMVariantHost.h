#pragma once
// The main frame as its M-variant commands see it. Owned by the frame; it
// holds the frame by reference and is destroyed before it.

#include "frame/IFrameMVariantHost.h"

class CMainFrame;

class CFrameMVariantHost : public IFrameMVariantHost {
public:
    explicit CFrameMVariantHost(CMainFrame& frame) : m_frame(frame) {}

    CProject* GetProject() const override;
    void OpenPageWindow(int page) override;
    void PostFrameRequest(UINT message) override;
    void MarkPageNotLoaded(int page, bool notLoaded) override;
    // In the message boxes the frame was given with its edit settings.
    void ShowErrorText(const QString& text) override;

private:
    CMainFrame& m_frame;
};
