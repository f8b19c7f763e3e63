/*
 * Hands the page tools' requests straight on to the main frame, except for posted messages, which
 * wait for the event loop.
 */
#include "frame/CFrameInputHost.h"

#include "frame/CMainFrame.h"
#include "ui/UiServices.h"

CFrameInputHost::CFrameInputHost(CMainFrame& frame, QObject* parent) : QObject(parent), m_frame(frame) {}

int CFrameInputHost::GetCurrentTool() const
{
    return m_frame.GetCurrentTool();
}

void CFrameInputHost::ReturnToSelectTool()
{
    m_frame.OnSelectTool();
}

void CFrameInputHost::PostFrameMessage(UINT message)
{
    // The frame is the context object, so a call still queued when the frame is destroyed is
    // dropped.
    QMetaObject::invokeMethod(&m_frame, [frame = &m_frame, message] { frame->OnAppMessage(message, 0, 0); },
                              Qt::QueuedConnection);
}

void CFrameInputHost::SendFrameCommand(UINT command)
{
    m_frame.RunCommand(command);
}

COLORREF CFrameInputHost::GetBackgroundColor() const
{
    return m_frame.GetBackgroundColor();
}

void CFrameInputHost::ShowMessage(int number)
{
    // Without a UI service the message is dropped.
    if (IUiServices* ui = m_frame.GetEditUi())
        ui->ShowMessage(number, MB_OK);
}
