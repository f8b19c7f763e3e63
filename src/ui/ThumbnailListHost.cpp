/*
 * Holds one program-wide host pointer, null until set, never deleted here.
 */
#include "ui/IThumbnailListHost.h"

namespace {
IThumbnailListHost* g_host = nullptr;
}

void SetThumbnailListHost(IThumbnailListHost* host)
{
    g_host = host;
}

IThumbnailListHost* GetThumbnailListHost()
{
    return g_host;
}
