#pragma once
// Colours as the effect pages and the colour picker show them. The colours
// the dialogs hold and hand on are colours of the active book's colour space;
// only swatches are converted, from that space to the display's. The picker's
// table of safe colours is defined in sRGB and converted into the book's space
// once, when it is built.

#include "platform/WinTypes.h"

#include <QString>

#include <vector>

class CProject;

// The profiles a swatch is converted with. Paths may name missing files:
// a missing profile is replaced by the sRGB profile on its side.
struct TQVXSwatchProfiles {
    QString bookProfile;  // the active book's colour-space profile; empty without a book
    bool srgbBook = true; // no book, or a book whose colour space is sRGB
    QString srgbProfile;
    QString monitorProfile;
};

// The active book's profile and colour-space name, with the application's two.
TQVXSwatchProfiles SwatchProfilesOf(const CProject* book, const QString& srgbProfile,
                                    const QString& monitorProfile);

// The colour as the display shows the book's colour space; red, green and
// blue only.
COLORREF DisplayColourOf(COLORREF colour, const TQVXSwatchProfiles& profiles);

constexpr int kSafeColourCount = 160;
constexpr int kSafeColourColumns = 20;

// The 160 safe colours, 20 groups of 8 from the lightest shade to the darkest,
// in the book's colour space (unchanged for an sRGB book or none).
std::vector<COLORREF> SafeColourTable(const TQVXSwatchProfiles& profiles);
