/*
 * Checks what the application discards at a start, judged by the versions and the start time that
 * earlier runs left in the registry. The main test writes one combination of stored values per
 * table row, runs both checks and compares the registry, the definitions file and the version
 * state with the row. A start time that is still stored means that the last run did not end
 * properly. The other tests cover which run may delete that mark, and how versions are split and
 * compared.
 */
#include "app/CQuentarisZuzav2App.h"
#include "app/VersionParts.h"

#include "foundation/AppFolders.h"
#include "platform/RegistryChanges.h"

#include <QFileInfo>

#include "support/FakeAppFrameHooks.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

const QString kVersionKey = QStringLiteral("UserSetting\\System\\Version");
const QString kSystemKey = QStringLiteral("UserSetting\\System");
// The version the running program reports; each start is expected to leave it in the registry as
// "ResourceVersion".
const QString kProgram = QStringLiteral("2.30.1.0");

// What "ResourceVersion" holds before the start: nothing, the program's own version, an older one,
// or a number where a text is expected.
enum class EStored { None, Same, Other, Unreadable };

// One row: the first fields describe what is stored, the last five what the start must make of it.
// "previous" is filled when a different version could be read as text; otherwise it is empty.
struct SCase {
    const char* what;
    EStored stored;
    const char* pane; // null: no stored pane version
    bool startTime;
    bool option;
    // expected
    int changed;
    const char* previous;
    bool layoutDeleted;
    bool lastPathsDeleted;
    bool panePathsCollected;
};

// Writes a row's values as one set of changes. The keys at the end are written for all rows, so
// that a key missing after the checks was deleted by them.
void Store(CRegistry& registry, const SCase& c)
{
    CRegistryChanges changes;
    if (c.stored == EStored::Same)
        changes.SetString(kVersionKey, QStringLiteral("ResourceVersion"), kProgram);
    if (c.stored == EStored::Other)
        changes.SetString(kVersionKey, QStringLiteral("ResourceVersion"), QStringLiteral("2.14.3.0"));
    // Written as a number, so it cannot be read as a version text. The start then counts as a
    // changed version with no known previous one.
    if (c.stored == EStored::Unreadable)
        changes.SetInt(kVersionKey, QStringLiteral("ResourceVersion"), 23010);
    if (c.pane != nullptr)
        changes.SetString(kVersionKey, QStringLiteral("PaneVersion"), QString::fromLatin1(c.pane));
    if (c.startTime)
        changes.SetString(kSystemKey, QStringLiteral("StartTime"), QStringLiteral("20250101120000"));
    // What matters is that the options key exists. Without it, a start that finds a stored version
    // deletes the last project and organiser paths.
    if (c.option)
        changes.SetInt(QStringLiteral("UserSetting\\Option"), QStringLiteral("FileSaveStyle"), 3);
    changes.SetInt(QStringLiteral("PalettePosition"), QStringLiteral("Left"), 10);
    changes.SetInt(QStringLiteral("Workspace\\BasePane-402"), QStringLiteral("IsVisible"), 1);
    changes.SetInt(QStringLiteral("RecentFolderInfo"), QStringLiteral("Count"), 1);
    changes.SetString(QStringLiteral("UserSetting\\FolderPane-402"), QStringLiteral("FolderPath"),
                      QStringLiteral("/photos/trip"));
    changes.SetString(QStringLiteral("UserSetting\\LastProject"), QStringLiteral("Path"), QStringLiteral("/books"));
    changes.SetString(QStringLiteral("UserSetting\\LastOrgAuto"), QStringLiteral("Path"), QStringLiteral("/org"));
    ASSERT_TRUE(registry.Apply(changes));
}

} // namespace

// The layout goes when a start time was left behind, or when a version is stored and the pane
// version is not "18". In that second case the folder pane's path is collected first. A first
// start without a crash deletes nothing: the missing pane version and options key do not count
// while no version is stored.
TEST(VersionCheck, StoredVersionsDecideWhatIsDiscardedAsOneTable)
{
    const SCase cases[] = {
        {"first start", EStored::None, nullptr, false, false, 0, "", false, false, false},
        {"first start after a crash", EStored::None, nullptr, true, false, 0, "", true, false, false},
        {"same version, same layout", EStored::Same, "18", false, true, 0, "", false, false, false},
        {"same, no options key", EStored::Same, "18", false, false, 0, "", false, true, false},
        {"same, crashed", EStored::Same, "18", true, true, 0, "", true, false, false},
        {"same, older layout", EStored::Same, "17", false, true, 0, "", true, false, true},
        {"same, layout missing", EStored::Same, nullptr, false, false, 0, "", true, true, true},
        {"new version", EStored::Other, "18", false, true, 1, "2.14.3.0", false, false, false},
        {"new version and layout", EStored::Other, "17", true, false, 1, "2.14.3.0", true, true, true},
        {"stored version unreadable", EStored::Unreadable, "18", false, true, 1, "", false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CQuentarisZuzav2App app;
        // Clears what an earlier row left, so that a value the row leaves out is really absent.
        app.Registry().DeleteKey(QStringLiteral("UserSetting"));
        for (const char* key : {"PalettePosition", "Workspace", "RecentFolderInfo"})
            app.Registry().DeleteKey(QString::fromLatin1(key));
        Store(app.Registry(), c);
        const QString definitions = GetAppFolderPath(APPFOLDER_DATA_ROOT);
        // Written anew in each round, because a changed version deletes it.
        WriteFixtureFile(QStringLiteral("Data/root/book.xml"), "definitions");
        app.SetClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });

        // The table holds the joint result of both checks. The second also puts this run's start
        // time in place of a left-over one, which is why the expected value below is the same for
        // all rows.
        app.CheckStoredVersions();
        app.CheckStartTime();

        const CQVXVersionState& state = app.VersionState();
        EXPECT_EQ(state.versionChanged, c.changed);
        EXPECT_EQ(state.previousVersion, QString::fromLatin1(c.previous));
        EXPECT_EQ(QFileInfo::exists(definitions), c.changed == 0);
        EXPECT_EQ(app.Registry().GetString(kVersionKey, QStringLiteral("ResourceVersion"), QString()), kProgram);
        EXPECT_EQ(app.Registry().GetString(kVersionKey, QStringLiteral("PaneVersion"), QString()), u"18");
        EXPECT_EQ(!app.Registry().KeyExists(QStringLiteral("PalettePosition")), c.layoutDeleted);
        EXPECT_EQ(!app.Registry().KeyExists(QStringLiteral("Workspace")), c.layoutDeleted);
        EXPECT_EQ(!app.Registry().KeyExists(QStringLiteral("RecentFolderInfo")), c.layoutDeleted);
        EXPECT_EQ(!app.Registry().KeyExists(QStringLiteral("UserSetting\\LastProject")), c.lastPathsDeleted);
        EXPECT_EQ(!app.Registry().KeyExists(QStringLiteral("UserSetting\\LastOrgAuto")), c.lastPathsDeleted);
        EXPECT_EQ(state.folderPanePaths,
                  c.panePathsCollected ? QStringList({QStringLiteral("/photos/trip")}) : QStringList());
        // The time is stored as digits from year to second with leading zeros: 4 March 2026,
        // 05:06:07 gives "20260304050607".
        EXPECT_EQ(app.Registry().GetString(kSystemKey, QStringLiteral("StartTime"), QString()), u"20260304050607");
        EXPECT_TRUE(state.wroteStartTime);
    }
}

// Each object remembers whether it wrote the mark. The second one did not, so its call leaves the
// first one's mark in place, and a crash of the first can still be noticed.
TEST(VersionCheck, OnlyTheRunThatWroteTheStartTimeDeletesIt)
{
    CQuentarisZuzav2App first;
    first.CheckStartTime();
    // A second instance hands its file over and ends without writing one.
    {
        CQuentarisZuzav2App second;
        second.DeleteStartTime();
    }
    EXPECT_TRUE(first.Registry().HasValue(kSystemKey, QStringLiteral("StartTime")));
    first.DeleteStartTime();
    EXPECT_FALSE(first.Registry().HasValue(kSystemKey, QStringLiteral("StartTime")));

    // A clock that cannot be read still marks the run.
    CQuentarisZuzav2App app;
    // An invalid time is stored as an empty text. HasValue still finds it, and the default
    // "absent" below shows that the value exists and is not just missing.
    app.SetClock([] { return QDateTime(); });
    app.WriteStartTime();
    EXPECT_TRUE(app.Registry().HasValue(kSystemKey, QStringLiteral("StartTime")));
    EXPECT_EQ(app.Registry().GetString(kSystemKey, QStringLiteral("StartTime"), QStringLiteral("absent")), QString());
}

// Part names are compared with their case, so "ALL" gives an empty text, as does an empty name.
TEST(VersionCheck, VersionPartsAndTheUpgradeComparison)
{
    const std::pair<const char*, const char*> program[] = {
        {"all", "2.30.1.0"}, {"major", "2"}, {"minor", "30"}, {"revision", "1"}, {"build", "0"}, {"ALL", ""},
        {"", ""},
    };
    for (const auto& [part, expected] : program)
        EXPECT_EQ(GetProgramVersionPart(QString::fromLatin1(part)), QString::fromLatin1(expected)) << part;

    // The system's version depends on the machine, so the test checks its form: a major part that
    // is a number, a fixed revision of "0" and a language that is not empty.
    bool digits = false;
    GetSystemVersionPart(QStringLiteral("major")).toUInt(&digits);
    EXPECT_TRUE(digits);
    EXPECT_EQ(GetSystemVersionPart(QStringLiteral("revision")), u"0");
    EXPECT_FALSE(GetSystemVersionPart(QStringLiteral("lang")).isEmpty());
    EXPECT_EQ(GetSystemVersionPart(QStringLiteral("platform")), QString());

    // The text variables answer with them.
    CQuentarisZuzav2App app;
    CFakeAppFrameHooks frame;
    // Without a frame the text variables below would all read as empty.
    app.AttachFrame(&frame);
    EXPECT_EQ(app.GetTextVariable(QStringLiteral("version-all")), u"2.30.1.0");
    EXPECT_EQ(app.GetTextVariable(QStringLiteral("version-minor")), u"30");
    EXPECT_EQ(app.GetTextVariable(QStringLiteral("os-version-major")), GetSystemVersionPart(QStringLiteral("major")));
    EXPECT_EQ(app.GetTextVariable(QStringLiteral("os-lang")), GetSystemVersionPart(QStringLiteral("lang")));
    // The frame is declared after the application and so destroyed before it; detaching keeps the
    // application from holding a pointer to a dead object.
    app.AttachFrame(nullptr);

    const std::pair<const char*, bool> lower[] = {
        {"2.14.3.0", true}, {"2.15", false}, {"2.9.9.9", true}, {"3.0", false}, {"2.15.0.0", false},
        {"1", true},        {"2.16.0.0", false},
    };
    for (const auto& [version, expected] : lower)
        EXPECT_EQ(IsVersionLower(QString::fromLatin1(version), QStringLiteral("2.15.0.0")), expected) << version;
}
