// The Base64 text files a page's embedded pictures are kept in: every piece
// of an element's text lands in the file as UTF-16LE, whether it is plain
// ASCII (widened in slices) or holds other characters.

#include "pagedata/PageDataFiles.h"
#include "platform/XmlDom.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Low byte first whatever the host's byte order: U+00E9 becomes E9 00. A character beyond the
// 16-bit range is two QChars and so comes out as four bytes.
QByteArray Utf16Le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

TEST(PageDataFiles, ElementTextsAreAppendedAsUtf16Le)
{
    // 1048579 characters, three more than 2^20, so a tail shorter than eight characters is left
    // after the last full slice.
    const QByteArray slicePlus = QByteArray((1 << 20) + 3, 'Q');
    struct Case {
        const char* name;
        std::vector<QByteArray> values; // UTF-8 texts of the elements, in order
    };
    // The escapes are UTF-8, so bytes in and units out differ: 17 letters and the two bytes C3 A9
    // are 19 bytes of XML but 18 UTF-16 units, 36 bytes in the file.
    const std::vector<Case> cases = {
        {"empty", {""}},
        {"short ASCII, not a multiple of eight", {"QUJD"}},
        {"ASCII longer than one slice", {slicePlus}},
        {"a character above ASCII at the very end", {QByteArray(17, 'A') + "\xC3\xA9"}},
        {"a character above ASCII first", {"\xE6\x97\xA5" + QByteArray(9, 'z')}},
        {"several elements", {"QUJD", QByteArray(23, '/'), "\xC3\xA9t\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, because the function under test appends and a target left by the
        // case before would precede the new text.
        QTemporaryDir dir;
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><parts>";
        QString expected;
        for (size_t i = 0; i < c.values.size(); ++i) {
            xml += "<value_" + QByteArray::number(qulonglong(i + 1)) + ">" + c.values[i] + "</value_"
                   + QByteArray::number(qulonglong(i + 1)) + ">";
            expected += QString::fromUtf8(c.values[i]);
        }
        xml += "</parts>";
        QFile source(dir.filePath(QStringLiteral("parts.xml")));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(xml);
        // Closing flushes the buffered XML to disk before the document is loaded by file name.
        source.close();
        CXmlDocument document;
        ASSERT_TRUE(document.Load(source.fileName()));
        std::vector<CXmlElement> elements;
        for (size_t i = 0; i < c.values.size(); ++i)
            elements.push_back(document.Root().FirstChild("value_" + QByteArray::number(qulonglong(i + 1))));

        const QString target = dir.filePath(QStringLiteral("picture.jpg.base64"));
        // The target does not exist yet. It must be created even for the empty text, since opening
        // it for reading below has to succeed.
        ASSERT_TRUE(AppendElementTextsUtf16Le(target, elements));
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The whole file is compared, so a byte order mark would fail too. Comparing inside
        // EXPECT_TRUE keeps a mismatch from printing two megabytes.
        EXPECT_TRUE(written.readAll() == Utf16Le(expected));
    }
}
