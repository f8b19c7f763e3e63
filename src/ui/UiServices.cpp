#include "ui/UiServices.h"

namespace {
IUiServices* g_uiServices = nullptr; // not owned; GUI thread only
}

void SetUiServices(IUiServices* services) { g_uiServices = services; }

IUiServices* GetUiServices() { return g_uiServices; }
