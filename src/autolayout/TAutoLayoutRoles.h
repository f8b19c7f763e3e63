#pragma once
// What the automatic layout's window, its engine and its panes reach outside
// the window, handed in by whoever opens it (the application). Not owned;
// each outlives the window.

#include "project/TQVXBookRoles.h"

class IBoxLibrary;
class IPaneHost;
class IThumbnailListHost;
class IUiServices;

struct TAutoLayoutRoles {
    // The working book is made on these; the office's book index is named by
    // their settings.
    TQVXBookRoles book;
    // The message boxes; null when there are none.
    IUiServices* ui = nullptr;
    // The options the thumbnail lists share; null when there are none.
    const IThumbnailListHost* thumbnailLists = nullptr;
    // The box library whose options the layout-box choice follows; null
    // when there is none.
    const IBoxLibrary* boxLibrary = nullptr;
    // The open-with programs' question and their list; null when there is
    // none.
    IPaneHost* paneHost = nullptr;
};
