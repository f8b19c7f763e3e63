#pragma once
// The roles the application gives the frame after it is made (not owned;
// they outlive the frame). Null until given; the frame's helpers that ask
// them hold this record and read it at each call.

class IFrameOptionSettings;
class IFrameOutputPrompts;
class IFrameOutputServices;
class IFrameQuestions;

struct TFrameGivenRoles {
    IFrameOutputPrompts* outputPrompts = nullptr;
    IFrameOutputServices* outputServices = nullptr;
    IFrameQuestions* outputQuestions = nullptr;
    IFrameOptionSettings* optionSettings = nullptr;
};
