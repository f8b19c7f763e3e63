/*
 * Holds one process-wide pointer to the installed services and gives callers a fallback result
 * while it is null.
 */
#include "definitions/DefinitionServices.h"

#include "definitions/TextReference.h"

#include <atomic>

namespace {

// Atomic because worker threads read it; this covers the pointer alone, not the lifetime of the
// object.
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
    // Loaded once, so the null test and the call use the same object.
    const IDefinitionServices* services = GetDefinitionServices();
    return services ? services->GetTextVariable(name) : QString();
}

QString ResolveDefinitionText(const QString& text)
{
    const IDefinitionServices* services = GetDefinitionServices();
    return ResolveTextReference(services ? services->GetCharaSet() : nullptr, text);
}

bool FindDefinitionFont(const QString& faceName, LOGFONTW* font)
{
    const IDefinitionServices* services = GetDefinitionServices();
    return services && services->FindFont(faceName, font);
}
