#include "organizer/OrgBarResources.h"

#include <QtGlobal>

// Outside any namespace, as the resource registration requires.
void RegisterOrgBarResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(OrganizerBars);
        return true;
    }();
    (void)registered;
}
