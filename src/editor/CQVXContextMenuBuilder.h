#pragma once
// The page view's context menu built from the page's state: which popup a
// right click shows, its items' texts and states, the open-with programs,
// the effect presets and the page areas. The view only shows the result and
// routes the chosen command.
//
// Ownership: the host and the settings outlive the builder (not owned; a
// null host gives no texts and no programs).

#include "editor/ContextMenuModel.h"
#include "shared/CKD_LayerSelection.h"

#include <functional>

class CProject;
class CQVXLayerManager;
class IQVXContextMenuHost;
class IQVXPageViewSettings;
struct CPageWhiteBase;
struct TQVXGuideLineSet;

// The page as the context menu reads it.
struct SQVXContextMenuPage {
    const CQVXLayerManager* page = nullptr;  // the working copy; null while unbound
    CKD_LayerSelection selection;
    int current = -1;
    // The current object's group is tracked as a whole.
    bool currentTrackedWhole = false;
    const TQVXGuideLineSet* guides = nullptr;
    const CPageWhiteBase* pageSpec = nullptr;
    CProject* book = nullptr;  // the current book; null: none
    // Template editing: explanation objects can be edited.
    bool templateEditing = false;
    // The state of a command from the page's command groups; false when no
    // group has it.
    std::function<bool(UINT command, TQVXCommandUpdate* update)> groupState;
};

// Where the right click lies.
struct SQVXContextMenuClick {
    POINT client{};  // client pixels; it becomes the book's paste point
    bool onRuler = false;
    int guideOrientation = -1;  // of the guide line under the click; -1 none
};

class CQVXContextMenuBuilder {
public:
    CQVXContextMenuBuilder(IQVXContextMenuHost* host, IQVXPageViewSettings& settings);

    // The menu of the click; false, nothing written, when an explanation
    // object is current outside test mode.
    bool Build(const SQVXContextMenuPage& page, const SQVXContextMenuClick& click, SQVXMenuItem* menu) const;
    // The state of any command the menu shows.
    TQVXCommandUpdate CommandState(const SQVXContextMenuPage& page, UINT command) const;

private:
    bool IsTestMode(const SQVXContextMenuPage& page) const;
    QString Message(int number) const;

    IQVXContextMenuHost* m_host;
    IQVXPageViewSettings& m_settings;
};
