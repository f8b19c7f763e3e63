#pragma once
// The open book's state as the frame's command groups and the side windows'
// adapters share it: whether the book has changes its file does not hold,
// and what the start guide, the book commands and the side windows leave
// each other between posted messages (the book flow). Held by the frame,
// which alone keeps the flags. GUI thread only.

#include "autolayout/TQVXCaptionOption.h"
#include "frame/FrameBookFlow.h"

class IFrameBookState {
public:
    virtual ~IFrameBookState() = default;
    // An edit of the user's: the book now differs from its file.
    virtual void MarkChanged() = 0;
    // The book matches its file again (saved, freshly opened or made, or
    // its work held elsewhere).
    virtual void MarkSaved() = 0;
    virtual bool IsChanged() const = 0;

    // The book flow: each flag is up or down, down at first.
    virtual bool IsUp(EFrameBookFlow flag) const = 0;
    virtual void Raise(EFrameBookFlow flag) = 0;
    virtual void Lower(EFrameBookFlow flag) = 0;
    void Put(EFrameBookFlow flag, bool up) { up ? Raise(flag) : Lower(flag); }
    // Whether the flag was up; it is down afterwards.
    bool Take(EFrameBookFlow flag)
    {
        const bool up = IsUp(flag);
        Lower(flag);
        return up;
    }
    // The choice made in the start guide or the Selvaro dialog; -1 before.
    virtual int GetStartGuideChoice() const = 0;
    virtual void SetStartGuideChoice(int choice) = 0;
    // How the organizer asks the captions placed after its conversion.
    virtual TQVXCaptionOption GetCaptionOption() const = 0;
    virtual void SetCaptionOption(const TQVXCaptionOption& option) = 0;
};
