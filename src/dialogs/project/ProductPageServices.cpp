/*
 * Keeps the one process-wide services pointer in an atomic, so threads can set and read it
 * concurrently.
 */
#include "dialogs/project/ProductPageServices.h"

#include "dialogs/project/IProductImageClient.h"

#include <atomic>

namespace {
std::atomic<IProductPageServices*> g_services{nullptr};
}

void SetProductPageServices(IProductPageServices* services) { g_services = services; }

IProductPageServices* GetProductPageServices() { return g_services; }
