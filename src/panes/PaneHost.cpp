/*
 * Holds the one installed pane host, null until it is set.
 */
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
