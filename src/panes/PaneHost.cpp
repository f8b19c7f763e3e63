#include "panes/IPaneHost.h"

namespace {
IPaneHost* g_host = nullptr;
}

void SetPaneHost(IPaneHost* host)
{
    g_host = host;
}

IPaneHost* GetPaneHost()
{
    return g_host;
}

#include "panes/IFolderPaneFrame.h"

namespace {
IFolderPaneFrame* g_folderPaneFrame = nullptr;
}

void SetFolderPaneFrame(IFolderPaneFrame* frame)
{
    g_folderPaneFrame = frame;
}

IFolderPaneFrame* GetFolderPaneFrame()
{
    return g_folderPaneFrame;
}
