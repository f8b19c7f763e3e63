#pragma once
// The open book's state as the frame's command groups and the side windows'
// adapters share it: whether the book has changes its file does not hold,
// and what the start guide, the book commands and the side windows leave
// each other between posted messages. Held by the frame. GUI thread only.

struct TFrameBookFlow;

class IFrameBookState {
public:
    virtual ~IFrameBookState() = default;
    // An edit of the user's: the book now differs from its file.
    virtual void MarkChanged() = 0;
    // The book matches its file again (saved, freshly opened or made, or
    // its work held elsewhere).
    virtual void MarkSaved() = 0;
    virtual bool IsChanged() const = 0;
    virtual TFrameBookFlow& Flow() = 0;
    virtual const TFrameBookFlow& Flow() const = 0;
};
