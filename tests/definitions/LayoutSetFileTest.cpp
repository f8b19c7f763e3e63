/*
 * Feeds layout-set XML through a real file and the shared DOM loader into a TQVXLayoutSet and
 * checks what arrives in it. The caller sets the book type and size in the set beforehand, and the
 * set in the file is taken only if its own lists admit both. Results fall into three groups: 0 for
 * a set that was read, a failure with an error text for a missing attribute, and a failure without
 * text for a set that does not fit or cannot be used. Layout text inside an item ends up in a file
 * in the cache folder, so the tests look at that folder as well.
 */
#include "definitions/TQVXLayoutSet.h"

#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "shared/XmlLoaders.h"

#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace {

class LayoutSetFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both texts end in %s, where the refused element is put as XML. The number in front tells
        // the tests which of the two messages was chosen.
        m_messages.m_messages.insert(kMsgOfficeNoId, QStringLiteral("42200 refused: %s"));
        m_messages.m_messages.insert(kMsgOfficeNoType, QStringLiteral("42201 refused: %s"));
        // Gives the reference #setname a text, which the name of a set is resolved to in
        // ReadsNameTypeAndItems.
        m_definitions.m_charset.AddText(QStringLiteral("setname"), QStringLiteral("Travel layouts"));
    }

    // Reads the set from a file holding the XML; the book is A4BOOK in size S20
    // unless the test says otherwise.
    unsigned Read(const QByteArray& xml, TQVXLayoutSet& set)
    {
        if (set.bookType.isEmpty())
            set.bookType = QStringLiteral("A4BOOK");
        if (set.size.isEmpty())
            set.size = QStringLiteral("S20");
        // Clear runs after the defaults are filled in, so the book type and size have to survive
        // it; without them no list but ALL could match. Tests that read twice into one set empty
        // the error text themselves where they check it.
        set.Clear();
        const QString path = WriteFixtureFile(QStringLiteral("sets/set.xml"),
                                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml);
        return LoadXmlDomFile(path, [&set](CXmlDocument& document) { return ReadLayoutSet(document, &set); });
    }

    static QStringList CachedBoxFiles()
    {
        return QDir(GetAppFolderPath(APPFOLDER_LAYOUTSETCACHE)).entryList(QDir::Files);
    }

    CFakeFoundationServices m_messages;
    CFakeDefinitionServices m_definitions;
};

TEST_F(LayoutSetFileTest, ProductListsChooseTheSetsOfTheBook)
{
    // An expected value of 1 means the set is not for this book, which is no error: the text stays
    // empty and no items are read.
    struct Case {
        const char* bookTypes;
        const char* sizes;
        const char* bookType;
        unsigned expected;
    };
    // Both lists must admit the book, and pieces are compared whole. "B5, A4BOOK" splits into "B5"
    // and " A4BOOK", and the second is not equal to "A4BOOK" because of its blank. "A4BOOKS" does
    // not match "A4BOOK" either. An empty list admits nothing, yet it is not refused like a
    // missing attribute.
    const Case cases[] = {
        {"all", "ALL", "A4BOOK", 0},      // the list is upper-cased before "ALL" is looked for
        {"B5,A4BOOK", "S20", "A4BOOK", 0},
        {"B5, A4BOOK", "S20", "A4BOOK", 1}, // the blank stays part of the piece
        {"b5,a4book", "s10,s20", "A4BOOK", 0},
        {"A4BOOK", "S20", "a4book", 0},   // both sides are upper-cased
        {",,A4BOOK,", "S20", "A4BOOK", 0}, // empty pieces are dropped
        {"", "ALL", "A4BOOK", 1},
        {"ALL", "", "A4BOOK", 1},
        {"ALL", "S10", "A4BOOK", 1},
        {"A4BOOKS", "ALL", "A4BOOK", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bookTypes << " / " << c.sizes << " / " << c.bookType);
        TQVXLayoutSet set;
        set.bookType = QString::fromUtf8(c.bookType);
        // The one item in the file shows whether reading went past the lists: one item in the set
        // for a match, none otherwise.
        const unsigned result = Read(QByteArray("<layout-set booktype=\"") + c.bookTypes + "\" size=\"" + c.sizes
                                         + "\"><name>Set</name><item id=\"p1\"/></layout-set>",
                                     set);
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(set.errorText.isEmpty());
        EXPECT_EQ(set.items.size(), c.expected == 0 ? 1u : 0u);
        EXPECT_EQ(set.bookType, QString::fromUtf8(c.bookType)); // the inputs are not changed
        // The lists are kept as written in the file, even for a set that was not taken; the
        // upper-casing serves the comparison only.
        EXPECT_EQ(set.bookTypes, QString::fromUtf8(c.bookTypes));
    }
}

TEST_F(LayoutSetFileTest, RefusalsCarryTheMessageWithTheElement)
{
    TQVXLayoutSet set;
    // The missing booktype is reported with the first message, the missing size below with the
    // second. The text carries the whole element with its children, not just the start tag.
    EXPECT_NE(Read("<layout-set size=\"ALL\"><name>Set</name></layout-set>", set), 0u);
    EXPECT_TRUE(set.errorText.startsWith(QStringLiteral("42200 refused: <layout-set size=\"ALL\">")))
        << set.errorText.toStdString();
    EXPECT_TRUE(set.errorText.contains(QStringLiteral("<name>Set</name>")));

    set.errorText.clear();
    EXPECT_NE(Read("<layout-set booktype=\"ALL\"/>", set), 0u);
    EXPECT_EQ(set.errorText, QStringLiteral("42201 refused: <layout-set booktype=\"ALL\"/>"));

    // An item without id: the items before it stay.
    set.errorText.clear();
    // The third item is valid and still does not arrive, because reading stops at the item without
    // id. The message shows that item alone and not the set around it.
    EXPECT_NE(Read("<layout-set booktype=\"ALL\" size=\"ALL\"><name>Set</name>"
                   "<item id=\"p1\"/><item norepeat=\"true\"/><item id=\"p3\"/></layout-set>",
                   set),
              0u);
    EXPECT_EQ(set.errorText, QStringLiteral("42200 refused: <item norepeat=\"true\"/>"));
    ASSERT_EQ(set.items.size(), 1u);
    EXPECT_EQ(set.items[0].id, QStringLiteral("p1"));

    // No root element, and a root of another name.
    set.errorText.clear();
    EXPECT_NE(Read("<layout-sets booktype=\"ALL\" size=\"ALL\"><name>Set</name></layout-sets>", set), 0u);
    EXPECT_TRUE(set.errorText.isEmpty());
}

TEST_F(LayoutSetFileTest, ReadsNameTypeAndItems)
{
    TQVXLayoutSet set;
    // The order of the children is free: the name follows the items here. Of two names the first
    // counts, and a second type that is not "custom" does not take back the first one.
    const unsigned result = Read("<layout-set booktype=\"A4BOOK\" size=\"S20\">\n"
                                 " <type>CUSTOM</type><type>other</type>\n"
                                 " <item id=\"cover\" id-matching=\"part\" norepeat=\"true\"/>\n"
                                 " <item id=\"p2\" norepeat=\"True\"></item>\n"
                                 " <item id=\"p3\" norepeat=\"1\"/>\n"
                                 " <name>#setname</name><name>second</name>\n"
                                 "</layout-set>",
                                 set);
    ASSERT_EQ(result, 0u);
    EXPECT_EQ(set.name, QStringLiteral("Travel layouts"));
    EXPECT_EQ(set.custom, 1);
    EXPECT_EQ(set.bookTypes, QStringLiteral("A4BOOK"));
    EXPECT_EQ(set.sizes, QStringLiteral("S20"));
    ASSERT_EQ(set.items.size(), 3u);
    EXPECT_EQ(set.items[0].id, QStringLiteral("cover"));
    EXPECT_EQ(set.items[0].idMatching, QStringLiteral("part"));
    EXPECT_EQ(set.items[0].noRepeat, 1);
    // Unlike the type, norepeat is compared with its case, so "True" and "1" both give 0.
    EXPECT_EQ(set.items[1].noRepeat, 0); // only "true" exactly
    EXPECT_EQ(set.items[2].noRepeat, 0);
    EXPECT_TRUE(set.items[1].idMatching.isEmpty());
    for (const TQVXLayoutItem& item : set.items)
        EXPECT_TRUE(item.layoutFile.isEmpty()); // no layout text, no box file
    EXPECT_TRUE(CachedBoxFiles().isEmpty());

    // The root's attribute, or a child element as sets may carry it.
    struct TypeCase {
        const char* attribute;
        const char* child;
        int custom;
    };
    // The case of the letters does not matter, but the whole word does: "Customer" is not custom.
    // An empty type element counts like none.
    const TypeCase types[] = {{"", "", 0},
                              {" type=\"Custom\"", "", 1},
                              {" type=\"CUSTOM\"", "", 1},
                              {" type=\"Customer\"", "", 0},
                              {"", "<type>Custom</type>", 1},
                              {"", "<type>custom</type>", 1},
                              {"", "<type>Customer</type>", 0},
                              {"", "<type/>", 0}};
    for (const TypeCase& c : types) {
        SCOPED_TRACE(std::string(c.attribute) + c.child);
        // Starts from the opposite of the expected value, so a value left over from before the
        // read cannot pass for a result.
        set.custom = 1 - c.custom;
        ASSERT_EQ(Read(QByteArray("<layout-set booktype=\"ALL\" size=\"ALL\"") + c.attribute + "><name>Set</name>"
                           + c.child + "</layout-set>",
                       set),
                  0u);
        EXPECT_EQ(set.custom, c.custom);
    }
}

TEST_F(LayoutSetFileTest, ASetWithoutNameIsClearedAndRefused)
{
    // A missing name, an empty tag and an empty pair of tags are all treated the same. The type
    // comes before the name and an item after it, so the checks show that neither is left in a
    // refused set.
    for (const char* name : {"", "<name/>", "<name></name>"}) {
        SCOPED_TRACE(name);
        TQVXLayoutSet set;
        set.name = QStringLiteral("old");
        set.custom = 1;
        EXPECT_EQ(Read(QByteArray("<layout-set booktype=\"ALL\" size=\"ALL\"><type>Custom</type>") + name
                           + "<item id=\"p1\"/></layout-set>",
                       set),
                  1u);
        EXPECT_TRUE(set.name.isEmpty());
        EXPECT_EQ(set.custom, 0);
        EXPECT_TRUE(set.items.empty());
        EXPECT_TRUE(set.errorText.isEmpty());
    }
}

TEST_F(LayoutSetFileTest, LayoutTextGoesIntoABoxFileInTheCache)
{
    TQVXLayoutSet set;
    // The text holds a character outside ASCII, written as its UTF-8 bytes, to show that the box
    // file is written in UTF-8.
    ASSERT_EQ(Read("<layout-set booktype=\"ALL\" size=\"ALL\"><name>Set</name>"
                   "<item id=\"p1\">\n        [information]\n            boxid=\xE5\x86\x99\n</item>"
                   "<item id=\"p2\"/></layout-set>",
                   set),
              0u);
    ASSERT_EQ(set.items.size(), 2u);
    // Copies the path, since the next read into the same set replaces the items and the old name
    // is needed for comparison.
    const QString file = set.items[0].layoutFile;
    EXPECT_EQ(QFileInfo(file).absolutePath(), GetAppFolderPath(APPFOLDER_LAYOUTSETCACHE));
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("BOX_")));
    // Line feeds become CR LF, while the blanks and the line breaks at both ends of the text are
    // kept. Nothing is trimmed.
    EXPECT_EQ(ReadTestFile(file), QByteArray("\r\n        [information]\r\n            boxid=\xE5\x86\x99\r\n"));
    // An item without text gets no file and an empty path, so the path has to be checked before it
    // is opened.
    EXPECT_TRUE(set.items[1].layoutFile.isEmpty());
    EXPECT_EQ(CachedBoxFiles().size(), 1);

    // Every read makes a file of its own.
    ASSERT_EQ(Read("<layout-set booktype=\"ALL\" size=\"ALL\"><name>Set</name><item id=\"p1\">x</item></layout-set>",
                   set),
              0u);
    EXPECT_NE(set.items[0].layoutFile, file);
    // The file of the first read is still there: reading a set again does not remove its earlier
    // box files.
    EXPECT_EQ(CachedBoxFiles().size(), 2);

    // A cache that cannot be written: the read fails without an error text.
    ASSERT_TRUE(DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_LAYOUTSETCACHE)));
    ASSERT_TRUE(WriteTestFile(GetAppFolderPath(APPFOLDER_LAYOUTSETCACHE), "a file where the folder belongs"));
    EXPECT_EQ(Read("<layout-set booktype=\"ALL\" size=\"ALL\"><name>Set</name><item id=\"p1\">x</item></layout-set>",
                   set),
              1u);
    EXPECT_TRUE(set.errorText.isEmpty());
}

} // namespace
