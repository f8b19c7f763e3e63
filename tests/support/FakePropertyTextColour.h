#pragma once
// The property toolbar's text colour for tests of the text-edit popup. It
// installs itself for its lifetime.

#include "dialogs/PropertyTextColour.h"

class CFakePropertyTextColour : public IPropertyTextColour {
public:
    explicit CFakePropertyTextColour(COLORREF colour = 0) : m_colour(colour) { SetPropertyTextColourSource(this); }
    ~CFakePropertyTextColour() override { SetPropertyTextColourSource(nullptr); }
    CFakePropertyTextColour(const CFakePropertyTextColour&) = delete;
    CFakePropertyTextColour& operator=(const CFakePropertyTextColour&) = delete;

    // The bar shows the colour without the opacity byte a text's colour carries.
    COLORREF GetPropertyTextColour() const override { return m_colour & 0xFFFFFF; }

    COLORREF m_colour;
};
