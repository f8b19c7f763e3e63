/*
 * Tests loading a checksummed stream-format file into a list of streams, each with one text and
 * its parameters. Load first checks the file, its checksum and its place in the folder, then
 * parses it; the error text begins with "cannot open" or "cannot read" depending on which step
 * failed. The streams are replaced as a whole on success and left alone on failure.
 */
#include "definitions/TQVXXmlStreamList.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class StreamListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first two messages take the file name and then a reason, and the reason is itself
        // one of the later messages or the parser's report. The expected texts below are put
        // together from these patterns.
        m_messages.m_messages = {
            {5007, QStringLiteral("cannot open %s: %s")},
            {5008, QStringLiteral("cannot read %s: %s")},
            {40009, QStringLiteral("parse failed")},
            {42400, QStringLiteral("missing %s")},
            {42401, QStringLiteral("damaged")},
        };
    }

    // Writes a checksummed stream-format file into the definition folder.
    static void WriteStreams(const QString& name, const QByteArray& body)
    {
        WriteFixtureFile(QStringLiteral("defs/") + name,
                         MakeChecksummedXml("<xmlfmt checksum=\"\">\n" + body + "</xmlfmt>\n"));
    }

    static QString Folder() { return FixturePath(QStringLiteral("defs/")); }

    CFakeFoundationServices m_messages;
    TQVXXmlStreamList m_list;
};

TEST_F(StreamListTest, ReadsStreamsWithTheirParametersInOrder)
{
    // Of the five params directly in the first stream, the two empty ones are dropped and the
    // single blank is kept, which leaves three. The later item replaces the first and has its \t
    // decoded. The second stream still counts, though its param lies too deep to be read.
    WriteStreams(QStringLiteral("fmt.xml"), R"(
 <stream>
  <item>first</item>
  <param>one</param>
  <param></param>
  <param/>
  <param> </param>
  <param>two &amp; more</param>
  <item>Tab\there</item>
  <note>ignored</note>
 </stream>
 <other><param>not a stream</param></other>
 <stream><item><param>too deep</param></item></stream>
)");
    ASSERT_TRUE(m_list.Load(Folder(), QStringLiteral("fmt.xml"))) << m_list.errorText.toStdString();
    ASSERT_EQ(m_list.streams.size(), 2u);
    EXPECT_EQ(m_list.streams[0].text, QStringLiteral("Tab\there"));
    EXPECT_EQ(m_list.streams[0].params, QStringList({"one", " ", "two & more"}));
    EXPECT_TRUE(m_list.streams[1].text.isEmpty());
    EXPECT_TRUE(m_list.streams[1].params.isEmpty());

    // A shorter file replaces the streams as a whole.
    WriteStreams(QStringLiteral("short.xml"), "<stream><item>only</item></stream>\n");
    ASSERT_TRUE(m_list.Load(Folder(), QStringLiteral("short.xml")));
    ASSERT_EQ(m_list.streams.size(), 1u);
    EXPECT_EQ(m_list.streams[0].text, QStringLiteral("only"));
    EXPECT_TRUE(m_list.streams[0].params.isEmpty());
}

TEST_F(StreamListTest, AFailedLoadKeepsTheStreamsAndSaysWhichFile)
{
    WriteStreams(QStringLiteral("fmt.xml"), "<stream><item>kept</item></stream>\n");
    ASSERT_TRUE(m_list.Load(Folder(), QStringLiteral("fmt.xml")));

    // The byte change comes after the checksum is stamped, so the digest no longer fits. The file
    // remains well formed: if the check were skipped, the load would succeed and put "b" in place
    // of "kept".
    QByteArray damaged = MakeChecksummedXml("<xmlfmt checksum=\"\"><stream><item>a</item></stream></xmlfmt>\n");
    damaged.replace("<item>a</item>", "<item>b</item>");
    WriteFixtureFile(QStringLiteral("defs/damaged.xml"), damaged);
    // Checksummed, so the file test passes, but not well formed.
    WriteStreams(QStringLiteral("unclosed.xml"), "<stream>\n");
    // It has a valid checksum and exists one level above the definition folder, so only the path
    // rule can reject it.
    WriteFixtureFile(QStringLiteral("outside.xml"), MakeChecksummedXml("<xmlfmt checksum=\"\"/>\n"));

    struct Case {
        const char* fileName;
        const char* error; // a pattern: the parser's own message stands at the end
    };
    const Case cases[] = {
        {"absent.xml", "cannot open absent.xml: missing "},
        {"../outside.xml", "cannot open ../outside.xml: missing ../outside.xml"},
        {"damaged.xml", "cannot open damaged.xml: damaged"},
        {"unclosed.xml", "cannot read unclosed.xml: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_FALSE(m_list.Load(Folder(), QString::fromUtf8(c.fileName)));
        // Only the beginning is compared, since what follows "missing " for absent.xml and the
        // parser's wording are left open.
        EXPECT_TRUE(m_list.errorText.startsWith(QString::fromUtf8(c.error))) << m_list.errorText.toStdString();
        ASSERT_EQ(m_list.streams.size(), 1u);
        EXPECT_EQ(m_list.streams[0].text, QStringLiteral("kept"));
    }
    // Looks at the error of the last case in the table, so unclosed.xml must stay last: it is the
    // one whose reason comes from the parser and carries a line number.
    EXPECT_TRUE(m_list.errorText.contains(QStringLiteral(" Line:"))) << m_list.errorText.toStdString();

    // A later success leaves the failure's text alone.
    const QString failure = m_list.errorText;
    ASSERT_TRUE(m_list.Load(Folder(), QStringLiteral("fmt.xml")));
    // Callers have to go by the return value of Load, because a text left from an earlier failure
    // says nothing about the latest load.
    EXPECT_EQ(m_list.errorText, failure);
}

} // namespace
