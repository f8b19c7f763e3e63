// The page-data reader on small hand-made page documents in the form the page
// writers produce: versions, picture storage, organizer references, the
// value tables, failures, backgrounds and the file safety of a read.

#include "pagedata/CQVXXmlPageData.h"

#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/SaveStyle.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// One page document: `page` is the page element's content.
QByteArray PageDocument(const QByteArray& page, const QByteArray& pageAttributes = R"(pageID="p1" fileID="inner")")
{
    // The checksum attribute stays empty here. Read and the failure test pass the finished
    // document through MakeChecksummedXml before it goes to disk. A test that wants a page without
    // a pageID replaces the whole attribute string, not the page content.
    return "<QuentarisZuzav version=\"1.0\" checksum=\"\">\n  <page " + pageAttributes + ">\n" + page
           + "  </page>\n</QuentarisZuzav>\n";
}

// Shadow, key line and transparency are written in both forms. The colour tone and overlay blocks
// are added for pictures alone, so a shape built with false shows what the reader leaves in those
// fields when the file has no such elements.
QByteArray Effects(bool picture)
{
    QByteArray effects = R"(<effect>
    <dropshadow enable="true" size="120" length="12" transparency="40" diffusion="7" rotate="30"/>
    <keyline enable="true" color="102030" width="4"/>
)";
    if (picture) {
        // The values differ from one another so that a mix-up between attributes shows: the
        // overlay has application 60, its gradation application 70 and fade-in 20. The blue mixer
        // entry of 900 lies outside the accepted range on purpose.
        effects += R"(    <tone enable="true">
      <color exposure="1" saturation="2" contrast="3" sharpness="4" gamma="1.50" luminance="5" hue="6" union="true"/>
      <channelmixer monochrome="true">
        <red r="100" g="0" b="0"/>
        <green r="0" g="100" b="0"/>
        <blue r="0" g="0" b="900"/>
        <gray r="33" g="33" b="33"/>
      </channelmixer>
    </tone>
    <overlay enable="true" color="FF0000" application="60">
      <gradation enable="true" angle="10" application="70" fade-in="20"/>
    </overlay>
)";
    }
    // This gradation is switched off but still carries a fade-in of 90, and the picture test
    // expects that 90 as the start opacity. The reader takes the value regardless of the enable
    // flag.
    effects += R"(    <transparency enable="true" application="80">
      <gradation enable="false" angle="-45" application="100" fade-in="90"/>
    </transparency>
  </effect>
)";
    return effects;
}

// A picture object with the given data element.
QByteArray ImageObject(const QByteArray& data, int index = 0, const QByteArray& type = "image")
{
    // Produces a complete picture object: data, locate, reverse and effect in that order. The
    // index goes into the file as an attribute and need not match the object's position in the
    // set, which lets a test tell the two apart.
    return "<object index=\"" + QByteArray::number(index) + "\" description=\"false\" type=\"" + type
           + R"(" left="1000" top="2000" right = "51000" bottom="41000" rotate="0.0" lock="false">)" + data
           + R"(<locate X="10" Y="-20" rotate="5.0" movable="true" magnification="1.250" top="90.0"/>
  <reverse horizontal="false" vertical="false"/>
)" + Effects(true) + "</object>\n";
}

// The element closes itself, so it suits data described by attributes alone. Tests with value_1,
// value_2 and further parts write their own data element with an opening and a closing tag.
QByteArray DataLine(const QByteArray& attributes)
{
    return "<data " + attributes + R"( width="40" height="30" template="true" autofit="true" rasterization="true"/>)";
}

// In a raw string the \n in the text element is a backslash followed by the letter n, not a line
// break. The reverse argument is a piece of attribute text, so a caller can leave one attribute
// out altogether.
QByteArray TextObject(const QByteArray& texttype, const QByteArray& textmode, const QByteArray& reverse)
{
    return R"(<object index="1" description="false" type="text" left="0" top="0" right = "100" bottom="100" rotate="0.0" lock="true">
  <text>A\nB</text>
  <font name="Serif" size="12" bold="true" italic="false" underline="true"/>
  <color>0080FF</color>
  <kerning>3</kerning>
  <equalspacing>true</equalspacing>
  <texttype>)" + texttype + "</texttype>\n  <textmode>" + textmode + "</textmode>\n  <reverse " + reverse
           + "/>\n</object>\n";
}

QString CacheImageFolder() { return GetAppFolderPath(APPFOLDER_CACHE_IMAGE); }

// Every file below the per-user root, as paths relative to it.
QSet<QString> PageDataReaderFilesUnder(const QString& folder)
{
    // QDirIterator::next returns each path with the given folder in front, so the entries can be
    // tested with startsWith against other full folder paths. Hidden files are listed too, while
    // folders themselves are not, so creating an empty folder does not show up as a change.
    QSet<QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

// GoogleTest builds a new fixture object for each test, so the reader, the model settings and the
// counter start afresh. Within one test the reader keeps its state from read to read, which is why
// loops that look at objects by position call Clear before each Read.
class PageDataReaderTest : public ::testing::Test {
protected:
    // Writes the document (checksummed) and reads it.
    unsigned Read(const QByteArray& page, const QByteArray& pageAttributes = R"(pageID="p1" fileID="inner")")
    {
        // The counter rises before it is used, so the reads of one test go to pages/1.xml,
        // pages/2.xml and so on, and a later read does not overwrite an earlier document.
        const QString path = WriteFixtureFile(QStringLiteral("pages/%1.xml").arg(++m_count),
                                              MakeChecksummedXml(PageDocument(page, pageAttributes)));
        return reader.LoadPageFile(path);
    }

    // The reference points into the reader's own content, so it must not be used after the next
    // Clear or Read. The at() call throws when the read gave fewer objects than the test expects,
    // which fails the test instead of reading past the end.
    const TQVXObjectData& Object(size_t i) const { return reader.content.objects.at(i); }

    CFakeFoundationServices messages;
    CFakeModelServices model;
    // The reader is constructed with the model, so the model must be declared above it. Members
    // are built in declaration order and destroyed in reverse, which keeps the model alive for as
    // long as the reader exists. Tests change the model's loading fields between reads to imitate
    // different files being opened.
    CQVXXmlPageData reader{model};
    int m_count = 0;
};

TEST_F(PageDataReaderTest, ReadsEveryValueOfAPictureAndItsEffects)
{
    const QString photo = FixturePath(QStringLiteral("photos/a.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 40, 30));
    // The picture is written with index 7 although it is the sole object. It is later found at
    // position 0 with writtenIndex 7, so the number from the file is kept beside the position and
    // does not replace it.
    ASSERT_EQ(Read("<object-set>\n"
                   + ImageObject(DataLine(R"(format-type="filepath" original-path=")" + photo.toUtf8()
                                          + R"(" name="a.jpg" split-count="0" value=")" + photo.toUtf8() + "\""),
                                 7)
                   + "</object-set>\n"),
              0u);
    EXPECT_EQ(reader.pageId, QStringLiteral("p1"));
    EXPECT_EQ(reader.fileId, QStringLiteral("inner"));
    ASSERT_EQ(reader.content.objects.size(), 1u);
    const TQVXObjectData& o = Object(0);
    EXPECT_EQ(o.type, 1);
    EXPECT_EQ(o.writtenIndex, 7);
    EXPECT_EQ(o.right, 51000.0); // the writer's "right = " form
    EXPECT_EQ(o.picturePath, photo);
    EXPECT_EQ(o.pictureStorage, 3); // found where it is linked
    EXPECT_FALSE(o.linkedFileTime.isNull());
    EXPECT_EQ(o.imageOffsetX, 10.0);
    EXPECT_EQ(o.imageOffsetY, -20.0);
    EXPECT_EQ(o.magnification, 1.25);
    EXPECT_EQ(o.imageTopAngle, 90.0);
    EXPECT_EQ(o.movable, 1);
    EXPECT_EQ(o.dropShadow.size, 120);
    EXPECT_EQ(o.dropShadow.angle, 30);
    // The file writes colours as red, green, blue in hex, while a COLORREF holds red in its lowest
    // byte. So 102030, with red 10, green 20 and blue 30, becomes 0x302010. The overlay's FF0000
    // turns into 0x0000FF in the same way.
    EXPECT_EQ(o.keyLine.colour, COLORREF(0x302010));
    EXPECT_EQ(o.colourTone.gamma, 1.5);
    EXPECT_EQ(o.colourTone.brightness, 5);
    EXPECT_EQ(o.colourTone.toning, 1);
    EXPECT_EQ(o.colourTone.channelMix.monochrome, 1);
    // A mixer value from a file is held to -200..200.
    EXPECT_EQ(o.colourTone.channelMix.blue, TQVXChannelMixRow::FromPercentages(0, 0, 200));
    EXPECT_EQ(o.overlay.colour, COLORREF(0x0000FF));
    // The overlay's start opacity comes from the fade-in of the nested gradation (20), not from
    // the application value of the overlay (60) or of the gradation (70).
    EXPECT_EQ(o.overlay.startOpacity, 20);
    EXPECT_EQ(o.transparency.opacity, 80);
    EXPECT_EQ(o.transparency.startOpacity, 90);
    // The object has no frame element, and -1 is what the field holds in that case.
    EXPECT_EQ(o.frameKind, -1);
}

TEST_F(PageDataReaderTest, FormatVersionsDecideTemplateAutofitAndRasterization)
{
    // The data line sets template, autofit and rasterization to true in every case, so a 0 in this
    // table means the version made the reader disregard the attribute. Reading down the rows,
    // template counts at 11 but not at 9, autofit at 15 but not at 11, and rasterization at 20 but
    // not at 15.
    const struct {
        int version;
        bool asTemplate;
        int templateFlag, autofit, rasterization;
    } cases[] = {
        {0, false, 1, 1, 1}, // no version set reads as the current one
        {9, true, 1, 0, 0},  // opened as a template: every picture is template
        {9, false, 0, 0, 0}, {11, false, 1, 0, 0}, {15, false, 1, 1, 0}, {20, false, 1, 1, 1},
    };
    for (const auto& c : cases) {
        // Both model fields are set on every pass, so the template flag of the second case does
        // not carry over into the third, which uses the same version 9 and expects the opposite
        // result.
        model.loadingFormatVersion = c.version;
        model.loadingTemplate = c.asTemplate;
        reader.Clear();
        // The data element has an empty format type, name and value, so no picture file is needed
        // and the flags can be checked on their own.
        ASSERT_EQ(Read("<object-set>" + ImageObject(DataLine(R"(format-type="" name="" value="")")) + "</object-set>"),
                  0u);
        ASSERT_EQ(reader.content.objects.size(), 1u);
        SCOPED_TRACE(c.version);
        EXPECT_EQ(Object(0).templateFlag, c.templateFlag);
        EXPECT_EQ(Object(0).autofit, c.autofit);
        EXPECT_EQ(Object(0).rasterization, c.rasterization);
    }
}

TEST_F(PageDataReaderTest, OldFilesTakeTheStorageFromTheFormatType)
{
    const QString photo = FixturePath(QStringLiteral("photos/old.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 8, 8));
    model.loadingFormatVersion = 4;
    model.loadingSaveStyle = QVXSAVESTYLE_COPIED;
    // Both objects carry the same format type and differ in whether the file exists. The missing
    // one ends with storage 2, the one found at its link with storage 3, although the save style
    // set on the model is the same for both.
    const QByteArray missing = R"(format-type="filepath" original-path="/nowhere/x.jpg" name="x.jpg" value="/nowhere/x.jpg")";
    const QByteArray linked = "format-type=\"filepath\" original-path=\"" + photo.toUtf8()
                              + "\" name=\"old.jpg\" value=\"" + photo.toUtf8() + "\"";
    ASSERT_EQ(Read("<object-set>" + ImageObject(DataLine(missing)) + ImageObject(DataLine(linked), 1)
                   + "</object-set>"),
              0u);
    EXPECT_EQ(Object(0).pictureStorage, 2);
    EXPECT_EQ(Object(1).pictureStorage, 3);
    EXPECT_EQ(Object(1).picturePath, photo);

    // From version 5 on the storage is the save style of the file being opened.
    model.loadingFormatVersion = 5;
    reader.Clear();
    ASSERT_EQ(Read("<object-set>" + ImageObject(DataLine(missing)) + "</object-set>"), 0u);
    // The result is again 2, but the source differs: at version 5 it follows from the save style
    // set above, not from the format type written in the data element.
    EXPECT_EQ(Object(0).pictureStorage, 2);
}

// A linked book names its pictures relative to its own folder: they are found
// there whatever folder the program was started in, and a relative link that
// climbs out of the book's folder finds nothing there or anywhere else.
TEST_F(PageDataReaderTest, RelativeLinksAreFoundBesideTheBookFromAnyWorkingFolder)
{
    // The base folder is given without a trailing slash here, while the background tests give it
    // with one. The reader has to join paths correctly in both forms.
    reader.baseFolder = FixturePath(QStringLiteral("linked-book"));
    const QString photo = reader.baseFolder + QStringLiteral("/photos/a.jpg");
    ASSERT_TRUE(WriteTestJpeg(photo, 8, 8));
    // The same relative name also exists in the working folder, which must not win.
    const QString elsewhere = FixturePath(QStringLiteral("started-here"));
    // The two copies of photos/a.jpg differ in folder and in size (8 by 8 against 4 by 4). The
    // check on picturePath below tells which of them the reader chose.
    ASSERT_TRUE(WriteTestJpeg(elsewhere + QStringLiteral("/photos/a.jpg"), 4, 4));
    ASSERT_TRUE(WriteTestJpeg(elsewhere + QStringLiteral("/secret.jpg"), 4, 4));
    // The working folder belongs to the whole process, not to this test, so the previous one is
    // remembered here and set again at the end for the tests that run afterwards.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere));

    const QByteArray relative = R"(format-type="filepath" original-path="photos/a.jpg" name="a.jpg" value="photos/a.jpg")";
    // Joined to the base folder without any check, this value would lead to
    // started-here/secret.jpg, a file that was created above. The link therefore has a real
    // target, and a failure to find it comes from the reader's rule and not from a missing file.
    const QByteArray climbing = R"(format-type="filepath" original-path="x.jpg" name="x.jpg" value="../started-here/secret.jpg")";
    for (const int style : {3, 1}) {
        SCOPED_TRACE(style);
        model.loadingSaveStyle = style;
        reader.Clear();
        ASSERT_EQ(Read("<object-set>" + ImageObject(DataLine(relative)) + ImageObject(DataLine(climbing), 1)
                       + "</object-set>"),
                  0u);
        EXPECT_EQ(Object(0).picturePath, photo);
        EXPECT_EQ(Object(0).pictureStorage, 3);
        // The path is compared only if the object ended as a linked picture (storage 3). For
        // another storage an empty string stands in, which differs from the secret file's path, so
        // the check concerns binding by link and leaves open what path the object holds otherwise.
        EXPECT_NE(Object(1).pictureStorage == 3 ? Object(1).picturePath : QString(),
                  elsewhere + QStringLiteral("/secret.jpg"));
    }
    QDir::setCurrent(previous);
}

TEST_F(PageDataReaderTest, SplitBase64PartsBecomeOneUtf16TextFile)
{
    model.loadingSaveStyle = QVXSAVESTYLE_PAGE_SET;
    // The parts decode to ABC, DEF and GH, and just the last one carries a fill character. Joined
    // in order they form the single text QUJDREVGR0g=, which is itself valid base64.
    const QByteArray data = R"(<data format-type="base64" original-path="C:/photos/a.jpg" name="P01-1.jpg" split-count="3" value="" width="4" height="3" template="false" autofit="false" rasterization="false">
        <value_1>QUJD</value_1>
        <value_2>REVG</value_2>
        <value_3>R0g=</value_3>
  </data>)";
    ASSERT_EQ(Read("<object-set>" + ImageObject(data) + "</object-set>"), 0u);
    const QString expected = CacheImageFolder() + QStringLiteral("/P01-1.jpg.base64");
    EXPECT_EQ(Object(0).picturePath, expected);
    EXPECT_EQ(Object(0).pictureStorage, 4);
    EXPECT_EQ(Object(0).originalPath, QStringLiteral("C:/photos/a.jpg"));
    const QString text = QStringLiteral("QUJDREVGR0g=");
    // The expected file holds the base64 text itself, not the decoded picture: 12 characters at
    // two bytes each give 24 bytes, with no byte order mark in front. QString stores its
    // characters as 16-bit units in the machine's byte order, which is little-endian here.
    const QByteArray utf16le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(ReadTestFile(expected), utf16le);

    // A missing part fails the whole read.
    QByteArray short_ = data;
    // The split-count attribute still says 3 after the third element is removed, so the document
    // promises a part that it does not hold. The cast is needed because E_FAIL is a negative
    // HRESULT while Read returns an unsigned value.
    short_.replace("<value_3>R0g=</value_3>", "");
    reader.Clear();
    EXPECT_EQ(Read("<object-set>" + ImageObject(short_) + "</object-set>"), unsigned(E_FAIL));
}

TEST_F(PageDataReaderTest, OrganizerReferencesTakeTheMatchingRecord)
{
    const QString photo = FixturePath(QStringLiteral("photos/org.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 8, 8));
    // The record's picture path is held in its value_1 element, with a split-count of 1, in the
    // same shape as split picture data. The layout path is written with backslashes and is
    // expected back with forward slashes.
    const QByteArray organizer = R"(<organizer-set>
        <layout layout-path="C:\layouts\two"/>
  <organizer index="2" original-path=")" + photo.toUtf8()
                                 + R"(" format-type="filepath" rotate="90" split-count="1">      <value_1>)"
                                 + photo.toUtf8() + R"(</value_1>
  </organizer>
    </organizer-set>
)";
    // The value attribute is the index of an organizer record, not a path. Value 2 meets the
    // record above, and the object then takes that record's path as both picture path and original
    // path, in place of D:/old.jpg.
    const QByteArray match = R"(format-type="organizer" original-path="D:/old.jpg" name="old.jpg" split-count="0" value="2")";
    const QByteArray none = R"(format-type="organizer" original-path="D:/lost.jpg" name="lost.jpg" split-count="0" value="5")";
    ASSERT_EQ(Read(organizer + "<object-set>" + ImageObject(DataLine(match)) + ImageObject(DataLine(none), 1)
                   + "</object-set>"),
              0u);
    ASSERT_EQ(reader.content.organizerRecords.size(), 1u);
    EXPECT_EQ(reader.content.organizerRecords[0].pictureFile, photo);
    EXPECT_EQ(reader.content.organizerRecords[0].rotation, 90.0);
    EXPECT_EQ(reader.content.layoutPath, QStringLiteral("C:/layouts/two"));
    EXPECT_EQ(Object(0).organizerPicture, 1);
    EXPECT_EQ(Object(0).picturePath, photo);
    EXPECT_EQ(Object(0).originalPath, photo);
    // No record has index 5. The read still succeeds, the picture path stays empty, and the
    // original path from the data element is kept, so the object still tells which picture it
    // lacked.
    EXPECT_TRUE(Object(1).picturePath.isEmpty());
    EXPECT_EQ(Object(1).originalPath, QStringLiteral("D:/lost.jpg"));
}

TEST_F(PageDataReaderTest, ReverseAndTextModeTables)
{
    // Horizontal mirroring is 0x01 and vertical mirroring 0x10, so both together give 0x11. With
    // the vertical attribute missing the result is 0 even though horizontal is true: the reader
    // takes the pair or nothing.
    const struct {
        const char* reverse;
        int flip;
    } flips[] = {
        {R"(horizontal="true" vertical="true")", 0x11},
        {R"(horizontal="true" vertical="false")", 0x01},
        {R"(horizontal="false" vertical="true")", 0x10},
        {R"(horizontal="true")", 0},
        {R"(horizontal="false" vertical="false")", 0},
    };
    for (const auto& f : flips) {
        reader.Clear();
        ASSERT_EQ(Read("<object-set>" + TextObject("vertical", "top", f.reverse) + "</object-set>"), 0u);
        EXPECT_EQ(Object(0).flip, f.flip) << f.reverse;
    }
    // One field covers both writing directions: left and top give 0, right and bottom give 2.
    // Upper case is accepted, and an empty mode counts as centred (1), not as left.
    const struct {
        const char* mode;
        int alignment;
    } modes[] = {{"left", 0}, {"TOP", 0}, {"center", 1}, {"", 1}, {"right", 2}, {"bottom", 2}};
    for (const auto& m : modes) {
        reader.Clear();
        // The text type is written with a capital H, so this loop also shows that Horizontal is
        // recognised whatever its case and leaves the vertical field at 0.
        ASSERT_EQ(Read("<object-set>" + TextObject("Horizontal", m.mode, R"(horizontal="false" vertical="false")")
                       + "</object-set>"),
                  0u);
        EXPECT_EQ(Object(0).alignment, m.alignment) << m.mode;
        EXPECT_EQ(Object(0).vertical, 0);
    }
    // This refers to the object from the last pass of the loop above. The values checked below
    // come from the fixed part of TextObject and are the same for every mode.
    const TQVXObjectData& text = Object(0);
    EXPECT_EQ(text.text, QStringLiteral("A\\nB")); // kept as the file holds it
    EXPECT_EQ(text.fontName, QStringLiteral("Serif"));
    EXPECT_EQ(text.bold, 1);
    EXPECT_EQ(text.underline, 1);
    EXPECT_EQ(text.locked, 1);
    EXPECT_EQ(text.kerning, 3);
    EXPECT_EQ(text.equalSpacing, 1);
    // Text colours carry a full top byte, unlike the key line and overlay colours. 0080FF gives
    // blue FF, green 80 and red 00 in COLORREF order, which is FF8000, and the top byte FF goes in
    // front.
    EXPECT_EQ(text.colour, COLORREF(0xFFFF8000));
}

// Kerning beyond what the text-render service takes is clamped as the page is
// read: the text is drawn at the widest kerning instead of not at all.
TEST_F(PageDataReaderTest, KerningOutsideTheRenderableRangeIsClamped)
{
    // The cases stand on both sides of the upper edge: 5000 is kept and 5001 becomes 5000. At the
    // lower end -5000 is kept and -70000 becomes -5000, while 12 passes through unchanged.
    const struct {
        const char* written;
        int read;
    } cases[] = {{"5000", 5000}, {"5001", 5000}, {"90000000", 5000}, {"-5000", -5000}, {"-70000", -5000}, {"12", 12}};
    for (const auto& c : cases) {
        reader.Clear();
        QByteArray object = TextObject("horizontal", "left", R"(horizontal="false" vertical="false")");
        // The replacement looks for the exact element text that TextObject writes. If the 3 there
        // is changed, nothing is replaced here and the cases would all read the default kerning.
        object.replace("<kerning>3</kerning>", "<kerning>" + QByteArray(c.written) + "</kerning>");
        ASSERT_EQ(Read("<object-set>" + object + "</object-set>"), 0u) << c.written;
        EXPECT_EQ(Object(0).kerning, c.read) << c.written;
    }
}

TEST_F(PageDataReaderTest, PageLevelSetsAndSkippedObjects)
{
    // The page mixes entries that are kept with entries that are passed over without failing the
    // read: an object of type circle, an object with no type, and a guideline with no type. Each
    // skipped entry stands before or between good ones, so the checks by position also show that
    // no empty slot is left behind.
    const QByteArray page = R"(<whitebase>
      <fill-area index="0" bkcolor="FF0000"/>
      <fill-area index="1"/>
    </whitebase>
    <object-set>
      <object index="0" type="circle" left="0" top="0" right = "1" bottom="1"><color>000000</color></object>
      <object index="1" left="0"/>
      <object index="2" description="false" type="line" left="0" top="0" right = "10" bottom="10" rotate="0.0" lock="false">
        <line beginx="1" beginy="2" endx="30" endy="40" width="3"/>
        <color>00FF00</color>
        <reverse horizontal="false" vertical="false"/>
      </object>
      <object index="3" description="false" type="ellipse" left="0" top="0" right = "10" bottom="10" rotate="12.5" lock="false">
        <color>0000FF</color>
        <reverse horizontal="false" vertical="true"/>
)" + Effects(false) + R"(      </object>
    </object-set>
    <guideline-set>
      <guideline type="horizontal" locate="100"/>
      <guideline locate="5"/>
      <guideline type="vertical" locate="200"/>
      <origin X="7" Y="8"/>
    </guideline-set>
    <proof-set>
      <proof update="true" proof-num="3" proof-time="20240102030405" option="2"/>
    </proof-set>
    <group-set>
      <group rotate="15.0" object-array="2,3" left="1" top="2" right="3" bottom="4"/>
    </group-set>
)";
    ASSERT_EQ(Read(page), 0u);
    ASSERT_EQ(reader.content.fillAreaColours.size(), 2u);
    EXPECT_EQ(reader.content.fillAreaColours[0], COLORREF(0x0000FF));
    EXPECT_EQ(reader.content.fillAreaColours[1], COLORREF(0xFFFFFF)); // no colour: white
    ASSERT_EQ(reader.content.objects.size(), 2u);                      // unknown and missing types skipped
    // Position 0 is the line, which has index 2 in the file, because the two objects before it
    // were skipped. Type line reads as 101 and type ellipse as 4.
    EXPECT_EQ(Object(0).type, 101);
    EXPECT_EQ(Object(0).lineEndY, 40.0);
    EXPECT_EQ(Object(0).lineWidth, 3);
    EXPECT_EQ(Object(1).type, 4);
    EXPECT_EQ(Object(1).writtenIndex, 3);
    EXPECT_EQ(Object(1).flip, 0x10);
    EXPECT_EQ(Object(1).overlay.opacity, 50); // shapes carry no overlay
    ASSERT_EQ(reader.content.guideLines.size(), 2u);
    EXPECT_EQ(reader.content.guideLines[0].orientation, 1);
    // This is the vertical guideline at 200. The untyped one at 5 stood between the two kept ones,
    // so position 1 would hold 5 if it had been stored.
    EXPECT_EQ(reader.content.guideLines[1].position, 200);
    EXPECT_EQ(reader.content.guideOriginY, 8);
    EXPECT_EQ(reader.content.proof.proofTime, QStringLiteral("20240102030405"));
    EXPECT_EQ(reader.content.proof.update, 1);
    ASSERT_EQ(reader.content.groups.size(), 1u);
    // The member list is kept as the text in the file. Its numbers 2 and 3 equal the index
    // attributes of the line and the ellipse, not their positions 0 and 1 in the objects read,
    // which is a reason to keep writtenIndex.
    EXPECT_EQ(reader.content.groups[0].memberList, QStringLiteral("2,3"));
    EXPECT_EQ(reader.content.groups[0].rotation, 15.0);
}

// Two failure values are told apart. A document that is refused as a page file (wrong root,
// damaged checksum, no pageID) gives 1, while a document that passes this test but lacks a part
// the reader needs gives E_FAIL.
TEST_F(PageDataReaderTest, FailuresByKind)
{
    // The object ends right after its data element, with no locate, reverse or effect. Unlike an
    // unknown object type, which is skipped, an incomplete picture fails the whole read.
    const QByteArray noLocate = R"(<object-set><object index="0" type="image" left="0" top="0" right = "1" bottom="1">
      <data format-type="" name="" value=""/></object></object-set>)";
    EXPECT_EQ(Read(noLocate), unsigned(E_FAIL));
    EXPECT_EQ(Read("", R"(fileID="inner")"), 1u);
    const QString otherRoot =
        WriteFixtureFile(QStringLiteral("pages/other.xml"), MakeChecksummedXml("<book checksum=\"\"><page pageID=\"1\"/></book>"));
    EXPECT_EQ(reader.LoadPageFile(otherRoot), 1u);
    // A page that stands inside a book element is not where this reader looks.
    const QString nested = WriteFixtureFile(
        QStringLiteral("pages/nested.xml"),
        MakeChecksummedXml("<QuentarisZuzav checksum=\"\"><book><page pageID=\"1\"/></book></QuentarisZuzav>"));
    EXPECT_EQ(reader.LoadPageFile(nested), unsigned(E_FAIL));
    // A damaged checksum fails the file test.
    QByteArray bytes = MakeChecksummedXml(PageDocument(""));
    // The change is made after the checksum was computed and keeps the length the same, so the
    // document is still well-formed XML with a valid pageID. The stale checksum is all that can
    // make it fail.
    bytes.replace("pageID=\"p1\"", "pageID=\"p2\"");
    EXPECT_EQ(reader.LoadPageFile(WriteFixtureFile(QStringLiteral("pages/damaged.xml"), bytes)), 1u);
}

TEST_F(PageDataReaderTest, BackgroundsDecodedFromPartsCopiedAndFoundInTheDataFolder)
{
    // Backgrounds go to the board cache, apart from the cache folder of the pictures. The reads in
    // this test follow one another without Clear, so they also show that each read replaces the
    // board left by the one before.
    const QString boards = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    // Decoded from its parts.
    ASSERT_EQ(Read(R"(<whitebase>
        <board format-type="base64" original-path="C:/bg/sky.png" name="p03.png" value="" template="true" split-count="2">
         <value_1>QUJD</value_1>
         <value_2>REVG</value_2>
        </board>
    </whitebase>
)"),
              0u);
    EXPECT_EQ(reader.content.board.pictureFile, boards + QStringLiteral("/p03-0.png"));
    // Unlike the split picture parts, which are stored as base64 text, board parts are decoded on
    // reading. QUJD and REVG give the six bytes ABCDEF, and the file name takes a number before
    // its extension.
    EXPECT_EQ(ReadTestFile(reader.content.board.pictureFile), QByteArray("ABCDEF"));
    EXPECT_EQ(reader.content.board.templateFlag, 1);
    EXPECT_EQ(reader.content.board.originalPath, QStringLiteral("C:/bg/sky.png"));
    // A second read of the same name gets a new file.
    ASSERT_EQ(Read(R"(<whitebase><board format-type="base64" name="p03.png" split-count="1"><value_1>R0hJ</value_1></board></whitebase>)"),
              0u);
    EXPECT_EQ(reader.content.board.pictureFile, boards + QStringLiteral("/p03-1.png"));
    // The first file still holds ABCDEF after the second read, whose content is GHI. A board file
    // already in use by an earlier page is thus not overwritten by another page with the same
    // picture name.
    EXPECT_EQ(ReadTestFile(boards + QStringLiteral("/p03-0.png")), QByteArray("ABCDEF"));

    // Copied from beside the file with save style 2.
    model.loadingSaveStyle = QVXSAVESTYLE_COPIED;
    reader.baseFolder = FixturePath(QStringLiteral("book/"));
    ASSERT_TRUE(WriteTestJpeg(reader.baseFolder + QStringLiteral("Book/BackGround/p04.jpg"), 6, 6));
    // The value begins with a slash, yet the file is looked for below the base folder, which
    // itself ends in a slash. The copy gets the number 1, whereas the first decoded board above
    // got 0.
    ASSERT_EQ(Read(R"(<whitebase><board format-type="filepath" original-path="C:/bg/p04.jpg" name="p04.jpg" value="/Book/BackGround/p04.jpg" template="false" split-count=""></board></whitebase>)"),
              0u);
    EXPECT_EQ(reader.content.board.pictureFile, boards + QStringLiteral("/p04-1.jpg"));
    EXPECT_EQ(ReadTestFile(reader.content.board.pictureFile),
              ReadTestFile(reader.baseFolder + QStringLiteral("Book/BackGround/p04.jpg")));

    // Above version 22 a board is found in the data folder.
    model.loadingSaveStyle = QVXSAVESTYLE_LINKED;
    // The base folder is still the book folder from the step above, where no Board/wood.jpg was
    // created. The data folder is thus the one place in this test where the value leads to a file.
    const QString inData = GetAppFolderPath(APPFOLDER_DATA) + QStringLiteral("/Board/wood.jpg");
    ASSERT_TRUE(WriteTestJpeg(inData, 6, 6));
    const QByteArray dataBoard =
        R"(<whitebase><board format-type="filepath" original-path="/Board/wood.jpg" name="wood.jpg" value="/Board/wood.jpg" template="false" split-count=""></board></whitebase>)";
    model.loadingFormatVersion = 23;
    ASSERT_EQ(Read(dataBoard), 0u);
    EXPECT_EQ(reader.content.board.pictureFile, inData);
    // The same document is read again with the version lowered by one. The data folder is no
    // longer consulted, the read still succeeds, and the path from the previous read is cleared.
    model.loadingFormatVersion = 22;
    ASSERT_EQ(Read(dataBoard), 0u);
    EXPECT_TRUE(reader.content.board.pictureFile.isEmpty());
    // Without a board element the background becomes empty.
    ASSERT_EQ(Read("<whitebase></whitebase>"), 0u);
    // The read before this one had set the original path to /Board/wood.jpg, so an empty string
    // here proves that the missing element resets the board and does not merely leave it alone.
    EXPECT_TRUE(reader.content.board.originalPath.isEmpty());
}

TEST_F(PageDataReaderTest, ReadsWriteOnlyNewFilesInsideTheCache)
{
    const QString root = FixturePath(QString());
    const QString outside = FixturePath(QStringLiteral("private/secret.jpg"));
    ASSERT_TRUE(WriteTestJpeg(outside, 5, 5));
    const QString notes = FixturePath(QStringLiteral("private/notes.txt"));
    ASSERT_TRUE(WriteTestFile(notes, "not a picture"));
    reader.baseFolder = FixturePath(QStringLiteral("book/"));
    ASSERT_TRUE(QDir().mkpath(reader.baseFolder));
    // The list is taken after the fixture files and the book folder have been created. Files found
    // later and missing here must therefore come from the read or from writing the page document.
    const QSet<QString> before = PageDataReaderFilesUnder(root);

    // This is the shared tail of the three base64 elements, from split-count to the closing tag.
    // The content is the same each time, so the objects differ only in their names and original
    // paths.
    const QByteArray parts = R"( split-count="1" value="" width="1" height="1" template="false" autofit="false" rasterization="false"><value_1>QUJD</value_1></data>)";
    const QByteArray page =
        "<object-set>"
        + ImageObject(R"(<data format-type="base64" original-path="a.jpg" name="../x.jpg")" + parts, 0)
        + ImageObject(R"(<data format-type="base64" original-path="b.jpg" name="same.jpg")" + parts, 1)
        + ImageObject(R"(<data format-type="base64" original-path="c.jpg" name="same.jpg")" + parts, 2)
        + ImageObject(DataLine(R"(format-type="filepath" original-path="/x/secret.jpg" name="secret.jpg" value="../private/secret.jpg")"), 3)
        + ImageObject(DataLine("format-type=\"filepath\" original-path=\"" + notes.toUtf8()
                               + "\" name=\"notes.jpg\" value=\"" + notes.toUtf8() + "\""),
                      4)
        + "</object-set>";
    ASSERT_EQ(Read(page), 0u);
    ASSERT_EQ(reader.content.objects.size(), 5u);

    const QString cache = CacheImageFolder();
    // The folder part of ../x.jpg is dropped and just the file name is used, which keeps the
    // result inside the image cache.
    EXPECT_EQ(Object(0).picturePath, cache + QStringLiteral("/x.jpg.base64"));
    // Two pictures of one name end in two files.
    EXPECT_EQ(Object(1).picturePath, cache + QStringLiteral("/same.jpg.base64"));
    EXPECT_EQ(Object(2).picturePath, cache + QStringLiteral("/same (2).jpg.base64"));
    // A path climbing out of the base folder is not copied.
    EXPECT_TRUE(Object(3).picturePath.startsWith(cache + u'/'));
    // The path names a place in the cache, but reading it gives no bytes, so nothing of the
    // picture in the private folder was carried over.
    EXPECT_TRUE(ReadTestFile(Object(3).picturePath).isEmpty());
    // A linked file that is no picture is not bound.
    EXPECT_NE(Object(4).picturePath, notes);
    // The link is absolute and its file exists, and the name ends in .jpg, yet the content is
    // plain text. Existence and extension are not enough for storage 3.
    EXPECT_NE(Object(4).pictureStorage, 3);

    // Every new file lies in the cache; nothing outside changed.
    const QSet<QString> after = PageDataReaderFilesUnder(root);
    // The difference of the two sets holds files that were added. It would not show a file that
    // was altered or removed, so the picture and the notes outside the cache are checked
    // separately after the loop.
    for (const QString& file : after - before) {
        if (file.startsWith(FixturePath(QStringLiteral("pages/"))))
            continue; // the page document itself
        EXPECT_TRUE(file.startsWith(GetAppFolderPath(APPFOLDER_CACHE) + u'/')) << file.toStdString();
    }
    EXPECT_TRUE(after.contains(outside));
    EXPECT_EQ(ReadTestFile(notes), QByteArray("not a picture"));
}

// The open's import decodes a picture's parts straight into the picture file;
// that file must be, to the byte, what its decoder makes of the UTF-16 text
// file the reader otherwise writes (read in blocks of the split setting, up
// to the first block that is not clean), and no file where it makes none.
TEST_F(PageDataReaderTest, APictureDecodedAtOnceIsTheDecodersFileToTheByte)
{
    constexpr qsizetype kBlockChars = 8; // the decoder's block: 16 bytes of UTF-16
    // 40 bytes: the text ends in "==".
    const QByteArray photo = QByteArray("\xFF\xD8\xFF\xE0 a small picture of some bytes \x01\x02\x7F\xFF\xD9").toBase64();
    // The encoded photo is 56 characters long, which is 7 whole blocks of 8. The first part of the
    // first case ends after 12 characters, halfway through the second block, so parts and blocks
    // do not line up. In the non-ASCII case the two UTF-8 bytes form a single UTF-16 character, so
    // blocks must be counted in characters and not in bytes of the file.
    struct Case {
        const char* name;
        std::vector<QByteArray> parts;
    } const cases[] = {
        {"clean, in parts that end inside blocks", {photo.left(12), photo.mid(12, 20), photo.mid(32)}},
        {"clean, one part", {photo}},
        {"not a whole group at the end", {photo.left(photo.size() - 1)}},
        {"a foreign character in the second block", {photo.left(10) + "*" + photo.mid(11)}},
        {"a fill character inside", {QByteArray("QUI=").append(photo)}},
        {"a non-ASCII character", {photo.left(20) + "\xC3\xA9" + photo.mid(20)}},
        {"nothing clean", {"*" + photo}},
        {"empty parts", {QByteArray(), QByteArray()}},
    };
    model.loadingSaveStyle = QVXSAVESTYLE_INSIDE;
    // The number goes into the picture name, giving case1.jpg, case2.jpg and so on, so files of
    // one case cannot meet those of another.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray data = R"(<data format-type="base64" original-path="C:/a.jpg" name="case)" + QByteArray::number(++n)
                          + R"(.jpg" split-count=")" + QByteArray::number(qsizetype(c.parts.size()))
                          + R"(" value="" width="4" height="3" template="false">)";
        for (size_t i = 0; i < c.parts.size(); ++i)
            data += "<value_" + QByteArray::number(qsizetype(i + 1)) + ">" + c.parts[i] + "</value_"
                    + QByteArray::number(qsizetype(i + 1)) + ">";
        data += "</data>";
        const QByteArray page = "<object-set>" + ImageObject(data) + "</object-set>";

        // As the reader writes the text and the decoder decodes it.
        reader.Clear();
        // With no block size function set, the reader writes the text file. This first pass
        // produces the reference result that the second pass is compared with.
        reader.decodeBlockChars = nullptr;
        ASSERT_EQ(Read(page), 0u);
        const QString text = Object(0).picturePath;
        ASSERT_TRUE(text.endsWith(QStringLiteral(".base64")));
        // The seven characters removed are the length of .base64, which leaves the path of the
        // picture file. Any file there is deleted first, so whatever exists after the loop was
        // made by the loop.
        const QString decoded = text.left(text.size() - 7);
        QFile::remove(decoded);
        QFile input(text);
        // The text file must open in every case, also when all parts are empty. It is then empty
        // as well, the loop does not run, and no picture file is expected.
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        while (!input.atEnd()) {
            // Each read takes 16 bytes, or 8 UTF-16 characters, and the last may be shorter: with
            // one character cut off the photo, it holds 7. The view points into this block, so it
            // is valid only until the end of the pass. Leaving the loop at the first refused block
            // keeps what earlier blocks have written.
            const QByteArray block = input.read(kBlockChars * 2);
            if (!DecodeBase64ToFile(QStringView(reinterpret_cast<const char16_t*>(block.constData()), block.size() / 2),
                                    decoded))
                break;
        }
        input.close();
        // The text file has to go before the second pass, because that pass is checked for leaving
        // no text file behind. Whether a picture file exists and what it holds are noted before it
        // is deleted too.
        QFile::remove(text);
        const bool oldExists = QFileInfo::exists(decoded);
        const QByteArray oldBytes = oldExists ? ReadTestFile(decoded) : QByteArray();
        QFile::remove(decoded);

        // As the open's import reads it.
        reader.Clear();
        // The block size is a compile-time constant, so the lambda can return it without capturing
        // anything. Setting this function is the one difference between the two passes.
        reader.decodeBlockChars = [] { return kBlockChars; };
        ASSERT_EQ(Read(page), 0u);
        // The object still names the .base64 path although no such file exists now. Code that uses
        // picturePath after such a read must take off the ending to reach the decoded picture.
        EXPECT_EQ(Object(0).picturePath, text);
        EXPECT_FALSE(QFileInfo::exists(text));
        // Existence is compared before content, so a case in which the decoder makes no file must
        // also give none here, not an empty one.
        ASSERT_EQ(QFileInfo::exists(decoded), oldExists);
        if (oldExists) {
            EXPECT_EQ(ReadTestFile(decoded), oldBytes);
        }
        QFile::remove(decoded);
    }
}

// A picture the import does not decode (stored another way, no template)
// keeps its text file also when the read could decode at once.
TEST_F(PageDataReaderTest, APictureTheImportDoesNotDecodeKeepsItsTextFile)
{
    // The setup differs from the test above in the save style: PAGE_SET here, INSIDE there, both
    // with template false. The block size function is set in advance, so it is the picture's
    // storage that decides that the text is kept.
    model.loadingSaveStyle = QVXSAVESTYLE_PAGE_SET;
    reader.decodeBlockChars = [] { return qsizetype(8); };
    const QByteArray data = R"(<data format-type="base64" original-path="C:/a.jpg" name="kept.jpg" split-count="1" value="" width="4" height="3" template="false"><value_1>QUJD</value_1></data>)";
    ASSERT_EQ(Read("<object-set>" + ImageObject(data) + "</object-set>"), 0u);
    const QString text = CacheImageFolder() + QStringLiteral("/kept.jpg.base64");
    EXPECT_EQ(Object(0).picturePath, text);
    // The size of 8 is passed because the bytes contain zeros, at which the constructor without a
    // length would stop after the Q. The four characters QUJD are still encoded, two bytes each,
    // and not decoded to ABC.
    const QByteArray utf16le("Q\0U\0J\0D\0", 8);
    EXPECT_EQ(ReadTestFile(text), utf16le);
}

} // namespace
