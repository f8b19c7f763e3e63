#include "definitions/CQVXXmlBezierObj.h"
#include "definitions/CQVXXmlBookSpec.h"
#include "definitions/CQVXXmlLineObj.h"
#include "definitions/CQVXXmlRectObj.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Product HC / A4 / 24 / matte.
const QByteArray kBookSpec = R"(<bookspec checksum="">
 <page-set booktype="HC" size="A5"><document file=""/></page-set>
 <page-set booktype="HC" page="16,24">
  <document file="cover" iofilename="p00" pdftitle="#cover">Cover</document>
  <document file="inner" iofilename="p01" pdftitle="#page">Page <![CDATA[1]]> &amp; more</document>
 </page-set>
 <page-set booktype="HC"><document file="never"/></page-set>
 <files>
  <datafile id="cover" filepath="cover.xml">
   <adsorb left="1" right="1" top="1" bottom="1"/>
   <whitebase width="1000" height="800" dpi="300" origin-x="5" origin-y="6"/>
   <name>Cover page</name>
   <h-guideline-stop y="100"/><h-guideline-stop y="700"/>
   <v-guideline-stop x="500"/>
   <finish-area x="10" y="20" width="980" height="760"/>
   <adsorb left="10" right="10" top="20" bottom="20"/>
   <fill-area x="0" y="0" width="100" height="50"/>
   <fill-area x="-5" y="+7" width="5x" height=""/>
   <al-box-mount-area boxid="M1" x="1" y="2" width="3" height="4" max-x="5" max-y="6" max-width="7" max-height="8"/>
   <box-area boxid="B1" name="photo">
    <box-mount-area offset="LEFT" x="10" y="10" width="100" height="100" max-x="0" max-y="0" max-width="200" max-height="200"/>
    <box-mount-area offset="Left" x="11" y="12" width="13" height="14" max-x="1" max-y="2" max-width="3" max-height="4"/>
    <box-mount-area offset="Right" x="20" y="20" width="10" height="10"/>
   </box-area>
   <pdf-pagesize width="1100" height="900" offset-x="50" offset-y="40"/>
   <flip x="0" y="0" width="10" height="20">fold</flip>
   <proof-area x="1" y="2" width="3" height="4">proof</proof-area>
   <preview-area x="5" y="5" width="50" height="60" area-id="2"/>
   <wb-line dash="dot" color="ff8800" opacity="50" x1="1" y1="2" x2="3" y2="4"/>
   <wb-quadrangle type="STANDERD" s-color="#ff0000" s-opacity="10" f-color="00Ff00" f-opacity="20" x="5" y="6" width="7" height="8"/>
   <pdf-quadrangle type="SLANT-LEFT" x="1" y="1" width="1" height="1"/>
   <pdf-quadrangle type="SLANT-RIGHT"/>
   <wb-path dash="solid" s-color="0000ff" s-opacity="30" f-color="12G4" f-opacity="40">
    <arc cx="100" cy="100" xradius="50" yradius="20" type="0"/>
    <line x1="0" y1="0" x2="10" y2="0"/>
    <line x1="10" y1="0" x2="10" y2="10"/>
    <line x1="99" y1="99" x2="99" y2="99"/>
    <arc cx="0" cy="0" xradius="1" yradius="1" type="1"/>
   </wb-path>
   <pdf-path><arc cx="100" cy="100" xradius="50" yradius="20" type="1"/></pdf-path>
   <pdf-path><arc cx="100" cy="100" xradius="50" yradius="20" type="2"/></pdf-path>
   <pdf-path><arc cx="100" cy="100" xradius="50" yradius="20" type="3"/></pdf-path>
   <pdf-path><arc cx="100" cy="100" xradius="50" yradius="20" type="7"/><arc cx="1" cy="1" xradius="1" yradius="1" type="0"/></pdf-path>
  </datafile>
  <datafile id="inner" filepath="old.xml"><whitebase width="1" height="1" dpi="1"/></datafile>
  <datafile id="inner" filepath="inner.xml">
   <whitebase width="2000" height="1000" dpi="350"/>
   <max_imagesize/>
   <box-mount-area offset="stray"/>
  </datafile>
  <datafile filepath="skipped.xml">
   <whitebase width="0" height="0" dpi="0"/>
   <box-area boxid="B9" name="lost"><box-mount-area offset="lost"/></box-area>
   <wb-quadrangle type="bogus"/>
  </datafile>
 </files>
 <converts booktype="SC"><conv booktype="X"/></converts>
 <converts booktype="HC" finish="">
  <conv booktype="SC" size="A4">
   <conv-rule from="24" to="P1"/>
   <conv-rule from="24" to="P2"/>
   <conv-rule from="16" to="P3"/>
  </conv>
  <conv booktype="LF"/>
 </converts>
 <converts><conv booktype="EV"/></converts>
 <preview-set booktype="SC">
  <preview>
   <document file="cover" area-id="2">Front</document>
   <document file="inner" area-id="3"/>
  </preview>
  <preview><document file="inner" area-id="1"/></preview>
 </preview-set>
 <preview-set booktype=""/>
 <autolayout><variable-page>,3,,5,</variable-page></autolayout>
</bookspec>
)";

class BookSpecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = WriteFixtureFile(QStringLiteral("Data/root/spec/hc.xml"), MakeChecksummedXml(kBookSpec));
        ASSERT_TRUE(m_spec.Verify(path)) << m_spec.GetErrorText().toStdString();
        ASSERT_TRUE(m_spec.Load(path)) << m_spec.GetErrorText().toStdString();
    }

    const CQVXXmlWhiteBase& WhiteBase(const char* id)
    {
        const auto found = m_spec.GetHandler().whiteBases.find(QString::fromLatin1(id));
        if (found == m_spec.GetHandler().whiteBases.end())
            throw std::runtime_error("no white base");
        return *found->second;
    }

    CQVXXmlBookSpec m_spec{QStringLiteral("HC"), QStringLiteral("A4"), QStringLiteral("24"), QStringLiteral("matte")};
};

TEST_F(BookSpecTest, TheFirstAcceptingPageSetGivesThePages)
{
    const auto& documents = m_spec.GetHandler().documents;
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0], (TQVXDocument{"cover", "p00", "Cover", "#cover"}));
    EXPECT_EQ(documents[1], (TQVXDocument{"inner", "p01", "Page 1 & more", "#page"}));
    EXPECT_EQ(m_spec.GetHandler().variablePages, (QStringList{"3", "5"}));
}

TEST_F(BookSpecTest, WhiteBasesHoldTheirShapeAndAreas)
{
    // Only datafiles with an id and a path count; a later id replaces.
    ASSERT_EQ(m_spec.GetHandler().whiteBases.size(), 2u);

    const CQVXXmlWhiteBase& cover = WhiteBase("cover");
    EXPECT_EQ(cover.filePath, QStringLiteral("cover.xml"));
    EXPECT_EQ((std::array{cover.width, cover.height, cover.dpi, cover.originX, cover.originY}),
              (std::array{1000, 800, 300, 5, 6}));
    EXPECT_EQ(cover.name, QStringLiteral("Cover page"));
    EXPECT_EQ(cover.hGuideStops, (std::vector{100, 700}));
    EXPECT_EQ(cover.vGuideStops, (std::vector{500}));
    EXPECT_EQ(cover.finishArea, (RECT{10, 20, 990, 780}));
    EXPECT_EQ(cover.adsorbArea, (RECT{10, 20, 990, 780}));
    EXPECT_EQ(cover.fillAreas, (std::vector<RECT>{{0, 0, 100, 50}, {-5, 7, 0, 7}}));
    EXPECT_EQ(cover.mountBoxId, QStringLiteral("M1"));
    EXPECT_EQ(cover.mountRect, (RECT{1, 2, 4, 6}));
    EXPECT_EQ(cover.mountMaxRect, (RECT{5, 6, 12, 14}));
    EXPECT_EQ((std::array{cover.pdfWidth, cover.pdfHeight, cover.pdfOffsetX, cover.pdfOffsetY}),
              (std::array{1100, 900, 50, 40}));
    EXPECT_EQ((std::array{cover.maxImageWidth, cover.maxImageHeight}), (std::array{-1, -1}));

    ASSERT_EQ(cover.boxAreas.size(), 1u);
    const CQVXXmlBox& box = *cover.boxAreas[0];
    EXPECT_EQ(box.boxId, QStringLiteral("B1"));
    EXPECT_EQ(box.name, QStringLiteral("photo"));
    ASSERT_EQ(box.offsets.size(), 2);
    EXPECT_EQ(box.offsets.value(QStringLiteral("left")).rect, (RECT{11, 12, 24, 26}));
    EXPECT_EQ(box.offsets.value(QStringLiteral("left")).maxRect, (RECT{1, 2, 4, 6}));
    EXPECT_EQ(box.offsets.value(QStringLiteral("right")).rect, (RECT{20, 20, 30, 30}));

    ASSERT_EQ(cover.flips.size(), 1u);
    EXPECT_EQ(cover.flips[0].rect, CKD_RectW(0, 0, 10, 20));
    EXPECT_EQ(cover.flips[0].text, QStringLiteral("fold"));
    ASSERT_EQ(cover.proofAreas.size(), 1u);
    EXPECT_EQ(cover.proofAreas[0].rect, CKD_RectW(1, 2, 4, 6));
    EXPECT_EQ(cover.proofAreas[0].text, QStringLiteral("proof"));
    ASSERT_EQ(cover.previewAreas.size(), 1u);
    EXPECT_EQ(cover.previewAreas[0].areaId, 2);
    EXPECT_EQ(cover.previewAreas[0].rect, CKD_RectW(5, 5, 55, 65));

    const CQVXXmlWhiteBase& inner = WhiteBase("inner");
    EXPECT_EQ(inner.filePath, QStringLiteral("inner.xml"));
    EXPECT_EQ((std::array{inner.width, inner.height, inner.dpi}), (std::array{2000, 1000, 350}));
    EXPECT_EQ((std::array{inner.maxImageWidth, inner.maxImageHeight}), (std::array{0, 0}));
    EXPECT_TRUE(inner.boxAreas.empty());
}

TEST_F(BookSpecTest, DrawingObjectsKeepFileOrderPerList)
{
    const CQVXXmlWhiteBase& cover = WhiteBase("cover");
    ASSERT_EQ(cover.whiteBaseObjects.size(), 3u);
    ASSERT_EQ(cover.pdfObjects.size(), 6u);

    ASSERT_EQ(cover.whiteBaseObjects[0]->GetObjectType(), DRAWOBJ_LINE);
    const auto& line = static_cast<const CQVXXmlLineObj&>(*cover.whiteBaseObjects[0]);
    EXPECT_EQ(line.dash, QStringLiteral("dot"));
    EXPECT_EQ(line.color, 0xff8800);
    EXPECT_EQ(line.opacity, 50);
    EXPECT_EQ(line.start, (POINT{1, 2}));
    EXPECT_EQ(line.end, (POINT{3, 4}));

    ASSERT_EQ(cover.whiteBaseObjects[1]->GetObjectType(), DRAWOBJ_QUADRANGLE);
    const auto& quadrangle = static_cast<const CQVXXmlRectObj&>(*cover.whiteBaseObjects[1]);
    EXPECT_EQ(quadrangle.kind, QUADRANGLE_STANDARD);
    EXPECT_EQ(quadrangle.strokeColor, 0); // a leading number sign reads as no digits
    EXPECT_EQ(quadrangle.strokeOpacity, 10);
    EXPECT_EQ(quadrangle.fillColor, 0x00ff00);
    EXPECT_EQ(quadrangle.fillOpacity, 20);
    EXPECT_EQ(quadrangle.rect, (RECT{5, 6, 12, 14}));
    EXPECT_EQ(static_cast<const CQVXXmlRectObj&>(*cover.pdfObjects[0]).kind, QUADRANGLE_SLANT_LEFT);
    EXPECT_EQ(static_cast<const CQVXXmlRectObj&>(*cover.pdfObjects[1]).kind, QUADRANGLE_SLANT_RIGHT);

    ASSERT_EQ(cover.whiteBaseObjects[2]->GetObjectType(), DRAWOBJ_PATH);
    const auto& path = static_cast<const CQVXXmlBezierObj&>(*cover.whiteBaseObjects[2]);
    EXPECT_EQ(path.dash, QStringLiteral("solid"));
    EXPECT_EQ((std::array{path.strokeColor, path.strokeOpacity, path.fillColor, path.fillOpacity}),
              (std::array{0x0000ff, 30, 0x12, 40}));
    EXPECT_EQ((std::array{path.firstLineSet, path.secondLineSet, path.arcSet}), (std::array{1, 1, 1}));
    EXPECT_EQ(path.firstLine, (CQVXXmlBezierObj::Segment{CKD_PointW(0, 0), CKD_PointW(10, 0), {}, {}}));
    EXPECT_EQ(path.secondLine, (CQVXXmlBezierObj::Segment{CKD_PointW(10, 0), CKD_PointW(10, 10), {}, {}}));
}

TEST_F(BookSpecTest, ArcsRunFromStartThroughBothControlsToTheEnd)
{
    // Centre (100, 100), radii 50 and 20; k is the quarter-circle constant.
    const double k = 0.5522847498307935;
    const double kx = 50 * k;
    const double ky = 20 * k;
    const CKD_PointW right(150, 100), top(100, 80), left(50, 100), bottom(100, 120);
    using Segment = CQVXXmlBezierObj::Segment;
    const std::pair<const CQVXXmlDrawObjBase*, Segment> cases[] = {
        {WhiteBase("cover").whiteBaseObjects[2].get(), Segment{right, {150, 100 - ky}, {100 + kx, 80}, top}},
        {WhiteBase("cover").pdfObjects[2].get(), Segment{top, {100 - kx, 80}, {50, 100 - ky}, left}},
        {WhiteBase("cover").pdfObjects[3].get(), Segment{left, {50, 100 + ky}, {100 - kx, 120}, bottom}},
        {WhiteBase("cover").pdfObjects[4].get(), Segment{bottom, {100 + kx, 120}, {150, 100 + ky}, right}},
        // An unknown quarter is set all the same, so the later arc is ignored.
        {WhiteBase("cover").pdfObjects[5].get(), Segment{}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(cases[i].first->GetObjectType(), DRAWOBJ_PATH);
        const auto& path = static_cast<const CQVXXmlBezierObj&>(*cases[i].first);
        EXPECT_EQ(path.arcSet, 1);
        for (size_t p = 0; p < 4; ++p) {
            EXPECT_NEAR(path.arc[p].x, cases[i].second[p].x, 1e-9) << "point " << p;
            EXPECT_NEAR(path.arc[p].y, cases[i].second[p].y, 1e-9) << "point " << p;
        }
    }
}

TEST_F(BookSpecTest, ConversionsOfTheFirstAcceptingSection)
{
    const auto& converts = m_spec.GetHandler().convertRules;
    ASSERT_EQ(converts.size(), 2u);
    EXPECT_EQ((QStringList{converts[0]->booktype, converts[0]->size, converts[0]->page, converts[0]->finish}),
              (QStringList{"SC", "A4", "", ""}));
    EXPECT_EQ(converts[0]->rules, (QHash<QString, QString>{{"24", "P1,P2"}, {"16", "P3"}}));
    EXPECT_EQ(converts[1]->booktype, QStringLiteral("LF"));
    EXPECT_TRUE(converts[1]->rules.isEmpty());
}

TEST_F(BookSpecTest, EveryPreviewSetIsKept)
{
    const auto& sets = m_spec.GetHandler().previewSets;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ((QStringList{sets[0]->booktype, sets[0]->size, sets[0]->page, sets[0]->finish}),
              (QStringList{"SC", "ALL", "ALL", "ALL"}));
    ASSERT_EQ(sets[0]->pages.size(), 2u);
    EXPECT_EQ(sets[0]->pages[0]->documents,
              (std::vector<TQVXPreviewDocument>{{"cover", 2, "Front", ""}, {"inner", 3, "", ""}}));
    EXPECT_EQ(sets[0]->pages[1]->documents, (std::vector<TQVXPreviewDocument>{{"inner", 1, "", ""}}));
    EXPECT_EQ(sets[1]->booktype, QStringLiteral("ALL"));
    EXPECT_TRUE(sets[1]->pages.empty());
}

TEST_F(BookSpecTest, ASecondLoadAddsToTheFirstUntilCleared)
{
    const QString path = FixturePath(QStringLiteral("Data/root/spec/hc.xml"));
    ASSERT_TRUE(m_spec.Load(path));
    EXPECT_EQ(m_spec.GetHandler().documents.size(), 4u);
    m_spec.Clear();
    EXPECT_TRUE(m_spec.GetHandler().documents.empty());
    EXPECT_TRUE(m_spec.GetHandler().whiteBases.empty());
    EXPECT_TRUE(m_spec.GetHandler().previewSets.empty());
    ASSERT_TRUE(m_spec.Load(path));
    EXPECT_EQ(m_spec.GetHandler().documents.size(), 2u);
}

TEST(BookSpecFailureTest, MalformedEntriesStopTheLoad)
{
    CFakeFoundationServices messages;
    messages.m_messages = {{40009, QStringLiteral("parse failed")}, {41004, QStringLiteral("no page set")}};
    struct Case {
        const char* trace;
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"an element at depth 5",
         "<files><datafile id='a' filepath='a'><box-area><box-mount-area offset='x'><deep/></box-mount-area></box-area>"
         "</datafile></files>",
         "parse failed"},
        {"a quadrangle kind in lower case",
         "<files><datafile id='a' filepath='a'><wb-quadrangle type='standerd'/></datafile></files>", "parse failed"},
        {"a page without a file", "<page-set><document iofilename='x'/></page-set>", "parse failed"},
        {"a white base without a resolution",
         "<files><datafile id='a' filepath='a'><whitebase width='10' height='10'/></datafile></files>", "parse failed"},
        {"a preview document without a file", "<preview-set><preview><document area-id='1'/></preview></preview-set>",
         "parse failed"},
        {"no page set for the product", "<page-set booktype='SC'><document file='a'/></page-set>", "no page set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const QByteArray document = QByteArray("<bookspec><page-set booktype='XX'/>") + c.body + "</bookspec>";
        CQVXXmlBookSpec spec(QStringLiteral("HC"), QStringLiteral("A4"), QStringLiteral("24"), QStringLiteral("matte"));
        EXPECT_FALSE(spec.Load(WriteFixtureFile(QStringLiteral("spec.xml"), document)));
        EXPECT_EQ(spec.GetErrorText(), QString::fromLatin1(c.error));
    }

    // The entry that failed is kept until Clear.
    CQVXXmlBookSpec spec(QStringLiteral("HC"), QStringLiteral("A4"), QStringLiteral("24"), QStringLiteral("matte"));
    EXPECT_FALSE(spec.Load(WriteFixtureFile(QStringLiteral("spec.xml"), "<bookspec><page-set><document/></page-set></bookspec>")));
    EXPECT_EQ(spec.GetHandler().documents.size(), 1u);

    const QString broken = WriteFixtureFile(QStringLiteral("broken.xml"), "<bookspec>\n<page-set>\n</bookspec>");
    EXPECT_FALSE(spec.Load(broken));
    EXPECT_TRUE(spec.GetErrorText().startsWith(QStringLiteral("3 Line:"))) << spec.GetErrorText().toStdString();
}

} // namespace

// Numbers beyond the int range saturate where they are read; the areas built
// from them saturate the same way instead of wrapping round.
TEST(BookSpecAreas, SumsOfSaturatedNumbersSaturate)
{
    const QByteArray spec = R"(<bookspec checksum="">
 <page-set booktype="HC"><document file="cover" iofilename="p00">Cover</document></page-set>
 <files>
  <datafile id="cover" filepath="cover.xml">
   <whitebase width="1000" height="800" dpi="300"/>
   <finish-area x="99999999999" y="20" width="980" height="760"/>
   <adsorb left="1" right="-99999999999" top="1" bottom="99999999999"/>
   <fill-area x="-99999999999" y="0" width="-5" height="50"/>
  </datafile>
 </files>
</bookspec>
)";
    const QString path = WriteFixtureFile(QStringLiteral("Data/root/spec/huge.xml"), MakeChecksummedXml(spec));
    CQVXXmlBookSpec book{QStringLiteral("HC"), QStringLiteral("A4"), QStringLiteral("24"), QStringLiteral("matte")};
    ASSERT_TRUE(book.Verify(path));
    ASSERT_TRUE(book.Load(path));
    const auto found = book.GetHandler().whiteBases.find(QStringLiteral("cover"));
    ASSERT_NE(found, book.GetHandler().whiteBases.end());
    const CQVXXmlWhiteBase& cover = *found->second;
    EXPECT_EQ(cover.finishArea, (RECT{INT_MAX, 20, INT_MAX, 780}));
    // 800 less the largest int.
    EXPECT_EQ(cover.adsorbArea, (RECT{1, 1, INT_MAX, INT_MIN + 801}));
    EXPECT_EQ(cover.fillAreas, (std::vector<RECT>{{INT_MIN, 0, INT_MIN, 50}}));
}
