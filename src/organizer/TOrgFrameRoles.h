#pragma once
// What the organizer window and the windows it makes ask of the program
// beside its main frame: the message boxes, the box library it copies its
// layouts from, the pane host that keeps the open-with programs and the
// organizer's services (Selvaro state, stored values, the book preview).
// Given by whoever makes the window (not owned; they outlive it); a null role
// is one it does without: no box answers as cancelled, no library lists no
// layouts, no services answer as outside Selvaro mode with stored defaults.

class IBoxLibrary;
class IOrgServices;
class IPaneHost;
class IUiServices;

struct TOrgFrameRoles {
    IUiServices* ui = nullptr;
    const IBoxLibrary* boxLibrary = nullptr;
    IPaneHost* paneHost = nullptr;
    IOrgServices* services = nullptr;
};
