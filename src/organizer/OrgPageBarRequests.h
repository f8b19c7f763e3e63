#pragma once
// What the organizer's page-window bar sets in the organizer frame it sits
// in when its buttons are pressed: the marks the frame's close and the main
// frame's conversion read, and the options command. The frame implements it
// beside IOrgPageBarHost; tests use a fake. GUI thread.

class IOrgPageBarRequests {
public:
    virtual ~IOrgPageBarRequests() = default;
    // The automatic-layout row is in use (1) or switched off (0).
    virtual void SetAutoLayoutSwitch(int value) = 0;
    // While set, closing the organizer asks first.
    virtual void SetConfirmOnClose(int value) = 0;
    // The photo area's mark that the pages went into the book (the frame's
    // close reads it), and the organizer's converting mark that the main
    // frame's conversion reads and clears.
    virtual void SetPagesApplied() = 0;
    virtual void SetBookConverting() = 0;
    // The organizer's options command: the options dialog, whose values the
    // frame then applies.
    virtual void OnOrganizerOptions() = 0;
};
