#pragma once
// Everything a page-editing session works with, handed to its constructor.
// None of it is owned by the session; each outlives it.

class IQVXObjectCommandHost;
class IQVXOperationCanvas;
class IQVXOperationView;
class IQVXPageCanvas;
class IQVXPageViewSettings;
class IQVXViewFrame;

struct SQVXPageSessionRoles {
    // Learns of commits, reloads and selection changes.
    IQVXViewFrame& frame;
    IQVXPageViewSettings& settings;
    // The widget that shows the working copy and the selection.
    IQVXPageCanvas& canvas;
    // What the operations need of the widget besides the canvas.
    IQVXOperationCanvas& operationCanvas;
    IQVXOperationView& view;
    // The frame's side of the object commands; null: none (no book, no
    // frame commands, no messages).
    IQVXObjectCommandHost* objectCommandHost = nullptr;
};
