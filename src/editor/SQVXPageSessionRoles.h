#pragma once
// Everything a page-editing session works with, handed to its constructor.
// None of it is owned by the session; each outlives it.

class IQVXPageCanvas;
class IQVXPageViewSettings;
class IQVXSelectionStore;
class IQVXViewFrame;

struct SQVXPageSessionRoles {
    // Learns of commits, reloads and selection changes.
    IQVXViewFrame& frame;
    IQVXPageViewSettings& settings;
    // The widget that shows the working copy, and where it keeps the selection.
    IQVXPageCanvas& canvas;
    IQVXSelectionStore& selection;
};
