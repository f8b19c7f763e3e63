#pragma once
// What the page view's object and page commands need from the frame and the
// application: the current book (its object clipboard and its project for
// rasterizing), the main frame's commands, the message table in a message
// box and the JPEG export switch. The frame implements it; tests install a
// fake.

#include "platform/WinTypes.h"

class CProject;

class IQVXObjectCommandHost {
public:
    virtual ~IQVXObjectCommandHost() = default;

    // The automatic-layout window's book while that window exists, else the
    // main frame's; null without one. Its clipboard is only read.
    virtual CProject* GetCurrentBook() const = 0;
    // Queues the main frame's command (copy, cut, paste effects); it runs
    // after the caller's event.
    virtual void PostFrameCommand(UINT command) = 0;
    // The main frame carries out its command on the active page now; false
    // without a main frame.
    virtual bool SendFrameCommand(UINT command) = 0;
    // The message-table text of the number in a modal box with OK.
    virtual void ShowMessage(int number) = 0;
    // The application's JPEG export switch.
    virtual bool IsJpegExportOn() const = 0;
};
