#pragma once
// What the page view's tools, trimming, keys and wheel need from the main
// frame and the application: the end-tool notices, the frame's commands, the
// background colour of the colour tool.
// The frame implements it; tests install a fake.

#include "platform/WinTypes.h"

class IQVXInputHost {
public:
    virtual ~IQVXInputHost() = default;

    // Queues a message without parameters to the main frame (the end-tool
    // notices); it arrives after the caller's event.
    virtual void PostFrameMessage(UINT message) = 0;
    // The main frame carries out its command now (the line width check).
    virtual void SendFrameCommand(UINT command) = 0;
    // The colour the background-colour tool paints with.
    virtual COLORREF GetBackgroundColor() const = 0;
};
