#pragma once
// The main frame's accelerators: the keys that run a command of the menus or
// the tool bars wherever the focus is in the frame, its page windows, panes
// and floating bars. A command may have more than one key; its menu item
// shows the first. Plain data, so that the keys are checked without windows.

#include <QKeySequence>
#include <QList>

#include <vector>

struct TFrameAccelerator {
    int command = 0;
    QList<QKeySequence> keys;
};

// Every accelerator of the frame, one entry per command of the program's
// command table that has keys, in the table's order.
const std::vector<TFrameAccelerator>& FrameAccelerators();

// The command the key runs (its modifiers as pressed, keypad or not), 0 when
// the key is no accelerator of the frame.
int FrameAcceleratorCommand(QKeyCombination key);
