/*
 * Collects the commands that have keys into one table and looks a pressed key up in it. The table
 * is built on the first call and kept, so a later change to a command's keys would not reach it.
 */
#include "frame/FrameAccelerators.h"

#include "ui/ProgramCommands.h"

const std::vector<TFrameAccelerator>& FrameAccelerators()
{
    static const std::vector<TFrameAccelerator> table = [] {
        std::vector<TFrameAccelerator> accelerators;
        for (const TQVXCommand& command : ProgramCommands())
            if (QList<QKeySequence> keys = CommandKeys(command.id); !keys.isEmpty())
                accelerators.push_back({command.id, std::move(keys)});
        return accelerators;
    }();
    return table;
}

int FrameAcceleratorCommand(QKeyCombination key)
{
    // A keypad key runs the command of its main-keyboard twin.
    const QKeySequence pressed(QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key()));
    // The first match in table order wins: a key listed under two commands runs the earlier one.
    for (const TFrameAccelerator& accelerator : FrameAccelerators())
        for (const QKeySequence& sequence : accelerator.keys)
            if (sequence == pressed)
                return accelerator.command;
    return 0;
}
