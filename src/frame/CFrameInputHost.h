#pragma once
// The main frame as the page view's tools see it: the frame's current tool,
// the end-tool notices reach the frame's message handler after the view's
// event, the frame's commands run at once and the colour tool paints with the
// frame's colour; its message boxes are the program's. One serves every page view of the frame.

#include "editor/IQVXInputHost.h"

#include <QObject>

class CMainFrame;

class CFrameInputHost final : public QObject, public IQVXInputHost {
public:
    CFrameInputHost(CMainFrame& frame, QObject* parent = nullptr);

    int GetCurrentTool() const override;
    void ReturnToSelectTool() override;
    void PostFrameMessage(UINT message) override;
    void SendFrameCommand(UINT command) override;
    COLORREF GetBackgroundColor() const override;
    void ShowMessage(int number) override;

private:
    CMainFrame& m_frame;
};
