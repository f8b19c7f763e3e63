// Setting a book up from a stored product key, and the frame materials read
// back from mask-set and sloppy-border-set files.

#include "project/BookSpecLookup.h"
#include "project/CProject.h"
#include "project/CQVXDecoration.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecKey.h"
#include "foundation/AppFolders.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The values are stored in mixed case, "a4" beside "SQ" and "matte" beside "PHOTO", so the keys in
// the tests can differ from them in letter case only.
const QByteArray kIndex = R"(<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo book</booktype-item></booktype>
 <size><size-set booktype="PHOTO"><size-item val="a4">A4</size-item><size-item val="SQ">Square</size-item></size-set></size>
 <page><page-set><page-item val="4">4</page-item><page-item val="2">2</page-item></page-set></page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="cmyk" filepath="color/Coated.icc">CMYK</colorspace-item></colorspace-set></colorspace>
 <spec filepath="products/photo/bookspec.xml"/>
 <orderform filepath="products/photo/orderform.xml"/>
 <ui filepath="products/photo/ui.xml"/>
 <xmlfmt filepath="products/photo/xmlfmt.xml"/>
 <bookopen-message booktype="PHOTO">Enjoy</bookopen-message>
</bookindex>
)";

class BookLookupTest : public ::testing::Test, public CProjectFixture {
protected:
    // The index is written first, so it is already in place when the project is created.
    void SetUp() override
    {
        WriteBookIndex(kIndex);
        project = std::make_unique<CProject>();
    }

    // Wraps the items in the given root element, adds the checksum and returns the path. The
    // running number gives each set its own file, so an earlier one is not overwritten within a
    // test.
    QString WriteSet(const QByteArray& root, const QByteArray& items)
    {
        return WriteFixtureFile(QStringLiteral("sets/%1.xml").arg(++m_count),
                                MakeChecksummedXml("<" + root + " checksum=\"\">" + items + "</" + root + ">"));
    }
    int m_count = 0;
};

TEST_F(BookLookupTest, KeysFindTheirProductWithoutCase)
{
    CQVXXmlBookIndex index;
    ASSERT_EQ(index.Load(GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/index/bookindex.xml")), 0u);
    // The sizes depend on the book type and are loaded for it before a size is looked up.
    ASSERT_TRUE(index.LoadSizes(QStringLiteral("PHOTO")));
    TQVXXMLValue size;
    EXPECT_TRUE(LookupSizeValue(QStringLiteral("A4"), &size, index));
    // The result carries the index's spelling, "a4", and not the one that was asked for.
    EXPECT_EQ(size.value, QStringLiteral("a4"));
    TQVXXMLValue none;
    // An unknown size also returns true. Only the empty value shows that nothing was found, so a
    // caller has to look at it as well.
    EXPECT_TRUE(LookupSizeValue(QStringLiteral("B5"), &none, index));
    EXPECT_TRUE(none.value.isEmpty());

    // Type, size, finish and colour space are all spelled in another case than in the index, and
    // the book must still be set up.
    TQVXBookSpecKey key{QStringLiteral("x"), QStringLiteral("photo"), QStringLiteral("sq"), QStringLiteral("2"),
                        QStringLiteral("MATTE"), QStringLiteral("CMYK")};
    ASSERT_TRUE(project->CreateFromBookSpecKey(key)) << project->lastErrorText.toStdString();
    EXPECT_GT(project->GetPageCount(), 0);
    EXPECT_EQ(project->bookOpenMessage, QStringLiteral("Enjoy"));

    key.booktype = QStringLiteral("NOVEL");
    // A new project is needed here: the page count of 0 then shows that the failed call created no
    // pages, where the old project would still hold those of the first book.
    project = std::make_unique<CProject>();
    EXPECT_FALSE(project->CreateFromBookSpecKey(key));
    EXPECT_EQ(project->GetPageCount(), 0);

    services.bookIndexPath = QStringLiteral("../outside.xml");
    // The key names an existing product again, so the changed index path is left as the reason for
    // the failure.
    key.booktype = QStringLiteral("PHOTO");
    EXPECT_FALSE(project->CreateFromBookSpecKey(key));
}

TEST_F(BookLookupTest, MaterialSetsAddEntriesWithPictures)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QString frame = FixturePath(QStringLiteral("frames/wave.png"));
    ASSERT_TRUE(QDir().mkpath(FixturePath(QStringLiteral("frames"))));
    ASSERT_TRUE(image.save(frame));
    const QByteArray border = "<sloppy-border color=\"102030\"><data format-type=\"\" name=\"wave.png\" template=\"true\" value=\""
                              + frame.toUtf8() + "\"/></sloppy-border>";
    // Well-formed, but its picture does not exist; this separates a missing picture from a faulty
    // set.
    const QByteArray missing = R"(<sloppy-border color="102030"><data format-type="" name="x.png" template="false" value="/none/x.png"/></sloppy-border>)";

    // No BASE.png yet.
    EXPECT_FALSE(project->LoadSlopyBorderSet(WriteSet("sloppy-border-set", border)));
    const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
    ASSERT_TRUE(QDir().mkpath(borders));
    ASSERT_TRUE(image.save(QDir(borders).filePath(QStringLiteral("BASE.png"))));
    // The base picture is also put into the model, here as a 32-bit buffer scaled to 2 by 2
    // pixels, before the border sets are loaded.
    model.borderBaseImage = QImageToDibBuffer(image.scaled(2, 2), 32, 1);

    // A missing picture does not fail the load. Its entry is left out, so success alone does not
    // mean that a border was added.
    EXPECT_TRUE(project->LoadSlopyBorderSet(WriteSet("sloppy-border-set", missing)));
    EXPECT_TRUE(project->sloppyBorders.empty());
    EXPECT_TRUE(project->LoadSlopyBorderSet(WriteSet("sloppy-border-set", border)));
    ASSERT_EQ(project->sloppyBorders.size(), 1u);
    EXPECT_EQ(project->sloppyBorders[0]->filePath, frame);
    // The text "102030" is red, green, blue, while the stored number keeps red in its lowest byte:
    // 0x10, 0x20 and 0x30 become 0x302010. The mask leaves the top byte out of the comparison.
    EXPECT_EQ(project->sloppyBorders[0]->colour & 0xFFFFFFu, 0x302010u);

    const QByteArray mask = "<mask><data format-type=\"filepath\" name=\"wave.png\" template=\"false\" value=\""
                            + frame.toUtf8() + "\"/></mask>";
    const QByteArray gone = R"(<mask><data format-type="filepath" name="x.png" template="false" value="/none/x.png"/></mask>)";
    // One good and one missing picture in the same set: the good one is kept and the other
    // skipped.
    EXPECT_TRUE(project->LoadStencilSet(WriteSet("mask-set", mask + gone)));
    ASSERT_EQ(project->masks.size(), 1u);
    EXPECT_EQ(project->masks[0]->filePath, frame);
    // A mask without a data element fails the load, unlike one whose picture is merely missing. A
    // set file that does not exist fails as well.
    EXPECT_FALSE(project->LoadStencilSet(WriteSet("mask-set", "<mask/>")));
    EXPECT_FALSE(project->LoadStencilSet(FixturePath(QStringLiteral("sets/none.xml"))));
}

} // namespace
