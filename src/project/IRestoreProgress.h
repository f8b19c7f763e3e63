#pragma once
// The progress window of the working-copy restore, which the frame shows.
// The restore runs on the GUI thread: each step sets the bar and repaints
// the window itself, without a general event pass, so no posted message or
// command runs while the book is half built.

class IRestoreProgress {
public:
    virtual ~IRestoreProgress() = default;

    // Moves the bar (range 0 to 1000) and repaints the window.
    virtual void SetRestoreProgress(int position) = 0;
};
