#pragma once
// The collaborators a page view is built with besides the frame and the
// settings. None is owned; each outlives the view. A null role gives the
// neutral behaviour its comment names.

#include "editor/SQVXEffectPanelRequest.h"
#include "editor/TQVXPlacingServices.h"
#include "platform/WinTypes.h"

#include <functional>

class CDialogEditText;
class CMenuExtention;
class IOpenWithLauncher;
class IQVXContextMenuHost;
class IQVXDropHost;
class IQVXInputHost;
class IQVXMaterialHost;
class IQVXObjectCommandHost;
class QWidget;

struct TQVXPageViewRoles {
    // The context menu's, open-with's and tooltips' texts and programs; null:
    // no texts, no programs.
    IQVXContextMenuHost* contextMenuHost = nullptr;
    // Where open-with programs start; null: the real launcher.
    IOpenWithLauncher* openWithLauncher = nullptr;
    // Runs the image-effect panel over the view (its parent) and answers
    // IDOK or IDCANCEL; empty: every request is cancelled.
    std::function<int(const SQVXEffectPanelRequest& request, QWidget* parent)> effectPanelRun;
    // The frame's and the application's services for placing photos; none
    // installed: nothing is placed.
    TQVXPlacingServices placing;
    // The page names organizer photos need and where page templates go;
    // null: organizer photos never land, page templates go nowhere.
    IQVXDropHost* dropHost = nullptr;
    // What materials and layouts need of the frame; null: no material applies.
    IQVXMaterialHost* materialHost = nullptr;
    // MK_SHIFT and MK_CONTROL as held now; empty: the keyboard.
    std::function<DWORD()> keyStateQuery;
    // The current book, the main frame's commands and messages of the object
    // commands; null: no book, no frame commands, no messages.
    IQVXObjectCommandHost* objectCommandHost = nullptr;
    // The frame's side of the tools: the current tool, the end-tool notices;
    // null: the select tool, no notices.
    IQVXInputHost* inputHost = nullptr;
    // The property toolbar the live values of a drag go to; null: none.
    CMenuExtention* propertyToolbar = nullptr;
    // Runs the in-place text editor: IDOK or IDCANCEL; empty: the editor's
    // own modal run.
    std::function<int(CDialogEditText& editor)> textEditorRun;
};
