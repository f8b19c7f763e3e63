#include "model/ModelServices.h"

#include <atomic>

namespace {

std::atomic<IModelServices*> g_services{nullptr};

} // namespace

void SetModelServices(IModelServices* services)
{
    g_services.store(services);
}

IModelServices& GetModelServices()
{
    static IModelServices defaults;
    IModelServices* services = g_services.load();
    return services ? *services : defaults;
}
