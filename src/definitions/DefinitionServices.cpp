#include "definitions/DefinitionServices.h"

#include <atomic>

namespace {

std::atomic<const IDefinitionServices*> g_services{nullptr};

} // namespace

void SetDefinitionServices(const IDefinitionServices* services)
{
    g_services.store(services);
}

const IDefinitionServices* GetDefinitionServices()
{
    return g_services.load();
}

QString GetDefinitionTextVariable(const QString& name)
{
    const IDefinitionServices* services = GetDefinitionServices();
    return services ? services->GetTextVariable(name) : QString();
}
