/*
 * Checks the preset list of the drop shadow page against real files in the preset folder. Three
 * things have to stay in step: the rows in memory, the file names in host.lists[0] that give their
 * order, and the files themselves. Load builds the rows from the list and the files, while saving,
 * renaming, deleting and moving change the rows and the list together. The tests therefore compare
 * these after each operation, and also after refused or failed ones, where nothing may change.
 * Answers to questions are set in ui beforehand, and the numbers of the messages shown are read
 * back from it.
 */
#include "dialogs/effects/CQVXEffectPresets.h"

#include "support/FakeEffectPanelHost.h"
#include "support/FakeUiServices.h"
#include "support/FullDisk.h"

#include "foundation/AppFolders.h"
#include "model/EffectPresetFile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The host is declared before presets, which keeps a pointer to it, so it is destroyed after
// presets. Index 0 of host.lists is the drop shadow list.
class EffectPresets : public ::testing::Test {
protected:
    EffectPresets() : presets(DropShadowPresetKind(), &host)
    {
        QDir().mkpath(GetAppFolderPath(APPFOLDER_DROPSHADOW));
        // Stands in for the name dialog: it returns typedName as if confirmed and counts its
        // calls, so a test can prove that no name was asked for.
        presets.SetNamePrompt([this](QString* name) {
            ++prompts;
            *name = typedName;
            return true;
        });
    }

    // No separator is added here, so FolderPath() has to end with one.
    QString Path(const QString& file) const { return presets.FolderPath() + file; }

    // Writes raw text, so that a test can produce files that WriteDropShadowPreset would not. The
    // list entry is not added here.
    void WriteText(const QString& file, const QByteArray& text) const
    {
        QFile out(Path(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    static DropShadowData Shadow(int size, int distance = 10, int transparency = 50, int diffusion = 5,
                                 int angle = -45)
    {
        DropShadowData d;
        d.size = size;
        d.distance = distance;
        d.transparency = transparency;
        d.diffusion = diffusion;
        d.angle = angle;
        return d;
    }

    // Writes each preset and lists the files in that order.
    void Prepare(const QStringList& names)
    {
        // Sizes count up from 100 in the order of the names, so {"a", "b"} gives a size 100 and b
        // size 101, and a row can be told by its size after a change. The host's list is replaced,
        // but files of an earlier call stay on disk.
        QStringList list;
        int size = 100;
        for (const QString& name : names) {
            EXPECT_TRUE(WriteDropShadowPreset(Path(name + ".qvxdata"), Shadow(size++)));
            list << name + ".qvxdata";
        }
        host.lists[0] = list;
        presets.Load();
    }

    QStringList RowNames() const
    {
        QStringList names;
        for (int i = 0; i < presets.RowCount(); ++i)
            names << presets.Row(i).name;
        return names;
    }

    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    CQVXEffectPresets<DropShadowData> presets;
    QString typedName;
    int prompts = 0;
};

TEST_F(EffectPresets, LoadingListsOnlyCompleteFilesOfTheKind)
{
    // Two of the seven entries hold incomplete data: one lacks ANGLE and one has an empty
    // DISTANCE. Another has valid text but the wrong extension, and absent.qvxdata has no file.
    // The upper case extension is accepted and cut from the row name like the lower case one.
    WriteText("good.qvxdata", "[SHADOW]\nSIZE=120\nDISTANCE=20\nTRANSPARENCY=30\nDIFFUSION=6\nANGLE=45\n");
    WriteText("missing.qvxdata", "[SHADOW]\nSIZE=120\nDISTANCE=20\nTRANSPARENCY=30\nDIFFUSION=6\n");
    WriteText("empty.qvxdata", "[SHADOW]\nSIZE=120\nDISTANCE=\nTRANSPARENCY=30\nDIFFUSION=6\nANGLE=45\n");
    WriteText("other.txt", "[SHADOW]\nSIZE=120\nDISTANCE=20\nTRANSPARENCY=30\nDIFFUSION=6\nANGLE=45\n");
    WriteText("Upper.QVXDATA", "[SHADOW]\nSIZE=120\nDISTANCE=20\nTRANSPARENCY=30\nDIFFUSION=6\nANGLE=45\n");
    WriteText("wild.qvxdata", "[SHADOW]\nSIZE=900\nDISTANCE=-5\nTRANSPARENCY=150\nDIFFUSION=999\nANGLE=-400\n");
    host.lists[0] = {"good.qvxdata", "missing.qvxdata", "empty.qvxdata", "other.txt", "absent.qvxdata",
                     "Upper.QVXDATA", "wild.qvxdata"};
    presets.Load();

    ASSERT_EQ(RowNames(), QStringList({"good", "Upper", "wild"}));
    DropShadowData good = Shadow(120, 20, 30, 6, 45);
    good.name = "good";
    EXPECT_EQ(presets.Row(0), good);
    // Values out of range are pulled to the nearest limit instead of rejecting the file: size 900
    // becomes 150, distance -5 becomes 0, transparency 150 becomes 100, diffusion 999 becomes 250
    // and angle -400 becomes -180.
    DropShadowData wild = Shadow(150, 0, 100, 250, -180);
    wild.name = "wild";
    EXPECT_EQ(presets.Row(2), wild);
    // Skipped entries stay in the application's list.
    EXPECT_EQ(host.lists[0].size(), 7);
}

TEST_F(EffectPresets, OnlyTheFirstTwoHundredEntriesAreVisited)
{
    WriteDropShadowPreset(Path("p.qvxdata"), Shadow(100));
    QStringList list;
    // Multiples of 50 are skipped entries. Those at 0, 50, 100 and 150 lie within the first 200
    // and use up places in the limit; the one at 200 is not reached. The other entries name the
    // same file, and each still gets a row of its own.
    for (int i = 0; i < 250; ++i)
        list << (i % 50 == 0 ? QString("skip%1.txt").arg(i) : QString("p.qvxdata"));
    host.lists[0] = list;
    presets.Load();
    EXPECT_EQ(presets.RowCount(), 196); // 200 visited, 4 of them skipped
}

TEST_F(EffectPresets, SavingNamesTheFileAndTheRow)
{
    struct Case {
        QString typed;
        QString file;
        QString row;
    };
    // The extension is added unless the typed name already ends in it. In "spring.2" the part
    // after the dot is not the extension, so it stays in both the file name and the row name.
    const Case cases[] = {
        {"rose.qvxdata", "rose.qvxdata", "rose"},
        {"spring.2", "spring.2.qvxdata", "spring.2"},
        {"Soft", "Soft.qvxdata", "Soft"},
        {"soft", "soft.qvxdata", "soft"}, // another name than "Soft"
    };
    QStringList entries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(presets.SavePreset(c.typed, Shadow(111)));
        EXPECT_TRUE(QFileInfo::exists(Path(c.file)));
        EXPECT_EQ(presets.Row(presets.RowCount() - 1).name, c.row);
        entries << c.file;
    }
    // New presets go to the end of the list in the order they were saved, and none of the four
    // names brings up a message.
    EXPECT_EQ(host.lists[0], entries);
    EXPECT_TRUE(ui.ShownNumbers().empty());

    // The file holds its section and keys in order, nothing else.
    QFile file(Path("rose.qvxdata"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Carriage returns are removed so that the comparison does not depend on the line ending.
    const QString text = QString::fromUtf8(file.readAll()).remove('\r');
    EXPECT_EQ(text.trimmed(), "[SHADOW]\nSIZE=111\nDISTANCE=10\nTRANSPARENCY=50\nDIFFUSION=5\nANGLE=-45");
}

TEST_F(EffectPresets, UnusableNamesAreRefused)
{
    // A separator, the parent folder and a wildcard character are each refused with message 40004,
    // before a file, row or list entry exists.
    for (const QString name : {"a/b", "..", "x?"}) {
        SCOPED_TRACE(name.toStdString());
        ui.m_shown.clear();
        EXPECT_FALSE(presets.SavePreset(name, Shadow(100)));
        EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({40004}));
    }
    EXPECT_EQ(presets.RowCount(), 0);
    EXPECT_TRUE(host.lists[0].isEmpty());
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be
    // noticed.
    EXPECT_TRUE(QDir(presets.FolderPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(EffectPresets, SavingOverAnExistingFileAsksFirst)
{
    Prepare({"a", "b"});
    // Answering No must leave both the row and the file at 101, the size Prepare gave to b.
    ui.m_answers = {IDNO};
    EXPECT_FALSE(presets.SavePreset("b", Shadow(77 + 50)));
    EXPECT_EQ(presets.Row(1).size, 101);
    DropShadowData onDisk;
    ASSERT_TRUE(ReadDropShadowPreset(Path("b.qvxdata"), &onDisk));
    EXPECT_EQ(onDisk.size, 101);

    ui.m_answers = {IDYES};
    EXPECT_TRUE(presets.SavePreset("b", Shadow(140)));
    // The shown numbers add up over both calls, so question 11009 appears once for No and once for
    // Yes.
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({11009, 11009}));
    // Overwriting replaces the values in the existing row and entry; it does not append a second
    // b.
    EXPECT_EQ(RowNames(), QStringList({"a", "b"}));
    EXPECT_EQ(presets.Row(1).size, 140);
    ASSERT_TRUE(ReadDropShadowPreset(Path("b.qvxdata"), &onDisk));
    EXPECT_EQ(onDisk.size, 140);
    EXPECT_EQ(host.lists[0], QStringList({"a.qvxdata", "b.qvxdata"}));
}

TEST_F(EffectPresets, AFullListRefusesWithoutAskingForAName)
{
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names << QString("p%1").arg(i);
    Prepare(names);
    ASSERT_EQ(presets.RowCount(), 200);
    typedName = "more";
    // The limit of 200 rows is checked before the name prompt, so message 11060 comes up while
    // prompts is still 0.
    EXPECT_FALSE(presets.OnSavePreset(Shadow(100)));
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({11060}));

    presets.Move(0, -1); // keeps the list usable afterwards
    // Putting a short list in place makes room again, and the same call now asks once and saves
    // under typedName.
    Prepare({"one"});
    typedName = "two";
    EXPECT_TRUE(presets.OnSavePreset(Shadow(100)));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(RowNames(), QStringList({"one", "two"}));
}

TEST_F(EffectPresets, AFailedWriteAddsNothingAndKeepsTheOldFile)
{
    Prepare({"old"});
    const QString folder = presets.FolderPath();
    // Without write permission on the folder, no file can be created or replaced in it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        CFullDisk full; // a user who may write anyway still cannot grow a file
        EXPECT_FALSE(presets.SavePreset("new", Shadow(120)));
        ui.m_answers = {IDYES};
        EXPECT_FALSE(presets.SavePreset("old", Shadow(130)));
    }
    // The permission is given back for whatever has to write there later. The checks above are
    // EXPECT and not ASSERT, so a failure among them cannot leave the test before this line.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The new name fails straight away with 40008. The existing one first asks 11009, is answered
    // Yes, and then fails with 40008.
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({40008, 11009, 40008}));
    EXPECT_EQ(RowNames(), QStringList({"old"}));
    EXPECT_EQ(presets.Row(0).size, 100);
    EXPECT_EQ(host.lists[0], QStringList({"old.qvxdata"}));
    DropShadowData onDisk;
    ASSERT_TRUE(ReadDropShadowPreset(Path("old.qvxdata"), &onDisk));
    EXPECT_EQ(onDisk.size, 100);
    EXPECT_FALSE(QFileInfo::exists(Path("new.qvxdata")));
}

TEST_F(EffectPresets, Renaming)
{
    Prepare({"a", "b"});
    struct Case {
        int row;
        QString text;
        bool renamed;
        std::vector<int> messages;
        QStringList rows;
    };
    // The cases build on each other: after the fifth, row 0 is called A for the one that follows.
    // An empty or unchanged text ends quietly without a rename, while a name that is taken or
    // unusable gives message 40004.
    const Case cases[] = {
        {0, "", false, {}, {"a", "b"}},
        {0, "a", false, {}, {"a", "b"}},
        {0, "b", false, {40004}, {"a", "b"}},
        {0, "x?", false, {40004}, {"a", "b"}},
        {0, "A", true, {}, {"A", "b"}}, // letter case alone is a rename
        {1, "c", true, {}, {"A", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ui.m_shown.clear();
        EXPECT_EQ(presets.Rename(c.row, c.text), c.renamed);
        EXPECT_EQ(ui.ShownNumbers(), c.messages);
        EXPECT_EQ(RowNames(), c.rows);
    }
    EXPECT_EQ(host.lists[0], QStringList({"A.qvxdata", "c.qvxdata"}));
    EXPECT_TRUE(QFileInfo::exists(Path("c.qvxdata")));
    EXPECT_FALSE(QFileInfo::exists(Path("b.qvxdata")));
    // Size 101 was written for b, so the renamed row has kept its values.
    EXPECT_EQ(presets.Row(1).size, 101);

    // A file that cannot be moved changes nothing.
    QFile::remove(Path("c.qvxdata"));
    // With its file gone the rename fails with 40008, and both the row and the list entry keep the
    // old name.
    ui.m_shown.clear();
    EXPECT_FALSE(presets.Rename(1, "d"));
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>({40008}));
    EXPECT_EQ(RowNames(), QStringList({"A", "c"}));
    EXPECT_EQ(host.lists[0], QStringList({"A.qvxdata", "c.qvxdata"}));
}

TEST_F(EffectPresets, TheDeleteBoxAndDeleting)
{
    const QRect cell(100, 40, 20, 20); // centre 50
    struct Hit {
        QPoint point;
        bool inside;
    };
    // The points mark a box of 13 by 13 at the left edge of the cell: x from 100 to 112 and y from
    // 43 to 55, with both ends inside.
    const Hit hits[] = {{{100, 43}, true}, {{112, 55}, true}, {{113, 50}, false}, {{99, 50}, false},
                        {{105, 42}, false}, {{105, 56}, false}};
    for (const Hit& h : hits)
        EXPECT_EQ(IsInPresetDeleteBox(cell, h.point), h.inside) << h.point.x() << "," << h.point.y();

    Prepare({"a", "b"});
    ui.m_answers = {IDNO};
    EXPECT_FALSE(presets.AskAndDelete(0));
    EXPECT_EQ(presets.RowCount(), 2);
    ui.m_answers = {IDYES};
    EXPECT_TRUE(presets.AskAndDelete(0));
    // The question is recorded as text here and not by number; it came up once for No and once for
    // Yes.
    EXPECT_EQ(ui.m_texts.size(), 2);
    EXPECT_EQ(RowNames(), QStringList({"b"}));
    EXPECT_EQ(host.lists[0], QStringList({"b.qvxdata"}));
    EXPECT_FALSE(QFileInfo::exists(Path("a.qvxdata")));
}

TEST_F(EffectPresets, ReorderingMovesRowsAndEntriesPastSkippedOnes)
{
    struct Case {
        int from;
        int to;
        QStringList rows;
        QStringList entries;
    };
    // The moved row lands in front of the row that was at the target index. Moving a from 0 onto 2
    // puts it before c, which is index 1 once a has left its old place; moving d from 3 onto 1
    // puts it before b, at index 1. A target of -1 or the row itself changes nothing.
    const Case cases[] = {
        {0, 2, {"b", "a", "c", "d"}, {"skip.txt", "b.qvxdata", "a.qvxdata", "c.qvxdata", "d.qvxdata"}},
        {3, 1, {"a", "d", "b", "c"}, {"a.qvxdata", "skip.txt", "d.qvxdata", "b.qvxdata", "c.qvxdata"}},
        {0, 3, {"b", "c", "a", "d"}, {"skip.txt", "b.qvxdata", "c.qvxdata", "a.qvxdata", "d.qvxdata"}},
        {1, -1, {"a", "b", "c", "d"}, {"a.qvxdata", "skip.txt", "b.qvxdata", "c.qvxdata", "d.qvxdata"}},
        {2, 2, {"a", "b", "c", "d"}, {"a.qvxdata", "skip.txt", "b.qvxdata", "c.qvxdata", "d.qvxdata"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.to);
        Prepare({"a", "b", "c", "d"});
        // The skipped entry makes row and list positions differ: c is row 2 but entry 3. Moving by
        // row number alone would therefore shift the wrong entry. The list has to be loaded again
        // after the insertion.
        host.lists[0].insert(1, "skip.txt");
        presets.Load();
        // Copied before the move, because the row at this index is another one afterwards.
        const DropShadowData moved = c.from >= 0 && c.to >= 0 ? presets.Row(c.from) : DropShadowData();
        presets.Move(c.from, c.to);
        EXPECT_EQ(RowNames(), c.rows);
        EXPECT_EQ(host.lists[0], c.entries);
        if (c.from != c.to && c.to >= 0) {
            // On the way down the removed row shifts the later ones up by one, hence to - 1; on
            // the way up the target index holds as it is.
            EXPECT_EQ(presets.Row(c.from < c.to ? c.to - 1 : c.to), moved);
        }
    }
}

} // namespace
