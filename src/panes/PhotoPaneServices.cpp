/*
 * Keeps one process-wide frame pointer for the organizer role and one for the Selvaro role. Both
 * start null and are only stored, so the installer must keep the frame alive.
 */
#include "panes/IOrganizerPaneFrame.h"
#include "panes/ISelvaroPaneFrame.h"

namespace {
IOrganizerPaneFrame* g_organizerPaneFrame = nullptr;
ISelvaroPaneFrame* g_selvaroPaneFrame = nullptr;
} // namespace

void SetOrganizerPaneFrame(IOrganizerPaneFrame* frame)
{
    g_organizerPaneFrame = frame;
}

IOrganizerPaneFrame* GetOrganizerPaneFrame()
{
    return g_organizerPaneFrame;
}

void SetSelvaroPaneFrame(ISelvaroPaneFrame* frame)
{
    g_selvaroPaneFrame = frame;
}

ISelvaroPaneFrame* GetSelvaroPaneFrame()
{
    return g_selvaroPaneFrame;
}
