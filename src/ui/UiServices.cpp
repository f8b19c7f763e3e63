/*
 * Holds the installed services pointer in one atomic that setter and getter share.
 */
#include "ui/UiServices.h"

#include <atomic>

namespace {

std::atomic<IUiServices*> g_services{nullptr};

} // namespace

void SetUiServices(IUiServices* services)
{
    g_services.store(services);
}

IUiServices* GetUiServices()
{
    return g_services.load();
}
