#pragma once
// What the frame's edit command groups share: the program's edit settings,
// given after the frame is built. The frame owns the record; the groups keep
// a reference to it.

class IFrameEditSettings;

struct TFrameEditState {
    IFrameEditSettings* settings = nullptr;  // not owned; null until given
};
