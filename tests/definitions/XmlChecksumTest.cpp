/*
 * Tests the checksum that protects definition files, from the tool that writes it to the functions
 * that check a file, a block of memory or a stream of pieces. All of them must agree on the same
 * bytes. The digest stands inside the file it covers, in the checksum attribute, which is searched
 * in blocks of 1024 bytes and has to lie within one of them. The reader adds error texts and a
 * check that a path stays in its folder.
 */
#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/XmlChecksum.h"
#include "foundation/ProgramMessages.h"

#include "support/DefinitionFixtures.h"
#include "support/TestFiles.h"
#include "support/FakeFoundationServices.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives the reader an empty Clear, as these tests only use its checks and it holds no parsed data.
class CPlainReader : public CQVXXmlTemplateFile {
public:
    void Clear() override {}
};

// The attribute is present but empty: it marks the place for the digest. A document without it
// cannot be stamped, as the bare file below shows.
const QByteArray kDocument = "<office id=\"office\" version=\"1.0\" checksum=\"\">\n"
                             "  <item id=\"T\" type=\"A\" bookindex=\"bookindex.xml\" unit=\"mm\">Tokyo</item>\n"
                             "</office>\n";

class XmlChecksumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_messages.m_messages.insert(kMsgDefinitionFileMissing, QStringLiteral("File not found: %s"));
        m_messages.m_messages.insert(kMsgDefinitionChecksumInvalid, QStringLiteral("The file is damaged."));
    }

    static QString Write(const QByteArray& bytes) { return WriteFixtureFile(QStringLiteral("office.xml"), bytes); }

    CFakeFoundationServices m_messages;
};

TEST_F(XmlChecksumTest, FileWrittenByTheToolVerifies)
{
    const QString path = Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kDocument);
    // An empty value does not count as valid, so the success further down must come from the
    // tool's work.
    EXPECT_FALSE(VerifyFileChecksum(path));
    QProcess tool;
    tool.start(QStringLiteral(QVX_BIN_DIR "/qvx-checksum"), {path});
    // Waits up to 30 seconds. A tool that cannot be started or hangs ends the test here, before
    // its exit code is read.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(VerifyFileChecksum(path));

    // Run again over a valid digest: the value is replaced, not appended to.
    tool.start(QStringLiteral(QVX_BIN_DIR "/qvx-checksum"), {path});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_TRUE(VerifyFileChecksum(path));

    // Without a checksum attribute the tool has nowhere to put the digest and reports this by exit
    // code 1.
    const QString bare = WriteFixtureFile(QStringLiteral("bare.xml"), "<office/>\n");
    tool.start(QStringLiteral(QVX_BIN_DIR "/qvx-checksum"), {bare});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
}

TEST_F(XmlChecksumTest, DamagedFilesFailWithTheChecksumMessage)
{
    const QByteArray valid = MakeChecksummedXml(kDocument);
    // The attribute name, equal sign and opening quote take 10 characters, so this is the index of
    // the first digit. The digest has 64 digits; with the 10 before it and the closing quote the
    // whole attribute is 75 long, which is what the "no attribute" case removes.
    const qsizetype value = valid.indexOf("checksum=\"") + 10;
    struct Case {
        const char* name;
        // The bytes are made when the case runs, and each function works on a copy, so the valid
        // document stays unchanged for the others.
        std::function<QByteArray()> make;
        bool passes;
    };
    const Case cases[] = {
        {"as written", [&] { return valid; }, true},
        {"upper-case digits", [&] { return valid.left(value) + valid.mid(value, 64).toUpper() + valid.mid(value + 64); },
         true},
        {"byte changed outside the value",
         [&] { QByteArray b = valid; b[b.indexOf("Tokyo")] = 't'; return b; }, false},
        {"byte changed inside the value",
         [&] { QByteArray b = valid; b[value] = b[value] == '0' ? '1' : '0'; return b; }, false},
        {"value of 63 characters", [&] { return valid.left(value) + valid.mid(value + 1); }, false},
        {"value of 65 characters", [&] { return valid.left(value) + "0" + valid.mid(value); }, false},
        {"no attribute",
         [&] { QByteArray b = valid; return b.replace(value - 10, 75, ""); }, false},
        {"line ends changed", [&] { QByteArray b = valid; return b.replace("\n", "\r\n"); }, false},
        {"saved as UTF-16",
         [&] {
             const QString text = QString::fromUtf8(valid);
             // The size counts 16-bit units, hence the factor of two for bytes. The characters are
             // the same, but the checksum is taken over bytes.
             return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
         },
         false},
        {"value cut by the end of the first block",
         [&] {
             // A comment moves the attribute word to byte 1000, so the value crosses byte 1024.
             const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--";
             // Works out how many dashes are needed. The head has 43 bytes, the end of the comment
             // 4, and the word stands at 34 in the document, so 919 dashes bring it to 1000. The
             // value then runs from 1010 to 1073, with 14 digits before the border and 50 after
             // it.
             const qsizetype fill = 1000 - head.size() - 4 - kDocument.indexOf("checksum");
             QByteArray b = head + QByteArray(fill, '-') + "-->\n" + kDocument;
             EXPECT_EQ(b.indexOf("checksum"), 1000);
             // Stamping refuses such a document as well, so the marker is put in by hand to give
             // the check a value at all.
             EXPECT_FALSE(StampXmlChecksum(b));
             const qsizetype at = b.indexOf("checksum=\"\"") + 10;
             b.insert(at, kChecksumMarker);
             return b;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlainReader reader;
        // An old text shows both effects of Verify: success empties it, failure replaces it.
        reader.SetErrorText(QStringLiteral("earlier"));
        const QByteArray bytes = c.make();
        EXPECT_EQ(reader.Verify(Write(bytes)), c.passes);
        // The same bytes in memory pass the same test, and so do they
        // handed over in pieces of any size.
        EXPECT_EQ(VerifyXmlChecksum(bytes), c.passes);
        // Pieces of 1023 bytes end at a different place in each block and 4096 bytes span several,
        // so the stream has to form its own blocks whatever it is handed.
        for (const qsizetype piece : {qsizetype(1), qsizetype(100), qsizetype(1023), qsizetype(4096)}) {
            CXmlChecksumStream stream;
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                stream.Add(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
            EXPECT_EQ(stream.Matches(), c.passes) << piece;
        }
        EXPECT_EQ(reader.GetErrorText(), c.passes ? QString() : QStringLiteral("The file is damaged."));
    }
}

TEST_F(XmlChecksumTest, AttributeInALaterBlockCounts)
{
    // The attribute is searched block by block; it only has to lie whole
    // within one block.
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--" + QByteArray(1100, '-') + "-->\n" + kDocument;
    ASSERT_TRUE(StampXmlChecksum(bytes));
    EXPECT_TRUE(VerifyFileChecksum(Write(bytes)));
    EXPECT_TRUE(VerifyXmlChecksum(bytes));
}

TEST_F(XmlChecksumTest, MissingFileAndKeptErrorText)
{
    const QString missing = FixturePath(QStringLiteral("nowhere.xml"));
    CPlainReader reader;
    EXPECT_FALSE(reader.Verify(missing));
    EXPECT_EQ(reader.GetErrorText(), QStringLiteral("File not found: ") + missing);

    const QString good = Write(MakeChecksummedXml(kDocument));
    // CheckFile leaves an earlier text alone when the file is good, whereas Verify empties it.
    // After CheckFile only the result tells whether the check passed.
    EXPECT_TRUE(reader.CheckFile(good));
    EXPECT_EQ(reader.GetErrorText(), QStringLiteral("File not found: ") + missing);
    EXPECT_TRUE(reader.Verify(good));
    EXPECT_EQ(reader.GetErrorText(), QString());

    // Without the message in the table the text is empty.
    m_messages.m_messages.clear();
    EXPECT_FALSE(reader.CheckFile(missing));
    EXPECT_EQ(reader.GetErrorText(), QString());
}

TEST_F(XmlChecksumTest, PathLeavingTheDefinitionFolderFailsLikeAMissingFile)
{
    const QString root = FixturePath(QStringLiteral("root"));
    // The file outside has a valid checksum too, so it can be refused only for where it lies.
    WriteFixtureFile(QStringLiteral("outside.xml"), MakeChecksummedXml(kDocument));
    WriteFixtureFile(QStringLiteral("root/inside.xml"), MakeChecksummedXml(kDocument));
    CPlainReader reader;
    QString path;
    EXPECT_FALSE(reader.VerifyInFolder(root, QStringLiteral("/../outside.xml"), &path));
    EXPECT_EQ(reader.GetErrorText(), QStringLiteral("File not found: /../outside.xml"));
    // The backslash is taken as a separator, and the path handed back is the full one with forward
    // slashes.
    EXPECT_TRUE(reader.VerifyInFolder(root, QStringLiteral("\\inside.xml"), &path));
    EXPECT_EQ(path, root + QStringLiteral("/inside.xml"));
}

} // namespace
