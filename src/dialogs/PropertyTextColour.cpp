/*
 * Keeps one process-wide pointer to the installed source and asks it afresh at each colour query.
 */
#include "dialogs/PropertyTextColour.h"

namespace {

IPropertyTextColour* g_source = nullptr;

} // namespace

void SetPropertyTextColourSource(IPropertyTextColour* source) { g_source = source; }

IPropertyTextColour* GetPropertyTextColourSource() { return g_source; }

COLORREF GetPropertyTextColour() { return g_source ? g_source->GetPropertyTextColour() : 0; }
