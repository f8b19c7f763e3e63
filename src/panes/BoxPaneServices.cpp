/*
 * Holds one shared, unowned box library pointer, null until it is set.
 */
#include "panes/IBoxLibrary.h"

namespace {
IBoxLibrary* g_boxLibrary = nullptr;
} // namespace

void SetBoxLibrary(IBoxLibrary* library)
{
    g_boxLibrary = library;
}

IBoxLibrary* GetBoxLibraryService()
{
    return g_boxLibrary;
}
