/*
 * Tests how a text beginning with % or # is resolved through variables and the character set. A
 * variable's value is resolved again as a reference, and the key inside a list reference may come
 * from a variable, so a lookup can pass through several steps or run in a circle. Text without a
 * leading mark is returned as it is.
 */
#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/TextReference.h"

#include "support/FakeDefinitionServices.h"

#include <gtest/gtest.h>

namespace {

class TextReferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_services.m_charset.AddText(QStringLiteral("title"), QStringLiteral("Photo Book"));
        m_services.m_charset.AddListEntry(QStringLiteral("size"), QStringLiteral("A4"), QStringLiteral("A4 landscape"));
        m_services.m_charset.AddListEntry(QStringLiteral("office"), QStringLiteral("T"), QStringLiteral("Tokyo office"));
        m_services.m_variables.insert(QStringLiteral("size"), QStringLiteral("A4"));
        // Variables and list names are kept apart although both have an "office". %booktype gives
        // #office['T'], which finds the list entry T and ends as "Tokyo office".
        m_services.m_variables.insert(QStringLiteral("booktype"), QStringLiteral("#office['T']"));
        // The simplest circle, a variable whose value names itself.
        m_services.m_variables.insert(QStringLiteral("office"), QStringLiteral("%office"));
        // Together with the next entry this makes a circle of two: %finish asks for the key
        // %colorspace, whose value is %finish again. The whole result is then empty, whereas an
        // unknown variable as key merely gives "#size[]".
        m_services.m_variables.insert(QStringLiteral("finish"), QStringLiteral("#size[%colorspace]"));
        m_services.m_variables.insert(QStringLiteral("colorspace"), QStringLiteral("%finish"));
    }

    CFakeDefinitionServices m_services;
};

TEST_F(TextReferenceTest, ResolvesVariablesAndCharacterSetEntries)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Failures differ in what they return. A well-formed reference without an entry shows its key,
    // quotation marks removed, while a malformed one gives an empty text. In "#size[']" the single
    // mark cannot both open and close the key.
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"100%", "100%"},
        {"%size", "A4"},
        {"%booktype", "Tokyo office"},         // a variable's value is a reference in turn
        {"%unknown", ""},                      // a variable that matches nothing
        {"#title", "Photo Book"},
        {"#missing", "#missing"},              // unknown entries show their key
        {"#", "#"},
        {"##title", "##title"},                // two number signs escape the reference
        {"#size['A4']", "A4 landscape"},
        {"#size[\"A4\"]", "A4 landscape"},
        {"#size['A4\"]", "A4 landscape"},      // either quotation mark on either side
        {"#size[%size]", "A4 landscape"},      // the key is a variable's value
        {"#size[%unknown]", "#size[]"},
        {"#size['B5']", "#size[B5]"},          // not found: the normalised key
        {"#size[A4]", ""},                     // a fixed key needs quotation marks
        {"#size['A4'", ""},                    // no closing bracket
        {"#size[']", ""},
        {"%office", ""},                       // leads back to itself
        {"%finish", ""},                       // a longer cycle through a list key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ResolveTextReference(&m_services.m_charset, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST_F(TextReferenceTest, LookupReportsWhetherTheEntryExists)
{
    QString text = QStringLiteral("untouched");
    // False covers two cases: a malformed reference leaves the output untouched, and a missing
    // entry writes the normalised key into it. A caller that needs to tell them apart must set the
    // text beforehand.
    EXPECT_FALSE(m_services.m_charset.ResolveReference(QStringLiteral("#size[A4]"), &text));
    EXPECT_EQ(text, QStringLiteral("untouched"));
    EXPECT_FALSE(m_services.m_charset.ResolveReference(QStringLiteral("#size['B5']"), &text));
    EXPECT_EQ(text, QStringLiteral("#size[B5]"));
    EXPECT_TRUE(m_services.m_charset.ResolveReference(QStringLiteral("#size[\"A4']"), &text));
    EXPECT_EQ(text, QStringLiteral("A4 landscape"));
}

// Uses no fixture, so no fake services exist here. Without a character set a list reference gives
// the same normalised key as an entry that is not found, and a variable gives an empty text.
TEST(TextReference, WorksWithoutServicesOrCharacterSet)
{
    EXPECT_EQ(ResolveTextReference(nullptr, QStringLiteral("%size")), QString());
    EXPECT_EQ(ResolveTextReference(nullptr, QStringLiteral("#size['A4']")), QStringLiteral("#size[A4]"));
    EXPECT_EQ(ResolveTextReference(nullptr, QStringLiteral("text")), QStringLiteral("text"));
}

} // namespace
