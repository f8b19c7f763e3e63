// The definition texts of the order PDF: information-page lines and metadata.

#include "project/PdfOutputTexts.h"
#include "foundation/XmlText.h"

#include "definitions/TQVXXmlStream.h"
#include "definitions/TQVXXmlStreamOrder.h"

#include <gtest/gtest.h>

namespace {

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
    const std::vector<Case> cases = {
        {"escapes", Order(QStringLiteral("(%s) \\ (%s) \\ end\r"), {{0, QStringLiteral("a(b)\\c")}, {0, QStringLiteral("x")}}),
         "(a\\(b\\)\\\\c) \\\\ (x) \\ end\r"},
        {"cp932 with ?", Order(QStringLiteral("(%s)"), {{932, QString::fromUtf8("日本é")}}),
         "(\x93\xfa\x96{?)"},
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

    const std::vector<TQVXXmlStreamOrder> many(3, Order(QString(1000, u'x'), {}));
    EXPECT_EQ(BuildInformationText(many, 932).size(), 2047);
}

TEST(PdfOutputTexts, MetadataLinesEscapeTheirValues)
{
    TQVXXmlStream stream;
    stream.text = QStringLiteral("<dc:title>%s</dc:title><x>%s</x>");
    stream.params = {QStringLiteral("a<b&'\"%s"), QStringLiteral("y"), QStringLiteral("z")};
    TQVXXmlStream plain;
    plain.text = QStringLiteral("<x:xmpmeta>");
    plain.params = {QStringLiteral("unused")};
    EXPECT_EQ(BuildMetadataLines({stream, plain}),
              (QStringList{QStringLiteral("<dc:title>a&lt;b&amp;&apos;&quot;%s</dc:title><x>y</x>"),
                           QStringLiteral("<x:xmpmeta>")}));
    EXPECT_EQ(EscapeXmlText(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
}
