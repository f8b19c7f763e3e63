/*
 * Checks what the application keeps between runs about effect presets and "open with" programs,
 * and when it warns before opening a linked picture. The tests put preset files into the program's
 * folders and values into the registry file, then let an application object load them. Changes are
 * saved by one object and read by a second, so the check goes through the stored form and not
 * through memory. The stored values have to be in place before the loading call.
 */
#include "app/CQuentarisZuzav2App.h"

#include "foundation/AppFolders.h"
#include "foundation/SaveStyle.h"
#include "platform/Registry.h"

#include <QFile>

#include "support/FakeAppPrompts.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const QString kKeyLine = QStringLiteral("UserSetting\\ImageEffect\\KeyLine");

// Only the name and the folder of a preset matter to these tests, so its content is a dummy. An
// empty folder path stops the helper, as the file would otherwise land somewhere else.
void WritePreset(int folderId, const QString& name)
{
    const QString folder = GetAppFolderPath(folderId);
    ASSERT_FALSE(folder.isEmpty());
    WriteFixtureFile(folder, name, QByteArray("preset"));
}

} // namespace

// Covers four states of a stored list in one load: a usable one with bad entries, none at all, an
// emptied one and one with a damaged count.
TEST(EffectPresets, StoredListsKeepTheirOrderAndDropVanishedFiles)
{
    for (const char* name : {"thin.qkl", "thick.qkl", "dotted.qkl", "unlisted.qkl"})
        WritePreset(APPFOLDER_KEYLINE, QString::fromLatin1(name));
    WritePreset(APPFOLDER_DROPSHADOW, QStringLiteral("soft.qds"));
    WritePreset(APPFOLDER_COLOR, QStringLiteral("red.qcl"));
    // A name that would lead out of the preset folder counts as missing.
    WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA), QStringLiteral("outside.qkl"), QByteArray("x"));

    CRegistry registry(GetRegistryFilePath());
    // Of the first five entries, deleted.qkl has no file and the outside one leads out of the
    // folder, which leaves thick, thin and dotted in that order. The sixth lies beyond the stored
    // count of 5. The file unlisted.qkl exists but is not added, because the stored list decides.
    const char* stored[] = {"thick.qkl", "deleted.qkl", "thin.qkl", "../Data/outside.qkl", "dotted.qkl", ".."};
    ASSERT_TRUE(registry.SetInt(kKeyLine, QStringLiteral("SaveCount"), 5));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(registry.SetString(kKeyLine, QStringLiteral("Value%1").arg(i), QString::fromLatin1(stored[i])));
    // An emptied list comes back from its folder.
    ASSERT_TRUE(registry.SetInt(QStringLiteral("UserSetting\\ImageEffect\\Color"), QStringLiteral("SaveCount"), 0));
    // A damaged count asks for no more values than are stored.
    ASSERT_TRUE(registry.SetInt(QStringLiteral("UserSetting\\ImageEffect\\Overlay"), QStringLiteral("SaveCount"),
                                0x7FFFFFFF));

    CQuentarisZuzav2App app;
    app.LoadEffectPresetLists();
    CQVXEffectPresetLists& lists = app.EffectPresetLists();
    EXPECT_EQ(lists.List(EFFECTPRESET_KEYLINE),
              (QStringList{QStringLiteral("thick.qkl"), QStringLiteral("thin.qkl"), QStringLiteral("dotted.qkl")}));
    // No list was stored for this kind, so it comes from the folder.
    EXPECT_EQ(lists.List(EFFECTPRESET_DROPSHADOW), QStringList{QStringLiteral("soft.qds")});
    EXPECT_EQ(lists.List(EFFECTPRESET_COLOR), QStringList{QStringLiteral("red.qcl")});
    // The damaged count finds no values and the folder holds no files, so the list ends up empty
    // instead of the load running through billions of indexes.
    EXPECT_TRUE(lists.List(EFFECTPRESET_OVERLAY).isEmpty());
    EXPECT_TRUE(lists.List(EFFECTPRESET_EFFECT).isEmpty());

    // Reordered by the user, written, and read back in the new order.
    lists.List(EFFECTPRESET_KEYLINE).move(2, 0);
    app.SaveEffectPresetLists();
    // The list now has three entries, Value0 to Value2. The older Value3 has to be removed by the
    // save and not merely left behind the count.
    EXPECT_FALSE(registry.HasValue(kKeyLine, QStringLiteral("Value3")));
    // The fallback -1 tells a stored 0 from a missing value: empty lists are written as well.
    EXPECT_EQ(registry.GetInt(QStringLiteral("UserSetting\\ImageEffect\\Transparent"), QStringLiteral("SaveCount"), -1),
              0);
    CQuentarisZuzav2App next;
    next.LoadEffectPresetLists();
    EXPECT_EQ(next.EffectPresetLists().List(EFFECTPRESET_KEYLINE),
              (QStringList{QStringLiteral("dotted.qkl"), QStringLiteral("thick.qkl"), QStringLiteral("thin.qkl")}));
}

TEST(EffectPresets, WithoutStoredListsEachKindListsItsFolder)
{
    WritePreset(APPFOLDER_EFFECT, QStringLiteral("sepia.qef"));
    WritePreset(APPFOLDER_EFFECT, QStringLiteral("cool.qef"));
    WriteFixtureFile(GetAppFolderPath(APPFOLDER_EFFECT) + QStringLiteral("/sub"), QStringLiteral("deep.qef"),
                     QByteArray("x"));
    WritePreset(APPFOLDER_TRANSPARENT, QStringLiteral("half.qtr"));

    CQuentarisZuzav2App app;
    app.LoadEffectPresetLists();
    QStringList effects = app.EffectPresetLists().List(EFFECTPRESET_EFFECT);
    // The order in which a folder lists its files is not part of the rule, so the names are sorted
    // before comparing. The file in the subfolder must not appear.
    effects.sort();
    EXPECT_EQ(effects, (QStringList{QStringLiteral("cool.qef"), QStringLiteral("sepia.qef")}));
    EXPECT_EQ(app.EffectPresetLists().List(EFFECTPRESET_TRANSPARENT), QStringList{QStringLiteral("half.qtr")});
    EXPECT_TRUE(app.EffectPresetLists().List(EFFECTPRESET_DROPSHADOW).isEmpty());
}

TEST(OpenWith, ASixthProgramDropsTheOldestAndTheListIsSavedWhereItIsRead)
{
    CRegistry registry(GetRegistryFilePath());
    // Left by an earlier program version below the settings root; the list is
    // not read from there and is not touched.
    ASSERT_TRUE(registry.SetString(QStringLiteral("UserSetting\\OpenApplication"), QStringLiteral("AppData0"),
                                   QStringLiteral("/old")));
    ASSERT_TRUE(registry.SetString(QStringLiteral("OpenApplication"), QStringLiteral("AppData4"),
                                   QStringLiteral("/stale")));

    CQuentarisZuzav2App app;
    for (int i = 1; i <= 5; ++i)
        app.AddOpenWithApplication(QStringLiteral("/usr/bin/editor%1").arg(i));
    // A program already in the list is neither added again nor moved, and an empty path is
    // ignored, so the count stays at five.
    app.AddOpenWithApplication(QStringLiteral("/usr/bin/editor3"));
    app.AddOpenWithApplication(QString());
    ASSERT_EQ(app.OpenWithList().Programs().size(), 5);
    // The sixth program pushes out the first one added: 1 to 5 becomes 2 to 6.
    app.AddOpenWithApplication(QStringLiteral("/usr/bin/editor6"));
    const QStringList expected{QStringLiteral("/usr/bin/editor2"), QStringLiteral("/usr/bin/editor3"),
                               QStringLiteral("/usr/bin/editor4"), QStringLiteral("/usr/bin/editor5"),
                               QStringLiteral("/usr/bin/editor6")};
    EXPECT_EQ(app.OpenWithList().Programs(), expected);
    // Program paths are exact.
    app.AddOpenWithApplication(QStringLiteral("/usr/bin/EDITOR6"));
    // EDITOR6 differs from editor6 only in case and still counts as new, so editor2 drops out and
    // editor3 is now first.
    EXPECT_EQ(app.OpenWithList().Programs().first(), QStringLiteral("/usr/bin/editor3"));

    // This object loads nothing, so its list holds just the one program. Saving it must also clear
    // the higher places left from a longer list, here the stale AppData4.
    CQuentarisZuzav2App single(GetRegistryFilePath());
    single.AddOpenWithApplication(QStringLiteral("/usr/bin/only"));
    single.SaveOpenWithApplications();
    EXPECT_FALSE(registry.HasValue(QStringLiteral("OpenApplication"), QStringLiteral("AppData4")));
    EXPECT_EQ(registry.GetString(QStringLiteral("UserSetting\\OpenApplication"), QStringLiteral("AppData0"), QString()),
              QStringLiteral("/old"));

    // Writes the five programs over the single one saved above; the next object has to find all
    // five, with the newest last.
    app.SaveOpenWithApplications();
    CQuentarisZuzav2App next;
    next.LoadSettings();
    EXPECT_EQ(next.OpenWithList().Programs().size(), 5);
    EXPECT_EQ(next.OpenWithList().Programs().last(), QStringLiteral("/usr/bin/EDITOR6"));
}

TEST(OpenWith, TheConfirmationShowsOnlyForLinkedPicturesUntilItsCheckBoxIsTicked)
{
    CQuentarisZuzav2App app;
    CFakeAppPrompts prompts;
    app.SetPrompts(&prompts);

    // With these styles the question is not even asked, although the warning is still switched on.
    for (int style : {1, 2, 4}) {
        app.Options().fileSaveStyle = style;
        app.ConfirmOpenWithApplication();
    }
    EXPECT_TRUE(prompts.m_confirms.empty());

    app.Options().fileSaveStyle = QVXSAVESTYLE_LINKED;
    app.ConfirmOpenWithApplication();
    ASSERT_EQ(prompts.m_confirms.size(), 1u);
    EXPECT_EQ(prompts.m_confirms[0].textMessage, 30048);
    EXPECT_EQ(prompts.m_confirms[0].checkMessage, 30049);
    EXPECT_FALSE(prompts.m_confirms[0].checked);
    // Confirming without a tick leaves the warning on, so it will be shown again.
    EXPECT_TRUE(app.Options().showOpenAppWarning);

    prompts.m_tickCheckBox = true;
    app.ConfirmOpenWithApplication();
    EXPECT_FALSE(app.Options().showOpenAppWarning);
    // The tick from the second showing has switched the warning off. This third call with the
    // linked style adds nothing, and the count stays at 2.
    app.ConfirmOpenWithApplication();
    EXPECT_EQ(prompts.m_confirms.size(), 2u);
}
