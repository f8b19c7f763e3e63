#pragma once
// The text colour shown in the property toolbar of the main frame (its
// control IDC_PROP_COLOR), which the text-edit popup writes in. The frame installs the
// source; tests install a fake. Without one the colour is black.

#include "platform/WinTypes.h"

class IPropertyTextColour {
public:
    virtual ~IPropertyTextColour() = default;
    // The colour as the toolbar shows it; 0xFFFFFF is white.
    virtual COLORREF GetPropertyTextColour() const = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetPropertyTextColourSource(IPropertyTextColour* source);
IPropertyTextColour* GetPropertyTextColourSource();
// The installed source's colour, black without one.
COLORREF GetPropertyTextColour();
