#include "platform/CFontFamilyIndex.h"
#include "platform/InstalledFontFamilies.h"

#include <gtest/gtest.h>

namespace {

// A small font list in the shape the font configuration gives it: a family
// with a second family name, a family whose name begins another family's, and
// full and PostScript names that differ from "family style".
std::vector<TInstalledFontNames> SampleFonts()
{
    return {
        {{"Orbit Sans"}, {"Book"}, {"Orbit Sans"}, {"OrbitSans"}},
        {{"Orbit Sans"}, {"Bold Oblique"}, {"Orbit Sans Bold Oblique"}, {"OrbitSans-BoldOblique"}},
        {{"Orbit Sans", "Orbit Sans Condensed"}, {"Condensed Bold", "Bold"}, {"Orbit Sans Condensed Bold"},
         {"OrbitSansCondensed-Bold"}},
        {{"Orbit Sans Mono"}, {"Regular"}, {"Orbit Sans Mono"}, {"OrbitSansMono"}},
        {{"Kumo Gothic JP"}, {"Regular"}, {"Kumo Gothic JP"}, {"KumoGothicJP-Regular"}},
    };
}

} // namespace

TEST(FontFamilyIndex, ResolvesOtherSpellingsAndStylesButNoOtherFamily)
{
    const CFontFamilyIndex index(SampleFonts());
    struct Case {
        const char* name;
        const char* family; // empty: not installed
    };
    const Case cases[] = {
        {"Orbit Sans", "Orbit Sans"},
        {"orbit SANS", "Orbit Sans"},
        {"OrbitSans", "Orbit Sans"},
        {"orbit-sans", "Orbit Sans"},
        {"Orbit Sans Bold Oblique", "Orbit Sans"},   // a full name
        {"OrbitSans-BoldOblique", "Orbit Sans"},     // a PostScript name
        {"Orbit Sans Condensed", "Orbit Sans"},      // a second family name
        {"Orbit Sans Regular", "Orbit Sans"},        // a style the family does not list
        {"Orbit Sans Bold Italic", "Orbit Sans"},    // style words left off one by one
        {"Orbit Sans Mono", "Orbit Sans Mono"},      // the longer family is not the shorter one
        {"orbit sans mono bold", "Orbit Sans Mono"},
        {"Kumo Gothic JP", "Kumo Gothic JP"},
        {"Kumo Gothic", ""},                         // a family that only begins an installed one
        {"Orbit", ""},
        {"Orbit Serif", ""},
        {"Bold", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.Resolve(QString::fromUtf8(c.name)), QString::fromUtf8(c.family)) << c.name;

    EXPECT_EQ(CFontFamilyIndex().Resolve(QStringLiteral("Orbit Sans")), QString());
}

TEST(FontFamilyIndex, TheInstalledFontsAreListedWithTheirNames)
{
    // DejaVu Sans is installed with the program's dependencies.
    bool found = false;
    for (const TInstalledFontNames& font : ListInstalledFontNames()) {
        if (!font.fullNames.contains(QStringLiteral("DejaVu Sans Bold")))
            continue;
        found = true;
        EXPECT_EQ(font.families.value(0), QStringLiteral("DejaVu Sans"));
        EXPECT_TRUE(font.styles.contains(QStringLiteral("Bold")));
        EXPECT_TRUE(font.postscriptNames.contains(QStringLiteral("DejaVuSans-Bold")));
    }
    EXPECT_TRUE(found);

    EXPECT_EQ(ResolveInstalledFamily(QStringLiteral("dejavu sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ResolveInstalledFamily(QStringLiteral("DejaVuSans-Bold")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ResolveInstalledFamily(QStringLiteral("DejaVu Sans Mono Bold")), QStringLiteral("DejaVu Sans Mono"));
    // The configuration would substitute a fallback; that is no installed family.
    EXPECT_EQ(ResolveInstalledFamily(QStringLiteral("Qvx Nowhere Sans")), QString());
}
