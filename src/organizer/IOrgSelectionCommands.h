#pragma once
// What the photos' context menus and the top bar do to the photos selected
// in the photo area's current view. The photo area (CQVXOrganizerWnd)
// implements it. GUI thread only.

class IOrgSelectionCommands {
public:
    virtual ~IOrgSelectionCommands() = default;
    // Turns the current view's selected photos by the degrees (+90 or -90).
    virtual void RotateSelection(double degrees) = 0;
    // Reads the current view's selected photos from their files again.
    virtual void RefreshSelection() = 0;
    // Lets the user pick a program for the open-with menu.
    virtual void ChooseOpenWithProgram() = 0;
};
