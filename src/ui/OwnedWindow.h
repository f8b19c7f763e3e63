#pragma once
// A top-level window of its own (the organizer, the automatic layout) that
// works while the window it was opened from waits. The window system keeps
// it above that owner, hides and shows it with the owner and hands it the
// focus when the owner is chosen (in a task bar, say); the owner's input
// waits for it. It has no QWidget parent, so that disabling the owner (as
// its opener does, to grey it) leaves it enabled, and it keeps the frame of
// a main window: title, minimise, maximise and close buttons.

class QWidget;

// Before `window` is first shown; the owner's window must stand.
void MakeWindowOwnedBy(QWidget& window, QWidget& owner);
