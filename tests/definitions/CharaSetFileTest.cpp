/*
 * Writes small charset files with a valid checksum, loads them and looks the texts up by
 * reference, so that parsing and lookup are tested together. References take two forms: "#id" for
 * a single item and "#list['key']" for a value in a list. The tests also fix what stays in the
 * table after a refused file and what a second load does to it.
 */
#include "definitions/CQVXXmlCharaSet.h"
#include "foundation/ProgramMessages.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class CharaSetFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two of the texts hold %s and one does not, so the tests can tell which errors name the
        // list they belong to.
        m_messages.m_messages.insert(kMsgDefinitionCharsetListNoId, QStringLiteral("list without id %s"));
        m_messages.m_messages.insert(kMsgDefinitionCharsetValueNoKey, QStringLiteral("value without key in %s"));
        m_messages.m_messages.insert(kMsgDefinitionCharsetItemNoId, QStringLiteral("item without id"));
    }

    static QString WriteCharset(const QByteArray& content, const QByteArray& root = "charset")
    {
        // The checksum attribute is written empty for MakeChecksummedXml to fill. The root name
        // can be changed, which lets a test build a file with a valid checksum and the wrong root.
        return WriteFixtureFile(QStringLiteral("root/charset_ja.xml"),
                                MakeChecksummedXml("<" + root + " id=\"charset\" version=\"1\" checksum=\"\">\n" +
                                                   content + "</" + root + ">\n"));
    }

    static QString Lookup(const CQVXXmlCharaSet& charset, const char* reference)
    {
        QString text;
        return charset.ResolveReference(QString::fromUtf8(reference), &text) ? text : QStringLiteral("<none>");
    }

    CFakeFoundationServices m_messages;
};

TEST_F(CharaSetFileTest, ReadsTextsAndLists)
{
    // The key A4 comes twice and the later value wins. An empty key is a valid key, while other
    // elements in a list and items below another element are passed over.
    const QString path = WriteCharset("<item-list id=\"size\">\n"
                                      "  <item-value key=\"A4\">A4 portrait</item-value>\n"
                                      "  <item-value key=\"A4\">A4 landscape</item-value>\n"
                                      "  <item-value key=\"\">none</item-value>\n"
                                      "  <other key=\"B5\">ignored</other>\n"
                                      "</item-list>\n"
                                      "<item id=\"title\">Photo &amp; Book</item>\n"
                                      "<group><item id=\"nested\">ignored</item></group>\n");
    CQVXXmlCharaSet charset;
    ASSERT_EQ(charset.Load(path), 0u) << charset.GetErrorText().toStdString();
    EXPECT_EQ(Lookup(charset, "#size['A4']"), QStringLiteral("A4 landscape"));
    EXPECT_EQ(Lookup(charset, "#size['']"), QStringLiteral("none"));
    EXPECT_EQ(Lookup(charset, "#size['B5']"), QStringLiteral("<none>"));
    EXPECT_EQ(Lookup(charset, "#title"), QStringLiteral("Photo & Book"));
    EXPECT_EQ(Lookup(charset, "#nested"), QStringLiteral("<none>"));

    // A new load replaces the table.
    ASSERT_EQ(charset.Load(WriteCharset("<item id=\"other\">Other</item>\n")), 0u);
    EXPECT_EQ(Lookup(charset, "#title"), QStringLiteral("<none>"));
    EXPECT_EQ(Lookup(charset, "#other"), QStringLiteral("Other"));
}

TEST_F(CharaSetFileTest, RefusesMissingNamesKeepingEarlierEntries)
{
    struct Case {
        const char* content;
        const char* error;
    };
    // Each file holds a good entry before the bad element. A list without id has no name to put
    // into its message, so the %s stays as it is; a value without key names its list, here "a".
    const Case cases[] = {
        {"<item-list id=\"a\"><item-value key=\"k\">kept</item-value></item-list><item-list/>", "list without id %s"},
        {"<item-list id=\"a\"><item-value key=\"k\">kept</item-value><item-value>x</item-value></item-list>",
         "value without key in a"},
        {"<item-list id=\"a\"><item-value key=\"k\">kept</item-value></item-list><item>x</item>", "item without id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        CQVXXmlCharaSet charset;
        EXPECT_NE(charset.Load(WriteCharset(c.content)), 0u);
        EXPECT_EQ(charset.GetErrorText(), QString::fromUtf8(c.error));
        // Entries read before the refusal can still be looked up, so a failed load does not mean
        // an empty table.
        EXPECT_EQ(Lookup(charset, "#a['k']"), QStringLiteral("kept"));
    }

    // Another root name fails the load too, but leaves the error text empty, so callers must go by
    // the result and not by the text.
    CQVXXmlCharaSet charset;
    EXPECT_NE(charset.Load(WriteCharset("<item id=\"t\">T</item>", "charsets")), 0u);
    EXPECT_EQ(charset.GetErrorText(), QString());
}

} // namespace
