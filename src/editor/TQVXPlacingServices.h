#pragma once
// The frame's and the application's services for placing photos and
// materials, each role on its own (none owned; null: not installed).

class IQVXPhotoSources;
class IQVXPlacingFrame;
class IQVXPlacingPrompts;
class IQVXPlacingSettings;

struct TQVXPlacingServices {
    IQVXPlacingPrompts* prompts = nullptr;
    IQVXPlacingFrame* frame = nullptr;
    IQVXPhotoSources* sources = nullptr;
    IQVXPlacingSettings* settings = nullptr;
};
