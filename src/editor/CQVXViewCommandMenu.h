#pragma once
// CQVXViewCommandMenu: the page view's command routing, context menu and
// tooltips. It owns the menu builder, the object tooltips and the view's own
// command groups (open-with programs, guide lines), walks every group of the
// page in order for a command or its state, and shows the menu and the
// tooltips on the view. It reads the view only through its public functions;
// the view owns it and outlives it.

#include "editor/IQVXPageCommands.h"
#include "platform/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CQVXContextMenuBuilder;
class CQVXGuideCommands;
class CQVXGuideDrag;
class CQVXImageWnd;
class CQVXMenu;
class CQVXObjectToolTips;
class CQVXOpenWithCommands;
class IQVXContextMenuHost;
class IQVXPageViewSettings;
class IQVXViewFrame;
class QEvent;
class QRect;
struct SQVXContextMenuPage;
struct SQVXMenuItem;
struct TQVXPageViewRoles;
struct TQVXGuideLineSet;

class CQVXViewCommandMenu final : public IQVXPageCommands {
public:
    // groups: the page's other command groups, routed before the menu's own
    // in this order (not owned). The guide drag, the frame and the settings
    // outlive the menu.
    CQVXViewCommandMenu(CQVXImageWnd& view, CQVXGuideDrag& guideDrag, IQVXViewFrame& frame,
                        IQVXPageViewSettings& settings, const TQVXPageViewRoles& roles,
                        std::vector<IQVXPageCommands*> groups);
    ~CQVXViewCommandMenu() override;

    // The view's share of command routing: true when a group handled it.
    bool OnCmdMsg(UINT command) override;
    // The groups' share of the update handlers: true, with the state written,
    // when a group has the command.
    bool OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const override;

    // The menu a right click at the client point shows; false, nothing
    // written, when an explanation object is current outside test mode.
    // Stores the paste point and the guide line under the click.
    bool BuildContextMenuModel(POINT client, SQVXMenuItem* menu);
    // Builds the menu for the client point and runs it at the screen point.
    void OnContextMenu(POINT client, POINT screen);
    // The right button's release opens the menu.
    void OnRightButtonUp(POINT client);
    // The state of any command the context menu shows.
    TQVXCommandUpdate GetContextCommandState(UINT command) const;
    // What a tooltip event at the client point shows: the drag tip while a
    // guide line is dragged, else the object's text; empty for nothing.
    QString GetToolTipAt(POINT client, QRect* toolRect) const;
    // Tooltip events; true when taken.
    bool HandleContextEvent(QEvent* event);

private:
    // The page as the menu reads it now.
    SQVXContextMenuPage ContextMenuPage() const;
    // The working guide lines while a drag changes them, else the page's.
    const TQVXGuideLineSet* Guides() const;

    CQVXImageWnd& m_view;
    CQVXGuideDrag& m_guideDrag;
    IQVXContextMenuHost* m_menuHost; // the open-with programs drawn; null: none
    std::unique_ptr<CQVXContextMenuBuilder> m_builder;
    std::unique_ptr<CQVXObjectToolTips> m_toolTips;
    std::unique_ptr<CQVXOpenWithCommands> m_openWithCommands;
    std::unique_ptr<CQVXGuideCommands> m_guideCommands;
    // The command groups OnCmdMsg walks, in order (not owned).
    std::vector<IQVXPageCommands*> m_groups;
    CQVXMenu* m_popup = nullptr;  // child of the view
    // Template editing: explanation objects take the menu too.
    bool m_templateEditing = false;
};
