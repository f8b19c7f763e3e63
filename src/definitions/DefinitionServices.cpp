#include "definitions/DefinitionServices.h"

#include <atomic>

namespace {

std::atomic<const CDefinitionServices*> g_services{nullptr};

} // namespace

void InstallDefinitionServices(const CDefinitionServices* services)
{
    g_services.store(services);
}

const CDefinitionServices* GetDefinitionServices()
{
    return g_services.load();
}

QString GetDefinitionMessage(int number)
{
    QString text;
    if (const CDefinitionServices* services = GetDefinitionServices())
        services->GetMessageText(number, &text);
    return text;
}

QString GetDefinitionTextVariable(const QString& name)
{
    const CDefinitionServices* services = GetDefinitionServices();
    return services ? services->GetTextVariable(name) : QString();
}
