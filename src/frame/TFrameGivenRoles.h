#pragma once
// The roles the application gives the frame after it is made (not owned;
// they outlive the frame). Null until given; the frame's helpers that ask
// them hold this record and read it at each call.

#include "web/WebServices.h"

class IFrameOptionSettings;
class IFrameOutputPrompts;
class IFrameOutputServices;
class IFrameQuestions;

struct TFrameGivenRoles {
    IFrameOutputPrompts* outputPrompts = nullptr;
    IFrameOutputServices* outputServices = nullptr;
    IFrameQuestions* outputQuestions = nullptr;
    IFrameOptionSettings* optionSettings = nullptr;
    // What the page pane's online commands and their service clients ask.
    TWebRoles web;
};
