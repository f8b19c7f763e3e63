/*
 * Checks the box library from file to index and back: the exact text FormatIndex gives, what a
 * second library reads from a saved index, which entries are refused, and how adding, querying and
 * removing treat folders and letter case. MakeBox builds boxes in memory for the formatting tests,
 * while WriteBoxFile puts real files below the template folder for the library to parse. The tests
 * work on the template folder and the index path that the application functions return, so what
 * lies there decides whether a load reads an index or scans the folder. The last test goes through
 * CAppBoxOutputLibrary, which changes the same library object it was given.
 */
#include "app/CAppBoxOutputLibrary.h"
#include "app/CQVXBoxLibrary.h"

#include "foundation/AppFolders.h"

#include "support/TestFiles.h"

#include "BoxFileFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

namespace {

// No file is written; the path is only put together from folder and name. An empty folder gives
// the path "/loose.txt" while the folder member stays empty, and that empty member is what puts
// the box outside the folder elements in the index text.
std::unique_ptr<CQVXLayoutBox> MakeBox(const QString& folder, const QString& name, const QString& boxId,
                                       std::vector<TQVXLayoutBoxLocate> locations = {})
{
    auto box = std::make_unique<CQVXLayoutBox>();
    box->folder = folder;
    box->name = name;
    box->boxId = boxId;
    box->path = folder + QLatin1Char('/') + name + QStringLiteral(".txt");
    box->locations = std::move(locations);
    return box;
}

TQVXLayoutBoxLocate Location(const QString& offset, double x1, double y1, double x2, double y2, double rotate)
{
    TQVXLayoutBoxLocate location;
    location.offset = offset;
    location.x1 = x1;
    location.y1 = y1;
    location.x2 = x2;
    location.y2 = y2;
    location.rotate = rotate;
    return location;
}

QString TemplateFolder()
{
    return GetAppFolderPath(APPFOLDER_TEMPLATE);
}

// A box file in the template folder; returns its path.
QString WriteBoxFile(const QString& relativePath, const QByteArray& boxId)
{
    // The last argument ends up as x2 of the location in the file: the round trip test expects
    // 30.5 there.
    return WriteBoxFileAt(TemplateFolder() + QLatin1Char('/') + relativePath, boxId, "30.5");
}

// Switches the process to German number formats for the test's duration.
class CGermanNumbers {
public:
    // The Qt default is copied in the initialiser list, before the body replaces it.
    CGermanNumbers()
        : m_qtLocale(QLocale())
    {
        // With a null second argument setlocale only asks for the current name. The name is copied
        // into a string because the next setlocale call may overwrite the buffer it points to.
        if (const char* old = std::setlocale(LC_NUMERIC, nullptr))
            m_cLocale = old;
        // If this locale is not installed, setlocale returns null and changes nothing; the Qt
        // default below still turns German.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // Both settings are process-wide, so without this the tests that run later would still see
    // German numbers.
    ~CGermanNumbers()
    {
        std::setlocale(LC_NUMERIC, m_cLocale.c_str());
        QLocale::setDefault(m_qtLocale);
    }

private:
    QLocale m_qtLocale;
    // "C" is the locale a C program starts in, and it stays the value to restore should the query
    // give null.
    std::string m_cLocale = "C";
};

} // namespace

TEST(BoxLibrary, IndexTextIsExactUnderAnyLocale)
{
    // It needs a name: an unnamed temporary would be destroyed at the end of this statement, and
    // the German formats would be gone before FormatIndex runs.
    const CGermanNumbers german;
    std::vector<std::unique_ptr<CQVXLayoutBox>> boxes;
    boxes.push_back(MakeBox(QStringLiteral("/t/Flowers"), QStringLiteral("rose"), QStringLiteral("spread_a"),
                            {Location(QStringLiteral("a"), 33.3333333, 0, 50, 100, 90),
                             Location(QStringLiteral("b"), 1.5, 2.25, 3.125, 4.0, -12.345)}));
    boxes.push_back(MakeBox(QStringLiteral("/t/Animals"), QStringLiteral("cat"), QStringLiteral("single")));
    boxes.push_back(MakeBox(QString(), QStringLiteral("loose"), QStringLiteral("x")));

    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<box-data>\n"
        "        <file-name name=\"loose.txt\" dipName=\"loose\">\n"
        "            <boxid>x</boxid>\n"
        "        </file-name>\n"
        "    <folder path=\"/t/Animals\">\n"
        "        <file-name name=\"cat.txt\" dipName=\"cat\">\n"
        "            <boxid>single</boxid>\n"
        "        </file-name>\n"
        "    </folder>\n"
        "    <folder path=\"/t/Flowers\">\n"
        "        <file-name name=\"rose.txt\" dipName=\"rose\">\n"
        "            <boxid>spread_a</boxid>\n"
        "            <item offset=\"a\" x1=\"33.33333\" y1=\"0.00000\" x2=\"50.00000\" y2=\"100.00000\" rotate=\"90.00\"/>\n"
        "            <item offset=\"b\" x1=\"1.50000\" y1=\"2.25000\" x2=\"3.12500\" y2=\"4.00000\" rotate=\"-12.35\"/>\n"
        "        </file-name>\n"
        "    </folder>\n"
        "</box-data>\n";
    EXPECT_EQ(CQVXBoxLibrary::FormatIndex(boxes), expected);
}

// The boxes are added in the reverse of the expected order, so the second check shows sorting and
// not insertion order. "/t/Flo" comes first because upper-case F has the lower character code; a
// comparison that ignored case would merge the two into one group.
TEST(BoxLibrary, FoldersDifferingInCaseAreTwoGroups)
{
    std::vector<std::unique_ptr<CQVXLayoutBox>> boxes;
    boxes.push_back(MakeBox(QStringLiteral("/t/flo"), QStringLiteral("b"), QStringLiteral("id")));
    boxes.push_back(MakeBox(QStringLiteral("/t/Flo"), QStringLiteral("a"), QStringLiteral("id")));
    const QByteArray text = CQVXBoxLibrary::FormatIndex(boxes);
    EXPECT_EQ(text.count("<folder "), 2);
    EXPECT_LT(text.indexOf("path=\"/t/Flo\""), text.indexOf("path=\"/t/flo\""));
}

// Folder, file name and box id hold the characters &, <, > and the double quote, which mean
// something in XML. They must be escaped on writing and restored on reading, in attributes as well
// as in element text.
TEST(BoxLibrary, IndexRoundTripKeepsEveryBoxAndAwkwardNames)
{
    const QString folder = TemplateFolder() + QStringLiteral("/A&B <\"x\">");
    CQVXBoxLibrary library;
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("A&B <\"x\">/Tom & \"Jerry\" <1>.txt"), "id&<\">"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Plain/p.txt"), "single_1"));
    ASSERT_EQ(library.Boxes().GetSize(), 2);
    ASSERT_TRUE(library.SaveBoxLibrary());

    // The box files go away: the second library reads the index only.
    QDir(TemplateFolder()).removeRecursively();
    CQVXBoxLibrary read;
    read.LoadBoxLibrary(false, nullptr);
    ASSERT_EQ(read.Boxes().GetSize(), 2);
    const CQVXLayoutBox* awkward = nullptr;
    // The box is looked up by its folder, so the test does not depend on the order in which the
    // index is read.
    for (const auto& box : read.Boxes().Layouts()) {
        if (box->folder == folder)
            awkward = box.get();
    }
    ASSERT_NE(awkward, nullptr);
    EXPECT_EQ(awkward->name, QStringLiteral("Tom & \"Jerry\" <1>"));
    EXPECT_EQ(awkward->boxId, QStringLiteral("id&<\">"));
    // The index holds the folder path and the file name separately, so the full path has to be
    // joined again on loading.
    EXPECT_EQ(awkward->path, folder + QStringLiteral("/Tom & \"Jerry\" <1>.txt"));
    ASSERT_EQ(awkward->locations.size(), 1u);
    EXPECT_EQ(awkward->locations[0].offset, QStringLiteral("a"));
    // An exact comparison works because 30.5 has an exact binary form and the five decimals of the
    // index, 30.50000, lose nothing of it.
    EXPECT_EQ(awkward->locations[0].x2, 30.5);
    EXPECT_EQ(awkward->locations[0].y2, 40.0);
}

// Two ways out of the template folder are tried: a file name that climbs up with "../" from an
// accepted folder, and a folder that lies elsewhere. Only the one entry is dropped in the first
// case, since ok.txt beside it stays. That file is not written here, so an entry does not need its
// box file to be kept.
TEST(BoxLibrary, IndexEntriesOutsideTheTemplateFolderAreDropped)
{
    const QString inside = TemplateFolder() + QStringLiteral("/In");
    const QByteArray index = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<box-data>\n"
                             "    <folder path=\"" + inside.toUtf8() + "\">\n"
                             "        <file-name name=\"ok.txt\" dipName=\"ok\"><boxid>a</boxid></file-name>\n"
                             "        <file-name name=\"../../../escape.txt\" dipName=\"escape\"><boxid>a</boxid></file-name>\n"
                             "    </folder>\n"
                             "    <folder path=\"/tmp\">\n"
                             "        <file-name name=\"far.txt\" dipName=\"far\"><boxid>a</boxid></file-name>\n"
                             "    </folder>\n</box-data>\n";
    // Only the directory is taken from GetIndexPath; the file name is spelled out, so the two must
    // agree or the library would not find this index.
    WriteFixtureFile(QFileInfo(CQVXBoxLibrary::GetIndexPath()).absolutePath(), QStringLiteral("boxData.xml"), index);
    CQVXBoxLibrary library;
    library.LoadBoxLibrary(false, nullptr);
    EXPECT_EQ(BoxNames(library.Boxes()), QStringList({QStringLiteral("ok")}));
}

// Rose and rOSE count as the same name, so the favourite is left out and the one in Flowers stays.
// Tulip has no namesake and is kept. Box names are thus compared without case, while the
// favourites folder itself is recognised by its exact case.
TEST(BoxLibrary, FavouritesNamedLikeAnotherBoxAreLeftOut)
{
    CQVXBoxLibrary library;
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Flowers/Rose.txt"), "a"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Favorite/rOSE.txt"), "a"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Favorite/Tulip.txt"), "a"));
    // A folder that only differs from the favourites folder in case is an ordinary folder.
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("favorite/Lily.txt"), "a"));
    CQVXLayoutBoxArray out;
    library.GetBoxLibrary(out);
    EXPECT_EQ(BoxNames(out), QStringList({QStringLiteral("Lily"), QStringLiteral("Rose"), QStringLiteral("Tulip")}));
    // Copies, not the library's own boxes.
    EXPECT_NE(out.GetAt(0), library.Boxes().GetAt(0));
}

// A bare prefix test on "/Flo" would also take "/Flowers/c.txt", so the match has to end at a path
// separator. The folder "flo" shows that case counts too.
TEST(BoxLibrary, FolderQueriesTakeSubFoldersButNotSiblings)
{
    CQVXBoxLibrary library;
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Flo/a.txt"), "a"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Flo/Sub/b.txt"), "a"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Flowers/c.txt"), "a"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("flo/d.txt"), "a"));
    CQVXLayoutBoxArray out;
    library.GetBoxesInFolder(out, TemplateFolder() + QStringLiteral("/Flo"));
    EXPECT_EQ(BoxNames(out), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

// Removing a folder from the library itself takes only the boxes directly in it: after "/Flo"
// goes, c in "/Flo/Sub" is still there. This differs from GetBoxesInFolder, which includes
// sub-folders, and from the removal through CAppBoxOutputLibrary tested below.
TEST(BoxLibrary, RemovalByPathAndByFolderIsExact)
{
    CQVXBoxLibrary library;
    const QString a = WriteBoxFile(QStringLiteral("Flo/a.txt"), "a");
    library.AddBoxToLibrary(a);
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Flo/b.txt"), "a"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Flo/Sub/c.txt"), "a"));
    library.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Other/d.txt"), "a"));

    // Adding a box again replaces it.
    library.AddBoxToLibrary(a);
    EXPECT_EQ(library.Boxes().GetSize(), 4);
    // A file that does not read is not added, and the old entry goes.
    WriteTestFile(a, "[information]\r\n");
    library.AddBoxToLibrary(a);
    EXPECT_EQ(BoxNames(library.Boxes()), QStringList({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));

    // The path differs from the stored one only in case, so nothing is removed and the count stays
    // at 3.
    library.RemoveBoxFilesFromLibrary({TemplateFolder() + QStringLiteral("/OTHER/d.txt")});
    EXPECT_EQ(library.Boxes().GetSize(), 3);
    library.RemoveBoxFilesFromLibrary({TemplateFolder() + QStringLiteral("/Other/d.txt")});
    EXPECT_EQ(BoxNames(library.Boxes()), QStringList({QStringLiteral("b"), QStringLiteral("c")}));

    library.RemoveBoxFolderFromLibrary(TemplateFolder() + QStringLiteral("/Flo"));
    EXPECT_EQ(BoxNames(library.Boxes()), QStringList({QStringLiteral("c")}));
    library.ClearBoxLibrary();
    EXPECT_EQ(library.Boxes().GetSize(), 0);
}

// Nothing in this test saves an index, so LoadBoxLibrary has to find the boxes by reading the
// files in the sub-folders of the template folder.
TEST(BoxLibrary, NoIndexScansTheTemplateFolder)
{
    WriteBoxFile(QStringLiteral("One/a.txt"), "a");
    WriteBoxFile(QStringLiteral("Two/b.txt"), "b");
    CQVXBoxLibrary library;
    library.LoadBoxLibrary(false, nullptr);
    EXPECT_EQ(BoxNames(library.Boxes()), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

namespace {

// Additions through the output object land in the library it was built on, and adding c twice
// leaves one entry, hence 3 boxes from four calls. Removing "/Trip" also takes "/Trip/Sea", but
// "/Trips" only shares the first letters and stays.
TEST(BoxLibrary, BoxOutputDropsADeletedFolderWithItsSubFolders)
{
    CQVXBoxLibrary library;
    CAppBoxOutputLibrary output(library);
    output.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Trip/a.txt"), "a"));
    output.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Trip/Sea/b.txt"), "a"));
    output.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Trips/c.txt"), "a"));
    output.AddBoxToLibrary(WriteBoxFile(QStringLiteral("Trips/c.txt"), "a"));
    ASSERT_EQ(library.Boxes().GetSize(), 3);
    output.RemoveBoxFolderFromLibrary(TemplateFolder() + QStringLiteral("/Trip"));
    CQVXLayoutBoxArray out;
    library.GetBoxLibrary(out);
    EXPECT_EQ(BoxNames(out), QStringList{QStringLiteral("c")});
}

} // namespace
