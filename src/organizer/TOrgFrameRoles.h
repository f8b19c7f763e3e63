#pragma once
// What the organizer window and the windows it makes ask of the program
// beside its main frame: the message boxes, the box library it copies its
// layouts from and the pane host that keeps the open-with programs. Given by whoever makes the window (not owned; they outlive
// it); a null role is one it does without: no box answers as cancelled, no
// library lists no layouts.

class IBoxLibrary;
class IPaneHost;
class IUiServices;

struct TOrgFrameRoles {
    IUiServices* ui = nullptr;
    const IBoxLibrary* boxLibrary = nullptr;
    IPaneHost* paneHost = nullptr;
};
