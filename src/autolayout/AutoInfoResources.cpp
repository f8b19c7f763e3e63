/*
 * Registers a Qt resource once, when a function's static is first initialised.
 */
#include "autolayout/AutoInfoResources.h"

#include <QtGlobal>

void RegisterAutoInfoResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(AutolayoutInfoPane);
        return true;
    }();
    (void)registered;
}
