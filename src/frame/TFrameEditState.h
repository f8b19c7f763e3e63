#pragma once
// What the frame's edit command groups share: the program's edit settings,
// given after the frame is built, and the current tool. The frame owns the
// record; the groups keep a reference to it.

class IFrameEditSettings;

struct TFrameEditState {
    IFrameEditSettings* settings = nullptr;  // not owned; null until given
    // The current tool and the one a held key returns to (EQVXFrameTool).
    int tool = 0;
    int previousTool = 0;
    // Page windows show the bleed beyond the trimmed page.
    bool showBleed = false;
};
