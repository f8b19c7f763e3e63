#pragma once
// What the frame's edit command groups share: the program's edit settings
// and its message boxes and colour picker, given after the frame is built,
// the current tool and the colours the tools share. The frame owns the record; the groups keep a reference to it.

#include "platform/WinTypes.h"

class IFrameEditSettings;
class IUiServices;

struct TFrameEditState {
    IFrameEditSettings* settings = nullptr;  // not owned; null until given
    // Not owned; null until given, and then the commands ask nothing.
    IUiServices* ui = nullptr;
    // The current tool and the one a held key returns to (EQVXTool).
    int tool = 0;
    int previousTool = 0;
    // Page windows show the bleed beyond the trimmed page.
    bool showBleed = false;
    // The colour the background-colour tool fills with (red in the low byte).
    COLORREF backgroundColor = 0xFFFFFF;
    // 1 while a colour dialog of the tools or the colour button is open.
    int colorDialog = 0;
};
