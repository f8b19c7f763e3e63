#include "panes/IBoxLibrary.h"
#include "panes/IBoxPaneFrame.h"

namespace {
IBoxLibrary* g_boxLibrary = nullptr;
IBoxPaneFrame* g_boxPaneFrame = nullptr;
} // namespace

void SetBoxLibrary(IBoxLibrary* library)
{
    g_boxLibrary = library;
}

IBoxLibrary* GetBoxLibraryService()
{
    return g_boxLibrary;
}

void SetBoxPaneFrame(IBoxPaneFrame* frame)
{
    g_boxPaneFrame = frame;
}

IBoxPaneFrame* GetBoxPaneFrame()
{
    return g_boxPaneFrame;
}

#include "panes/IPageTemplatePaneFrame.h"

namespace {
IPageTemplatePaneFrame* g_pageTemplatePaneFrame = nullptr;
} // namespace

void SetPageTemplatePaneFrame(IPageTemplatePaneFrame* frame)
{
    g_pageTemplatePaneFrame = frame;
}

IPageTemplatePaneFrame* GetPageTemplatePaneFrame()
{
    return g_pageTemplatePaneFrame;
}
