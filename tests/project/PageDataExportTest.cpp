// The page-data export: the header layout and its checksum, the thumbnail
// block, the template fields, the page XML, the picture folder beside the
// target and what a failed export leaves behind.

#include "project/CProject.h"

#include "definitions/XmlChecksum.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/SaveStyle.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "pagedata/PageDataHeader.h"

#include "support/FullDisk.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Gives 64 lower-case hex digits, the form and length in which the header stores both of its
// digests.
QByteArray Sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Exports page 2 of the test book, which holds one picture and one rectangle, and reads the
// written files back byte by byte. The picture's only source is the photo file written in SetUp,
// so a test can make it missing by removing that file.
class PageDataExportTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        photo = FixturePath(QStringLiteral("photos/photo.jpg"));
        ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
        // Page 2 ("inner"): a picture and a rectangle.
        ChangePage(2, [this](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(1000, 1000, 9000, 7000);
            box->hasImage = 1;
            box->path = photo;
            box->originalPath = photo;
            state.AddObject(std::move(box));
            auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
            rectangle->rect = CKD_RectW(2000, 8000, 5000, 9000);
            state.AddObject(std::move(rectangle));
        });
        // Template images need an active book.
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
    }

    // Targets share one folder under the fixture. The picture folder of a target lies beside it
    // under the same name without the suffix.
    QString Target(const QString& name) const { return FixturePath(QStringLiteral("out/") + name); }

    QString photo;
};

// Checks the parts of the file in the order in which they lie: header, thumbnail, template fields
// if there are any, then the XML. Style 5 is the template: its header carries the style byte 1,
// and it is told apart by its thumbnail and its fields.
TEST_F(PageDataExportTest, HeaderLayoutChecksumAndXmlOffsetPerStyle)
{
    const struct {
        int style;
        int styleByte;
        bool templateFields;
    } cases[] = {{1, 1, false}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {5, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const QString target = Target(QStringLiteral("page%1.qvpage").arg(c.style));
        int error = 0;
        ASSERT_EQ(project->SavePageDataFile(target, 2, c.style, &error), 1);
        EXPECT_EQ(error, 0);
        // The style of an export does not stay with the project: the value is 1 after each of the
        // five styles.
        EXPECT_EQ(project->saveStyle, 1);
        const QByteArray file = ReadTestFile(target);
        // Checked with ASSERT because the fixed offsets below must lie inside the file.
        ASSERT_GT(file.size(), kPageDataHeaderSize);
        EXPECT_EQ(int(quint8(file[0])), 28);
        EXPECT_EQ(int(quint8(file[1])), c.styleByte);
        EXPECT_EQ(file.mid(2, 14), QByteArray(14, '\0'));
        EXPECT_EQ(file.mid(80, 64), QByteArray(64, '\0'));
        EXPECT_EQ(file.mid(152, 8), QByteArray(8, '\0'));
        // The checksum at bytes 16 to 79 covers the header it stands in. It is therefore computed
        // with those 64 bytes filled with the marker, and to check it the marker must be put back
        // first. The replacement has the same length, so no other field moves.
        QByteArray withMarker = file.left(kPageDataHeaderSize);
        withMarker.replace(16, 64, QByteArray(kChecksumMarker, 64));
        EXPECT_EQ(file.mid(16, 64), Sha256Hex(withMarker));

        // The thumbnail's length, eight bytes in little-endian order at offset 144. Where the XML
        // starts follows from it, as the file holds no separate offset that this test reads.
        const quint64 length = qFromLittleEndian<quint64>(file.constData() + 144);
        // Only the template renders its own thumbnail; the book's pages have no picture yet.
        EXPECT_EQ(length > 0, c.templateFields);
        // This holds without a thumbnail too: with a length of 0 the field has the digest of no
        // bytes and is not left as zeros.
        EXPECT_EQ(file.mid(160, 64), Sha256Hex(file.mid(kPageDataHeaderSize, qsizetype(length))));
        qsizetype xmlAt = kPageDataHeaderSize + qsizetype(length);
        if (c.templateFields) {
            EXPECT_EQ(file.mid(kPageDataHeaderSize, 2), QByteArray("\xFF\xD8")) << "a JPEG thumbnail";
            TPageTemplateFields fields;
            ASSERT_TRUE(ParsePageTemplateFields(file.mid(xmlAt, kPageTemplateFieldsSize), &fields));
            EXPECT_EQ(fields.bookType, QStringLiteral("PHOTO"));
            EXPECT_EQ(fields.size, QStringLiteral("A4"));
            EXPECT_EQ(fields.page, QStringLiteral("4"));
            EXPECT_EQ(fields.finish, QStringLiteral("matte"));
            EXPECT_EQ(fields.colorSpace, QStringLiteral("cmyk"));
            EXPECT_EQ(fields.whiteBaseName, QStringLiteral("inner"));
            xmlAt += kPageTemplateFieldsSize;
        }
        const QByteArray xml = file.mid(xmlAt);
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuentarisZuzav version=\"1.0\" checksum=\""));
        EXPECT_TRUE(VerifyXmlChecksum(xml));
        EXPECT_TRUE(xml.contains("<book fileID=\"\" booktype=\"PHOTO\""));
        EXPECT_TRUE(xml.contains("type=\"rectangle\""));
        EXPECT_TRUE(xml.endsWith("  </book>\n</QuentarisZuzav>\n"));

        // The header checksum covers the header only: a changed XML keeps it valid.
        QByteArray changed = file;
        // The file ends in "</QuentarisZuzav>" and a line feed, so the third byte from the end is
        // the v of the closing tag. The XML is damaged while the header stays as it was.
        changed[changed.size() - 3] = 'X';
        QBuffer buffer(&changed);
        buffer.open(QIODevice::ReadOnly);
        TPageDataHeader header;
        ASSERT_TRUE(ReadPageDataHeader(buffer, &header));
        EXPECT_TRUE(header.checksumMatches);
        EXPECT_EQ(header.thumbnailLength, length);
    }
    // The materials lose the template mark again, the cache keeps no work files.
    EXPECT_TRUE(QDir(GetAppFolderPath(APPFOLDER_CACHE)).entryList({QStringLiteral("PageDataExport-*")}).isEmpty());
}

TEST_F(PageDataExportTest, PagePictureBecomesTheThumbnailAndItsFileStays)
{
    // Gives the page a rendered picture, so that style 1 gets a thumbnail as well, which it lacks
    // in the test above.
    ASSERT_NE(project->RefreshPageThumbnail(2), nullptr);
    const QString target = Target(QStringLiteral("rendered.qvpage"));
    int error = 0;
    ASSERT_EQ(project->SavePageDataFile(target, 2, QVXSAVESTYLE_INSIDE, &error), 1);
    const QByteArray file = ReadTestFile(target);
    const quint64 length = qFromLittleEndian<quint64>(file.constData() + 144);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(file.mid(kPageDataHeaderSize, 2), QByteArray("\xFF\xD8"));
    EXPECT_EQ(file.mid(160, 64), Sha256Hex(file.mid(kPageDataHeaderSize, qsizetype(length))));
    EXPECT_TRUE(VerifyXmlChecksum(file.mid(kPageDataHeaderSize + qsizetype(length))));

    // A page picture kept as a file of its own is copied, not consumed.
    const QString own = FixturePath(QStringLiteral("thumbs/page2.jpg"));
    ASSERT_TRUE(WriteTestJpeg(own, 16, 16));
    // Clears the rendered mark and the compressed bytes, so that the path is the only source left
    // for the thumbnail.
    project->pagePictures[2]->rendered = 0;
    project->pagePictures[2]->compressed.clear();
    project->pagePictures[2]->path = own;
    ASSERT_EQ(project->SavePageDataFile(target, 2, QVXSAVESTYLE_INSIDE, &error), 1);
    const QByteArray again = ReadTestFile(target);
    EXPECT_EQ(again.mid(kPageDataHeaderSize, qsizetype(QFileInfo(own).size())), ReadTestFile(own));
    EXPECT_TRUE(QFileInfo::exists(own));

    // One read from a book gives the bytes the book carried, its file gone.
    QByteArray kept = ReadTestFile(own);
    // The file is removed first, so the bytes found in the export can only be those handed to
    // KeepCompressed.
    ASSERT_TRUE(QFile::remove(own));
    project->pagePictures[2]->KeepCompressed(kept, 16, 16);
    ASSERT_EQ(project->SavePageDataFile(target, 2, QVXSAVESTYLE_INSIDE, &error), 1);
    EXPECT_EQ(ReadTestFile(target).mid(kPageDataHeaderSize, qsizetype(kept.size())), kept);
}

TEST_F(PageDataExportTest, MissingPictureRefusesAllButTheLinkedStyle)
{
    ASSERT_TRUE(QFile::remove(photo));
    for (int style : {1, 2}) {
        // A start value that shows whether the export touched it. A missing picture gives the
        // result 0 with no error code, unlike a failed write, which sets one.
        int error = -7;
        EXPECT_EQ(project->SavePageDataFile(Target(QStringLiteral("missing.qvpage")), 2, style, &error), 0);
        EXPECT_EQ(error, -7) << "untouched";
    }
    EXPECT_FALSE(QFileInfo::exists(Target(QStringLiteral("missing.qvpage"))));
    int error = 0;
    EXPECT_EQ(project->SavePageDataFile(Target(QStringLiteral("missing.qvpagel")), 2, QVXSAVESTYLE_LINKED, &error), 1);
}

TEST_F(PageDataExportTest, FailedWriteKeepsTheOldTargetAndTheSaveStyle)
{
    const QString target = Target(QStringLiteral("old.qvpage"));
    ASSERT_TRUE(WriteTestFile(target, QByteArray("the old page")));
    // Differs from the style of the export below, so the test can tell that a failed export leaves
    // the project's style alone; a successful one would leave 1.
    project->saveStyle = QVXSAVESTYLE_COPIED;
    int error = 0;
    int result = -1;
    {
        // The block limits the full disk to the export. It must be over before the test reads the
        // target and the cache folder again.
        CFullDisk full;
        result = project->SavePageDataFile(target, 2, QVXSAVESTYLE_INSIDE, &error);
    }
    EXPECT_EQ(result, 0);
    // The size limit fails the write without the full-disk sign that /dev/full gives.
    EXPECT_NE(error, 0);
    EXPECT_EQ(project->saveStyle, 2);
    EXPECT_EQ(ReadTestFile(target), QByteArray("the old page"));
    EXPECT_TRUE(QDir(GetAppFolderPath(APPFOLDER_CACHE)).entryList({QStringLiteral("PageDataExport-*")}).isEmpty());
}

TEST_F(PageDataExportTest, PictureFolderBesideTheTarget)
{
    const QString target = Target(QStringLiteral("album.qvpagep"));
    const QString folder = Target(QStringLiteral("album"));
    // A folder of the user's that merely shares the name keeps its files.
    const QString userFile = WriteFixtureFile(folder, QStringLiteral("notes.txt"), QByteArray("mine"));
    int error = 0;
    // The folder exists already but the target does not, so there is no earlier export to replace
    // and nothing in the folder is deleted.
    ASSERT_EQ(project->SavePageDataFile(target, 2, QVXSAVESTYLE_COPIED, &error), 1);
    EXPECT_TRUE(QFileInfo::exists(userFile));
    const QStringList pictures = QDir(folder + QStringLiteral("/Picture")).entryList(QDir::Files);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(ReadTestFile(folder + QStringLiteral("/Picture/") + pictures.first()), ReadTestFile(photo));

    // Replacing a page-data file of style 2 replaces its picture folder.
    const QString stale = WriteFixtureFile(folder, QStringLiteral("Picture/stale.jpg"), QByteArray("old"));
    // Now the target exists as a page-data file of style 2, and its folder is replaced as a whole.
    // That takes the stale picture and also the user's file that the first export had spared.
    ASSERT_EQ(project->SavePageDataFile(target, 2, QVXSAVESTYLE_COPIED, &error), 1);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(userFile));
    EXPECT_EQ(QDir(folder + QStringLiteral("/Picture")).entryList(QDir::Files).size(), 1);

    // Style 3 copies its pictures over what is there, deleting nothing.
    const QString linkedTarget = Target(QStringLiteral("album.qvpagel"));
    const QString kept = WriteFixtureFile(folder, QStringLiteral("Picture/kept.jpg"), QByteArray("kept"));
    // The suffix differs but the name without it is the same, so this export uses the same folder
    // album as the one before.
    ASSERT_EQ(project->SavePageDataFile(linkedTarget, 2, QVXSAVESTYLE_LINKED, &error), 1);
    EXPECT_TRUE(QFileInfo::exists(kept));
}

} // namespace

// The header module on its own: template fields in their 128 bytes.
TEST(PageDataHeaderTest, TemplateFieldsEscapeCutAtCharactersAndEndInZero)
{
    TPageTemplateFields fields;
    fields.bookType = QStringLiteral("A&B <\"'>");
    // 200 characters of three bytes each make 600 bytes for a field that holds 127 and a closing
    // zero. 42 characters take 126 bytes and a 43rd would need 129, so the cut falls after the
    // 42nd and one more byte stays unused.
    fields.size = QString(200, QChar(0x3042)); // three UTF-8 bytes each
    fields.page = QStringLiteral("4");
    fields.finish = QString(130, u'x');
    fields.colorSpace = QStringLiteral("cmyk");
    fields.whiteBaseName = QStringLiteral("a&b");
    const QByteArray bytes = BuildPageTemplateFields(fields);
    ASSERT_EQ(bytes.size(), kPageTemplateFieldsSize);
    // The escaped text is 28 bytes long, so the comparison over 38 bytes also covers ten of the
    // zeros that fill up the field.
    EXPECT_EQ(bytes.left(38), QByteArray("A&amp;B &lt;&quot;&apos;&gt;").leftJustified(38, '\0'));
    for (int i = 0; i < kPageTemplateFieldCount; ++i)
        EXPECT_EQ(bytes.at(i * kPageTemplateFieldSize + 127), '\0') << "field " << i;
    EXPECT_EQ(bytes.mid(128, 126), QString(42, QChar(0x3042)).toUtf8());
    // The last field, at 5 * 128 = 640, is stored as it is: its & is not escaped as in the first
    // field. The length of 4 is given so that the closing zero is compared too.
    EXPECT_EQ(bytes.mid(5 * 128, 4), QByteArray("a&b\0", 4));

    TPageTemplateFields back;
    // Reading takes the escapes back out, so the first field equals its source again. What was cut
    // stays cut: 42 of 200 characters in the size and 127 of 130 in the finish.
    ASSERT_TRUE(ParsePageTemplateFields(bytes, &back));
    EXPECT_EQ(back.bookType, fields.bookType);
    EXPECT_EQ(back.size, QString(42, QChar(0x3042)));
    EXPECT_EQ(back.finish, QString(127, u'x'));
    EXPECT_EQ(back.whiteBaseName, QStringLiteral("a&b"));
}
