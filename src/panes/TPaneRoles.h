#pragma once
// What the side panes and their lists ask above them, one record for the
// panes a frame builds. The frame owns it and hands it to every pane it
// makes (shared, so that a pane outliving the frame's members still reads a
// record); the frame fills in what it is given after the panes are made (the
// message boxes, its template and photo panes' hosts) and empties the record
// when it goes. A pane reads the record at each call: a null role is one the
// pane does without, as its header says. Not owned: the roles themselves.
#include <memory>
#include <utility>

class IBoxLibrary;
class IBoxPaneFrame;
class IFolderPaneFrame;
class IOrganizerPaneFrame;
class IPageTemplatePaneFrame;
class IPaneHost;
class ISelvaroPaneFrame;
class IThumbnailListHost;
class IUiServices;

struct TPaneRoles {
    IPaneHost* host = nullptr;
    IThumbnailListHost* lists = nullptr;
    IUiServices* ui = nullptr;
    IFolderPaneFrame* folders = nullptr;
    IOrganizerPaneFrame* organizer = nullptr;
    ISelvaroPaneFrame* selvaro = nullptr;
    IPageTemplatePaneFrame* templates = nullptr;
    IBoxPaneFrame* boxes = nullptr;
    IBoxLibrary* boxLibrary = nullptr;
};

using TPaneRolesRef = std::shared_ptr<const TPaneRoles>;

// The record behind the reference; an empty one (every role null) without.
inline const TPaneRoles& RolesOf(const TPaneRolesRef& roles)
{
    static const TPaneRoles none;
    return roles ? *roles : none;
}
