#pragma once
// Everything a page-editing session works with, handed to its constructor.
// None of it is owned by the session; each outlives it.

class IQVXObjectCommandHost;
class IQVXOperationView;
class IQVXPageCanvas;
class IQVXPageMapping;
class IQVXPageViewSettings;
class IQVXViewFrame;

struct TQVXPageSessionRoles {
    // Learns of commits, reloads and selection changes.
    IQVXViewFrame& frame;
    IQVXPageViewSettings& settings;
    // The widget that shows the working copy and the selection, and hears of
    // what the session and its operations do to them.
    IQVXPageCanvas& canvas;
    // Where the page and its objects lie on that widget.
    IQVXPageMapping& mapping;
    // The widget's own controls the operations use.
    IQVXOperationView& view;
    // The frame's side of the object commands; null: none (no book, no
    // frame commands, no messages).
    IQVXObjectCommandHost* objectCommandHost = nullptr;
};
