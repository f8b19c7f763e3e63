// The organizer window's page services: layout boxes from a page's photos,
// not-placed marks and the file check before a save.

#include "organizer/OrgPageServices.h"

#include "model/LengthUnits.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both files of the c photo are here, so the box test skips it for its unreadable size and not for
// a missing file. /p/b.jpg is left out to force the use of its working copy.
const QStringList kOrgPageServicesExisting{"/p/a.jpg", "/w/b.jpg", "/p/c.jpg", "/w/c.jpg"};

bool OrgPageServicesExists(const QString& path)
{
    return kOrgPageServicesExisting.contains(path);
}

} // namespace

TEST(OrgPageServices, BoxesUseTheWorkingCopyAndSkipUnreadableSizes)
{
    const std::vector<TOrgPagePhoto> photos{
        {"/p/a.jpg", "", 90.0},        // the photo itself
        {"/p/b.jpg", "/w/b.jpg", 0.0}, // missing: its working copy
        {"/p/c.jpg", "/w/c.jpg", 0.0}, // size unreadable: skipped, still counted
        {"/p/d.jpg", "/w/d.jpg", 0.0}, // neither file
    };
    // Only the photo's own path fails for c, not /w/c.jpg, so the skip also shows that an
    // unreadable size does not bring in the working copy.
    const auto pixelSize = [](const QString& path, int* w, int* h) {
        if (path == "/p/c.jpg" || path.isEmpty())
            return false;
        *w = 600;
        *h = 300;
        return true;
    };
    std::vector<TOrgBoxPlan> boxes;
    // The result counts the photos handed in, not the boxes made: four photos give two boxes here.
    EXPECT_EQ(PlanOrgPageBoxes(photos, QVXUNIT_MILLIMETER, 300, OrgPageServicesExists, pixelSize, boxes), 4);
    // Stops the test here on a wrong count, since the lines below index both boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].picture, "/p/a.jpg");
    EXPECT_EQ(boxes[0].source, "/p/a.jpg");
    EXPECT_EQ(boxes[0].rotation, 90.0);
    // The box shows the working copy, while source keeps the photo's own path.
    EXPECT_EQ(boxes[1].picture, "/w/b.jpg");
    EXPECT_EQ(boxes[1].source, "/p/b.jpg");
    // 600 x 300 pixels at 300 dpi: 50.8 x 25.4 mm, held in thousandths.
    EXPECT_NEAR(boxes[1].size.width(), 50800.0, 1e-6);
    EXPECT_NEAR(boxes[1].size.height(), 25400.0, 1e-6);
    EXPECT_EQ(ChooseOrgBoxPicture({"/p/d.jpg", "/w/d.jpg", 0.0}, OrgPageServicesExists), QString());
}

TEST(OrgPageServices, NotPlacedMarksOnlyWhenTheCountsMatch)
{
    // The marks invert the flags: a placed photo gets 0, one left out gets 1.
    EXPECT_EQ(GetOrgNotPlacedMarks({true, false, true}, 3), (std::vector<int>{0, 1, 0}));
    // Two flags for three photos cannot be matched up, so no marks come back rather than a partial
    // list.
    EXPECT_TRUE(GetOrgNotPlacedMarks({true, false}, 3).empty());
    EXPECT_TRUE(GetOrgNotPlacedMarks({}, 0).empty());
}

// A missing photo without a working copy ends the check at once. A missing working copy is only
// noted, and the check runs on to the end of that page, so a later miss there replaces it:
// /w/m1.jpg gives way to /w/m2.jpg, and /p/m3.jpg on the next page is not reported.
TEST(OrgPageServices, CheckImageFilesExistReportsAsAPageIsRead)
{
    struct TCase {
        const char* name;
        std::vector<std::vector<TOrgPagePhoto>> pages;
        bool ok;
        QString missing;
    };
    const TCase cases[] = {
        {"all there", {{{"/p/a.jpg", ""}, {"/p/x.jpg", "/w/b.jpg"}}}, true, ""},
        {"no pages", {}, true, ""},
        {"an empty page", {{}, {{"/p/a.jpg", ""}}}, true, ""},
        {"plain photo missing at once", {{{"/p/m1.jpg", ""}, {"/p/m2.jpg", ""}}}, false, "/p/m1.jpg"},
        {"last missing copy of the page",
         {{{"/p/x.jpg", "/w/m1.jpg"}, {"/p/a.jpg", ""}, {"/p/y.jpg", "/w/m2.jpg"}}, {{"/p/m3.jpg", ""}}},
         false,
         "/w/m2.jpg"},
        {"a missing copy then a missing photo on the page",
         {{{"/p/x.jpg", "/w/m1.jpg"}, {"/p/m2.jpg", ""}}},
         false,
         "/p/m2.jpg"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString missing;
        EXPECT_EQ(CheckOrgImageFilesExist(c.pages, OrgPageServicesExists, &missing), c.ok);
        EXPECT_EQ(missing, c.missing);
        // The path output is optional; without it the answer must be the same.
        EXPECT_EQ(CheckOrgImageFilesExist(c.pages, OrgPageServicesExists, nullptr), c.ok);
    }
}

TEST(OrgPageServices, BoxSizeFollowsTheExifOrientation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));
    // An Exif segment with orientation 6 (turned a quarter) right after the start.
    const QByteArray exif = QByteArray::fromHex("FFE10022457869660000" "4D4D002A00000008" "0001" "011200030000000100060000" "00000000");
    const QString plain = dir.filePath("plain.jpg");
    const QString turned = dir.filePath("turned.jpg");
    // The segment goes in after the two bytes of the JPEG start marker, so both files hold the
    // same 600 x 300 pixels. Each file closes at the end of its pass, which flushes it before the
    // sizes are read.
    for (const auto& [path, bytes] : {std::pair{plain, jpeg}, std::pair{turned, jpeg.left(2) + exif + jpeg.mid(2)}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::vector<TOrgBoxPlan> boxes;
    const auto exists = [](const QString& path) { return QFile::exists(path); };
    // No size reader is passed here, so the sizes come from the files themselves.
    EXPECT_EQ(PlanOrgPageBoxes({{plain, "", 0.0}, {turned, "", 0.0}}, QVXUNIT_MILLIMETER, 300, exists, {}, boxes), 2);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].size.width(), 50800.0, 1e-6);
    EXPECT_NEAR(boxes[0].size.height(), 25400.0, 1e-6);
    // The quarter turn swaps the sides, 25.4 x 50.8 mm, though the photo's own angle is 0.
    EXPECT_NEAR(boxes[1].size.width(), 25400.0, 1e-6);
    EXPECT_NEAR(boxes[1].size.height(), 50800.0, 1e-6);
}
