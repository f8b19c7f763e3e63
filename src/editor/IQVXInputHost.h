#pragma once
// What the page view's tools, trimming, keys and wheel need from the main
// frame and the application: the current tool, the end-tool notices, the
// frame's commands, the background colour of the colour tool and the
// program's message boxes.
// The frame implements it; tests install a fake.

#include "editor/QVXTools.h"
#include "platform/WinTypes.h"

class IQVXInputHost {
public:
    virtual ~IQVXInputHost() = default;

    // The frame's current tool (EQVXTool).
    virtual int GetCurrentTool() const = 0;
    // The frame goes back to the select tool, as after a shape is drawn.
    virtual void ReturnToSelectTool() = 0;

    // Queues a message without parameters to the main frame (the end-tool
    // notices); it arrives after the caller's event.
    virtual void PostFrameMessage(UINT message) = 0;
    // The main frame carries out its command now (the line width check).
    virtual void SendFrameCommand(UINT command) = 0;
    // The colour the background-colour tool paints with.
    virtual COLORREF GetBackgroundColor() const = 0;
    // The message-table text of that number in a modal OK box (a page too
    // full for a new object, say); none while the program shows no boxes.
    virtual void ShowMessage(int number) = 0;
};

// The tool a view without a host acts by: the select tool.
inline int QVXCurrentTool(const IQVXInputHost* host)
{
    return host ? host->GetCurrentTool() : QVXTOOL_SELECT;
}
