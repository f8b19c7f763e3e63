/*
 * Checks what the application remembers between runs: folder and book histories, the last used
 * folders, and the positions of the organizer and auto layout windows. Several cases write entries
 * into the registry file first and then build an application object, which reads them from that
 * same file; the write-back is checked through the test's own CRegistry. The history limit is
 * tested on CQVXHistories alone, without a registry. Entries that are missing, empty or out of
 * sequence get most of the attention.
 */
#include "app/CQuentarisZuzav2App.h"

#include "platform/Registry.h"

#include "support/FakeAppFrameHooks.h"

#include <gtest/gtest.h>

namespace {

QString FolderEntryKey(int index)
{
    return QStringLiteral("UserSetting\\FolderHistory\\History_%1").arg(index);
}

// Gives count paths numbered from first, so Folders(1, 9) is folder1 to folder9. The history cases
// use it to say which stretch of the list is left.
QStringList Folders(int first, int count)
{
    QStringList folders;
    for (int i = first; i < first + count; ++i)
        folders.append(QStringLiteral("/photos/folder%1").arg(i));
    return folders;
}

} // namespace

TEST(Histories, GapsCloseWhenTheHistoryIsWrittenBack)
{
    CRegistry registry(GetRegistryFilePath());
    for (int index : {0, 1, 5})
        ASSERT_TRUE(registry.SetString(FolderEntryKey(index), QStringLiteral("FolderPlace"),
                                       QStringLiteral("/photos/entry%1").arg(index)));
    // An entry that exists but holds an empty path counts as a gap, just like the missing 2 and 4.
    ASSERT_TRUE(registry.SetString(FolderEntryKey(3), QStringLiteral("FolderPlace"), QString()));
    // The only book entry has number 2, so the reader may not stop at the first missing number.
    ASSERT_TRUE(registry.SetString(QStringLiteral("UserSetting\\ProjectHistory\\History_2"), QStringLiteral("Project"),
                                   QStringLiteral("/books/trip.qv2")));

    CQuentarisZuzav2App app;
    app.LoadSettings();
    const QStringList expected{QStringLiteral("/photos/entry0"), QStringLiteral("/photos/entry1"),
                               QStringLiteral("/photos/entry5")};
    EXPECT_EQ(app.Histories().FolderHistory(), expected);
    EXPECT_EQ(app.Histories().ProjectHistory(), QStringList{QStringLiteral("/books/trip.qv2")});

    app.SaveFolderHistory();
    app.SaveProjectHistory();
    // Writing back numbers the entries anew: entry5 moves from History_5 to History_2. The old
    // keys have to go as well, or the next start would read entry5 twice.
    EXPECT_EQ(registry.SubKeyNames(QStringLiteral("UserSetting\\FolderHistory")),
              (QStringList{QStringLiteral("History_0"), QStringLiteral("History_1"), QStringLiteral("History_2")}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(registry.GetString(FolderEntryKey(i), QStringLiteral("FolderPlace"), QString()), expected[i]);
    EXPECT_FALSE(registry.KeyExists(FolderEntryKey(5)));
    EXPECT_EQ(registry.GetString(QStringLiteral("UserSetting\\ProjectHistory\\History_0"), QStringLiteral("Project"),
                                 QString()),
              QStringLiteral("/books/trip.qv2"));
}

TEST(Histories, AFullFolderHistoryLosesItsOldestEntryFirst)
{
    CQVXHistories histories;
    for (const QString& folder : Folders(0, 10))
        histories.AddFolder(folder);
    // Ten entries are the full list; the next call to AddFolder() is the first that has to make
    // room.
    ASSERT_EQ(histories.FolderHistory(), Folders(0, 10));

    // A listed path on a full list: the oldest goes, the path keeps its place.
    histories.AddFolder(QStringLiteral("/photos/folder5"));
    // Room is made before the path is looked up, so a call that adds nothing still costs the
    // oldest entry: folder0 is gone, folder5 stays where it was and nine entries are left.
    EXPECT_EQ(histories.FolderHistory(), Folders(1, 9));

    histories.AddFolder(QStringLiteral("/photos/new"));
    histories.AddFolder(QStringLiteral("/photos/other"));
    // With nine entries the first new path fits and fills the list to ten. The second pushes out
    // folder1, which leaves folder2 to folder9 and the two new ones.
    QStringList expected = Folders(2, 8);
    expected << QStringLiteral("/photos/new") << QStringLiteral("/photos/other");
    EXPECT_EQ(histories.FolderHistory(), expected);

    // Paths are exact: another letter case is another folder.
    histories.AddFolder(QString());
    histories.AddFolder(QStringLiteral("/photos/NEW"));
    // The empty path is skipped. The one in capitals is added as a new entry and another old one
    // goes for it, so the size stays at ten.
    EXPECT_EQ(histories.FolderHistory().size(), 10);
    EXPECT_EQ(histories.FolderHistory().last(), QStringLiteral("/photos/NEW"));
}

// With no book history key in the registry, loading leaves the list empty and adds no blank
// entries.
TEST(Histories, AProjectHistoryIsReadOnlyWhenItsKeyExists)
{
    CQuentarisZuzav2App app;
    app.LoadProjectHistory();
    EXPECT_TRUE(app.Histories().ProjectHistory().isEmpty());
}

TEST(LastFolders, AnEmptyPathKeepsTheStoredOne)
{
    CQuentarisZuzav2App app;
    EXPECT_EQ(app.GetLastPageDataPath(), QString());
    app.SaveLastProjectPath(QStringLiteral("/books"));
    app.SaveLastPageDataPath(QStringLiteral("/pages"));
    app.SaveLastOrgAutoPath(QStringLiteral("/organizer"));
    // Saving an empty path, as when no folder was chosen, must not wipe the stored one: /pages is
    // still answered below.
    app.SaveLastPageDataPath(QString());
    EXPECT_EQ(app.GetLastProjectPath(), QStringLiteral("/books"));
    EXPECT_EQ(app.GetLastPageDataPath(), QStringLiteral("/pages"));
    EXPECT_EQ(app.GetLastOrgAutoPath(), QStringLiteral("/organizer"));
}

TEST(LastFolders, PdfOutputFolderIsTheMainWindowsBookFolder)
{
    CQuentarisZuzav2App app;
    // Without a main window the call reports success although nothing is kept, as the empty folder
    // on the next line shows. The return value alone does not tell whether a folder was stored.
    EXPECT_TRUE(app.SetPdfOutputFolder(QStringLiteral("/ignored")));
    EXPECT_EQ(app.GetPdfOutputFolder(), QString());

    CFakeAppFrameHooks frame;
    frame.m_projectFolder = QStringLiteral("/books");
    app.AttachFrame(&frame);
    EXPECT_EQ(app.GetPdfOutputFolder(), QStringLiteral("/books"));
    EXPECT_TRUE(app.SetPdfOutputFolder(QStringLiteral("/output/pdf")));
    EXPECT_EQ(frame.m_projectFolder, QStringLiteral("/output/pdf"));
    // The frame is declared after the application and so is destroyed first. Detaching it keeps
    // the application from holding a pointer to an object that is gone.
    app.AttachFrame(nullptr);
}

TEST(WindowPositions, ReadersStopAtTheFirstValueNotStored)
{
    CRegistry registry(GetRegistryFilePath());
    const QString organizer = QStringLiteral("UserSetting\\Organizer");
    const QString autoLayout = QStringLiteral("UserSetting\\AutoLayout");
    ASSERT_TRUE(registry.SetInt(organizer, QStringLiteral("Organizer_pos_left"), 10));
    ASSERT_TRUE(registry.SetInt(organizer, QStringLiteral("Organizer_pos_top"), 20));
    // The right edge is left out on purpose: left and top can be read, then the reading has to
    // stop although bottom is stored.
    ASSERT_TRUE(registry.SetInt(organizer, QStringLiteral("Organizer_pos_bottom"), 400));
    ASSERT_TRUE(registry.SetInt(organizer, QStringLiteral("Separator_Row"), 120));
    ASSERT_TRUE(registry.SetInt(organizer, QStringLiteral("Thumb_Slider_Pos"), -1));
    for (const char* side : {"left", "top", "right", "bottom"})
        ASSERT_TRUE(registry.SetInt(autoLayout, QStringLiteral("AutoLayout_pos_%1").arg(QLatin1String(side)), 100));
    // Replaces the 100 the loop has just stored for this side, so the rectangle read below is 100,
    // 100, 1000, 100 and a mixed-up side would show.
    ASSERT_TRUE(registry.SetInt(autoLayout, QStringLiteral("AutoLayout_pos_right"), 1000));
    ASSERT_TRUE(registry.SetInt(autoLayout, QStringLiteral("Separator_Row"), 5));
    ASSERT_TRUE(registry.SetInt(autoLayout, QStringLiteral("Separator_Column"), 6));
    ASSERT_TRUE(registry.SetInt(autoLayout, QStringLiteral("Thumb_Slider_Pos"), 3));

    CQuentarisZuzav2App app;
    RECT rect{1, 2, 3, 4};
    EXPECT_FALSE(app.GetOrganizerWindowRect(rect));
    // A rectangle is all or nothing: the left and top values found before the gap do not reach the
    // caller's record.
    EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
    EXPECT_TRUE(app.GetAutoLayoutWindowRect(rect));
    EXPECT_EQ(rect, (RECT{100, 100, 1000, 100}));

    int row = -7;
    int column = -7;
    EXPECT_FALSE(app.GetOrganizerSplitterPos(row, column));
    // The splitter reader is different: it reports failure because the column is missing, but the
    // row it had already read is handed out. A caller has to go by the return value and not by
    // whether a number has changed.
    EXPECT_EQ(row, 120);
    EXPECT_TRUE(app.GetAutoLayoutSplitterPos(row, column));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(column, 6);

    int pos = -7;
    // A slider position of -1 is stored above and still counts as not stored.
    EXPECT_FALSE(app.GetOrganizerThumbSliderPos(pos));
    EXPECT_TRUE(app.GetAutoLayoutThumbSliderPos(pos));
    EXPECT_EQ(pos, 3);

    // Deleting the key takes its values with it, so the splitter reader that succeeded above now
    // fails. An empty key name is refused.
    ASSERT_TRUE(app.DeleteAppRegistryKey(autoLayout));
    EXPECT_FALSE(app.GetAutoLayoutSplitterPos(row, column));
    EXPECT_FALSE(app.DeleteAppRegistryKey(QString()));
}
