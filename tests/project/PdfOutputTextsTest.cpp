// The definition texts of the order PDF: information-page lines and metadata.

#include "project/PdfOutputTexts.h"
#include "foundation/XmlText.h"

#include "definitions/TQVXXmlStream.h"
#include "definitions/TQVXXmlStreamOrder.h"

#include <gtest/gtest.h>

namespace {

// Builds one order from its text and parameters. Each parameter pairs a code page with a value.
// Code page 0 means the one passed to BuildInformationLine: with 932, 本 becomes the two bytes 0x96
// and "{".
TQVXXmlStreamOrder Order(const QString& text, std::vector<TQVXMLParm> params)
{
    TQVXXmlStreamOrder order;
    order.text = text;
    order.params = std::move(params);
    return order;
}

} // namespace

TEST(PdfOutputTexts, InformationLinesFillTheirPlacesAsData)
{
    struct Case {
        const char* name;
        TQVXXmlStreamOrder order;
        QByteArray line;
    };
    // Where the value's code page cannot hold the text, the string becomes big-endian UTF-16 after
    // the bytes FE FF, and escaping works on the bytes. 《 is 30 0A, so its second byte comes out
    // as \n and the line has 7 bytes. Such rows give an explicit length because their data may
    // hold zero bytes. A text without a place loses its line if it has parameters, but is kept
    // unchanged if it has none.
    const std::vector<Case> cases = {
        {"escapes", Order(QStringLiteral("(%s) \\ (%s) \\ end\r"), {{0, QStringLiteral("a(b)\\c")}, {0, QStringLiteral("x")}}),
         "(a\\(b\\)\\\\c) \\\\ (x) \\ end\r"},
        {"beyond cp932: UTF-16", Order(QStringLiteral("(%s)"), {{932, QString::fromUtf8("日本é")}}),
         QByteArray("(\xfe\xff\x65\xe5\x67\x2c\x00\xe9)", 10)},
        {"Japanese beyond cp1252", Order(QStringLiteral("(%s)"), {{1252, QString::fromUtf8("夏(")}}),
         QByteArray("(\xfe\xff\x59\x0f\x00\\()", 9)},
        {"an emoji, its halves as they are", Order(QStringLiteral("(%s)"), {{932, QString::fromUtf8("😀")}}),
         QByteArray("(\xfe\xff\xd8\x3d\xde\x00)", 8)},
        {"line ends as escapes", Order(QStringLiteral("(%s)"), {{932, QStringLiteral("a\r\nb")}}), "(a\\r\\nb)"},
        {"a line end inside UTF-16", Order(QStringLiteral("(%s)"), {{1252, QString::fromUtf8("《")}}),
         QByteArray("(\xfe\xff\x30\\n)", 7)},
        {"cp1252", Order(QStringLiteral("(%s)"), {{1252, QString::fromUtf8("é")}}), "(\xe9)"},
        {"pdf code page", Order(QStringLiteral("(%s)"), {{0, QString::fromUtf8("本")}}), "(\x96{)"},
        {"no place", Order(QStringLiteral("BT ET"), {{0, QStringLiteral("x")}}), ""},
        {"no parameters", Order(QStringLiteral("A\\B %s %d\r"), {}), "A\\B %s %d\r"},
        {"percent in a value", Order(QStringLiteral("(%s)"), {{0, QStringLiteral("50%%")}}), "(50%%)"},
        {"extra parameters", Order(QStringLiteral("(%s)"), {{0, QStringLiteral("a")}, {0, QStringLiteral("b")}}),
         "(a)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildInformationLine(c.order, 932), c.line) << c.name;

    // Long texts are kept whole: a string cut short would end the content in its middle.
    const std::vector<TQVXXmlStreamOrder> many(3, Order(QString(1000, u'x'), {}));
    // The three lines of 1000 characters are joined without separators, hence exactly 3000.
    EXPECT_EQ(BuildInformationText(many, 932).size(), 3000);
    const QByteArray note = BuildInformationLine(Order(QStringLiteral("(%s) Tj"), {{0, QString(5000, u'y')}}), 932);
    EXPECT_EQ(note, "(" + QByteArray(5000, 'y') + ") Tj");
}

TEST(PdfOutputTexts, MetadataLinesEscapeTheirValues)
{
    TQVXXmlStream stream;
    // Two places meet three values: the surplus z is dropped, and the %s inside the first value is
    // not filled again.
    stream.text = QStringLiteral("<dc:title>%s</dc:title><x>%s</x>");
    stream.params = {QStringLiteral("a<b&'\"%s"), QStringLiteral("y"), QStringLiteral("z")};
    TQVXXmlStream plain;
    // Unlike an information line, a metadata text without a place is kept even when it has
    // parameters.
    plain.text = QStringLiteral("<x:xmpmeta>");
    plain.params = {QStringLiteral("unused")};
    EXPECT_EQ(BuildMetadataLines({stream, plain}),
              (QStringList{QStringLiteral("<dc:title>a&lt;b&amp;&apos;&quot;%s</dc:title><x>y</x>"),
                           QStringLiteral("<x:xmpmeta>")}));
    // An entity already in the value is escaped again, so reading the XML gives back the literal
    // text.
    EXPECT_EQ(EscapeXmlText(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
}
