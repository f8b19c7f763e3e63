// The frame's accelerators.
#include "frame/CMainFrame.h"

#include "frame/FrameAccelerators.h"

#include <QAction>

void CMainFrame::InstallAccelerators()
{
    for (const TFrameAccelerator& accelerator : FrameAccelerators()) {
        QAction* action = MakeAction(accelerator.command, QString());
        action->setShortcuts(accelerator.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // Held by the frame too, so that a command outside the menus (the
        // hidden zoom buttons) has its key, and every key acts from the
        // frame's floating panes and bars, which are tool windows of it.
        addAction(action);
    }
}
