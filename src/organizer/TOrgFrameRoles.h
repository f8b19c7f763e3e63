#pragma once
// What the organizer window and the windows it makes ask of the program
// beside its main frame: the message boxes, the box library it copies its
// layouts from, the pane host that keeps the open-with programs and the
// organizer's services (Selvaro state, stored values, the book preview), the
// colour profiles photos are shown with and the work files a kept book's
// photos are copied into.
// Given by whoever makes the window (not owned; they outlive it); a null role
// is one it does without: no box answers as cancelled, no library lists no
// layouts, no services answer as outside Selvaro mode with stored defaults,
// no profiles show no photo, no work files make no copies.

class IBoxLibrary;
class IModelColourProfiles;
class IModelWorkFiles;
class IOrgServices;
class IPaneHost;
class IUiServices;

struct TOrgFrameRoles {
    IUiServices* ui = nullptr;
    const IBoxLibrary* boxLibrary = nullptr;
    IPaneHost* paneHost = nullptr;
    IOrgServices* services = nullptr;
    const IModelColourProfiles* colourProfiles = nullptr;
    IModelWorkFiles* workFiles = nullptr;
};
