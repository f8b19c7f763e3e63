/*
 * Keeps the installed services in one atomic pointer and looks up message texts through it.
 */
#include "foundation/FoundationServices.h"

#include <atomic>

namespace {

std::atomic<IFoundationServices*> g_services{nullptr};

} // namespace

void SetFoundationServices(IFoundationServices* services)
{
    g_services.store(services);
}

IFoundationServices* GetFoundationServices()
{
    return g_services.load();
}

QString GetFoundationMessageText(int number)
{
    QString text;
    // One load serves both the null test and the call.
    if (IFoundationServices* services = GetFoundationServices())
        services->GetMessageText(number, text);
    return text;
}
