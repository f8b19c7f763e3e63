#include "organizer/OrgBarResources.h"

#include "autolayout/AutoBarResources.h"

#include <QtGlobal>

// Outside any namespace, as the resource registration requires.
void RegisterOrgBarResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(OrganizerBars);
        // The photo bars' buttons the organizer shares with the automatic layout.
        RegisterAutoBarResources();
        // The layout-box bar's folder marks are the material panes' own.
        Q_INIT_RESOURCE(PanesMaterialResources);
        return true;
    }();
    (void)registered;
}
