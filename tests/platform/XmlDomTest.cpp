/*
 * Checks the DOM reader: CXmlDocument loads a file or bytes and keeps the tree, and Root hands out
 * CXmlElement handles that walk it. Failed lookups give null elements that can still be asked, and
 * a failed load leaves the document without a tree. Names, attributes and text come out as decoded
 * strings, while ForEachTextPiece passes the text on as UTF-8 bytes.
 */
#include "platform/XmlDom.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Holds an entity, a CDATA section, a comment, an empty attribute, outer blanks, a nested item and
// a character reference, so one document serves several tests.
const QByteArray kOffice = R"(<?xml version="1.0" encoding="UTF-8"?>
<office version="1">
  <item id="a" type="A" empty="">Text &amp; more<![CDATA[<raw>]]><!-- note --></item>
  <item id="b">  spaced  </item>
  <other><item id="nested"/></other>
  <item id="&#x65E5;&quot;x&quot;">写真</item>
</office>
)";

} // namespace

TEST(XmlDom, ElementsAttributesAndText)
{
    CXmlDocument document;
    ASSERT_TRUE(document.Load(WriteFixtureFile("office.xml", kOffice)));
    const CXmlElement root = document.Root();
    EXPECT_EQ(root.Name(), "office");
    EXPECT_EQ(root.Attribute("version"), QString("1"));

    const std::vector<CXmlElement> items = root.Children("item");
    ASSERT_EQ(items.size(), 3u); // direct children only, in document order
    // The three items and other; the white space between them is not counted as a child.
    EXPECT_EQ(root.Children().size(), 4u);
    EXPECT_EQ(items[0].Attribute("id"), QString("a"));
    EXPECT_EQ(items[1].Attribute("id"), QString("b"));
    EXPECT_EQ(items[2].Attribute("id"), QStringLiteral(u"日\"x\""));

    // Present-but-empty is not absent.
    EXPECT_EQ(items[0].Attribute("empty"), QString(""));
    EXPECT_TRUE(items[0].HasAttribute("empty"));
    EXPECT_FALSE(items[0].HasAttribute("Empty"));
    EXPECT_EQ(items[0].Attribute("missing"), std::nullopt);

    // The entity is decoded, the CDATA content is taken literally, and the comment is left out.
    EXPECT_EQ(items[0].Text(), "Text & more<raw>");
    EXPECT_EQ(items[1].Text(), "  spaced  ");
    EXPECT_EQ(items[2].Text(), QStringLiteral(u"写真"));
    EXPECT_EQ(root.FirstChild("other").FirstChild("item").Attribute("id"), QString("nested"));
    EXPECT_EQ(items[1].ToXml(), "<item id=\"b\">  spaced  </item>");
}

TEST(XmlDom, NullElementAnswersEmpty)
{
    CXmlDocument document;
    EXPECT_TRUE(document.Root().IsNull());
    ASSERT_TRUE(document.Load(WriteFixtureFile("a.xml", "<a><b/></a>")));
    // There is no c, so the second FirstChild is already asked of a null element and must pass the
    // null on.
    const CXmlElement missing = document.Root().FirstChild("c").FirstChild("b");
    EXPECT_TRUE(missing.IsNull());
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Name(), "");
    EXPECT_EQ(missing.Attribute("x"), std::nullopt);
    EXPECT_TRUE(missing.Children().empty());
    EXPECT_EQ(missing.Text(), "");
    EXPECT_EQ(missing.ToXml(), "");
}

TEST(XmlDom, UnusableFilesDoNotLoad)
{
    // A folder with a file's name: the path exists but cannot be read as a document.
    QDir().mkpath(FixturePath("folder.xml"));
    // The last entry gives its length, as its first byte is zero and would otherwise end the
    // string.
    const QString paths[] = {
        FixturePath("missing.xml"),
        FixturePath("folder.xml"),
        WriteFixtureFile("empty.xml", ""),
        WriteFixtureFile("unclosed.xml", "<a><b></a>"),
        WriteFixtureFile("two-roots.xml", "<a/><b/>"),
        WriteFixtureFile("garbage.xml", QByteArray("\x00\xff\xfe\x01", 4)),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        CXmlDocument document;
        // A good document is loaded first, so the failed load has an old tree to clear away.
        ASSERT_TRUE(document.Load(WriteFixtureFile("good.xml", "<good/>")));
        EXPECT_FALSE(document.Load(path));
        EXPECT_FALSE(document.IsLoaded());
        EXPECT_TRUE(document.Root().IsNull());
        ASSERT_TRUE(document.Load(WriteFixtureFile("good.xml", "<good/>")));
        // The missing file and the folder have no bytes to give, so for them this checks that
        // empty input is refused.
        EXPECT_FALSE(document.LoadBytes(QFileInfo(path).isFile() ? ReadTestFile(path) : QByteArray()));
        EXPECT_FALSE(document.IsLoaded());
    }
}

TEST(XmlDom, DocumentKeepsItsTreeWhenMoved)
{
    CXmlDocument kept;
    CXmlElement root;
    {
        CXmlDocument document;
        ASSERT_TRUE(document.Load(WriteFixtureFile("a.xml", "<a x='1'/>")));
        // The handle is taken before the move, and the document it came from is gone when the
        // block ends. It stays usable because it refers to the tree, which kept now owns, and not
        // to the document object.
        root = document.Root();
        kept = std::move(document);
    }
    EXPECT_EQ(root.Attribute("x"), QString("1"));
    EXPECT_EQ(kept.Root().Name(), "a");
}

TEST(XmlDom, XmlTextKeepsNonAsciiCharacters)
{
    // The same item with UTF-8 declared, with no declaration, where XML assumes UTF-8, and in
    // Shift_JIS. ToXml must give the same characters for each, not references or the file's own
    // bytes.
    const QByteArray files[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><item id=\"日本\">写真</item></r>",
        "<r><item id=\"日本\">写真</item></r>",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<r><item id=\"\x93\xfa\x96\x7b\">\x8e\xca\x90\x5e</item></r>",
    };
    for (const QByteArray& bytes : files) {
        CXmlDocument document;
        ASSERT_TRUE(document.Load(WriteFixtureFile("item.xml", bytes)));
        EXPECT_EQ(document.Root().FirstChild("item").ToXml(), QStringLiteral(u"<item id=\"日本\">写真</item>"));
        CXmlDocument inMemory;
        ASSERT_TRUE(inMemory.LoadBytes(bytes));
        EXPECT_EQ(inMemory.Root().FirstChild("item").ToXml(), QStringLiteral(u"<item id=\"日本\">写真</item>"));
    }
}

TEST(XmlDom, TextPiecesJoinToTheElementsText)
{
    CXmlDocument document;
    ASSERT_TRUE(document.Load(WriteFixtureFile("office.xml", kOffice)));
    for (const CXmlElement& element : document.Root().Children()) {
        // The pieces are joined as bytes and decoded once at the end.
        QByteArray joined;
        element.ForEachTextPiece([&joined](QByteArrayView piece) { joined += piece; });
        EXPECT_EQ(QString::fromUtf8(joined), element.Text());
    }
    QByteArray whole;
    // The root's text takes in that of its descendants, including the white space between the
    // elements.
    document.Root().ForEachTextPiece([&whole](QByteArrayView piece) { whole += piece; });
    EXPECT_EQ(QString::fromUtf8(whole), document.Root().Text());
    int calls = 0;
    // A null element has no pieces, so the callback is not called at all.
    CXmlElement().ForEachTextPiece([&calls](QByteArrayView) { ++calls; });
    EXPECT_EQ(calls, 0);
}
