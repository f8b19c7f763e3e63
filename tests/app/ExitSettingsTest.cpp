/*
 * Writes a set of options with WriteExitOptions and reads the stored integers back from below
 * UserSetting. One case starts without the Option and Show keys, the other creates them first, so
 * together they show which values are stored in any event and which depend on a key that is
 * already there.
 */
#include "app/ExitSettings.h"

#include "definitions/TQVXOptionSetting.h"
#include "foundation/SaveStyle.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

namespace {

// The fallback -99 is none of the numbers the cases write, the lowest of which is -4, so a value
// that was not written cannot pass for a stored one.
int Stored(const CRegistry& registry, const char* key, const char* name)
{
    return registry.GetInt(QStringLiteral("UserSetting\\") + QString::fromLatin1(key), QString::fromLatin1(name),
                           -99);
}

} // namespace

TEST(ExitSettings, SwitchesAreNormalisedAndNumbersKept)
{
    CRegistry registry(GetRegistryFilePath());
    TQVXOptionSetting options;
    options.documentTab = true;
    options.paneFixed = false;
    options.boxAutoRelocation = true;
    options.boxSelectType = false;
    options.boxOrgLinkage = true;
    options.boxAspectRatio = true;
    options.boxIncludeSquare = false;
    options.boxMovable = true;
    // Held as a number but stored as a switch: 7 is expected back as 1. The numbers 5, -4 and 9
    // further down come back unchanged, sign included.
    options.propertyInterlock = 7;
    options.fileSaveStyle = QVXSAVESTYLE_LINKED;
    options.defaultColorSpace = 2;
    options.showExtension = 5;
    options.giantImageWarning = -4;
    options.showOpenAppWarning = 9;
    options.folderPane = true;
    options.imageResizing = false;
    WriteExitOptions(registry, options, 1);

    struct SValue {
        const char* key;
        const char* name;
        int expected;
    } values[] = {
        {"DocWindTab", "Tab", 1},
        {"DocWindTab", "Fixed", 0},
        {"BoxState", "AutoRelocation", 1},
        {"BoxState", "BoxSelectType", 0},
        {"BoxState", "OrgLinkage", 1},
        {"BoxState", "AspectRatio", 1},
        {"BoxState", "IncludeSquare", 0},
        {"BoxState", "AddMovable", 1},
        {"DocumentWnd", "Inter_Lock", 1},
        {"FileSaveStyle", "StyleNum", 3},
        {"ColorSpace", "DefaultColorSpace", 2},
        {"DocWindTab", "ShowExtension", 5},
        {"DocWindTab", "ShowGiantImageWarning", -4},
        {"DocWindTab", "ShowOpenAppWarning", 9},
        {"DocAutoResize", "Resize", 0},
        // Neither key existed: neither value is made.
        {"Option", "ReferenceFolder", -99},
        {"Show", "FolderPane", -99},
    };
    for (const SValue& v : values)
        EXPECT_EQ(Stored(registry, v.key, v.name), v.expected) << v.key << " " << v.name;
    // A reading of -99 would also fit a key that was made and left empty, so the keys themselves
    // are checked too.
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("UserSetting\\Option")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("UserSetting\\Show")));
}

TEST(ExitSettings, ReferenceFolderAndFolderPaneGoOnlyIntoExistingKeys)
{
    CRegistry registry(GetRegistryFilePath());
    // Setting a value creates its key. Option gets only a neighbour value, so ReferenceFolder must
    // be added to it while Other keeps its 3.
    registry.SetInt(QStringLiteral("UserSetting\\Option"), QStringLiteral("Other"), 3);
    // Starts at 1, so the 0 expected at the end can only come from the write.
    registry.SetInt(QStringLiteral("UserSetting\\Show"), QStringLiteral("FolderPane"), 1);
    TQVXOptionSetting options;
    options.folderPane = false;
    WriteExitOptions(registry, options, 1);
    EXPECT_EQ(Stored(registry, "Option", "ReferenceFolder"), 1);
    EXPECT_EQ(Stored(registry, "Option", "Other"), 3);
    EXPECT_EQ(Stored(registry, "Show", "FolderPane"), 0);
}
