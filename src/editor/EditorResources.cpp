#include "editor/EditorResources.h"

#include <QtGlobal>

// Outside any namespace: the resource initialiser is a global function.
static void RegisterEditorResources()
{
    Q_INIT_RESOURCE(EditorResources);
}

void InitEditorResources()
{
    static const bool done = [] {
        RegisterEditorResources();
        return true;
    }();
    (void)done;
}
