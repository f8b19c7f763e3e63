// The reader of page-data files for replacing pages: refused elements, the
// records it collects, Base64 parts decoded as they arrive, cache file names,
// the copies beside the file for a linked book, and the linked-file rules.

#include "pagedata/CQVXXmlPageDataForReplace.h"

#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A page-data XML whose page holds `page` and whose book ends with `sets`.
QByteArray PageDataReplaceReaderDocument(const QByteArray& page, const QByteArray& sets = QByteArray())
{
    // The page text goes right after the opening page tag, and the sets follow the closing page
    // tag but stay inside the book. Both are pasted in unescaped, so a caller can also pass broken
    // or refused XML. The fixed ids F1, P1 and inner are the ones the collecting test looks for.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<QuentarisZuzav version="1.0" checksum="">
  <book fileID="F1" booktype="PHOTO" size="A4" page="4" finish="matte" colorspace="cmyk">
    <page pageID="P1" fileID="inner">
)" + page + "    </page>\n"
           + sets + "  </book>\n</QuentarisZuzav>\n";
}

// Wraps one image object with index 0 around a data element. The attributes are pasted in as
// written, so the caller brings the quotes, and the content holds value parts when there are any.
QByteArray Picture(const QByteArray& dataAttributes, const QByteArray& dataContent = QByteArray())
{
    return "<object-set><object index=\"0\" type=\"image\"><data " + dataAttributes + ">" + dataContent
           + "</data></object></object-set>\n";
}

// Gives the full path, because the tests compare whole paths and so check the folder together with
// the file name.
QString CacheImage(const QString& name) { return GetAppFolderPath(APPFOLDER_CACHE_IMAGE) + u'/' + name; }

// Runs the reader over one fake model for a whole test. Read makes a new reader each time, while
// the model and the files already on disk stay, so a second read in a test can show how names are
// numbered when earlier files exist.
class PageDataReplaceReaderTest : public ::testing::Test {
protected:
    // The defaults are format version 28 and the inside style. A test that needs other values sets
    // them on the model before it calls Read. The message gives a refused document a text to
    // report, which the refusal test asks for.
    void SetUp() override
    {
        messages.m_messages.insert(kMsgParseFailed, QStringLiteral("The page data cannot be read."));
        model.loadingFormatVersion = 28;
        model.loadingSaveStyle = QVXSAVESTYLE_INSIDE;
        model.workFolder = FixturePath(QStringLiteral("work"));
    }

    // Reads the document as the page-data file "<source>/album.qvpage".
    bool Read(const QByteArray& document)
    {
        // A new reader starts with an empty handler, so nothing collected by an earlier read can
        // pass a later check. The old reader is destroyed here, which ends any reference a test
        // still holds into its handler.
        reader = std::make_unique<CQVXXmlPageDataForReplace>(model);
        // The XML is written to a numbered file in another folder, so the place of copies for a
        // linked book comes from these two fields: the source folder, then "album". They must be
        // set before Load.
        reader->handler.sourceFolder = source;
        reader->handler.sourceTitle = QStringLiteral("album");
        const QString path = WriteFixtureFile(QStringLiteral("xml/%1.xml").arg(++m_count), document);
        return reader->Load(path);
    }

    // Looks into the latest reader. The checked at() throws when the object was not collected, so
    // a missing record fails the test instead of reading past the end.
    const TQVXObjectData& Object(size_t i) const { return reader->handler.content.objects.at(i); }

    // The reader is built on the model, so the two fakes are declared before it and are destroyed
    // after it.
    CFakeFoundationServices messages;
    CFakeModelServices model;
    std::unique_ptr<CQVXXmlPageDataForReplace> reader;
    QString source = FixturePath(QStringLiteral("source"));
    int m_count = 0;
};

TEST_F(PageDataReplaceReaderTest, ElementsOutsideThePageDataFormFailTheLoad)
{
    // Opens six nested elements inside the page. Counting the root as 0, book is 1, page 2,
    // object-set 3, object 4, effect 5, tone 6, channelmixer 7 and red 8, so one more element
    // inside red stands at depth 9.
    const QByteArray tone = R"(<object-set><object type="image"><effect><tone><channelmixer><red>)";
    // Each row breaks one rule inside a page that is otherwise plain. A guideline-set is accepted
    // elsewhere, so its row turns on the origin element, and the last row leaves object-set open
    // so that the closing page tag no longer matches.
    const struct {
        const char* what;
        QByteArray page;
    } cases[] = {
        {"organizer set", "<organizer-set/>\n"},
        {"proof set", "<proof-set><proof/></proof-set>\n"},
        {"guide origin", "<guideline-set><origin X=\"1\" Y=\"2\"/></guideline-set>\n"},
        {"depth nine", tone + "<deeper/></red></channelmixer></tone></effect></object></object-set>\n"},
        {"effect of a text", "<object-set><object type=\"text\"><effect><dropshadow/></effect></object></object-set>\n"},
        {"broken XML", "<object-set>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(PageDataReplaceReaderDocument(c.page)));
        // A refused load must also leave a text behind, so that the caller has something to show.
        EXPECT_FALSE(reader->GetErrorText().isEmpty());
    }
    // The counterpart to the depth row: the same nesting without the extra element loads. This
    // shows that depth 8 is still accepted and that the elements on the way down are not what
    // fails.
    EXPECT_TRUE(Read(PageDataReplaceReaderDocument(tone + "</red></channelmixer></tone></effect></object></object-set>\n")));
}

TEST_F(PageDataReplaceReaderTest, CollectsTheBookPageObjectsGuidesAndGroups)
{
    // One document exercises the record kinds together. It mixes complete entries with ones that
    // lack an attribute, such as the second fill area without a colour and the second guide line
    // without a type, to show what becomes of the gaps.
    ASSERT_TRUE(Read(PageDataReplaceReaderDocument(R"(<whitebase><fill-area index="0" bkcolor="112233"/><fill-area index="1"/></whitebase>
<object-set>
<object index="4" type="balloon" left="1" top="2" right="3" bottom="4"/>
<object index="5" type="text" left="0" top="0" right="10" bottom="10" lock="TRUE">
<text>A</text><text>B</text><font name="Serif" size="12" bold="true"/><color>0080FF</color>
<kerning>3</kerning><equalspacing>true</equalspacing><texttype>vertical</texttype><textmode>center</textmode>
</object>
</object-set>
<guideline-set><guideline type="horizontal" locate="120"/><guideline locate="40"/></guideline-set>
<group-set><group rotate="12.5" object-array="4,5" left="1" top="2" right="3" bottom="4"/></group-set>
)")));
    const auto& h = reader->handler;
    EXPECT_EQ(h.bookKey.fileId, QStringLiteral("F1"));
    EXPECT_EQ(h.bookKey.booktype, QStringLiteral("PHOTO"));
    EXPECT_EQ(h.bookKey.colorspace, QStringLiteral("cmyk"));
    EXPECT_EQ(h.pageId, QStringLiteral("P1"));
    EXPECT_EQ(h.pageFileId, QStringLiteral("inner"));
    // The file writes colours as red, green, blue, while COLORREF keeps red in the low byte, so
    // 112233 becomes 0x332211. The fill area without a colour adds no entry, which leaves one
    // colour for two elements.
    EXPECT_EQ(h.content.fillAreaColours, (std::vector<COLORREF>{0x332211u}));
    ASSERT_EQ(h.content.objects.size(), 2u);
    EXPECT_EQ(Object(0).type, 0) << "an unknown type is kept";
    // The number in the file is kept apart from the position in the list: this object is at
    // position 0 but was written as 4. The group names its members by the written numbers.
    EXPECT_EQ(Object(0).writtenIndex, 4);
    EXPECT_EQ(Object(1).type, 2);
    // The two text elements are joined in document order, with nothing put between them.
    EXPECT_EQ(Object(1).text, QStringLiteral("AB"));
    EXPECT_EQ(Object(1).locked, 1);
    // 0080FF turns into 0xFF8000 once red moves to the low byte, and a text colour also has its
    // top byte set to FF. The border colours further down are stored without that byte.
    EXPECT_EQ(Object(1).colour, 0xFFFF8000u);
    EXPECT_EQ(Object(1).kerning, 3);
    EXPECT_EQ(Object(1).vertical, 1);
    EXPECT_EQ(Object(1).alignment, 1);
    ASSERT_EQ(h.content.guideLines.size(), 2u);
    EXPECT_EQ(h.content.guideLines[0].orientation, 1);
    // The guide line without a type is still collected, with its position.
    EXPECT_EQ(h.content.guideLines[1].position, 40);
    ASSERT_EQ(h.content.groups.size(), 1u);
    EXPECT_EQ(h.content.groups[0].rotation, 12.5);
    // The member list stays as the written text and is not split into numbers here.
    EXPECT_EQ(h.content.groups[0].memberList, QStringLiteral("4,5"));
}

TEST_F(PageDataReplaceReaderTest, KerningOutsideTheRenderableRangeIsClamped)
{
    // The limit is 5000 in both directions. 90000 lies far outside and -5001 one step outside, and
    // both end on the nearest limit, while 4999 passes unchanged. The first entry spells out
    // std::pair so that the type of the braced list can be deduced.
    for (const auto& [written, read] : {std::pair{"90000", 5000}, {"-5001", -5000}, {"4999", 4999}}) {
        ASSERT_TRUE(Read(PageDataReplaceReaderDocument(R"(<object-set><object index="0" type="text" left="0" top="0" right="10" bottom="10">
<text>A</text><kerning>)" + QByteArray(written) + R"(</kerning></object></object-set>
)")));
        EXPECT_EQ(Object(0).kerning, read) << written;
    }
}

TEST_F(PageDataReplaceReaderTest, PartsDecodeInOrderAndOnlyTheExpectedOneCounts)
{
    // Parts standing second, first, third: the counter waits for the second.
    ASSERT_TRUE(Read(PageDataReplaceReaderDocument(Picture(R"(format-type="base64" name="IMG_1.jpg" split-count="3" value="")",
                                      "<value_2>ZGVm</value_2><value_1>YWJj</value_1><value_3>Z2hp</value_3>"))));
    EXPECT_EQ(Object(0).picturePath, CacheImage(QStringLiteral("IMG_1.jpg")));
    // The counter starts by waiting for part 1. Part 2 comes first and is passed over, part 1 is
    // decoded to "abc", and then part 3 arrives while part 2 is awaited and is passed over too.
    // The picture keeps what was decoded, although three parts were announced.
    EXPECT_EQ(ReadTestFile(Object(0).picturePath), QByteArray("abc"));

    // A second read of the same name gets a new file.
    ASSERT_TRUE(Read(PageDataReplaceReaderDocument(Picture(R"(format-type="base64" name="IMG_1.jpg" split-count="2" value="")",
                                      "<value_1>YWJj</value_1><value_2>ZGVm</value_2>"))));
    // IMG_1.jpg from the first read is still in the cache, so the free name begins with the number
    // 2. The earlier picture must not be overwritten, because another record may point to it.
    EXPECT_EQ(Object(0).picturePath, CacheImage(QStringLiteral("IMG_1 (2).jpg")));
    EXPECT_EQ(ReadTestFile(Object(0).picturePath), QByteArray("abcdef"));
    // The list of created files belongs to one reader, so the file of the first read is not in it.
    EXPECT_EQ(reader->handler.createdFiles, QStringList{CacheImage(QStringLiteral("IMG_1 (2).jpg"))});
}

TEST_F(PageDataReplaceReaderTest, BoardsAndFramesByFormatVersion)
{
    // The board carries an inline value and three parts with different content, so the bytes in
    // the written file tell which of the two the reader used.
    const QByteArray board =
        R"(<whitebase><board format-type="base64" original-path="\b\wood.jpg" name="wood.jpg" value="YWJj" split-count="3" template="true">)"
        "<value_1>MTIz</value_1><value_2>NDU2</value_2><value_3>Nzg5</value_3></board></whitebase>\n";
    // The three borders differ in how they announce parts: two parts, a split count of 0, and no
    // split count. All of them carry an inline value, so they differ only where the format version
    // makes the reader look at parts.
    const QByteArray borders = R"(    <sloppy-border-set>
      <sloppy-border index="0" color="FF0000"><data format-type="base64" name="a.png" value="YWJj" split-count="2"><value_1>eHl6</value_1><value_2>cXJz</value_2></data></sloppy-border>
      <sloppy-border index="1" color="00FF00"><data format-type="base64" name="b.png" value="ZGVm" split-count="0"/></sloppy-border>
      <sloppy-border index="2" color="0000FF"><data format-type="base64" name="c.png" value="Z2hp"/></sloppy-border>
    </sloppy-border-set>
)";
    // Version 16 is the last one here that takes the inline value. The same two texts are read
    // again as version 17 below, so the differences come from the version alone.
    model.loadingFormatVersion = 16;
    ASSERT_TRUE(Read(PageDataReplaceReaderDocument(board, borders)));
    const auto& h16 = reader->handler;
    // Boards get a numbered name of their own. From the name in the file, wood.jpg, only the
    // extension is seen again.
    EXPECT_EQ(h16.content.board.pictureFile, CacheImage(QStringLiteral("Board-1.jpg")));
    EXPECT_EQ(ReadTestFile(h16.content.board.pictureFile), QByteArray("abc")) << "inline value, parts ignored";
    // Backslashes in the written path come out as forward slashes.
    EXPECT_EQ(h16.content.board.originalPath, QStringLiteral("/b/wood.jpg"));
    EXPECT_EQ(h16.content.board.templateFlag, 1);
    ASSERT_EQ(h16.sloppyBorders.size(), 3u);
    EXPECT_EQ(h16.sloppyBorders[0].file, CacheImage(QStringLiteral("Slopy-1.png")));
    EXPECT_EQ(h16.sloppyBorders[1].file, CacheImage(QStringLiteral("Slopy-2.png")));
    // The number goes up for each border, and the split count plays no part in this version: all
    // three inline values give a file.
    EXPECT_EQ(h16.sloppyBorders[2].file, CacheImage(QStringLiteral("Slopy-3.png")));
    EXPECT_EQ(h16.sloppyBorders[2].colour, 0xFF0000u);

    model.loadingFormatVersion = 17;
    // This read replaces the reader, so h16 must not be used from here on.
    ASSERT_TRUE(Read(PageDataReplaceReaderDocument(board, borders)));
    const auto& h17 = reader->handler;
    EXPECT_EQ(h17.content.board.pictureFile, CacheImage(QStringLiteral("Board-2.jpg")));
    // The three parts are joined in order, and the inline value that version 16 used does not
    // appear in the file.
    EXPECT_EQ(ReadTestFile(h17.content.board.pictureFile), QByteArray("123456789")) << "only the parts";
    // Two parts give one border, after the second; a split count of 0 gives none.
    ASSERT_EQ(h17.sloppyBorders.size(), 1u);
    // The first border ends when its part count reaches 2, which gives one record with both parts
    // joined. The third border has neither a split count nor parts, so its inline value is not
    // enough for a record in this version.
    EXPECT_EQ(ReadTestFile(h17.sloppyBorders[0].file), QByteArray("xyzqrs"));
    EXPECT_EQ(h17.sloppyBorders[0].index, 0);
}

TEST_F(PageDataReplaceReaderTest, ALinkedBookKeepsInlinePicturesBesideTheFile)
{
    // The active style is that of the book in use and differs here from the loading style, which
    // SetUp leaves at inside. The active one decides where the decoded picture is put.
    model.activeSaveStyle = QVXSAVESTYLE_LINKED;
    model.loadingFormatVersion = 16; // boards inline
    ASSERT_TRUE(Read(PageDataReplaceReaderDocument(Picture(R"(format-type="base64" name="IMG_5.jpg" value="YWJj")")
                              + "<whitebase><board format-type=\"base64\" original-path=\"b\" name=\"t.jpg\" value=\"ZGVm\" template=\"true\"/></whitebase>\n")));
    // The path is made of the source folder, the source title, Picture and the name from the file.
    // It is not in the image cache, so it can go on serving a book that links to its pictures.
    EXPECT_EQ(Object(0).picturePath, source + QStringLiteral("/album/Picture/IMG_5.jpg"));
    EXPECT_EQ(ReadTestFile(Object(0).picturePath), QByteArray("abc"));
    EXPECT_EQ(Object(0).pictureStorage, 1);
    // A template's board stays in the image cache.
    EXPECT_EQ(reader->handler.content.board.pictureFile, CacheImage(QStringLiteral("Board-1.jpg")));
}

TEST_F(PageDataReplaceReaderTest, LinkedFilesByBookStyleFileStyleAndVersion)
{
    // Three real images are placed where a linked value may lead: at an absolute path, under the
    // source folder, and under the data folder. They have to be readable images, since the table
    // also has a row for a file that is none.
    const QString absolute = FixturePath(QStringLiteral("linked/abs.jpg"));
    ASSERT_TRUE(WriteTestJpeg(absolute, 8, 8));
    const QString besideFile = source + QStringLiteral("/rel/side.jpg");
    ASSERT_TRUE(WriteTestJpeg(besideFile, 8, 8));
    const QString inData = GetAppFolderPath(APPFOLDER_DATA) + QStringLiteral("/Illust/star.jpg");
    ASSERT_TRUE(WriteTestJpeg(inData, 8, 8));
    const QString work = model.workFolder;

    // Says which element carries the value: an image object, an illustration object or a sloppy
    // border. The first two stand in the page, the border in the book.
    enum { PICTURE, ILLUSTRATION, BORDER };
    // In the rows for a linked book the active style is 3, and a file that was found is used in
    // place. For another book it is copied: an absolute one to the work folder under its own name,
    // others to the image cache. For a value that starts with a slash the loading style matters as
    // well: with 3 the data folder is searched for illustrations and borders, with 1 the source
    // folder.
    const struct {
        const char* what;
        int kind;
        int active; // A
        int loading; // L
        int version; // V
        QString value; // P
        QString file; // expected; "*" any new cache file
        QString original;
    } cases[] = {
        {"picture found, linked book", PICTURE, 3, 1, 28, absolute, absolute, absolute},
        {"picture found, other book", PICTURE, 1, 1, 28, absolute, work + "/abs.jpg", "orig"},
        {"picture beside the file, linked book", PICTURE, 3, 1, 28, "/rel/side.jpg", besideFile, besideFile},
        {"picture beside the file, other book", PICTURE, 1, 1, 28, "/rel/side.jpg", "*", "orig"},
        {"picture leaving the file's folder", PICTURE, 1, 1, 28, "/../linked/abs.jpg", "", "orig"},
        {"illustration in the data folder", ILLUSTRATION, 3, 3, 28, "/Illust/star.jpg", inData, inData},
        {"illustration copied from the data folder", ILLUSTRATION, 1, 3, 28, "/Illust/star.jpg", "*", "orig"},
        {"border found, linked file", BORDER, 3, 3, 22, absolute, absolute, absolute},
        {"border from the data folder", BORDER, 3, 3, 23, "/Illust/star.jpg", inData, inData},
        {"border beside the file, linked book", BORDER, 3, 1, 28, "/rel/side.jpg", besideFile, besideFile},
        {"border beside the file, other book", BORDER, 1, 1, 28, "/rel/side.jpg", "*", "orig"},
        {"border found, other book", BORDER, 1, 1, 28, absolute, work + "/abs.jpg", absolute},
        {"border that is no image", BORDER, 1, 1, 28, "/../../etc/passwd", "", "orig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three settings must be on the model before Read. The row's name is in the trace,
        // which identifies the row when a check in the shared code below fails.
        model.activeSaveStyle = c.active;
        model.loadingSaveStyle = c.loading;
        model.loadingFormatVersion = c.version;
        const QByteArray value = c.value.toUtf8();
        QString file;
        QString original;
        if (c.kind == BORDER) {
            // Borders go in as the second argument, because they belong to the book and not to the
            // page. Every row writes "orig" as the original path, so a different result shows that
            // the reader replaced it with the path it found.
            ASSERT_TRUE(Read(PageDataReplaceReaderDocument(QByteArray(), "<sloppy-border-set><sloppy-border index=\"0\"><data format-type=\"filepath\" original-path=\"orig\" name=\"x.jpg\" value=\"" + value + "\"/></sloppy-border></sloppy-border-set>\n")));
            ASSERT_EQ(reader->handler.sloppyBorders.size(), 1u);
            file = reader->handler.sloppyBorders[0].file;
            original = reader->handler.sloppyBorders[0].originalPath;
        } else {
            const QByteArray type = c.kind == ILLUSTRATION ? "illust" : "image";
            ASSERT_TRUE(Read(PageDataReplaceReaderDocument("<object-set><object type=\"" + type + "\"><data format-type=\"filepath\" original-path=\"orig\" name=\"x.jpg\" value=\"" + value + "\"/></object></object-set>\n")));
            file = Object(0).picturePath;
            original = Object(0).originalPath;
        }
        // A star stands for a copy whose name the table does not fix. Its folder and a size above
        // 0 are checked instead, because an empty file would also have a proper path.
        if (c.file == u"*") {
            EXPECT_TRUE(file.startsWith(GetAppFolderPath(APPFOLDER_CACHE_IMAGE) + u'/')) << file.toStdString();
            EXPECT_TRUE(QFileInfo(file).size() > 0);
        } else {
            EXPECT_EQ(file, c.file);
        }
        // Checked in the rows without a file as well: there the path written in the document is
        // kept although the picture is empty.
        EXPECT_EQ(original, c.original);
    }
}

} // namespace
