/*
 * Converts colours between ICC profiles in two directions: a book colour to the monitor's profile
 * for showing, and the built-in sRGB palette to the book's profile for choosing. SwatchProfilesOf
 * collects the paths and the sRGB flag that both conversions take. Profile paths of the book and
 * the monitor pass through ExistingOrSrgb just before use, so a file that disappears later is
 * still replaced.
 */
#include "dialogs/effects/ColourSwatches.h"

#include "project/CProject.h"
#include "shared/IccColorTransforms.h"

#include <QFileInfo>

namespace {

// sRGB, group by group: sky blues, blues, violet blues, purples, pinks,
// magenta pinks, reds, oranges, yellows, greens, yellow greens, turquoises,
// olive greens, grey blue-greens, lavender greys, blue greys, mauves, rose
// greys, beige browns, greys.
constexpr COLORREF kSafeColours[kSafeColourCount] = {
    0xFEF4DD, 0xF5DE93, 0xEDC74A, 0xE4B100, 0xBE8C00, 0xA17A03, 0x856706, 0x635115,
    0xF8E9DB, 0xE7CFB1, 0xD3AC78, 0xBF893F, 0xA86600, 0x905208, 0x793D11, 0x5C281A,
    0xEDDFE4, 0xE0C9D0, 0xD0A8B0, 0xBF8691, 0xAE6571, 0x9D4352, 0x8D2232, 0x740318,
    0xEBE0F9, 0xCDB5E2, 0xB08ACA, 0x925FB3, 0x74349B, 0x633079, 0x4D2A55, 0x3A2437,
    0xE4E0F7, 0xD1C9FA, 0xB4A7F4, 0x9684EF, 0x7862E9, 0x6952C5, 0x5B42A0, 0x482F75,
    0xDACDFC, 0xC29AF9, 0xAA68F7, 0x9135F4, 0x7902F1, 0x6601CB, 0x5401A6, 0x410080,
    0xC9D9FD, 0x98B4FC, 0x6C8CFA, 0x3C5AFA, 0x0910E2, 0x0F10BC, 0x141095, 0x180E67,
    0xBFE9FF, 0x91CBFB, 0x63AEF8, 0x3590F4, 0x397BCD, 0x3665A7, 0x334F80, 0x30395A,
    0xBEF5FF, 0x82F4FF, 0x53F3FF, 0x00F1FF, 0x4CD0EE, 0x40ADCA, 0x348AA6, 0x25617A,
    0xD1EACC, 0xA3CD88, 0x76B144, 0x489400, 0x468400, 0x3C6D08, 0x32550F, 0x253A15,
    0xD5F8ED, 0x9DE9CD, 0x66D9AC, 0x2ECA8C, 0x31AE68, 0x349143, 0x37751F, 0x295712,
    0xEFECCA, 0xD6D787, 0xBDC343, 0xA4AE00, 0x858300, 0x6D6D00, 0x545600, 0x383C0E,
    0xAAC9BB, 0x8FB1A1, 0x7A9E8C, 0x5C8469, 0x43684A, 0x335632, 0x22401B, 0x13280B,
    0xD6D5CA, 0xC1BEAE, 0xABA792, 0x969076, 0x80795A, 0x6B623E, 0x554B22, 0x3B300B,
    0xC9AFB8, 0xB698A3, 0xA4818D, 0x916A78, 0x7E5263, 0x6B3B4E, 0x592438, 0x410C21,
    0xC2ACA7, 0xAD9691, 0x98817B, 0x836B65, 0x6D564E, 0x584038, 0x432B22, 0x2E150C,
    0xBCAECE, 0xA797BC, 0x9180A9, 0x7C6997, 0x665184, 0x513A72, 0x3B235F, 0x220C45,
    0xBBB9E4, 0xA6A1D5, 0x9289C6, 0x7D71B7, 0x6858A9, 0x53409A, 0x3F288B, 0x270F74,
    0xAFD0E5, 0x97B7D4, 0x809FC3, 0x6886B2, 0x506EA1, 0x385590, 0x213D7F, 0x09246E,
    0xFFFFFF, 0xD6D6D6, 0xC5C5C5, 0xB2B2B2, 0x999999, 0x7C7C7C, 0x646464, 0x000000,
};

// An empty path or one that names no regular file gives the sRGB path, which is itself returned
// without a check.
QString ExistingOrSrgb(const QString& path, const TQVXSwatchProfiles& profiles)
{
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : profiles.srgbProfile;
}

} // namespace

// Without a book the defaults stay: an empty bookProfile, which later falls back to sRGB, and
// srgbBook true. The colour-space name is compared without regard to case.
TQVXSwatchProfiles SwatchProfilesOf(const CProject* book, const QString& srgbProfile, const QString& monitorProfile)
{
    TQVXSwatchProfiles profiles;
    profiles.srgbProfile = srgbProfile;
    profiles.monitorProfile = monitorProfile;
    if (book) {
        profiles.bookProfile = book->GetColorSpaceProfilePath(QString());
        profiles.srgbBook = book->colorSpace.value.compare(QLatin1String("sRGB"), Qt::CaseInsensitive) == 0;
    }
    return profiles;
}

// The top byte is cleared before and after the transform, so 0xFF112233 goes in as 0x112233 and a
// caller needing alpha must add it again.
COLORREF DisplayColourOf(COLORREF colour, const TQVXSwatchProfiles& profiles)
{
    const QString source = ExistingOrSrgb(profiles.bookProfile, profiles);
    const QString target = ExistingOrSrgb(profiles.monitorProfile, profiles);
    return COLORREF(TransformColorByProfiles(int(colour & 0x00FFFFFFu), source, target)) & 0x00FFFFFFu;
}

std::vector<COLORREF> SafeColourTable(const TQVXSwatchProfiles& profiles)
{
    std::vector<COLORREF> colours(std::begin(kSafeColours), std::end(kSafeColours));
    // The flag decides, not the profile path: an sRGB book gets the exact table values, without
    // rounding from a transform.
    if (profiles.srgbBook)
        return colours;
    const QString space = ExistingOrSrgb(profiles.bookProfile, profiles);
    // Converted in place, so the order of groups and shades is kept and an index means the same
    // shade for every book.
    for (COLORREF& colour : colours)
        colour = COLORREF(TransformColorByProfiles(int(colour), profiles.srgbProfile, space)) & 0x00FFFFFFu;
    return colours;
}
