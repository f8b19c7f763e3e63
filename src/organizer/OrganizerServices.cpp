/*
 * Holds the installed services in one shared pointer; the shortcuts answer false or an empty text
 * while it is null.
 */
#include "organizer/OrganizerServices.h"

namespace {
IOrgServices* g_services = nullptr;
}

void SetOrgServices(IOrgServices* services)
{
    g_services = services;
}

IOrgServices* GetOrgServices()
{
    return g_services;
}

bool IsOrgSelvaroMode()
{
    return g_services && g_services->IsSelvaroMode();
}

QString OrgMessage(int number)
{
    return g_services ? g_services->GetMessageText(number) : QString();
}
