/*
 * Checks how CQVXXmlLanguage turns the items of a language file into a list of entries in file
 * order. The fixture writes a checksummed file, the reader loads it, and the tests compare the
 * entries or the error text. They cover odd attribute values, a faulty item in the middle of the
 * file, an empty root and a root of another name.
 */
#include "definitions/CQVXXmlLanguage.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The %s receives the refused element, so the tests can check both the message number and
        // the item it concerns.
        for (int number : {42100, 42101})
            m_messages.m_messages.insert(number, QString::number(number) + QStringLiteral(" refused: %s"));
    }

    static QString WriteLanguages(const QByteArray& items)
    {
        return WriteFixtureFile(QStringLiteral("root/language.xml"),
                                MakeChecksummedXml("<language id=\"language\" version=\"1\" checksum=\"\">\n" + items +
                                                   "</language>\n"));
    }

    CFakeFoundationServices m_messages;
};

TEST_F(LanguageFileTest, ReadsLanguagesWithTheirDefaults)
{
    // The ja item has no pdfencoding and reads as 932. Where the attribute is present its leading
    // number is taken: "latin" has none and gives 0, while " -5x" gives -5, the blank being
    // skipped and the x ending the number. An empty charset is accepted, unlike a missing one.
    const QString path = WriteLanguages("<item id=\"ja\" charset=\"/charset_ja.xml\">Japanese</item>\n"
                                        "<item id=\"en\" charset=\"\" pdfencoding=\"1252\">English</item>\n"
                                        "<item id=\"xx\" charset=\"c.xml\" pdfencoding=\"latin\"/>\n"
                                        "<item id=\"yy\" charset=\"c.xml\" pdfencoding=\" -5x\">Y</item>\n");
    CQVXXmlLanguage reader;
    ASSERT_EQ(reader.Load(path), 0u) << reader.GetErrorText().toStdString();
    struct Expected {
        const char* id;
        const char* charset;
        const char* text;
        int pdfEncoding;
    };
    const Expected expected[] = {
        {"ja", "/charset_ja.xml", "Japanese", 932},
        {"en", "", "English", 1252},
        {"xx", "c.xml", "", 0},
        {"yy", "c.xml", "Y", -5},
    };
    // This must stop the test on a mismatch, because the loop below indexes the list by the
    // expected count.
    ASSERT_EQ(reader.GetLanguages().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TQVXXmlLanguageContent& language = reader.GetLanguages()[i];
        EXPECT_EQ(language.id, QString::fromUtf8(expected[i].id));
        EXPECT_EQ(language.charset, QString::fromUtf8(expected[i].charset));
        EXPECT_EQ(language.text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(language.pdfEncoding, expected[i].pdfEncoding);
    }
}

TEST_F(LanguageFileTest, RefusesABadItemKeepingTheLanguagesBeforeIt)
{
    struct Case {
        const char* item;
        int message;
    };
    const Case cases[] = {
        {"<item charset=\"c.xml\">No id</item>", 42100},
        {"<item id=\"xx\">No charset</item>", 42101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The faulty item stands third of four. The two before it stay in the list, and the good
        // item after it is no longer read, so the size must be 2.
        const QString path = WriteLanguages("<item id=\"ja\" charset=\"a.xml\">A</item>\n"
                                            "<item id=\"en\" charset=\"b.xml\">B</item>\n" +
                                            QByteArray(c.item) + "\n<item id=\"de\" charset=\"d.xml\">D</item>\n");
        CQVXXmlLanguage reader;
        EXPECT_NE(reader.Load(path), 0u);
        EXPECT_EQ(reader.GetErrorText(), QString::number(c.message) + QStringLiteral(" refused: ") + QString::fromUtf8(c.item));
        ASSERT_EQ(reader.GetLanguages().size(), 2u);
        EXPECT_EQ(reader.GetLanguages()[1].id, QStringLiteral("en"));
    }
}

TEST_F(LanguageFileTest, EmptyRootReadsAndAnotherRootFails)
{
    // The same reader serves both loads. A file without items is a success with an empty list,
    // while a wrong root is a failure that carries no message, unlike a refused item.
    CQVXXmlLanguage reader;
    EXPECT_EQ(reader.Load(WriteLanguages("")), 0u);
    EXPECT_TRUE(reader.GetLanguages().empty());
    EXPECT_NE(reader.Load(WriteFixtureFile(QStringLiteral("root/language.xml"),
                                           MakeChecksummedXml("<languages checksum=\"\"/>\n"))),
              0u);
    EXPECT_EQ(reader.GetErrorText(), QString());
}

} // namespace
