// The writer's file: its header, object numbers, cross-reference table,
// checksum, text strings and dates, checked byte for byte and by qpdf.

#include "PdfWriterFixture.h"

#include "project/pdf/Md5Context.h"

#include "support/PdfChecks.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Fills only the id, name and subtype; the encoding, descendant text and descriptor of a composite
// font are left for the test to set.
TQVXOrderFormFont Font(const char* id, const char* name, const char* subtype)
{
    TQVXOrderFormFont font;
    font.id = QString::fromLatin1(id);
    font.name = QString::fromLatin1(name);
    font.subtype = QString::fromLatin1(subtype);
    return font;
}

// Gives 32 lowercase digits, two for each byte, the form the checksum has in the file, so both can
// be compared as strings.
QString Hex(const std::array<std::uint8_t, 16>& digest)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex());
}

} // namespace

// One font at 3 puts the page tree at 4. The info page and the two ordered pages take 5 to 7, the
// colour profile 8, the info page's content 9 and the metadata 10. Contents, images, forms and
// text masks follow in pairs from 11, 13, 15 and 17, so one object more or less in a group shifts
// the numbers behind it.
TEST(PdfWriter, OrderPdfOfTwoPagesNumbersItsObjectsAsPlanned)
{
    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 2, false, 2);
    writer.fonts = {Font("F1", "Helvetica-Bold", "Type1")};
    // Counts objects, not fonts, and has to agree with the list above, because the page tree's
    // number is 3 plus this count.
    writer.fontObjectCount = 1;
    ASSERT_TRUE(writer.BeginDocument());
    EXPECT_EQ(writer.pagesObject, 4);
    EXPECT_EQ(writer.firstPageObject, 5);
    EXPECT_EQ(writer.iccObject, 8);
    EXPECT_EQ(writer.metadataObject, 10);
    EXPECT_EQ(writer.firstContentObject, 11);
    EXPECT_EQ(writer.firstImageObject, 13);
    EXPECT_EQ(writer.firstFormObject, 15);
    EXPECT_EQ(writer.firstTextObject, 17);
    const QString output = fixture.Finish(writer);
    ASSERT_FALSE(output.isEmpty());

    const QByteArray file = ReadTestFile(output);
    // The version line takes 9 bytes and "%CHECKSUM=" 10, so the digest starts at 19. Its 32
    // digits end at 51, and the 11-byte marker line ends at 62, where object 1 begins.
    EXPECT_TRUE(file.startsWith("%PDF-1.4\r%CHECKSUM="));
    EXPECT_EQ(file.mid(51, 11), QByteArray("\r%Talvenor\r"));
    EXPECT_TRUE(file.mid(62).startsWith("1 0 obj\r<<\r/Type /Catalog\r/Pages 4 0 R\r"));
    ExpectValidStructure(file);
    int size = 0;
    XrefOffsets(file, &size);
    // Objects 1 to 18, and the entry for object 0 that starts a cross-reference table.
    EXPECT_EQ(size, 19);
    EXPECT_TRUE(ObjectText(file, 3).contains("/Subtype /Type1\r/BaseFont /Helvetica-Bold\r>>"));
    EXPECT_TRUE(ObjectText(file, 6).contains("/Contents 11 0 R"));
    EXPECT_TRUE(ObjectText(file, 5).contains("/Contents 9 0 R\r/MediaBox [ 0.00 0.00 595.00 842.00 ]"));
    EXPECT_TRUE(ObjectText(file, 10).contains("/Type /Metadata"));
    EXPECT_TRUE(ObjectText(file, 13).contains("/Filter /DCTDecode"));
    EXPECT_TRUE(ObjectText(file, 15).contains("/Subtype /Form"));
    EXPECT_TRUE(ObjectText(file, 17).contains("/ImageMask true"));
    EXPECT_TRUE(ObjectText(file, 4).contains(" /Im1 13 0 R /Im2 14 0 R /Imprintable1 15 0 R /Imprintable2 16 0 R "
                                             "/Text1 17 0 R /Text2 18 0 R >>"));
    // Label keys are page indexes from 0, so the info page in front moves "Page 1" to index 1.
    EXPECT_TRUE(ObjectText(file, 1).contains("0 << /P (info) >>\r1 << /P (Page 1) >>\r2 << /P (Page 2) >>\r"));

    QString report;
    EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();
    EXPECT_EQ(PdfInfoField(output, QStringLiteral("Pages")), QStringLiteral("3"));
    // The order file ends up without write permission for anyone, while the plain file keeps its
    // owner's.
    EXPECT_EQ(QFile::permissions(output) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);
}

// A type0 font needs three objects: itself at 3, its descendant at 4 and its descriptor at 5. The
// other two fonts take one each, 6 and 7. That makes the count 5 and puts the page tree at 3 + 5 =
// 8. The lower-case "type0" shows that the subtype need not be spelled as PDF spells it.
TEST(PdfWriter, TypeZeroAndTypeOneFontsTakeObjectsThreeToSix)
{
    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 1, false, 0);
    TQVXOrderFormFont type0 = Font("F1", "Noto Sans CJK JP", "type0");
    type0.encoding = QStringLiteral("UniJIS-UCS2-H");
    // The %d is where the descriptor's number goes; with the font at 3 it becomes 5.
    type0.descendantFonts = QStringLiteral("/Type /Font /Subtype /CIDFontType0 /BaseFont /X /FontDescriptor %d 0 R "
                                           "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 6 >>");
    type0.fontDescriptor = QStringLiteral("/Type /FontDescriptor /FontName /X /Flags 4 /FontBBox [ 0 0 1000 1000 ] "
                                          "/ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700 /StemV 80");
    writer.fonts = {type0, Font("F2", "Times-Roman", "TYPE1"), Font("F3", "Odd", "TrueType")};
    writer.fontObjectCount = 5;
    ASSERT_TRUE(writer.BeginDocument());
    EXPECT_EQ(writer.fontObjects, (std::vector<int>{3, 6, 7}));
    EXPECT_EQ(writer.pagesObject, 8);
    const QString output = fixture.Finish(writer);
    const QByteArray file = ReadTestFile(output);
    ExpectValidStructure(file);
    // The space of the name is written as a name escape; the descendant text
    // takes its number through the formatter.
    EXPECT_TRUE(ObjectText(file, 3).contains("/BaseFont /Noto#20Sans#20CJK#20JP\r/Encoding /UniJIS-UCS2-H\r"
                                             "/DescendantFonts [ 4 0 R ]"));
    EXPECT_TRUE(ObjectText(file, 4).contains("/FontDescriptor 5 0 R"));
    // A TrueType font is written as Helvetica instead of under its own name, but still uses up its
    // object number.
    EXPECT_TRUE(ObjectText(file, 7).contains("/BaseFont /Helvetica >>"));
    // Resource names count from F0 by place in the list and do not follow the ids: the font with
    // id F1 is /F0.
    EXPECT_TRUE(ObjectText(file, 8).contains("/Font <</F0 3 0 R /F1 6 0 R /F2 7 0 R >>"));
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();
}

// With no font objects and no info page, the page tree moves up to 3, the three pages take 4 to 6
// and the profile 7.
TEST(PdfWriter, PlainPdfHasItsPageTreeAtThreeAndZeroChecksum)
{
    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 3, true, 1);
    ASSERT_TRUE(writer.BeginDocument());
    EXPECT_EQ(writer.pagesObject, 3);
    EXPECT_EQ(writer.firstPageObject, 4);
    EXPECT_EQ(writer.iccObject, 7);
    const QString output = fixture.Finish(writer);
    const QByteArray file = ReadTestFile(output);
    ExpectValidStructure(file);
    // The digest field keeps its place and width but holds 32 zero characters.
    EXPECT_EQ(file.mid(19, 32), QByteArray(32, '0'));
    EXPECT_TRUE(ObjectText(file, 1).contains("/PageLabels << /Nums [\r0 << /P (Page 1) >>\r"));
    EXPECT_TRUE(ObjectText(file, 4).contains("/Contents 9 0 R"));
    EXPECT_TRUE(ObjectText(file, 7).contains("/N 3 /Length"));
    QString report;
    EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();
    EXPECT_EQ(PdfInfoField(output, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_NE(QFile::permissions(output) & QFile::WriteOwner, 0);
    // Counts the rows whose type column says "image", one for each page; pdfimages lists stencil
    // masks under another type.
    const QString images = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), output});
    EXPECT_EQ(images.count(QLatin1String(" image ")), 3) << images.toStdString();
}

// The digest covers the whole file, its own field included, so it only comes out right with the
// placeholder back in that field. The stamped digits must be read before they are overwritten.
TEST(PdfWriter, ChecksumVerifiesWithThePlaceholderPutBack)
{
    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 1, false, 0);
    ASSERT_TRUE(writer.BeginDocument());
    QByteArray file = ReadTestFile(fixture.Finish(writer));
    const QByteArray stamped = file.mid(19, 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(QString::fromLatin1(stamped)).hasMatch());
    file.replace(19, 32, CPdfWriter::kChecksumPlaceholder);
    Md5Context md5;
    md5.Update(file.constData(), size_t(file.size()));
    EXPECT_EQ(Hex(md5.Final()), QString::fromLatin1(stamped));
}

// The title becomes big-endian UTF-16 behind the mark FE FF and is then escaped byte by byte, not
// character by character. U+0928 shows the difference: its bytes 09 and 28 equal a tab and an
// opening parenthesis, so they are written as \t and \(.
TEST(PdfWriter, TextStringsAreUtf16WithEscapesAndTooLongTitlesWriteNothing)
{
    struct Case {
        QString title;
        QByteArray written;
    };
    // The lengths are spelled out because the strings contain zero bytes, where a plain literal
    // would end. One literal is split before "a", which would otherwise be read as a further hex
    // digit.
    const std::vector<Case> cases = {
        {QStringLiteral(" "), QByteArray("\xFE\xFF\x00\x20", 4)},
        {QStringLiteral("(a)\\"), QByteArray("\xFE\xFF\x00\\(\x00" "a\x00\\)\x00\\\\", 13)},
        {QString(QChar(0x0928)) + u'\n', QByteArray("\xFE\xFF\\t\\(\x00\\n", 9)},
        {QStringLiteral("\b\t\f\r"), QByteArray("\xFE\xFF\x00\\b\x00\\t\x00\\f\x00\\r", 14)},
        {QString(260, u'x'), QByteArray()},
    };
    for (const Case& c : cases) {
        SPdfDocumentFixture fixture;
        CPdfWriter writer;
        fixture.Fill(writer, 1, true, 0);
        writer.title = c.title;
        ASSERT_TRUE(writer.BeginDocument());
        const QByteArray file = ReadTestFile(fixture.Finish(writer));
        // For the title of 260 characters this expects "/Title ()", without even the byte order
        // mark, and the entries after it as usual.
        EXPECT_TRUE(ObjectText(file, 2).startsWith("2 0 obj\r<<\r/Title (" + c.written + ")\r/Creator ("))
            << c.title.size();
    }
}

// The clock time stays as given and only the offset is appended: -12600 seconds gives -03'30', and
// zero is written as +00'00' rather than Z. Both dates come from creationTime.
TEST(PdfWriter, CreationDatesCarryTheirUtcOffset)
{
    const std::vector<std::pair<int, QByteArray>> cases = {
        {9 * 3600, "D:20260304050607+09'00'"},
        {-(3 * 3600 + 30 * 60), "D:20260304050607-03'30'"},
        {0, "D:20260304050607+00'00'"},
    };
    for (const auto& [offset, date] : cases) {
        SPdfDocumentFixture fixture;
        CPdfWriter writer;
        fixture.Fill(writer, 1, true, 0);
        writer.creationTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, offset);
        ASSERT_TRUE(writer.BeginDocument());
        const QByteArray info = ObjectText(ReadTestFile(fixture.Finish(writer)), 2);
        EXPECT_TRUE(info.contains("/ModDate (" + date + ")\r/CreationDate (" + date + ")\r>>")) << info.constData();
        EXPECT_TRUE(info.contains("/Producer (QUENTARIS Zuzav2 PDF Library)"));
    }
}

// Text that fits single bytes stays as it is apart from escapes, while U+8868 switches the string
// to UTF-16, 88 68, whose last byte is the letter h. In names the # must be escaped too, since it
// starts an escape itself.
TEST(PdfWriter, PageLabelsAreEscapedLiteralStrings)
{
    EXPECT_EQ(PdfLiteralBytes(QStringLiteral("p(1)\\")), QByteArray("p\\(1\\)\\\\"));
    EXPECT_EQ(PdfLiteralBytes(QString(QChar(0x8868))), QByteArray("\xFE\xFF\x88h", 4));
    EXPECT_EQ(PdfNameBytes(QStringLiteral("A B/#")), QByteArray("A#20B#2f#23"));
}

TEST(PdfWriter, ACopyThatCannotBeWrittenLeavesTheEarlierFile)
{
    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 1, true, 0);
    ASSERT_TRUE(writer.BeginDocument());
    fixture.Finish(writer);
    // The copy reports the absent folder by its result and does not create it.
    EXPECT_FALSE(writer.CopyToFile(fixture.dir.filePath(QStringLiteral("missing/out.pdf")), false));
    EXPECT_FALSE(QFile::exists(fixture.dir.filePath(QStringLiteral("missing"))));
}

TEST(PdfWriter, TheDocumentMovesIntoPlaceOrIsCopiedWholeFromAnotherFileSystem)
{
    // A memory file system beside the work folder's: the kernel's copy, not a rename.
    const QString elsewhere = QStringLiteral("/dev/shm");
    struct stat work {}, other {};
    SPdfDocumentFixture fixture;
    // Two paths are on different file systems when their device numbers differ; with equal numbers
    // the second pass would not test a copy.
    if (::stat(QFile::encodeName(fixture.dir.path()).constData(), &work) != 0
        || ::stat(QFile::encodeName(elsewhere).constData(), &other) != 0 || work.st_dev == other.st_dev)
        GTEST_SKIP() << "no second file system to write to";
    QTemporaryDir away(elsewhere + QStringLiteral("/pdfwriter-XXXXXX"));
    ASSERT_TRUE(away.isValid());

    QByteArray files[2];
    for (int copy = 0; copy < 2; ++copy) {
        CPdfWriter writer;
        fixture.Fill(writer, 2, false, 1);
        ASSERT_TRUE(writer.BeginDocument());
        // Read before Finish, which may move the file away from this path.
        const QString temporary = writer.GetTemporaryPath();
        const QString output =
            fixture.Finish(writer, {}, "BT ET\r", copy ? away.filePath(QStringLiteral("order.pdf")) : QString());
        ASSERT_FALSE(output.isEmpty()) << copy;
        files[copy] = ReadTestFile(output);
        EXPECT_EQ(QFile::permissions(output) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);
        // Moved, the temporary file is gone at once; copied, it goes with the run.
        EXPECT_EQ(QFile::exists(temporary), copy == 1);
        writer.CloseTemporaryFile();
        EXPECT_FALSE(QFile::exists(temporary));
    }
    // Guards the comparison below, which two failed, empty reads would also pass.
    EXPECT_GT(files[0].size(), 1000);
    EXPECT_EQ(files[1], files[0]);
    // Hidden files are listed too, so a partial file left beside the result would show up.
    EXPECT_EQ(QDir(away.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("order.pdf")});
}

TEST(PdfWriter, BeginFailsWithoutAWorkFolder)
{
    CPdfWriter writer;
    writer.workFolder = QStringLiteral("/nonexistent-folder-of-the-test");
    EXPECT_FALSE(writer.BeginDocument());
}

TEST(PdfWriter, AMissingProfileFailsTheRun)
{
    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 1, true, 0);
    // Set after Fill so that it is the path in force; nothing creates this file. The failure shows
    // in the result of BeginDocument and remains readable through IsOk.
    writer.iccProfilePath = fixture.dir.filePath(QStringLiteral("none.icc"));
    EXPECT_FALSE(writer.BeginDocument());
    EXPECT_FALSE(writer.IsOk());
}
