/*
 * Tests the decoding of escapes in stream texts and the reader for order forms, which collects
 * fonts, streams and file parameters in its content handler. An element counts only at the right
 * depth and below the right parent. Results pile up from one load to the next until Clear is
 * called, and font names go through the charset on the way in. These files carry no checksum.
 */
#include "definitions/CQVXXmlOrderForm.h"
#include "definitions/StreamText.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(StreamTextTest, EscapesAreDecodedOneKindAfterTheOther)
{
    struct Case {
        const char* written;
        const char* decoded;
    };
    // Each kind of escape is replaced over the whole text before the next kind is looked for. In
    // the three characters \\n the pair \n is found first, which leaves one backslash and a line
    // feed. A backslash with an unknown letter or at the end of the text stays.
    const Case cases[] = {
        {R"(a\rb)", "a\rb"},
        {R"(a\nb)", "a\nb"},
        {R"(a\tb)", "a\tb"},
        {R"(it\'s)", "it's"},
        {R"(why\?)", "why?"},
        {R"(\\x)", R"(\x)"},
        // The doubled backslash comes last: its second half goes with the n.
        {R"(\\n)", "\\\n"},
        {R"(\\\\)", R"(\\)"},
        {R"(\x \ end\)", R"(\x \ end\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(DecodeStreamEscapes(Text(c.written)), Text(c.decoded));
    }
}

class OrderFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both references have a text, but only the font name is expected to use it. The text for
        // fontid is there to show that the id is left alone.
        m_definitions.m_charset.AddText(QStringLiteral("gothic"), QStringLiteral("Noto Sans CJK JP"));
        m_definitions.m_charset.AddText(QStringLiteral("fontid"), QStringLiteral("resolved id"));
    }

    static QString WriteOrderForm(const QByteArray& body)
    {
        return WriteFixtureFile(QStringLiteral("order.xml"),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orderform>\n" + body + "</orderform>\n");
    }

    CFakeFoundationServices m_messages;
    CFakeDefinitionServices m_definitions;
};

TEST_F(OrderFormTest, ReadsFontsStreamsAndTheOrderFile)
{
    // Mixes valid elements with the same elements in wrong places: an item one level too deep, and
    // an item and a param outside a stream. The raw string keeps the escapes in the second item as
    // they would stand in a file.
    const QString path = WriteOrderForm(R"(
 <file name="first.pdf"><file-param>ignored</file-param></file>
 <font id="#fontid" name="#gothic" subtype="Type0" encoding="UniJIS-UCS2-H" descendantfonts="#missing"/>
 <font id="F2"/>
 <stream>
  <item>first</item>
  <param encoding="2">two</param>
  <param>plain</param>
  <param encoding="x">x</param>
  <item>Line\nnext\\n</item>
 </stream>
 <stream><deep><item>not at depth 2</item></deep></stream>
 <item>outside a stream</item>
 <param encoding="5">outside a stream</param>
 <file name="order.pdf">
  <file-param type="DATE">2026</file-param>
  <file-param type="">empty type</file-param>
 </file>
 <other><file-param>from another parent</file-param></other>
)");
    CQVXXmlOrderForm reader;
    ASSERT_TRUE(reader.Load(path)) << reader.GetErrorText().toStdString();
    // This is a reference into the reader, so the checks after the second load and after Clear see
    // the new state without fetching it again.
    const CQVXXmlOrderFormContentHandler& form = reader.GetHandler();

    // There are two file elements and the last name wins, though the parameters of both are kept.
    EXPECT_EQ(form.fileName, QStringLiteral("order.pdf"));

    ASSERT_EQ(form.fonts.size(), 2u);
    // The id stays "#fontid" even though the charset has a text for it; the name next to it is
    // resolved.
    EXPECT_EQ(form.fonts[0].id, QStringLiteral("#fontid"));
    EXPECT_EQ(form.fonts[0].name, QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(form.fonts[0].subtype, QStringLiteral("Type0"));
    EXPECT_EQ(form.fonts[0].encoding, QStringLiteral("UniJIS-UCS2-H"));
    EXPECT_EQ(form.fonts[0].descendantFonts, QStringLiteral("#missing")); // what an unknown reference resolves to
    EXPECT_TRUE(form.fonts[0].fontDescriptor.isEmpty());
    EXPECT_EQ(form.fonts[1].id, QStringLiteral("F2"));
    EXPECT_TRUE(form.fonts[1].name.isEmpty());

    // The stream whose item lies too deep still counts, with an empty text and no parameters.
    ASSERT_EQ(form.streams.size(), 2u);
    EXPECT_EQ(form.streams[0].text, QStringLiteral("Line\nnext\\\n")); // the second item replaced the first
    ASSERT_EQ(form.streams[0].params.size(), 3u);
    EXPECT_EQ(form.streams[0].params[0].encoding, 2);
    EXPECT_EQ(form.streams[0].params[0].text, QStringLiteral("two"));
    // A missing encoding and one that is not a number both give 0.
    EXPECT_EQ(form.streams[0].params[1].encoding, 0);
    EXPECT_EQ(form.streams[0].params[1].text, QStringLiteral("plain"));
    EXPECT_EQ(form.streams[0].params[2].encoding, 0);
    EXPECT_TRUE(form.streams[1].text.isEmpty());
    EXPECT_TRUE(form.streams[1].params.empty());

    // Every file parameter counts; only those under "file" get their text.
    ASSERT_EQ(form.fileParams.size(), 4u);
    // Without a type attribute the type is STRING, while an empty attribute stays empty. The four
    // entries are one from the first file, two from the second and one from the other parent,
    // which has its type but no text.
    EXPECT_EQ(form.fileParams[0].type, QStringLiteral("STRING"));
    EXPECT_EQ(form.fileParams[0].text, QStringLiteral("ignored"));
    EXPECT_EQ(form.fileParams[1].type, QStringLiteral("DATE"));
    EXPECT_EQ(form.fileParams[1].text, QStringLiteral("2026"));
    EXPECT_TRUE(form.fileParams[2].type.isEmpty());
    EXPECT_EQ(form.fileParams[2].text, QStringLiteral("empty type"));
    EXPECT_EQ(form.fileParams[3].type, QStringLiteral("STRING"));
    EXPECT_TRUE(form.fileParams[3].text.isEmpty());

    // A second load appends; Clear empties all but the file name.
    ASSERT_TRUE(reader.Load(WriteOrderForm("<stream/>")));
    // Two streams from the first file and one from the second make three. A caller who wants one
    // form only must call Clear before loading again.
    EXPECT_EQ(reader.GetHandler().streams.size(), 3u);
    reader.Clear();
    EXPECT_TRUE(form.fonts.empty());
    EXPECT_TRUE(form.streams.empty());
    EXPECT_TRUE(form.fileParams.empty());
    // The file name outlives Clear, so an old name can still be there if the next form has no file
    // element.
    EXPECT_EQ(form.fileName, QStringLiteral("order.pdf"));
}

TEST_F(OrderFormTest, ABrokenFileGivesTheParsersLineAndMessage)
{
    // This message is registered but not expected: for a file that can be opened but not parsed,
    // the parser's own text is reported.
    m_messages.m_messages.insert(kMsgDefinitionOrderFormUnreadable, QStringLiteral("order form unreadable"));
    CQVXXmlOrderForm reader;
    // The item is closed by the wrong tag, which makes the file malformed for any XML parser.
    EXPECT_FALSE(reader.Load(WriteOrderForm("<stream>\n<item>open</stream>\n")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ Line:.+")).match(reader.GetErrorText()).hasMatch())
        << reader.GetErrorText().toStdString();
    EXPECT_FALSE(reader.GetErrorText().startsWith(QStringLiteral("0 ")));

    // The next load starts with an empty error text.
    ASSERT_TRUE(reader.Load(WriteOrderForm("")));
    EXPECT_TRUE(reader.GetErrorText().isEmpty());
}

} // namespace
