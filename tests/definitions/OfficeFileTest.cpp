/*
 * Loads office lists with a valid checksum and compares every field of the offices read, then the
 * message for each way an item can be wrong. The checksum is tested before anything is parsed, so
 * a damaged file yields no offices at all, while a bad item in an intact file leaves those before
 * it. A load starts from an empty list.
 */
#include "definitions/CQVXXmlOffice.h"
#include "foundation/ProgramMessages.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

class OfficeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each text begins with its own number, so a test that compares the whole text also proves
        // which check refused the item.
        for (int number : {42200, 42201, 42202, 42203, 42205, 42206})
            m_messages.m_messages.insert(number, QString::number(number) + QStringLiteral(" refused: %s"));
        m_messages.m_messages.insert(kMsgDefinitionChecksumInvalid, QStringLiteral("damaged"));
    }

    static QString WriteOffices(const QByteArray& items)
    {
        // The same path is written on every call, so a later file replaces the earlier one within
        // a test.
        return WriteFixtureFile(QStringLiteral("root/office.xml"),
                                MakeChecksummedXml("<office id=\"office\" version=\"1\" checksum=\"\">\n" + items +
                                                   "</office>\n"));
    }

    CFakeFoundationServices m_messages;
};

TEST_F(OfficeFileTest, ReadsOfficesWithTheirDefaults)
{
    // Type, unit and connect-server are read in any case: "b" gives 1, "PIXEL" gives 3 and "TRUE"
    // gives 1. An empty id or bookindex is accepted, since only a missing attribute is refused.
    // "yes" is no error either and counts as not connected.
    const QString path = WriteOffices(
        "<item id=\"T\" type=\"b\" userid-prefix=\"TK\" bookindex=\"bookindex.xml\" unit=\"PIXEL\""
        " connect-server=\"TRUE\" selvaro=\"/selvaro/match.xml\">#office['T']</item>\n"
        "<item id=\"S\" type=\"A\" bookindex=\"\" unit=\"mm\">Sapporo</item>\n"
        "<item id=\"U\" type=\"a\" bookindex=\"u.xml\" unit=\"Inch\" connect-server=\"yes\"> Ueno </item>\n"
        "<item id=\"\" type=\"B\" bookindex=\"p.xml\" unit=\"percent\" connect-server=\"true\"/>\n");
    CQVXXmlOffice reader;
    ASSERT_EQ(reader.Load(path), 0u) << reader.GetErrorText().toStdString();

    struct Expected {
        const char* id;
        int type;
        const char* prefix;
        const char* bookIndex;
        const char* text;
        int unit;
        int connect;
        const char* selvaro;
    };
    // One row for each item, in file order. Absent optional attributes give empty strings or 0.
    // The text is kept as written: the reference in the first row is not resolved, and the blanks
    // around "Ueno" stay.
    const Expected expected[] = {
        {"T", 1, "TK", "bookindex.xml", "#office['T']", 3, 1, "/selvaro/match.xml"},
        {"S", 0, "", "", "Sapporo", 1, 0, ""},
        {"U", 0, "", "u.xml", " Ueno ", 2, 0, ""},
        {"", 1, "", "p.xml", "", 5, 1, ""},
    };
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(reader.GetOffices().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TQVXXmlOffeceContent& office = reader.GetOffices()[i];
        const Expected& e = expected[i];
        EXPECT_EQ(office.id, QString::fromUtf8(e.id));
        EXPECT_EQ(office.type, e.type);
        EXPECT_EQ(office.userIdPrefix, QString::fromUtf8(e.prefix));
        EXPECT_EQ(office.bookIndex, QString::fromUtf8(e.bookIndex));
        EXPECT_EQ(office.text, QString::fromUtf8(e.text));
        EXPECT_EQ(office.unit, e.unit);
        EXPECT_EQ(office.connectServer, e.connect);
        EXPECT_EQ(office.selvaroFile, QString::fromUtf8(e.selvaro));
    }

    // A second load starts from an empty list.
    ASSERT_EQ(reader.Load(WriteOffices("")), 0u);
    EXPECT_TRUE(reader.GetOffices().empty());
}

TEST_F(OfficeFileTest, RefusesABadItemKeepingTheOfficesBeforeIt)
{
    struct Case {
        const char* item;
        int message;
    };
    // Each item has just one thing wrong, a missing attribute or a value that is not known, so
    // just one message fits. Type "C" gives 42202, for example, and a missing type gives 42201.
    const Case cases[] = {
        {"<item type=\"A\" bookindex=\"b\" unit=\"mm\">X</item>", 42200},
        {"<item id=\"X\" bookindex=\"b\" unit=\"mm\">X</item>", 42201},
        {"<item id=\"X\" type=\"C\" bookindex=\"b\" unit=\"mm\">X</item>", 42202},
        {"<item id=\"X\" type=\"A\" unit=\"mm\">X</item>", 42203},
        {"<item id=\"X\" type=\"A\" bookindex=\"b\">X</item>", 42205},
        {"<item id=\"X\" type=\"A\" bookindex=\"b\" unit=\"px\">X</item>", 42206},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The bad item stands between two good ones. Finding only the first afterwards shows that
        // reading stopped there and did not skip to the third.
        const QString path = WriteOffices("<item id=\"first\" type=\"A\" bookindex=\"b\" unit=\"mm\">First</item>\n" +
                                          QByteArray(c.item) + "\n<item id=\"third\" type=\"A\" bookindex=\"b\" "
                                                               "unit=\"mm\">Third</item>\n");
        CQVXXmlOffice reader;
        EXPECT_NE(reader.Load(path), 0u);
        // The message repeats the element as XML, character for character as the case has it. A
        // new case must therefore be written in the form the reader gives back, or the comparison
        // fails although the refusal was right.
        EXPECT_EQ(reader.GetErrorText(), QString::number(c.message) + QStringLiteral(" refused: ") + QString::fromUtf8(c.item));
        ASSERT_EQ(reader.GetOffices().size(), 1u);
        EXPECT_EQ(reader.GetOffices()[0].id, QStringLiteral("first"));
    }
}

TEST_F(OfficeFileTest, FailsWithoutMessageOnAnotherRootAndIsNotParsedWhenDamaged)
{
    CQVXXmlOffice reader;
    // The checksum is valid and the item complete, so only the root name can cause this failure.
    // It sets no text, unlike the damaged file below.
    EXPECT_NE(reader.Load(WriteFixtureFile(QStringLiteral("root/office.xml"),
                                           MakeChecksummedXml("<offices checksum=\"\"><item id=\"T\" type=\"A\" "
                                                              "bookindex=\"b\" unit=\"mm\"/></offices>\n"))),
              0u);
    EXPECT_EQ(reader.GetErrorText(), QString());
    EXPECT_TRUE(reader.GetOffices().empty());

    QByteArray damaged = MakeChecksummedXml("<office checksum=\"\"><item id=\"T\" type=\"A\" bookindex=\"b\" "
                                            "unit=\"mm\"/></office>\n");
    // The change is made after the checksum was put in and leaves the XML well formed. Only the
    // checksum can reveal it, and the empty list shows that the item was not taken over.
    damaged.replace("id=\"T\"", "id=\"X\"");
    EXPECT_NE(reader.Load(WriteFixtureFile(QStringLiteral("root/office.xml"), damaged)), 0u);
    EXPECT_EQ(reader.GetErrorText(), QStringLiteral("damaged"));
    EXPECT_TRUE(reader.GetOffices().empty());
}

} // namespace
