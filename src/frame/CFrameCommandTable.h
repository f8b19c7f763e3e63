#pragma once
// The handlers of the program's commands, by command number: the frame's
// command groups register into it, and menus, tool bars and keys run through it.

#include <QMap>

#include <functional>

class CFrameCommandTable {
public:
    using Handler = std::function<void()>;

    // A later handler of the same command replaces the earlier one.
    void insert(int command, Handler handler) { m_handlers.insert(command, std::move(handler)); }
    bool contains(int command) const { return m_handlers.contains(command); }
    // Runs the command's handler; false when it has none.
    bool Run(int command) const
    {
        const Handler handler = m_handlers.value(command);
        if (!handler)
            return false;
        handler();
        return true;
    }

private:
    QMap<int, Handler> m_handlers;
};

// One theme of the frame's commands (file, edit, page, output, view,
// windows, ...), built from the roles it needs.
class IFrameCommandGroup {
public:
    virtual ~IFrameCommandGroup() = default;
    // Binds the group's handlers to their command numbers.
    virtual void Register(CFrameCommandTable& table) = 0;
};
