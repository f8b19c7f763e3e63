// Long Base64 texts cut out of a document before it is parsed: the tree of
// what is left answers as the whole document's tree, the texts read back from
// the file; a document the cutter cannot read safely is left whole.

#include "platform/XmlDom.h"
#include "platform/XmlTextCutter.h"

#include "support/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The least length handed to the cutter: the 4 characters of QUJD stay in the document, while a
// run of 64 with one padding sign is cut.
constexpr qsizetype kLeast = 64;

// Steps through the alphabet by 7, which shares no factor with 64, so 64 characters in a row use
// each letter once before the pattern repeats. Seed 1 starts with the indices 1, 8, 15, which are
// B, I, P; other seeds give texts that cannot be mistaken for one another.
QByteArray Base64Run(int length, char seed)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray text;
    for (int i = 0; i < length; ++i)
        text.append(alphabet[(i * 7 + seed) % 64]);
    return text;
}

// What a sink is shown: each text's bytes, and whether it was cut.
class CRecordingSink : public IXmlCutTextSink {
public:
    void BeginText() override { texts.push_back({QByteArray(), false, false}); }
    // Appends to the newest entry, so a BeginText has to come first; on an empty list back() would
    // be undefined.
    void TextBytes(QByteArrayView bytes) override { texts.back().bytes.append(bytes); }
    void EndText(bool cut) override
    {
        texts.back().ended = true;
        texts.back().cut = cut;
    }
    struct SText {
        QByteArray bytes;
        bool ended;
        bool cut;
    };
    std::vector<SText> texts;
};

// The document cut in blocks of `block` bytes.
CXmlTextCutter Cut(const QByteArray& document, qsizetype block, IXmlCutTextSink* sink = nullptr)
{
    CXmlTextCutter cutter("value_", kLeast);
    cutter.SetTextSink(sink);
    // The last block takes what is left: 10 bytes in blocks of 7 are added as 7 and 3. Finish is
    // left to the caller, since its answer is part of what the tests check.
    for (qsizetype at = 0; at < document.size(); at += block)
        cutter.Add(QByteArrayView(document).sliced(at, std::min(block, document.size() - at)));
    return cutter;
}

// Joins the pieces in the order they come, so a comparison does not depend on where a long text is
// split.
QByteArray Pieces(const CXmlElement& element)
{
    QByteArray joined;
    element.ForEachTextPiece([&joined](QByteArrayView piece) { joined.append(piece); });
    return joined;
}

// These two stand before kPage because it is built from them, and globals of one file are
// initialized in the order they are written.
const QByteArray kLong = Base64Run(3000, 1);
const QByteArray kLonger = Base64Run(5000, 2) + "==";

// Two texts to cut among lookalikes that have to stay: a value element in a comment, one inside
// CDATA, short texts, and a long text one element deeper. The '>' signs inside quoted attributes
// must not be taken for the end of the tag.
const QByteArray kPage = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<page id=\"p>1\" note='a > b'>\n"
                         "  <!-- <value_9>not an element</value_9> -->\n"
                         "  <data><value_1>" + kLong + "</value_1><value_2>" + kLonger + "</value_2></data>\n"
                         "  <data><value_1>QUJD</value_1><value_2>short &amp; plain</value_2></data>\n"
                         "  <other><![CDATA[<value_1>" + kLong + "</value_1>]]></other>\n"
                         "  <value_3><b>" + kLong + "</b></value_3>\n"
                         "</page>\n";

} // namespace

TEST(XmlTextCutter, TreeOfTheCutDocumentAnswersAsTheWholeOne)
{
    // Six bytes stand before the page in the file, matching the 6 passed to the load below. The
    // cut ranges count from the page's own start, so a reader that forgot the offset would return
    // shifted text.
    const QString path = WriteFixtureFile("cut-page.xml", "prefix" + kPage);
    CXmlDocument whole;
    ASSERT_TRUE(whole.LoadBytes(kPage));
    // Blocks of one byte split every tag, name and text; the last size hands over the page at
    // once.
    for (const qsizetype block : {qsizetype(1), qsizetype(7), qsizetype(1000), kPage.size()}) {
        CRecordingSink sink;
        CXmlTextCutter cutter = Cut(kPage, block, &sink);
        ASSERT_TRUE(cutter.Finish()) << block;
        // Only the two long texts that are their element's whole content.
        ASSERT_EQ(cutter.Cuts().size(), 2u) << block;
        // The sink saw every text that might be cut, whole, and which were.
        std::vector<QByteArray> sinkCuts;
        for (const CRecordingSink::SText& text : sink.texts) {
            EXPECT_TRUE(text.ended) << block;
            if (text.cut)
                sinkCuts.push_back(text.bytes);
        }
        EXPECT_EQ(sinkCuts, (std::vector<QByteArray>{kLong, kLonger})) << block;
        EXPECT_GE(sink.texts.size(), 4u) << block;
        // The two texts hold 3000 and 5002 bytes; the 100 leaves room for what stands in their
        // place.
        EXPECT_LT(cutter.Reduced().size(), kPage.size() - kLong.size() - kLonger.size() + 100);

        CXmlDocument cut;
        ASSERT_TRUE(cut.LoadBytesWithCutTexts(cutter.Reduced(), path, 6, cutter.Cuts())) << block;
        const CXmlElement data = cut.Root().FirstChild("data");
        EXPECT_EQ(data.FirstChild("value_1").Text(), QString::fromLatin1(kLong));
        EXPECT_EQ(Pieces(data.FirstChild("value_2")), kLonger);
        // The parent's pieces run through both children in document order, though each text lies
        // in the file.
        EXPECT_EQ(Pieces(data), kLong + kLonger);
        EXPECT_TRUE(data.FirstChild("value_1").Children().empty());
        // The index points into the list of cuts; the -1 below marks a text that stayed in the
        // document.
        EXPECT_EQ(data.FirstChild("value_1").CutTextIndex(), 0);
        EXPECT_EQ(data.FirstChild("value_2").CutTextIndex(), 1);
        EXPECT_EQ(cut.Root().Children("data")[1].FirstChild("value_1").CutTextIndex(), -1);
        EXPECT_EQ(cut.Root().Text(), whole.Root().Text()) << block;
        EXPECT_EQ(cut.Root().Attribute("note"), QString("a > b"));
        EXPECT_EQ(cut.Root().Children("data")[1].FirstChild("value_2").Text(), QString("short & plain"));
    }
}

TEST(XmlTextCutter, DocumentsItCannotReadSafelyAreLeftWhole)
{
    // One reason to refuse in each row. In the two "long text then" rows the run is already past
    // the least length when the byte that spoils it arrives. The UTF-16 row gives its size because
    // the zero bytes would end a plain string early.
    const struct {
        const char* why;
        QByteArray document;
    } cases[] = {
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE page [<!ENTITY e \"x\">]><page><value_1>" + kLong
                              + "</value_1></page>"},
        {"marker already there", "<page><?qvx-cut?><value_1>" + kLong + "</value_1></page>"},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><page><value_1>" + kLong
                               + "</value_1></page>"},
        {"long text then not Base64", "<page><value_1>" + kLong + " tail</value_1></page>"},
        {"long text then an element", "<page><value_1>" + kLong + "<b/></value_1></page>"},
        {"UTF-16", QByteArray("\xFF\xFE<\0p\0", 6)},
    };
    for (const auto& c : cases) {
        CXmlTextCutter cutter = Cut(c.document, 5);
        EXPECT_FALSE(cutter.Finish()) << c.why;
    }
}

TEST(XmlTextCutter, MarkersThatDoNotMatchTheCutsLoadNothing)
{
    const QString path = WriteFixtureFile("cut-mismatch.xml", kPage);
    CXmlTextCutter cutter = Cut(kPage, 64);
    ASSERT_TRUE(cutter.Finish());
    std::vector<SXmlTextRange> fewer = cutter.Cuts();
    // The reduced document still holds two markers, now against one range, so the load has to fail
    // instead of giving a text to the wrong element.
    fewer.pop_back();
    CXmlDocument document;
    EXPECT_FALSE(document.LoadBytesWithCutTexts(cutter.Reduced(), path, 0, fewer));
    EXPECT_FALSE(document.IsLoaded());
    // A marker beside other content was not the cutter's.
    EXPECT_FALSE(document.LoadBytesWithCutTexts("<page><value_1>x<?qvx-cut?></value_1></page>", path, 0, {{0, 4}}));
}

TEST(XmlTextCutter, ALongTextEndsWhereItsFirstOtherByteStands)
{
    // Bytes beside the Base64 ranges and beyond ASCII, anywhere in a long run,
    // in blocks that split the run anywhere.
    const char others[] = {'@', '[', '`', '{', '.', ':', '-', ' ', '\n', '\x80', '\xFF', '<'};
    for (const qsizetype block : {qsizetype(7), qsizetype(16), qsizetype(4096)}) {
        // Both ends of the 300-byte run, and the places just before, on and after a 16-byte step.
        for (const int at : {0, 1, 15, 16, 17, 40, 100, 299}) {
            for (const char other : others) {
                QByteArray text = Base64Run(300, 3);
                text[at] = other;
                const QByteArray document = "<page><value_1>" + text + "</value_1></page>";
                CXmlTextCutter cutter = Cut(document, block);
                // Two outcomes are right: the cutter refuses the document, or it finishes without
                // cutting. Which one comes may depend on how much Base64 stood before the other
                // byte.
                const bool cut = cutter.Finish() && !cutter.Cuts().empty();
                // Without the cast, a signed char would print byte 128 as -128.
                EXPECT_FALSE(cut) << "byte " << int(static_cast<unsigned char>(other)) << " at " << at << ", blocks of "
                                  << block;
            }
        }
        // Clean Base64 of any length around a 16-byte step is cut whole.
        for (const int length : {64, 79, 80, 81, 300}) {
            // The padding sign counts too, so the texts are 65, 80, 81, 82 and 301 bytes long: 80
            // is exactly five steps of 16, and 81 is one byte over.
            const QByteArray text = Base64Run(length, 4) + "=";
            CXmlTextCutter cutter = Cut("<page><value_1>" + text + "</value_1></page>", block);
            ASSERT_TRUE(cutter.Finish()) << length;
            ASSERT_EQ(cutter.Cuts().size(), 1u) << length;
            EXPECT_EQ(cutter.Cuts()[0].length, text.size()) << length << ", blocks of " << block;
        }
    }
}
