/*
 * Registers a Qt resource once, when a function's static is first initialised.
 */
#include "autolayout/AutoBarResources.h"

#include <QtGlobal>

void RegisterAutoBarResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(AutolayoutPoolBars);
        return true;
    }();
    (void)registered;
}
