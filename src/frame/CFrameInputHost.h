#pragma once
// The main frame as the page view's tools see it: the end-tool notices reach
// the frame's message handler after the view's event, the frame's commands
// run at once and the colour tool paints with the frame's colour. One per
// page view, a child of it.

#include "editor/IQVXInputHost.h"

#include <QObject>

class CMainFrame;

class CFrameInputHost final : public QObject, public IQVXInputHost {
public:
    CFrameInputHost(CMainFrame& frame, QObject* parent);

    void PostFrameMessage(UINT message) override;
    void SendFrameCommand(UINT command) override;
    COLORREF GetBackgroundColor() const override;

private:
    CMainFrame& m_frame;
};
