#include "definitions/CQVXXmlBookData.h"
#include "definitions/CQVXXmlBookIndex.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QByteArray kBookIndex = R"(<bookindex checksum="">
 <booktype>
  <booktype-item val="HC" message="TRUE" convert="true">Hardcover</booktype-item>
  <booktype-item val="SC" visible="FALSE" output="PDF">#softcover</booktype-item>
  <booktype-item val="LF" visible="no" output="jpeg">Layflat</booktype-item>
  <booktype-item val="EV" output="">Event</booktype-item>
 </booktype>
 <size>
  <size-set booktype="SC"><size-item val="B5">B5</size-item></size-set>
  <size-set booktype="BAD"><size-item val="ok">ok</size-item><size-item>no value</size-item></size-set>
  <size-set>
   <size-item val="A4">A4 portrait</size-item>
   <size-item val="A5" visible="false">A5</size-item>
  </size-set>
  <size-set booktype="HC"><size-item val="XX">never reached</size-item></size-set>
 </size>
 <page>
  <page-set booktype="HC" size="A4, A5">
   <page-item val="24">24 pages</page-item>
   <page-item val="36">36 pages</page-item>
  </page-set>
  <page-set booktype="SC,EV"><page-item val="16">16 pages</page-item></page-set>
 </page>
 <finish>
  <finish-set booktype="HC" page="24"><finish-item val="matte">Matte</finish-item></finish-set>
  <finish-set><finish-item val="gloss">Gloss</finish-item></finish-set>
 </finish>
 <colorspace>
  <colorspace-set finish="matte"><colorspace-item val="srgb" filepath="profiles/sRGB.icc">sRGB</colorspace-item></colorspace-set>
  <colorspace-set booktype="EV"><colorspace-item val="bad" filepath="../../bad.icc">bad</colorspace-item></colorspace-set>
  <colorspace-set><colorspace-item val="cmyk" filepath="profiles/cmyk.icc">CMYK</colorspace-item></colorspace-set>
 </colorspace>
 <spec booktype="HC" filepath="spec/hc.xml"/>
 <spec booktype="EV" filepath="../outside.xml"/>
 <spec filepath="spec/any.xml"/>
 <orderform filepath="order/all.xml"/>
 <ui booktype="HC" filepath="ui/hc.xml"/>
 <xmlfmt filepath="fmt/all.xml"/>
 <bookopen-message booktype="hc">Welcome back</bookopen-message>
 <bookopen-message booktype="ALL">Only for ALL</bookopen-message>
 <bookopen-message>No book type</bookopen-message>
</bookindex>
)";

class BookIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_messages.m_messages = {
            {41005, QStringLiteral("No value: %s")},
            {41007, QStringLiteral("No file path: %s")},
            {41008, QStringLiteral("%s/%s/%s/%s/%s has no %s")},
            {41011, QStringLiteral("option form")},
            {42400, QStringLiteral("Missing: %s")},
        };
        const QString path = WriteFixtureFile(QStringLiteral("Data/root/bookindex.xml"), MakeChecksummedXml(kBookIndex));
        ASSERT_EQ(m_index.Load(path), 0u) << m_index.GetErrorText().toStdString();
    }

    static QStringList Values(const std::vector<TQVXXMLValue>& entries)
    {
        QStringList values;
        for (const TQVXXMLValue& entry : entries)
            values << entry.value;
        return values;
    }

    CFakeFoundationServices m_messages;
    CQVXXmlBookIndex m_index;
};

TEST_F(BookIndexTest, BookTypesCarryTheirFlags)
{
    struct Case {
        const char* value;
        const char* text;
        int visible, message, convert, pdfOutput;
    };
    const Case cases[] = {
        {"HC", "Hardcover", 1, 1, 1, 1},  // no output attribute: PDF
        {"SC", "#softcover", 0, 0, 0, 1}, // "FALSE" hides, "PDF" is PDF
        {"LF", "Layflat", 1, 0, 0, 0},    // only "false" hides; another output is not PDF
        {"EV", "Event", 1, 0, 0, 0},      // an empty output is not PDF either
    };
    const auto& types = m_index.GetBookTypes();
    ASSERT_EQ(types.size(), std::size(cases));
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(cases[i].value);
        EXPECT_EQ(types[i], (TQVXXMLValue{QString::fromLatin1(cases[i].value), QString::fromLatin1(cases[i].text),
                                          cases[i].visible, cases[i].message, cases[i].convert, cases[i].pdfOutput}));
    }
}

TEST_F(BookIndexTest, EachLevelTakesTheFirstAcceptingSet)
{
    struct Case {
        const char* trace;
        std::function<bool(CQVXXmlBookIndex&)> query;
        std::function<QStringList(const CQVXXmlBookIndex&)> values;
        QStringList expected;
    };
    auto sizes = [](const CQVXXmlBookIndex& index) { return Values(index.GetSizes()); };
    auto pages = [](const CQVXXmlBookIndex& index) { return Values(index.GetPages()); };
    auto finishes = [](const CQVXXmlBookIndex& index) { return Values(index.GetFinishes()); };
    auto colorSpaces = [](const CQVXXmlBookIndex& index) {
        QStringList values;
        for (const TQVXColorSpace& entry : index.GetColorSpaces())
            values << entry.value + QLatin1Char('=') + entry.filePath;
        return values;
    };
    const Case cases[] = {
        {"a set without a list serves every book type", [](auto& i) { return i.LoadSizes("HC"); }, sizes, {"A4", "A5"}},
        {"a named set before it wins", [](auto& i) { return i.LoadSizes("SC"); }, sizes, {"B5"}},
        {"list items are trimmed", [](auto& i) { return i.LoadPages("HC", "A5"); }, pages, {"24", "36"}},
        {"no set accepts: empty, not an error", [](auto& i) { return i.LoadPages("LF", "A4"); }, pages, {}},
        {"finish by page", [](auto& i) { return i.LoadFinishes("HC", "A4", "24"); }, finishes, {"matte"}},
        {"finish falls through", [](auto& i) { return i.LoadFinishes("HC", "A4", "36"); }, finishes, {"gloss"}},
        {"colour space by finish", [](auto& i) { return i.LoadColorSpaces("HC", "A4", "24", "matte"); }, colorSpaces,
         {"srgb=profiles/sRGB.icc"}},
        {"colour space for the rest", [](auto& i) { return i.LoadColorSpaces("SC", "B5", "16", "gloss"); }, colorSpaces,
         {"cmyk=profiles/cmyk.icc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_TRUE(c.query(m_index));
        EXPECT_EQ(c.values(m_index), c.expected);
    }
    m_index.LoadSizes(QStringLiteral("HC"));
    EXPECT_EQ(m_index.GetSizes()[0].text, QStringLiteral("A4 portrait"));
    EXPECT_EQ(m_index.GetSizes()[1].visible, 0);
}

TEST_F(BookIndexTest, ItemFaultsStopTheQueryKeepingWhatWasRead)
{
    EXPECT_FALSE(m_index.LoadSizes(QStringLiteral("BAD")));
    EXPECT_EQ(Values(m_index.GetSizes()), QStringList{"ok"});
    EXPECT_EQ(m_index.GetErrorText(), QStringLiteral("No value: <size-item>no value</size-item>"));

    // A profile path that leaves the definition folder counts as missing.
    EXPECT_FALSE(m_index.LoadColorSpaces(QStringLiteral("EV"), QStringLiteral("A4"), QStringLiteral("16"),
                                         QStringLiteral("gloss")));
    EXPECT_EQ(m_index.GetErrorText(), QStringLiteral("Missing: ../../bad.icc"));
    EXPECT_TRUE(m_index.GetColorSpaces().empty());
}

TEST_F(BookIndexTest, SpecFilesOfAProduct)
{
    ASSERT_TRUE(m_index.LoadSpecFiles("HC", "A4", "24", "matte", "srgb")) << m_index.GetErrorText().toStdString();
    EXPECT_EQ(m_index.GetSpecFiles(), (TQVXBookSpecFiles{"spec/hc.xml", "order/all.xml", "ui/hc.xml", "fmt/all.xml"}));

    // The soft cover has no option form: the kinds before it take their new
    // paths, the ones from it on keep the hard cover's.
    EXPECT_FALSE(m_index.LoadSpecFiles("SC", "B5", "16", "gloss", "cmyk"));
    EXPECT_EQ(m_index.GetErrorText(), QStringLiteral("SC/B5/16/gloss/cmyk has no option form"));
    EXPECT_EQ(m_index.GetSpecFiles(), (TQVXBookSpecFiles{"spec/any.xml", "order/all.xml", "ui/hc.xml", "fmt/all.xml"}));

    EXPECT_FALSE(m_index.LoadSpecFiles("EV", "A4", "16", "gloss", "cmyk"));
    EXPECT_EQ(m_index.GetErrorText(), QStringLiteral("Missing: ../outside.xml"));
}

TEST_F(BookIndexTest, BookOpenMessageMatchesOneBookTypeIgnoringCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"HC", "Welcome back"}, {"hC", "Welcome back"}, {"ALL", "Only for ALL"}, {"SC", ""}, {"", "No book type"},
    };
    for (const auto& [booktype, message] : cases) {
        SCOPED_TRACE(booktype);
        EXPECT_EQ(m_index.GetBookOpenMessage(QString::fromLatin1(booktype)), QString::fromLatin1(message));
    }
}

TEST(BookIndexLoadTest, UnusableFilesLeaveNothingToQuery)
{
    CFakeFoundationServices messages;
    messages.m_messages = {{42400, QStringLiteral("Missing: %s")}};

    CQVXXmlBookIndex missing;
    const QString missingPath = FixturePath(QStringLiteral("Data/root/none.xml"));
    EXPECT_EQ(missing.Load(missingPath), 1u);
    EXPECT_EQ(missing.GetErrorText(), QStringLiteral("Missing: ") + missingPath);
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_FALSE(missing.LoadSizes(QStringLiteral("HC")));
    EXPECT_TRUE(missing.GetBookOpenMessage(QStringLiteral("")).isEmpty());

    for (const char* document : {"<bookindex checksum=\"\"/>", "<catalogue checksum=\"\"><booktype/></catalogue>"}) {
        SCOPED_TRACE(document);
        CQVXXmlBookIndex index;
        EXPECT_NE(index.Load(WriteFixtureFile(QStringLiteral("Data/root/bad.xml"), MakeChecksummedXml(document))), 0u);
        EXPECT_TRUE(index.GetErrorText().isEmpty());
    }
}

TEST(BookDataTest, TheLastBookWinsAndAMissingAttributeFails)
{
    CQVXXmlBookData data;
    const QString path = WriteFixtureFile(QStringLiteral("work/book.xml"), MakeChecksummedXml(R"(<book-data checksum="">
 <book fileID="F1" booktype="HC" size="A4" page="24" finish="matte" colorspace="srgb"/>
 <book fileID="F2" booktype="SC" size="B5" page="16" finish="gloss" colorspace="cmyk"/>
</book-data>
)"));
    ASSERT_EQ(data.Load(path), 0u);
    EXPECT_EQ(data.GetKey(), (TQVXBookSpecKey{"F2", "SC", "B5", "16", "gloss", "cmyk"}));

    CQVXXmlBookData partial;
    const QString partialPath = WriteFixtureFile(QStringLiteral("work/partial.xml"), MakeChecksummedXml(R"(<book-data checksum="">
 <book fileID="F3" booktype="LF" page="36"/>
</book-data>
)"));
    EXPECT_NE(partial.Load(partialPath), 0u);
    EXPECT_EQ(partial.GetKey(), (TQVXBookSpecKey{"F3", "LF", "", "", "", ""}));
}

} // namespace
