#pragma once
// What the main frame reads of the program's options and message table
// while it builds its window: both roles, which the application answers
// from one object.

#include "frame/IFrameMessages.h"
#include "frame/IFramePaneSettings.h"

class IFrameOptions : public IFrameMessages, public IFramePaneSettings {
};
