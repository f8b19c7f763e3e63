/*
 * Checks how layouts of picture boxes are read, copied, collected and ordered. Each reading test
 * first writes fixture text to disk and then reads it back through a layout's own loader, an
 * array's folder scan or the XML readers, so the splitting of paths is exercised together with the
 * parsing. The single-file tests settle which defects refuse a file and which only end its list of
 * locations, and the folder test builds on that verdict to decide what the array keeps. The
 * library and layout set tests cover the XML route, which follows different rules for letter case
 * and for the fit flag.
 */
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXLayoutBoxArray.h"
#include "model/LayoutBoxLibrary.h"

#include "definitions/TQVXLayoutSet.h"

#include "shared/CKD_RectW.h"
#include "shared/XmlLoaders.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeLayoutFolderProgress.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Box files as the box output writes them: indented sections and keys, CR LF.
QByteArray BoxFile(const QByteArray& lines)
{
    // The input must use bare LF: text that already held CR LF would come out as CR CR LF.
    QByteArray bytes = lines;
    bytes.replace("\n", "\r\n");
    return bytes;
}

// The number goes into the header unchanged, so a test can leave a gap on purpose, as with [num4]
// straight after [num2]. The keys must bring their own final line break, or the next section
// header would join the last value.
QByteArray Location(int n, const QByteArray& keys)
{
    return "        [num" + QByteArray::number(n) + "]\n" + keys;
}

const QByteArray kInformation = "        [information]\n            boxid=single_a\n";
// Holds the required keys and leaves out the optional fit. Several cases below damage this text by
// replacing exact pieces of it, such as "x2=30" or the whole indented rotate line. If the spelling
// or indentation here changes, those replacements match nothing and the cases load an intact file.
const QByteArray kFullKeys = "            offset=a\n            x1=10\n            y1=20\n            x2=30\n"
                             "            y2=40\n            rotate=0\n";

// Hands back the layout even when loading failed, so the caller can inspect what a refused file
// left behind. The verdict goes through the pointer, which must not be null.
std::unique_ptr<CQVXLayoutBox> LoadBox(const QString& name, const QByteArray& lines, bool* read)
{
    auto layout = std::make_unique<CQVXLayoutBox>();
    *read = layout->LoadFromFile(WriteFixtureFile(name, BoxFile(lines)));
    return layout;
}

} // namespace

// Sections are read in number order from 1. Here num3 is absent, so the complete num4 is never
// reached and two locations remain, yet the file still counts as read.
TEST(LayoutBoxCatalogue, ReadsABoxFileUntilTheFirstMissingSection)
{
    // Mixes accepted spellings with damaged numbers: X1 against x1, an exponent, leading blanks,
    // trailing letters and a word where a number belongs. None of them refuses the file, because
    // the values are not empty.
    const QByteArray lines = kInformation
                             + Location(1, "            offset=A\n            X1=12.5\n            y1=xyz\n"
                                           "            x2=1e2\n            y2=  40.25abc\n            rotate=-90.5\n"
                                           "            fit=TRUE\n")
                             + Location(2, "            offset=Bc\n            x1=-20\n            y1=0\n"
                                           "            x2=150\n            y2=100\n            rotate=0\n"
                                           "            fit=yes\n")
                             + Location(4, kFullKeys);
    bool read = false;
    const auto layout = LoadBox(QStringLiteral("boxes/sub/my.layout.txt"), lines, &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(layout->boxId, QStringLiteral("single_a"));
    EXPECT_EQ(layout->folder, FixturePath(QStringLiteral("boxes/sub")));
    // Just the last suffix is cut off, so my.layout.txt gives my.layout and not my.
    EXPECT_EQ(layout->name, QStringLiteral("my.layout"));
    EXPECT_EQ(layout->path, FixturePath(QStringLiteral("boxes/sub/my.layout.txt")));
    ASSERT_EQ(layout->locations.size(), 2u);
    const TQVXLayoutBoxLocate& first = layout->locations[0];
    // The file says "A"; a box file's offset is turned to lower case, as "Bc" becomes "bc" below.
    EXPECT_EQ(first.offset, QStringLiteral("a"));
    EXPECT_DOUBLE_EQ(first.x1, 12.5);
    EXPECT_DOUBLE_EQ(first.y1, 0.0); // not a number
    EXPECT_DOUBLE_EQ(first.x2, 100.0);
    EXPECT_DOUBLE_EQ(first.y2, 40.25); // the leading number
    EXPECT_DOUBLE_EQ(first.rotate, -90.5);
    // The word true counts in any letter case. Another word, such as yes in the second location,
    // gives 0 without refusing the file.
    EXPECT_EQ(first.fit, 1);
    const TQVXLayoutBoxLocate& second = layout->locations[1];
    EXPECT_EQ(second.offset, QStringLiteral("bc"));
    EXPECT_DOUBLE_EQ(second.x1, -20.0);
    EXPECT_DOUBLE_EQ(second.x2, 150.0);
    EXPECT_EQ(second.fit, 0);
}

// Separates three outcomes. An absent or empty box id refuses the file, and so does a required
// number that is absent or empty. An empty offset or an absent section ends the list but leaves
// the file accepted. An absent fit simply means 0, while a fit key with nothing after it refuses.
TEST(LayoutBoxCatalogue, FitAndRequiredValuesOfABoxFile)
{
    struct Case {
        const char* what;
        QByteArray lines;
        bool read;
        // Also checked for refused files: locations completed before the defect stay in the
        // layout, so a fault in num2 leaves 1 and a fault in num1 leaves 0.
        size_t locations;
        int fit; // of the last location read
    };
    // The fit lines added here have no indentation, unlike the keys before them, so these cases
    // also show that leading blanks are optional.
    const Case cases[] = {
        {"fit true in any case", kInformation + Location(1, kFullKeys + "fit=tRuE\n"), true, 1, 1},
        {"fit yes", kInformation + Location(1, kFullKeys + "fit=yes\n"), true, 1, 0},
        {"no fit key", kInformation + Location(1, kFullKeys), true, 1, 0},
        {"an empty fit refuses", kInformation + Location(1, kFullKeys) + Location(2, kFullKeys + "fit=\n"), false, 1,
         0},
        {"an empty x2 refuses", kInformation + Location(1, QByteArray(kFullKeys).replace("x2=30", "x2=")), false, 0,
         0},
        {"a missing rotate refuses",
         kInformation + Location(1, QByteArray(kFullKeys).replace("            rotate=0\n", "")), false, 0, 0},
        {"an empty rotate refuses", kInformation + Location(1, QByteArray(kFullKeys).replace("rotate=0", "rotate=")),
         false, 0, 0},
        {"no num1 but a box id", kInformation + Location(2, kFullKeys), true, 0, 0},
        {"an empty offset ends the layout", kInformation + Location(1, "offset=\nx1=1\n"), true, 0, 0},
        {"no box id", Location(1, kFullKeys), false, 0, 0},
        {"an empty box id", "[information]\nboxid=\n" + Location(1, kFullKeys), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of the expected verdict, so the check can pass only on a value
        // that was really written.
        bool read = !c.read;
        const auto layout = LoadBox(QStringLiteral("case.txt"), c.lines, &read);
        EXPECT_EQ(read, c.read);
        // Must stop the test on a mismatch, since back() on an empty vector is undefined
        // behaviour.
        ASSERT_EQ(layout->locations.size(), c.locations);
        if (c.locations > 0) {
            EXPECT_EQ(layout->locations.back().fit, c.fit);
        }
    }

    // A file that is not there is refused with its names already taken.
    CQVXLayoutBox missing;
    EXPECT_FALSE(missing.LoadFromFile(FixturePath(QStringLiteral("gone/none.txt"))));
    EXPECT_EQ(missing.name, QStringLiteral("none"));
    EXPECT_EQ(missing.folder, FixturePath(QStringLiteral("gone")));
}

// Fills the layout with values that stand out, so a member that Clone passes over shows up as a
// difference. A member added to the layout needs a value and a check here as well, or its loss
// goes unnoticed.
TEST(LayoutBoxCatalogue, CloneCopiesEveryField)
{
    CQVXLayoutBox layout;
    layout.folder = QStringLiteral("f");
    layout.name = QStringLiteral("n");
    layout.boxId = QStringLiteral("id");
    layout.extraText = QStringLiteral("e");
    layout.path = QStringLiteral("p");
    layout.extraNumber = 7;
    layout.secondExtraText = QStringLiteral("s");
    layout.mirrorX = 1;
    layout.mirrorY = 1;
    TQVXLayoutBoxLocate location;
    location.offset = QStringLiteral("a");
    location.x2 = 50.0;
    location.fit = 1;
    location.text = QStringLiteral("t");
    // One entry is enough to show that the list is copied with its contents and not just created
    // empty.
    layout.locations.push_back(location);

    const std::unique_ptr<CQVXLayoutBox> clone = layout.Clone();
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->folder, layout.folder);
    EXPECT_EQ(clone->name, layout.name);
    EXPECT_EQ(clone->boxId, layout.boxId);
    EXPECT_EQ(clone->extraText, layout.extraText);
    EXPECT_EQ(clone->path, layout.path);
    EXPECT_EQ(clone->extraNumber, 7);
    EXPECT_EQ(clone->secondExtraText, layout.secondExtraText);
    EXPECT_EQ(clone->mirrorX, 1);
    EXPECT_EQ(clone->mirrorY, 1);
    ASSERT_EQ(clone->locations.size(), 1u);
    EXPECT_EQ(clone->locations[0].offset, QStringLiteral("a"));
    EXPECT_DOUBLE_EQ(clone->locations[0].x2, 50.0);
    EXPECT_EQ(clone->locations[0].fit, 1);
    EXPECT_EQ(clone->locations[0].text, QStringLiteral("t"));
}

// Three things decide the outcome: the ending of the file name, the verdict of each file's loader,
// and the order of the walk, in which a folder's own files come before those of its subfolders.
// Neither c.ini nor f.txt.bak is listed, as their names do not end in .txt.
TEST(LayoutBoxCatalogue, FolderScanReadsBoxFilesOfEverySubfolder)
{
    // The progress title and text are looked up in this message table, and they reappear in the
    // recorded "begin" call.
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgProgressReadingLayouts, QStringLiteral("Layouts"));
    messages.m_messages.insert(kMsgProgressWait, QStringLiteral("Reading layouts"));

    const QByteArray good = kInformation + Location(1, kFullKeys);
    WriteFixtureFile(QStringLiteral("tpl/a.txt"), BoxFile(good));
    WriteFixtureFile(QStringLiteral("tpl/b.txt"), BoxFile(Location(1, kFullKeys))); // refused: no box id
    WriteFixtureFile(QStringLiteral("tpl/c.ini"), BoxFile(good));
    WriteFixtureFile(QStringLiteral("tpl/e/e.txt"), BoxFile(good));
    WriteFixtureFile(QStringLiteral("tpl/e/deep/f.txt"), BoxFile(good));
    WriteFixtureFile(QStringLiteral("tpl/e/deep/f.txt.bak"), BoxFile(good));

    // What the array held goes, and so does its mirror state.
    CQVXLayoutBoxArray array;
    // An entry and a mirror state are put in first, so the scan has something to discard.
    array.Add(std::make_unique<CQVXLayoutBox>());
    array.SetMirrorState(LAYOUTMIRROR_LEFTRIGHT, CKD_RectW(), CKD_RectW());

    CFakeLayoutFolderProgress progress;
    array.LoadFolder(FixturePath(QStringLiteral("tpl")), &progress);
    EXPECT_EQ(array.GetMirrorState(), LAYOUTMIRROR_NONE);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetAt(0)->name, QStringLiteral("a"));
    EXPECT_EQ(array.GetAt(1)->name, QStringLiteral("e"));
    EXPECT_EQ(array.GetAt(2)->name, QStringLiteral("f"));
    EXPECT_EQ(array.GetAt(2)->folder, FixturePath(QStringLiteral("tpl/e/deep")));
    // Four box files listed (a, b, e, f); b is dropped.
    EXPECT_EQ(progress.m_calls, (QStringList{"begin Layouts|Reading layouts|4", "position 0", "position 2",
                                             "position 3", "position 4", "end"}));

    // Without progress nothing is shown; a missing folder leaves an empty array.
    array.LoadFolder(FixturePath(QStringLiteral("tpl/e")), nullptr);
    // Two and not five: each scan replaces the earlier content instead of adding to it.
    EXPECT_EQ(array.GetSize(), 2);
    array.LoadFolder(FixturePath(QStringLiteral("none")), &progress);
    EXPECT_EQ(array.GetSize(), 0);
    // The recorder keeps adding to one list, so the six calls of the first scan are skipped. An
    // empty listing still opens, reports its total of 0 and closes.
    EXPECT_EQ(progress.m_calls.mid(6), (QStringList{"begin Layouts|Reading layouts|0", "position 0", "end"}));

    array.Add(std::make_unique<CQVXLayoutBox>());
    array.SetMirrorState(LAYOUTMIRROR_TOPBOTTOM, CKD_RectW(), CKD_RectW());
    array.DeleteAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetMirrorState(), LAYOUTMIRROR_NONE);
}

// Unlike a folder scan, the library reader adds to what the array holds. A folder without a path
// is skipped with all its entries, and an entry needs both a name and a dipName.
TEST(LayoutBoxCatalogue, BoxLibrarySkipsIncompleteEntriesAndAppends)
{
    const QString path = WriteFixtureFile(
        QStringLiteral("boxData.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<box-data>\n"
        " <folder><file-name name=\"x.txt\" dipName=\"X\"><boxid>skipped</boxid></file-name></folder>\n"
        " <folder path=\"/lib/one\">\n"
        "  <file-name name=\"a.txt\"><boxid>no display name</boxid></file-name>\n"
        "  <file-name dipName=\"no name\"/>\n"
        "  <file-name name=\"b.txt\" dipName=\"Bee\">\n"
        "   <boxid>single_b</boxid><boxid>second</boxid>\n"
        "   <item offset=\"A\" x1=\"10.5\" y1=\"20\" x2=\"30\" y2=\"40\" rotate=\"-12.25\" fit=\"true\"/>\n"
        "   <item offset=\"b\" x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>\n"
        "   <item x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" rotate=\"0\"/>\n"
        "   <item offset=\"c\" x1=\"abc\" y1=\"2\" x2=\"3\" y2=\"4\" rotate=\"0\"/>\n"
        "  </file-name>\n"
        "  <file-name name=\"c.txt\" dipName=\"Sea\"/>\n"
        " </folder>\n"
        "</box-data>\n");
    CQVXLayoutBoxArray array;
    auto kept = std::make_unique<CQVXLayoutBox>();
    kept->name = QStringLiteral("kept");
    array.Add(std::move(kept));
    // Zero means success. The reader runs inside the callback, so its result becomes the result of
    // the whole load.
    EXPECT_EQ(LoadXmlDomFile(path, [&array](CXmlDocument& document) { return ReadBoxData(document, &array); }), 0u);

    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetAt(0)->name, QStringLiteral("kept"));
    const CQVXLayoutBox& bee = *array.GetAt(1);
    EXPECT_EQ(bee.folder, QStringLiteral("/lib/one"));
    // The layout's name comes from dipName, while the file name only goes into the path, joined to
    // the folder with a slash.
    EXPECT_EQ(bee.name, QStringLiteral("Bee"));
    // The entry has two boxid elements and the first one counts.
    EXPECT_EQ(bee.boxId, QStringLiteral("single_b"));
    EXPECT_EQ(bee.path, QStringLiteral("/lib/one/b.txt"));
    // Of four items, the one without rotate and the one without offset are dropped. The item with
    // x1="abc" stays, with 0 for that number.
    ASSERT_EQ(bee.locations.size(), 2u);
    EXPECT_EQ(bee.locations[0].offset, QStringLiteral("A")); // the library keeps the case
    EXPECT_DOUBLE_EQ(bee.locations[0].x1, 10.5);
    EXPECT_DOUBLE_EQ(bee.locations[0].y2, 40.0);
    EXPECT_DOUBLE_EQ(bee.locations[0].rotate, -12.25);
    // The item says fit="true", but this route leaves the flag at 0, unlike the text files.
    EXPECT_EQ(bee.locations[0].fit, 0);
    EXPECT_EQ(bee.locations[1].offset, QStringLiteral("c"));
    EXPECT_DOUBLE_EQ(bee.locations[1].x1, 0.0);
    const CQVXLayoutBox& sea = *array.GetAt(2);
    EXPECT_EQ(sea.name, QStringLiteral("Sea"));
    // An entry with neither box id nor items is still kept, whereas a box file without an id is
    // refused.
    EXPECT_TRUE(sea.boxId.isEmpty());
    EXPECT_TRUE(sea.locations.empty());

    const QString other = WriteFixtureFile(QStringLiteral("other.xml"),
                                           "<box-date><folder path=\"/x\"><file-name name=\"a\" dipName=\"A\"/>"
                                           "</folder></box-date>");
    // The root element is box-date, not box-data. The entry inside it is complete, so the
    // unchanged count of 3 shows that the root name alone refuses the document.
    EXPECT_NE(LoadXmlDomFile(other, [&array](CXmlDocument& document) { return ReadBoxData(document, &array); }), 0u);
    EXPECT_EQ(array.GetSize(), 3);
}

// The order must not depend on locale or letter case: "B" (0x42) comes before "a" (0x61), and the
// empty folder comes first.
TEST(LayoutBoxCatalogue, FoldersCompareByCodeUnits)
{
    const QString folders[] = {
        QStringLiteral("b"),  QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("ab"),
        QString(),            QString(QChar(0xFF21)),
        QString::fromUtf16(u"\U0001F600"), // a surrogate pair sorts below U+FF21 by its code units
    };
    std::vector<std::unique_ptr<CQVXLayoutBox>> layouts;
    for (const QString& folder : folders) {
        layouts.push_back(std::make_unique<CQVXLayoutBox>());
        layouts.back()->folder = folder;
    }
    // The sort needs a strict order, so equal folders must compare as not less; testing for a
    // result below 0 gives that.
    std::stable_sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) {
        return CompareLayoutBoxFolders(*a, *b) < 0;
    });
    QStringList sorted;
    for (const auto& layout : layouts)
        sorted.append(layout->folder);
    EXPECT_EQ(sorted, (QStringList{QString(), "B", "a", "ab", "b", QString::fromUtf16(u"\U0001F600"),
                                   QString(QChar(0xFF21))}));

    CQVXLayoutBox a;
    CQVXLayoutBox b;
    a.folder = QStringLiteral("/lib/x");
    b.folder = QStringLiteral("/lib/x");
    EXPECT_EQ(CompareLayoutBoxFolders(a, b), 0);
    b.folder = QStringLiteral("/lib/y");
    // The result is exactly -1 or 1, not just some negative or positive number.
    EXPECT_EQ(CompareLayoutBoxFolders(a, b), -1);
    EXPECT_EQ(CompareLayoutBoxFolders(b, a), 1);
}

// Follows a layout from a set into a box: the set reader supplies a path in layoutFile, and the
// ordinary box file loader must accept what lies there. The non-ASCII box id has to survive both
// steps.
TEST(LayoutBoxCatalogue, ReadsTheBoxFileOfALayoutSetItem)
{
    // The layout text as the automatic layout writes it into a layout set.
    const QString path = WriteFixtureFile(
        QStringLiteral("sets/travel.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<layout-set booktype=\"ALL\" size=\"ALL\"><name>Travel</name><item id=\"p1\">\n"
        "        [information]\n            boxid=spread_\xE5\x86\x99\n"
        "        [num1]\n            offset=a\n            X1=12.50000\n            Y1=0.00000\n"
        "            X2=100.00000\n            Y2=87.25000\n            rotate=90.0\n            fit=true\n"
        "        [num2]\n            offset=b\n            X1=0.00000\n            Y1=0.00000\n"
        "            X2=50.00000\n            Y2=100.00000\n            rotate=0.0\n"
        "</item></layout-set>\n");
    TQVXLayoutSet set;
    ASSERT_EQ(LoadXmlDomFile(path, [&set](CXmlDocument& document) { return ReadLayoutSet(document, &set); }), 0u);
    // Guards the access to the first item below.
    ASSERT_EQ(set.items.size(), 1u);

    CQVXLayoutBox layout;
    ASSERT_TRUE(layout.LoadFromFile(set.items[0].layoutFile));
    EXPECT_EQ(layout.boxId, QString::fromUtf8("spread_\xE5\x86\x99"));
    ASSERT_EQ(layout.locations.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.locations[0].x1, 12.5);
    EXPECT_DOUBLE_EQ(layout.locations[0].y2, 87.25);
    EXPECT_DOUBLE_EQ(layout.locations[0].rotate, 90.0);
    EXPECT_EQ(layout.locations[0].fit, 1);
    EXPECT_EQ(layout.locations[1].offset, QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(layout.locations[1].x2, 50.0);
    EXPECT_EQ(layout.locations[1].fit, 0);
}
