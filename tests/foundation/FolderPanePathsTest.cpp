/*
 * Checks two lookups over folder panes whose paths are kept in the registry: finding the folder
 * that belongs to a pane title, and listing the folders of visible panes. Each test collects
 * values in a change set, applies it to a registry and then calls the lookup, so the lookups work
 * on stored state and not on pending changes. The second lookup joins two branches: the folder
 * comes from the pane's settings key, the visibility from the workspace key with the same number.
 */
#include "foundation/FolderPanePaths.h"

#include "platform/Registry.h"
#include "platform/RegistryChanges.h"

#include <gtest/gtest.h>

namespace {

void StorePane(CRegistryChanges& changes, const QString& subKey, const QString& folder)
{
    changes.SetString(QStringLiteral("UserSetting\\") + subKey, QStringLiteral("FolderPath"), folder);
}

} // namespace

TEST(FolderPanePaths, TitlesFindTheStoredFolderOfTheirPane)
{
    CRegistry registry(GetRegistryFilePath());
    // With no pane stored yet the lookup gives an empty path.
    EXPECT_EQ(GetFolderPanePath(registry, QStringLiteral("Folder [Holiday 2019]")), QString());

    CRegistryChanges changes;
    // A key beside the panes that has the same value name but holds a number; the lookup has to
    // pass over it.
    changes.SetInt(QStringLiteral("UserSetting\\DocumentWnd"), QStringLiteral("FolderPath"), 0);
    StorePane(changes, QStringLiteral("FolderPane-1610"), QStringLiteral("/home/user/Pictures/Holiday 2019"));
    StorePane(changes, QStringLiteral("FolderPane-1611"), QStringLiteral("/home/user/Pictures/trip.old"));
    StorePane(changes, QStringLiteral("FolderPane-1612"), QStringLiteral("/media/card/Holiday 2019"));
    StorePane(changes, QStringLiteral("FolderPane-1613"), QStringLiteral("/home/user/Pictures/x"));
    ASSERT_TRUE(registry.Apply(changes));

    struct Case {
        const char* title;
        const char* expected;
    } const cases[] = {
        {"Folder [Holiday 2019]", "/home/user/Pictures/Holiday 2019"}, // the first pane key wins
        {"Folder [holiday 2019]", "/home/user/Pictures/Holiday 2019"}, // titles match without case
        {"[trip]", "/home/user/Pictures/trip.old"},                    // the file title drops the extension
        {"[trip.old]", ""},
        {"x]", "/home/user/Pictures/x"}, // no "[": the whole title but its last character
        {"Folder [Holiday 2019", ""},    // the last character is dropped whatever it is
        {"Folder [nothing]", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFolderPanePath(registry, QString::fromLatin1(c.title)), QString::fromLatin1(c.expected))
            << c.title;
}

TEST(FolderPanePaths, VisiblePanesAreThoseWhoseDockingStateSaysSo)
{
    CRegistry registry(GetRegistryFilePath());
    CRegistryChanges changes;
    StorePane(changes, QStringLiteral("FolderPane-1610"), QStringLiteral("/a")); // visible
    StorePane(changes, QStringLiteral("FolderPane-1611"), QStringLiteral("/b")); // hidden
    StorePane(changes, QStringLiteral("FolderPane-1612"), QStringLiteral("/c")); // "IsVisible" deleted
    StorePane(changes, QStringLiteral("FolderPane-1613"), QStringLiteral("/d")); // no docking state
    StorePane(changes, QStringLiteral("FolderPane-1614"), QString());            // no folder
    StorePane(changes, QStringLiteral("FolderPane"), QStringLiteral("/f"));      // no pane number
    changes.SetInt(QStringLiteral("Workspace\\BasePane-1610"), QStringLiteral("IsVisible"), 1);
    changes.SetInt(QStringLiteral("Workspace\\BasePane-1611"), QStringLiteral("IsVisible"), 0);
    // The key exists but lacks "IsVisible", and /c is still expected: a missing value counts as
    // visible, while a missing key, as for pane 1613, counts as hidden.
    changes.SetInt(QStringLiteral("Workspace\\BasePane-1612"), QStringLiteral("DockingState"), 4);
    changes.SetInt(QStringLiteral("Workspace\\BasePane-1614"), QStringLiteral("IsVisible"), 1);
    // A lookup that built the key name from an empty pane number would land here and list /f.
    changes.SetInt(QStringLiteral("Workspace\\BasePane-"), QStringLiteral("IsVisible"), 1);
    ASSERT_TRUE(registry.Apply(changes));

    // The entry already in the list shows that found paths are appended and the list is not
    // cleared.
    QStringList paths{QStringLiteral("/kept")};
    ListVisibleFolderPanePaths(registry, paths);
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/kept"), QStringLiteral("/a"), QStringLiteral("/c")}));
}
