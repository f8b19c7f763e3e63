#pragma once
// One theme of the page's commands (effects, materials, object commands,
// guide lines, ...). The page view routes a command to each group in turn;
// the context menu and the frame's update pass ask the groups for a
// command's state.

#include "platform/WinTypes.h"

// What an update handler says of its command's menu item.
struct TQVXCommandUpdate {
    bool enabled = true;
    bool checked = false;
    // The check is drawn as a radio mark.
    bool radio = false;
};

class IQVXPageCommands {
public:
    virtual ~IQVXPageCommands() = default;
    // True when the group handled the command.
    virtual bool OnCmdMsg(UINT command) = 0;
    // True, with the state written, when the command is the group's.
    virtual bool OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const = 0;
};
