#pragma once
// The collaborators a page view is built with besides the frame and the
// settings. None is owned; each outlives the view. A null role gives the
// neutral behaviour its comment names.

class IOpenWithLauncher;
class IQVXContextMenuHost;

struct SQVXPageViewRoles {
    // The context menu's, open-with's and tooltips' texts and programs; null:
    // no texts, no programs.
    IQVXContextMenuHost* contextMenuHost = nullptr;
    // Where open-with programs start; null: the real launcher.
    IOpenWithLauncher* openWithLauncher = nullptr;
};
