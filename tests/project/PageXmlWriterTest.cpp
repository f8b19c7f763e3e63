// The page XML writers: whole documents per mode, value formats, the objects
// the option bits leave out and the groups that list them.

#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "platform/TextMetrics.h"
#include "shared/XmlLoaders.h"

#include "support/PageXmlDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The Part's lines, with the test's root folder and the digits masked.
constexpr char kGoldenMode0[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QuentarisZuzav version="1.0" checksum="<digits>">
  <page pageID="" fileID="inner">
    <whitebase>
      <board format-type="base64" original-path="/photos/board.png" name="Page 3.png" value="" template="false" split-count="1">
         <value_1>YWJj</value_1>
        </board>
      <fill-area index="0" bkcolor="112233"/>
    </whitebase>
    <object-set>
      <object index="0" description="false" type="rectangle" left="0" top="1000" right = "12999" bottom="5000" rotate="0.0" lock="false">
        <color>FF0000</color>
        <reverse horizontal="false" vertical="false"/>
        <effect>
          <dropshadow enable="false" size="100" length="10" transparency="50" diffusion="5" rotate="-45"/>
          <keyline enable="false" color="000000" width="6"/>
          <transparency enable="false" application="50">
            <gradation enable="false" angle="-45" application="100" fade-in="100"/>
          </transparency>
        </effect>
      </object>
      <object index="1" description="false" type="text" left="2000" top="3000" right = "8000" bottom="4000" rotate="0.0" lock="false">
        <text>A&amp;B</text>
        <font name="Noto Sans" size="24" bold="false" italic="false" underline="false"/>
        <color>000000</color>
        <kerning>0</kerning>
        <equalspacing>false</equalspacing>
        <texttype>horizontal</texttype>
        <textmode>left</textmode>
        <reverse horizontal="false" vertical="false"/>
      </object>
    </object-set>
    <organizer-set>
        <layout layout-path=""/>
    </organizer-set>
    <guideline-set>
      <guideline type="vertical" locate="1500"/>
    </guideline-set>
    <proof-set>
      <proof update="true" proof-num="2" proof-time="-10-10-10-10-10-1" option="0"/>
    </proof-set>
    <group-set>
      <group rotate="0.0" object-array="0,1" left="0" top="1000" right="12999" bottom="5000"/>
    </group-set>
  </page>
</QuentarisZuzav>
)xml";

// The page of mode 0 inside a book element, so its lines sit one level deeper. The organizer and
// proof sets are gone, and empty sloppy-border and mask sets follow the page.
constexpr char kGoldenMode1[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QuentarisZuzav version="1.0" checksum="<digits>">
  <book fileID="" booktype="PHOTO" size="A4" page="4" finish="matte" colorspace="cmyk">
    <page pageID="" fileID="inner">
      <whitebase>
        <board format-type="base64" original-path="/photos/board.png" name="Page 3.png" value="" template="false" split-count="1">
         <value_1>YWJj</value_1>
        </board>
        <fill-area index="0" bkcolor="112233"/>
      </whitebase>
      <object-set>
        <object index="0" description="false" type="rectangle" left="0" top="1000" right = "12999" bottom="5000" rotate="0.0" lock="false">
          <color>FF0000</color>
          <reverse horizontal="false" vertical="false"/>
          <effect>
            <dropshadow enable="false" size="100" length="10" transparency="50" diffusion="5" rotate="-45"/>
            <keyline enable="false" color="000000" width="6"/>
            <transparency enable="false" application="50">
              <gradation enable="false" angle="-45" application="100" fade-in="100"/>
            </transparency>
          </effect>
        </object>
        <object index="1" description="false" type="text" left="2000" top="3000" right = "8000" bottom="4000" rotate="0.0" lock="false">
          <text>A&amp;B</text>
          <font name="Noto Sans" size="24" bold="false" italic="false" underline="false"/>
          <color>000000</color>
          <kerning>0</kerning>
          <equalspacing>false</equalspacing>
          <texttype>horizontal</texttype>
          <textmode>left</textmode>
          <reverse horizontal="false" vertical="false"/>
        </object>
      </object-set>
      <guideline-set>
        <guideline type="vertical" locate="1500"/>
      </guideline-set>
      <group-set>
        <group rotate="0.0" object-array="0,1" left="0" top="1000" right="12999" bottom="5000"/>
      </group-set>
    </page>
    <sloppy-border-set>
    </sloppy-border-set>
    <mask-set>
    </mask-set>
  </book>
</QuentarisZuzav>
)xml";

// The board is named by its path in value instead of being embedded, which leaves format-type,
// name and split-count empty. This is the one mode of the four with the guide lines' origin, and
// it has no group set.
constexpr char kGoldenMode2[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QuentarisZuzav version="1.0" checksum="<digits>">
  <page pageID="" fileID="inner">
    <whitebase>
      <board format-type="" original-path="/photos/board.png" name="" value="<root>/board.png" template="false" split-count="">
        </board>
      <fill-area index="0" bkcolor="112233"/>
    </whitebase>
    <object-set>
      <object index="0" description="false" type="rectangle" left="0" top="1000" right = "12999" bottom="5000" rotate="0.0" lock="false">
        <color>FF0000</color>
        <reverse horizontal="false" vertical="false"/>
        <effect>
          <dropshadow enable="false" size="100" length="10" transparency="50" diffusion="5" rotate="-45"/>
          <keyline enable="false" color="000000" width="6"/>
          <transparency enable="false" application="50">
            <gradation enable="false" angle="-45" application="100" fade-in="100"/>
          </transparency>
        </effect>
      </object>
      <object index="1" description="false" type="text" left="2000" top="3000" right = "8000" bottom="4000" rotate="0.0" lock="false">
        <text>A&amp;B</text>
        <font name="Noto Sans" size="24" bold="false" italic="false" underline="false"/>
        <color>000000</color>
        <kerning>0</kerning>
        <equalspacing>false</equalspacing>
        <texttype>horizontal</texttype>
        <textmode>left</textmode>
        <reverse horizontal="false" vertical="false"/>
      </object>
    </object-set>
    <guideline-set>
      <guideline type="vertical" locate="1500"/>
      <origin X="4995" Y="4996"/>
    </guideline-set>
  </page>
</QuentarisZuzav>
)xml";

// Names the board by path like mode 2, but leaves out the origin and lists the groups.
constexpr char kGoldenMode3[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QuentarisZuzav version="1.0" checksum="<digits>">
  <page pageID="" fileID="inner">
    <whitebase>
      <board format-type="" original-path="/photos/board.png" name="" value="<root>/board.png" template="false" split-count="">
        </board>
      <fill-area index="0" bkcolor="112233"/>
    </whitebase>
    <object-set>
      <object index="0" description="false" type="rectangle" left="0" top="1000" right = "12999" bottom="5000" rotate="0.0" lock="false">
        <color>FF0000</color>
        <reverse horizontal="false" vertical="false"/>
        <effect>
          <dropshadow enable="false" size="100" length="10" transparency="50" diffusion="5" rotate="-45"/>
          <keyline enable="false" color="000000" width="6"/>
          <transparency enable="false" application="50">
            <gradation enable="false" angle="-45" application="100" fade-in="100"/>
          </transparency>
        </effect>
      </object>
      <object index="1" description="false" type="text" left="2000" top="3000" right = "8000" bottom="4000" rotate="0.0" lock="false">
        <text>A&amp;B</text>
        <font name="Noto Sans" size="24" bold="false" italic="false" underline="false"/>
        <color>000000</color>
        <kerning>0</kerning>
        <equalspacing>false</equalspacing>
        <texttype>horizontal</texttype>
        <textmode>left</textmode>
        <reverse horizontal="false" vertical="false"/>
      </object>
    </object-set>
    <guideline-set>
      <guideline type="vertical" locate="1500"/>
    </guideline-set>
    <group-set>
      <group rotate="0.0" object-array="0,1" left="0" top="1000" right="12999" bottom="5000"/>
    </group-set>
  </page>
</QuentarisZuzav>
)xml";

// The book's attributes alone, in a root element of another name and without a version; the page
// elements are absent while the checksum is still there.
constexpr char kGoldenBookData[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<book-data checksum="<digits>">
  <book fileID="" booktype="PHOTO" size="A4" page="4" finish="matte" colorspace="cmyk">
  </book>
</book-data>
)xml";

// Holds the shared steps of the document tests: GoldenPage fills a copy of page 2 and the matching
// project fields, the writer turns them into bytes, Normalized masks what changes between runs,
// and ExpectValidDocument checks the unmasked bytes. The golden texts are compared character by
// character, so odd spacing such as "right = " is part of the expected format.
class PageXmlWriterTest : public CProjectTest {
protected:
    // A copy of the page's current state to write.
    std::unique_ptr<CQVXLayerManager> State(int page)
    {
        std::unique_ptr<CKD_LayerManager> copy = project->GetPageHistory(page)->GetCurrent(false);
        // Moves ownership from the base pointer to one of the derived type. The cast is unchecked
        // and relies on page states being CQVXLayerManager objects.
        return std::unique_ptr<CQVXLayerManager>(static_cast<CQVXLayerManager*>(copy.release()));
    }

    // The test's temporary root written as "<root>", so documents compare.
    static QString Normalized(const QByteArray& document)
    {
        QString text = QString::fromUtf8(document);
        // cleanPath drops a trailing separator from the root, so the slash after it stays in the
        // text and the result reads "<root>/board.png".
        text.replace(QDir::cleanPath(FixturePath(QString())), QStringLiteral("<root>"));
        // Exactly 64 lower-case hex digits are masked; a checksum in another form stays visible
        // and makes the comparison fail.
        static const QRegularExpression digits(QStringLiteral("checksum=\"[0-9a-f]{64}\""));
        text.replace(digits, QStringLiteral("checksum=\"<digits>\""));
        return text;
    }

    // Needs the document before Normalized, which removes the digits. Without a match the result
    // is empty and cannot equal the hash compared later.
    static QString Digits(const QByteArray& document)
    {
        static const QRegularExpression digits(QStringLiteral("checksum=\"([0-9a-f]{64})\""));
        return digits.match(QString::fromUtf8(document)).captured(1);
    }

    // Writes the document, checks it with the verifier and the real parser,
    // and checks that the digits are the SHA-256 of the file written with the
    // marker in their place.
    static void ExpectValidDocument(const QByteArray& document, const QString& digits)
    {
        const QString path = FixturePath(QStringLiteral("written.xml"));
        // A fatal failure leaves this helper only; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(WriteTestFile(path, document));
        EXPECT_TRUE(VerifyFileChecksum(path));
        // The callback accepts whatever document it gets, so this checks that the parser can load
        // the file.
        EXPECT_EQ(LoadXmlDomFile(path, [](CXmlDocument&) { return HRESULT(0); }), 0u);
        QByteArray withMarker = document;
        // A document cannot contain its own hash, so the digest is taken with the marker in the
        // checksum's place. Putting the marker back rebuilds the bytes that were hashed.
        withMarker.replace(digits.toLatin1(), QByteArray(kChecksumMarker));
        EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(withMarker, QCryptographicHash::Sha256).toHex()),
                  digits);
    }

    // Page 2 ("p03"): an embedded board, one fill area, a rectangle and a
    // text in one group, one guide line.
    std::unique_ptr<CQVXLayerManager> GoldenPage()
    {
        auto state = State(2);
        // The two paths differ on purpose: original-path repeats this one in the four modes, while
        // the embedded bytes or the value attribute come from board.path.
        state->board.originalPath = QStringLiteral("/photos/board.png");
        // Three bytes are enough: modes 0 and 1 embed them as the four base64 characters of
        // value_1.
        state->board.path = WriteFixtureFile(QStringLiteral("board.png"), QByteArray("abc"));
        // The lowest byte is written first: 0x00332211 becomes "112233".
        state->fillAreas.colors = {0x00332211u};
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        // The fractions show the cut: -0.4 is written as 0, 12999.6 as 12999 and 5000.25 as 5000.
        rectangle->rect = CKD_RectW(-0.4, 1000, 12999.6, 5000.25);
        // Written as "FF0000": the lowest byte FF leads, and the top byte does not appear in the
        // colour.
        rectangle->fillColor = 0xFF0000FFu;
        // Taken before the move, which leaves the unique_ptr empty; the group needs the address
        // afterwards.
        auto* rectanglePointer = rectangle.get();
        state->AddObject(std::move(rectangle));
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->rect = CKD_RectW(2000, 3000, 8000, 4000);
        text->text = QStringLiteral("A&B");
        // Appears as size 24: font sizes are rounded, while lengths are cut.
        text->fontSize = 24.4;
        SetFaceName(text->font, QStringLiteral("Noto Sans"));
        auto* textPointer = text.get();
        state->AddObject(std::move(text));
        auto group = std::make_unique<CQVXGroupObject>();
        group->members = {rectanglePointer, textPointer};
        // The group's own rectangle is cut in the same way, so the top of 1000.9 is written as
        // 1000.
        group->rect = CKD_RectW(-0.4, 1000.9, 12999.6, 5000);
        state->AddGroup(std::move(group));
        // Guide lines and proof times belong to the project, not to the state, so they are set
        // there under the same page index. The 0 gives a vertical line, at 1500.
        project->guideLineSets[2]->lines = {TQVXGuideLine{0, 1500}};
        // Set for every mode, although mode 2 alone writes it; the other golden texts prove that
        // it stays out.
        project->guideLineSets[2]->originX = 4995;
        project->guideLineSets[2]->originY = 4996;
        // An invalid time makes mode 0's proof-time a fixed text, -1 followed by five times 0-1,
        // where a real time would differ between runs.
        project->proofTimes[2] = QDateTime();
        return state;
    }
};

TEST_F(PageXmlWriterTest, EachModeWritesItsDocumentWithAValidChecksum)
{
    const struct {
        int mode;
        const char* expected;
    } cases[] = {{0, kGoldenMode0}, {1, kGoldenMode1}, {2, kGoldenMode2}, {3, kGoldenMode3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new copy for each mode, so nothing a writer changes in the state can reach the next
        // document.
        auto state = GoldenPage();
        QByteArray document;
        ASSERT_TRUE(WritePageDocument(*project, 2, *state, c.mode, QString(), QStringLiteral("Book"),
                                      GetAppFolderPath(APPFOLDER_CACHE), document));
        // Compared as std::string, so a failure prints readable text.
        EXPECT_EQ(Normalized(document).toStdString(), std::string(c.expected));
        // Takes the raw bytes: masking the root or the digits would change the hash.
        ExpectValidDocument(document, Digits(document));
    }
    const QByteArray bookData = WriteBookDataDocument(*project);
    EXPECT_EQ(Normalized(bookData).toStdString(), std::string(kGoldenBookData));
    ExpectValidDocument(bookData, Digits(bookData));
}

// The object lines the writer gives for the state.
class PageXmlObjectsTest : public PageXmlWriterTest {
protected:
    // Gives the object elements alone, without the document around them. CPageXmlBody supplies
    // both the writing context and the device that collects the bytes. The state is not const
    // because writing can change it, as with a text that has no size yet.
    QString Objects(CQVXLayerManager& state, int mode = PAGEXML_WORKCOPY, int options = 0)
    {
        CPageXmlBody body;
        EXPECT_TRUE(project->WriteObjectElements(body.Context(), body.Device(), state, mode, QString(), QString(),
                                                 QStringLiteral("p03"), -1, options));
        return QString::fromUtf8(body.Device().data());
    }
};

TEST_F(PageXmlObjectsTest, LengthsAreCutTowardZero)
{
    // Internal and millimetre values are written unscaled. Pixel values are converted: 300000 is
    // 300 pixels, one inch at 300 dpi, and so 25400 thousandths of a millimetre. Cutting toward
    // zero turns -0.4 into 0 and 2000.99 into 2000, but -3332.9999999 is close enough to a whole
    // number to become -3333.
    const struct {
        int unit;
        CKD_RectW rect;
        const char* expected;
    } cases[] = {
        {QVXUNIT_INTERNAL, CKD_RectW(-0.4, 12999.6, 100, 200), "left=\"0\" top=\"12999\" right = \"100\" bottom=\"200\""},
        {QVXUNIT_MILLIMETER, CKD_RectW(12999.6, -0.4, 20000, 30000),
         "left=\"12999\" top=\"0\" right = \"20000\" bottom=\"30000\""},
        {QVXUNIT_PIXEL, CKD_RectW(0, 0, 300000, 600000), "left=\"0\" top=\"0\" right = \"25400\" bottom=\"50800\""},
        // A rounding error short of a whole number is that number.
        {QVXUNIT_INTERNAL, CKD_RectW(-3332.9999999, 1233.9999999, 1234.00000001, 2000.99),
         "left=\"-3333\" top=\"1234\" right = \"1234\" bottom=\"2000\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        auto state = State(2);
        // Set before the rectangle is added, so its numbers are meant in this unit from the start.
        state->SetUnit(c.unit, -1);
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        rectangle->rect = c.rect;
        state->AddObject(std::move(rectangle));
        EXPECT_TRUE(Objects(*state).contains(QString::fromLatin1(c.expected)));
    }
}

TEST_F(PageXmlObjectsTest, ColoursAnglesAndFactorsHaveTheirFormats)
{
    auto state = State(2);
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = CKD_RectW(0, 0, 10000, 10000);
    // Angles are rounded to one decimal, not cut: 12.34 gives 12.3, and the -7.26 below gives
    // -7.3.
    box->angle = 12.34;
    // Three decimals, rounded: 1.23456 becomes 1.235.
    box->magnificationX = box->magnificationY = 1.23456;
    box->imageRotation = -7.26;
    box->imageTopAngle = 90;
    // Lowest byte first, 12 34 56 make the colour; the top byte is the opacity, 0x80 / 0xFF = 50.2
    // %, written as an application of 50.
    box->overlay.endColor = 0x80563412u;
    box->colorTone = std::make_unique<CQVXFilterData>();
    // Two decimals here: 1.234 becomes 1.23.
    box->colorTone->gamma = 1.234;
    // Takes percentages and must give the same whole numbers back, including the negative one.
    box->colorTone->channelMix.red = TQVXChannelMixRow::FromPercentages(-200, 15, 200);
    state->AddObject(std::move(box));
    const QString lines = Objects(*state);
    EXPECT_TRUE(lines.contains(QStringLiteral("rotate=\"12.3\" lock=\"false\">")));
    EXPECT_TRUE(lines.contains(QStringLiteral("rotate=\"-7.3\" movable=\"false\" magnification=\"1.235\" top=\"90.0\"")))
        << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("<overlay enable=\"false\" color=\"123456\" application=\"50\">")));
    EXPECT_TRUE(lines.contains(QStringLiteral("gamma=\"1.23\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<red r=\"-200\" g=\"15\" b=\"200\"/>")));
    // The gray row was not set above, so its default of equal thirds is written.
    EXPECT_TRUE(lines.contains(QStringLiteral("<gray r=\"33\" g=\"33\" b=\"33\"/>")));
}

TEST_F(PageXmlObjectsTest, MirrorValuesAndTextModes)
{
    // Two independent bits: 1 mirrors horizontally and 16 vertically, so 17 is both. The 2 sets
    // neither bit and is written like 0.
    const struct {
        int mirror;
        const char* reverse;
    } mirrors[] = {{0, "horizontal=\"false\" vertical=\"false\""},
                   {1, "horizontal=\"true\" vertical=\"false\""},
                   {16, "horizontal=\"false\" vertical=\"true\""},
                   {17, "horizontal=\"true\" vertical=\"true\""},
                   {2, "horizontal=\"false\" vertical=\"false\""}};
    for (const auto& c : mirrors) {
        auto state = State(2);
        auto line = std::make_unique<CQVX_LayerObject_Line>();
        line->mirror = c.mirror;
        state->AddObject(std::move(line));
        EXPECT_TRUE(Objects(*state).contains(QString::fromLatin1(c.reverse))) << c.mirror;
    }
    // The same alignment number has another name by direction: 0 is left for horizontal text and
    // top for vertical text. Numbers outside 0 to 2 write an empty mode and do not fall back to a
    // default.
    const struct {
        int vertical;
        int alignment;
        const char* mode;
    } modes[] = {{0, 0, "left"}, {0, 1, "center"}, {0, 2, "right"}, {1, 0, "top"},
                 {1, 1, "center"}, {1, 2, "bottom"}, {1, 3, ""}, {1, -1, ""}};
    for (const auto& c : modes) {
        auto state = State(2);
        auto text = std::make_unique<CQVX_LayerObject_Text>();
        text->text = QStringLiteral("x");
        // A given size keeps the measuring step out of this test.
        text->fontSize = 10;
        text->vertical = c.vertical;
        text->alignment = c.alignment;
        state->AddObject(std::move(text));
        const QString lines = Objects(*state);
        EXPECT_TRUE(lines.contains(QStringLiteral("<textmode>%1</textmode>").arg(QString::fromLatin1(c.mode))))
            << c.alignment;
        EXPECT_TRUE(lines.contains(c.vertical ? QStringLiteral("<texttype>vertical</texttype>")
                                              : QStringLiteral("<texttype>horizontal</texttype>")));
    }
}

TEST_F(PageXmlObjectsTest, TextsKeepBackslashesLineEndsAndMarkup)
{
    // The input holds a typed backslash with an n as well as a real line end. Doubling the typed
    // backslash keeps the two apart: one becomes two backslashes and an n, the other a single
    // backslash before r and n. Both quote characters are escaped along with &, < and >.
    EXPECT_EQ(XmlObjectText(QStringLiteral("a\\nb\r\nc & <d> 'e' \"f\"")),
              QStringLiteral("a\\\\nb\\r\\nc &amp; &lt;d&gt; &apos;e&apos; &quot;f&quot;"));
    auto state = State(2);
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    // Here the digits stand around one real backslash and one line feed, to show that the object
    // writer applies the same escaping to the text element.
    text->text = QStringLiteral("1\\2\n3");
    // A half is rounded up, so 12.5 is written as 13.
    text->fontSize = 12.5;
    // 700 is the Windows weight for bold and makes the attribute true.
    text->font.lfWeight = 700;
    state->AddObject(std::move(text));
    const QString lines = Objects(*state);
    EXPECT_TRUE(lines.contains(QStringLiteral("<text>1\\\\2\\n3</text>")));
    EXPECT_TRUE(lines.contains(QStringLiteral("size=\"13\" bold=\"true\"")));
}

TEST_F(PageXmlObjectsTest, ATextWithoutSizeIsMeasuredFirst)
{
    auto state = State(2);
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    text->rect = CKD_RectW(0, 0, 50000, 10000);
    text->text = QStringLiteral("Hello");
    // -1 means that no size has been chosen; it must not reach the document.
    text->fontSize = -1;
    state->AddObject(std::move(text));
    const QString lines = Objects(*state);
    EXPECT_FALSE(lines.contains(QStringLiteral("size=\"-1\"")));
    // The measured size is stored in the object as well as written, so the state passed in is
    // changed by the call.
    EXPECT_GT(static_cast<CQVX_LayerObject_Text*>(state->GetObjectAt(0))->fontSize, 0.0);
}

TEST_F(PageXmlObjectsTest, OptionBitsLeaveGapsAndGroupsListOnlyWrittenMembers)
{
    auto state = State(2);
    auto add = [&](std::unique_ptr<CKD_LayerObjBase> object) {
        CKD_LayerObjBase* pointer = object.get();
        state->AddObject(std::move(object));
        return pointer;
    };
    CKD_LayerObjBase* rectangle = add(std::make_unique<CQVX_LayerObject_Rectangle>());
    auto description = std::make_unique<CQVX_LayerObject_Box>();
    description->description = 1;
    CKD_LayerObjBase* fixed = add(std::move(description));
    CKD_LayerObjBase* ellipse = add(std::make_unique<CQVX_LayerObject_Ellipse>());
    CKD_LayerObjBase* line = add(std::make_unique<CQVX_LayerObject_Line>());

    auto inner = std::make_unique<CQVXGroupObject>();
    inner->members = {line, ellipse};
    auto outer = std::make_unique<CQVXGroupObject>();
    // release() keeps the inner group alive: the outer one lists it by plain pointer, and inner
    // would otherwise destroy it at the end of the test.
    outer->members = {inner.release(), rectangle};
    outer->angle = 30;
    state->AddGroup(std::move(outer));
    auto withFixed = std::make_unique<CQVXGroupObject>();
    withFixed->members = {fixed, rectangle};
    state->AddGroup(std::move(withFixed));

    // The fixed box is left out, but the others keep their state indices and are not renumbered.
    // The numbers in object-array depend on that.
    const QString lines = Objects(*state, PAGEXML_PAGECOPY, PAGEXML_SKIP_DESCRIPTIONS);
    EXPECT_TRUE(lines.contains(QStringLiteral("<object index=\"0\" ")));
    EXPECT_FALSE(lines.contains(QStringLiteral("<object index=\"1\" ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<object index=\"2\" ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("<object index=\"3\" ")));

    const QString groups = FormatGroupElements(*state, PAGEXML_PAGECOPY, PAGEXML_SKIP_DESCRIPTIONS);
    EXPECT_EQ(groups, QStringLiteral("      <group rotate=\"30.0\" object-array=\"0,2,3\" left=\"0\" top=\"0\" "
                                     "right=\"0\" bottom=\"0\"/>\n"
                                     "      <group rotate=\"0.0\" object-array=\"0\" left=\"0\" top=\"0\" right=\"0\" "
                                     "bottom=\"0\"/>\n"));
    // With no option bits the fixed box counts again, and the second group lists both members.
    EXPECT_TRUE(FormatGroupElements(*state, PAGEXML_PAGEDATA, 0).contains(QStringLiteral("object-array=\"0,1\"")));
}

TEST_F(PageXmlObjectsTest, AMissingSloppyBorderWritesTheInnerFrame)
{
    // The content is no real image: for this choice the file just has to exist.
    const QString existing = WriteFixtureFile(QStringLiteral("border.png"), QByteArray("png"));
    const struct {
        QString framePath;
        const char* frame;
    } cases[] = {
        // 1.5/23 of the width and 1/12 of the height: 1500 and 1000, which
        // the arithmetic leaves a rounding error short of.
        {FixturePath(QStringLiteral("gone.png")), "left=\"1500\" top=\"1000\" right = \"21500\" bottom=\"11000\""},
        {existing, "left=\"0\" top=\"0\" right = \"23000\" bottom=\"12000\""},
    };
    for (const auto& c : cases) {
        auto state = State(2);
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        // Sizes that give whole insets: 23000 x 1.5 / 23 = 1500 and 12000 / 12 = 1000. The inner
        // frame then ends at 23000 - 1500 = 21500 and 12000 - 1000 = 11000.
        box->rect = CKD_RectW(0, 0, 23000, 12000);
        box->frameKind = FRAMEKIND_SLOPPYBORDER;
        box->framePath = c.framePath;
        state->AddObject(std::move(box));
        const QString lines = Objects(*state);
        EXPECT_TRUE(lines.contains(QString::fromLatin1(c.frame))) << lines.toStdString();
    }
}

TEST_F(PageXmlWriterTest, ProofTimesAndPageIds)
{
    // Single-digit parts show the padding: year, month, day, hour, minute and second join to
    // 20240305070809.
    project->proofTimes[1] = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9));
    project->proofNumbers[1] = 7;
    project->proofUpdateFlags[1] = 0;
    // Compares the whole line, with its indentation and line end, since it goes into the document
    // as it is.
    EXPECT_EQ(project->FormatProof(1),
              QStringLiteral("      <proof update=\"false\" proof-num=\"7\" proof-time=\"20240305070809\" option=\"0\"/>\n"));
    project->proofTimes[1] = QDateTime();
    EXPECT_TRUE(project->FormatProof(1).contains(QStringLiteral("proof-time=\"-10-10-10-10-10-1\"")));
    // One counter per white-base display name: cover, spread, page.
    EXPECT_EQ(project->proofOptions.size(), 3u);
    // The counters are indexed by display name, not by page: page 3 reads the third one, which it
    // shares with other pages of that name.
    project->proofOptions[2] = 5;
    EXPECT_TRUE(project->FormatProof(3).contains(QStringLiteral("option=\"5\"")));
}

} // namespace
