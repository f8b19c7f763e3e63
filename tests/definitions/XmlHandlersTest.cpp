/*
 * Tests the two handlers passed to the SAX parser. The content handler picks up the root's
 * attributes and feeds a digest with the document as rebuilt from the parser's events; the error
 * handler keeps the report that came last. Either may be null when a test needs only the other.
 */
#include "definitions/CQVXXmlContentHandler.h"
#include "definitions/CQVXXmlErrorHandler.h"

#include "foundation/Base64AndDigests.h"
#include "shared/XmlLoaders.h"

#include "support/DefinitionFixtures.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(XmlHandlers, ContentHandlerRebuildsTheWrittenFormIntoTheDigest)
{
    // SAX reports <empty/> as a start and an end, just like a written pair of tags, so the handler
    // has to restore the short form for the digest to match.
    const QByteArray bytes = MakeChecksummedXml("<office id=\"office\" version=\"1.2\" checksum=\"\">\n"
                                                "<item id=\"T\" type=\"A\">Tokyo</item>\n"
                                                "<empty/>\n"
                                                "</office>\n");
    const QString path = WriteFixtureFile(QStringLiteral("office.xml"), bytes);
    CQVXXmlContentHandler handler;
    ASSERT_EQ(ParseXmlFileWithSax(path, &handler, nullptr), 0u);
    EXPECT_EQ(handler.GetId(), QStringLiteral("office"));
    EXPECT_EQ(handler.GetVersion(), QStringLiteral("1.2"));
    const qsizetype value = bytes.indexOf("checksum=\"") + 10;
    EXPECT_EQ(handler.GetChecksum(), QString::fromLatin1(bytes.mid(value, 64)));

    // For a file in the writers' form the rebuilt digest is the file's checksum.
    Sha256Context digest = handler.GetDigest();
    EXPECT_EQ(Sha256FinalHex(digest), QString::fromLatin1(bytes.mid(value, 64)));
}

TEST(XmlHandlers, ErrorHandlerKeepsTheLastReportWithItsLine)
{
    // The unclosed element is reported at the end of the file, after the
    // mismatch on line 3.
    const QString path = WriteFixtureFile(QStringLiteral("broken.xml"), "<a>\n<b>\n</a>\n");
    CQVXXmlErrorHandler errors;
    EXPECT_NE(ParseXmlFileWithSax(path, nullptr, &errors), 0u);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^4 Line:\\S")).match(errors.GetErrorText()).hasMatch())
        << errors.GetErrorText().toStdString();
}

} // namespace
