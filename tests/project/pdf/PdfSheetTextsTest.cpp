// The order sheet's texts in the session's code page: what is redrawn in the
// embedded fonts and what stays as the form wrote it, and a whole sheet of
// Japanese read back by poppler and qpdf.

#include "project/pdf/CPdfSheetTexts.h"

#include "project/PdfOutputTexts.h"

#include "definitions/TQVXXmlStreamOrder.h"

#include "platform/CodePage.h"

#include "PdfWriterFixture.h"
#include "support/PdfChecks.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs order-sheet content streams through CPdfSheetTexts and checks the rewritten operators, the
// glyphs collected on the way, and the finished PDF as other programs see it. Rewrite comes first
// in each test, since it fills the fonts that Fonts returns. The document tests hand those fonts
// to a CPdfWriter before BeginDocument, and the fixture then writes the rewritten content as the
// sheet. The first page is read back with poppler's tools. The font made here has the id F0, the
// name the test streams select with Tf; its subtype decides whether strings are redrawn.
TQVXOrderFormFont SheetFont(const char* subtype)
{
    TQVXOrderFormFont font;
    font.id = QStringLiteral("F0");
    font.name = QStringLiteral("Helvetica");
    font.subtype = QString::fromLatin1(subtype);
    return font;
}

QByteArray Sjis(const char16_t* text)
{
    return StringToCp932(QString::fromUtf16(text));
}

// Level-1 kanji of the code page: lead bytes 0x89 and 0x8A, every trail byte.
QString ManyKanji()
{
    // Each lead byte takes 189 trail values less 0x7F, which is no trail byte, so the two give 2 *
    // 188 = 376 different characters.
    QByteArray bytes;
    for (const int lead : {0x89, 0x8A})
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F)
                bytes += char(lead) + QByteArray(1, char(trail));
    return Cp932ToString(bytes);
}

} // namespace

TEST(PdfSheetTexts, RedrawsWhatTheFormsFontCannotShow)
{
    struct Case {
        const char* name;
        QByteArray content;
        unsigned codePage;
        const char* subtype;
        QByteArray expected; // empty: unchanged
        QString glyphs;      // the characters of the embedded font, in code order
    };
    const QByteArray title = Sjis(u"注文書");
    // The second byte of this character is a backslash, escaped in the string.
    const QByteArray table = Sjis(u"表").replace("\\", "\\\\");
    // Codes are given in order of first appearance: 書A書 becomes 00 01 00 with two glyphs, and the
    // A moves to the embedded font along with its string. After each redrawn string the form's own
    // font is selected again. The operators that also move to the next line are spelled out as T*,
    // preceded by Tw and Tc where they carry spacing. In an array, strings that can stay and
    // shifts become separate TJ calls.
    const std::vector<Case> cases{
        {"ASCII stays", "BT /F0 12 Tf 56 740 Td (A4 \\(SC\\)) Tj ET\n", 932, "Type1", {}, {}},
        {"Latin code page stays", "BT /F0 12 Tf (Caf\xE9) Tj ET", 1252, "Type1", {}, {}},
        {"composite font stays", "BT /F0 12 Tf (" + title + ") Tj ET", 932, "Type0", {}, {}},
        {"no font selected stays", "BT (" + title + ") Tj ET", 932, "Type1", {}, {}},
        {"Japanese title", "BT /F0 18 Tf 56 780 Td (" + title + ") Tj ET\n", 932, "Type1",
         "BT /F0 18 Tf 56 780 Td /S0 18 Tf <000102> Tj /F0 18 Tf ET\n", QStringLiteral("注文書")},
        {"repeated character, mixed with Latin", "BT /F0 9 Tf (" + Sjis(u"書A書") + ")Tj ET", 932, "Type1",
         "BT /F0 9 Tf /S0 9 Tf <000100> Tj /F0 9 Tf ET", QStringLiteral("書A")},
        {"escaped trail byte", "BT /F0 9 Tf (" + table + ") Tj ET", 932, "Type1",
         "BT /F0 9 Tf /S0 9 Tf <00> Tj /F0 9 Tf ET", QStringLiteral("表")},
        {"hex string and next line", "BT /F0 9 Tf <" + title.toHex() + "> ' ET", 932, "Type1",
         "BT /F0 9 Tf T* /S0 9 Tf <000102> Tj /F0 9 Tf ET", QStringLiteral("注文書")},
        {"spacing and next line", "BT /F0 9 Tf 1 2 (" + title + ") \" ET", 932, "Type1",
         "BT /F0 9 Tf 1 Tw 2 Tc T* /S0 9 Tf <000102> Tj /F0 9 Tf ET", QStringLiteral("注文書")},
        {"array with a shift", "BT /F0 9 Tf [(A4) -250 (" + title + ")] TJ ET", 932, "Type1",
         "BT /F0 9 Tf [ (A4) ] TJ [ -250 ] TJ /S0 9 Tf <000102> Tj /F0 9 Tf ET", QStringLiteral("注文書")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case makes the codes start again at 00.
        CPdfSheetTexts sheet({SheetFont(c.subtype)}, c.codePage);
        const QByteArray rewritten = sheet.Rewrite(c.content);
        EXPECT_EQ(rewritten, c.expected.isEmpty() ? c.content : c.expected);
        QString glyphs;
        // Joining the texts in font and glyph order shows which character each code stands for, so
        // a wrong assignment fails even if the hex string looks right.
        for (const TPdfType3Font& font : sheet.Fonts())
            for (const TPdfType3Font::Glyph& glyph : font.glyphs)
                glyphs += glyph.text;
        EXPECT_EQ(glyphs, c.glyphs);
    }
}

TEST(PdfSheetTexts, GlyphsAreOutlinesWithTheirAdvances)
{
    CPdfSheetTexts sheet({SheetFont("Type1")}, 932);
    // Only the fonts matter here, so the rewritten text is dropped. The string holds a kanji and
    // the ideographic space, which become glyphs 0 and 1.
    sheet.Rewrite("BT /F0 9 Tf (" + Sjis(u"文　") + ") Tj ET");
    ASSERT_EQ(sheet.Fonts().size(), 1u);
    const auto& glyphs = sheet.Fonts()[0].glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    // A full-width character advances one em; its outline lies inside it.
    EXPECT_NEAR(glyphs[0].width, 1000.0, 1.0);
    // The procedure opens with the operands of d1: the advance in x and y, then the bounding box.
    EXPECT_TRUE(glyphs[0].procedure.startsWith("1000.0 0 ")) << glyphs[0].procedure.constData();
    // Either curves or straight lines will do, as the outline depends on the typeface found.
    EXPECT_TRUE(glyphs[0].procedure.contains(" c\n") || glyphs[0].procedure.contains(" l\n"));
    EXPECT_TRUE(glyphs[0].procedure.endsWith("h f\n"));
    const QRectF box = sheet.Fonts()[0].box;
    EXPECT_GT(box.width(), 500.0);
    EXPECT_LT(box.right(), 1000.0);
    // The ideographic space has no outline: its procedure only says its size.
    EXPECT_EQ(glyphs[1].procedure, QByteArray("1000.0 0 0.0 0.0 0.0 0.0 d1\n"));
}

TEST(PdfSheetTexts, AJapaneseSheetIsEmbeddedTextThatReadersGetBack)
{
    const QString many = ManyKanji();
    // More characters than one font has codes for, so that the sheet must spill into a second
    // font.
    ASSERT_GT(many.size(), TPdfType3Font::kCodes);
    CPdfSheetTexts sheet({SheetFont("Type1")}, 932);
    QByteArray form = "BT /F0 18 Tf 56 780 Td (" + Sjis(u"注文書") + ") Tj ET\nBT /F0 12 Tf 56 740 Td (A4) Tj ET\n";
    // Lines of 100 characters of 5 points fit the page; trail bytes that are
    // backslashes are escaped, as the form's values are.
    for (int at = 0, y = 700; at < many.size(); at += 100, y -= 10)
        form += "BT /F0 5 Tf 10 " + QByteArray::number(y) + " Td (" + StringToCp932(many.mid(at, 100)).replace("\\", "\\\\") +
                ") Tj ET\n";
    const QByteArray content = sheet.Rewrite(form);
    ASSERT_EQ(sheet.Fonts().size(), 2u);

    SPdfDocumentFixture fixture;
    CPdfWriter writer;
    fixture.Fill(writer, 1, false, 0);
    // The form's own font stays in the document beside the embedded ones, since A4 is still drawn
    // with F0.
    writer.fonts = {SheetFont("Type1")};
    writer.fontObjectCount = 1;
    writer.embeddedFonts = sheet.Fonts();
    ASSERT_TRUE(writer.BeginDocument());
    const QString output = fixture.Finish(writer, {}, content);
    ASSERT_FALSE(output.isEmpty());
    ExpectValidStructure(ReadTestFile(output));

    QString report;
    EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();
    int code = -1;
    const QString fonts = RunPdfTool(QStringLiteral("pdffonts"), {output}, &code);
    EXPECT_EQ(code, 0);
    // One entry for each embedded font: the overflow font has to reach the file too.
    EXPECT_EQ(fonts.count(QLatin1String("Type 3")), 2) << fonts.toStdString();
    for (const QString& line : fonts.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.contains(QLatin1String("Type 3"))) {
            EXPECT_TRUE(line.contains(QLatin1String(" yes "))) << line.toStdString();
        }
    }
    // Text extraction (its warnings would be in the same output) gives every line.
    const QString text = RunPdfTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), output,
                                     QStringLiteral("-")});
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("注文書"));
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("A4"));
    // The page ends in a form feed.
    EXPECT_EQ(lines.mid(2).join(QString()).simplified().remove(u' '), many);
    // Poppler draws it without a word on its output, ink where the title is.
    const QString drawn = RunPdfTool(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                      QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), output,
                                      fixture.dir.filePath(QStringLiteral("sheet"))});
    EXPECT_EQ(drawn, QString());
    const QImage page = RenderPdfPage(output, 1, 72);
    ASSERT_FALSE(page.isNull());
    int ink = 0;
    // At 72 dpi a pixel is a point, and rows count from the top of a page 842 points high. The
    // title's baseline at 780 is row 62; rows 42 to 65 surround it, and three characters of 18
    // points span 54 columns from 56.
    for (int y = 842 - 800; y < 842 - 776; ++y)
        for (int x = 56; x < 56 + 54; ++x)
            ink += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    // Three characters of 18 points take about a third of their squares' area in strokes.
    EXPECT_GT(ink, 150);
    // Half of the 54 * 24 = 1296 pixels is the upper limit, so that filled boxes in place of
    // characters would fail.
    EXPECT_LT(ink, 54 * 24 / 2);
    // To the right of the title the same row must stay white, which catches stray marks and a dark
    // background.
    for (int x = 300; x < 400; ++x)
        EXPECT_GT(qGray(page.pixel(x, 842 - 780)), 250);
}

namespace {

TQVXXmlStreamOrder SheetLine(const char* place, const QString& value)
{
    TQVXXmlStreamOrder order;
    // arg fills in the position only; the %s remains for the value, which travels separately in
    // params.
    order.text = QStringLiteral("BT /F0 12 Tf %1 Td (%s) Tj ET\n").arg(QString::fromLatin1(place));
    order.params = {{0, value}};
    return order;
}

// The words pdftotext finds on the first page, with their boxes (points,
// y downwards from the top).
struct SWord {
    QString text;
    QRectF box;
};

std::vector<SWord> WordsOf(const QString& pdf)
{
    const QString html = RunPdfTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-enc"),
                                     QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    std::vector<SWord> words;
    // The tool writes one word element for each run without blanks, with the box in its
    // attributes. The text part stops at the next angle bracket, as the tool escapes those inside
    // a word.
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\""));
        text.replace(QLatin1String("&apos;"), QLatin1String("'"));
        // The ampersand is decoded last. Done first, a typed &lt; that arrives as &amp;lt; would
        // turn into a bare angle bracket.
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// A wrapped note is read back as words without its spaces and line ends, so both sides are
// compared with the blanks taken out.
QString WithoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

TEST(PdfSheetTexts, ATypedNoteOfAnyScriptPrintsAsTypedWithinTheSheetAndPushesWhatFollowsDown)
{
    // The note mixes characters that code page 1252 lacks, an emoji that 932 lacks as well, markup
    // and PDF escapes, and a typed line break before its last words.
    const QString mixed = QString::fromUtf16(u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8 \U0001F600 "
                                             u"<b>&amp;\"'/\\ Please wrap it\r\nas a gift");
    QString many;
    while (many.size() < 5000)
        many += QString::fromUtf16(u"Summer in the mountains \u590F\u306E\u601D\u3044\u51FA ");
    // The repeated text has no surrogate pairs, so the cut at 5000 units cannot split a character.
    many.truncate(5000);
    struct Case {
        const char* name;
        QString note;
        unsigned codePage;
    } const cases[] = {
        {"Japanese, an emoji and markup in an English session", mixed, 1252},
        {"the same in a Japanese session", mixed, 932},
        {"5,000 characters", many, 1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The note and its label share the baseline 620, and the user ID's line is set only 24
        // points lower, so a note of several lines would run into it unless that line moves.
        const std::vector<TQVXXmlStreamOrder> orders = {
            SheetLine("56 780", QStringLiteral("Order sheet")), SheetLine("56 620", QStringLiteral("Note")),
            SheetLine("180 620", c.note),                    SheetLine("56 596", QStringLiteral("User ID")),
            SheetLine("180 596", QStringLiteral("DA12345")),
        };
        CPdfSheetTexts sheet({SheetFont("Type1")}, c.codePage);
        // The code page goes to both steps, the building of the text and its rewriting, so that
        // the bytes are read as they were written.
        const QByteArray content = sheet.Rewrite(BuildInformationText(orders, c.codePage));

        SPdfDocumentFixture fixture;
        CPdfWriter writer;
        fixture.Fill(writer, 1, false, 0);
        writer.fonts = {SheetFont("Type1")};
        writer.fontObjectCount = 1;
        writer.embeddedFonts = sheet.Fonts();
        ASSERT_TRUE(writer.BeginDocument());
        const QString output = fixture.Finish(writer, {}, content);
        ASSERT_FALSE(output.isEmpty());
        QString report;
        EXPECT_TRUE(QpdfCheckPasses(output, &report)) << report.toStdString();

        // Read back as typed: every character, none a question mark.
        const std::vector<SWord> words = WordsOf(output);
        QString read;
        for (const SWord& word : words)
            read += word.text;
        EXPECT_TRUE(WithoutBlanks(read).contains(WithoutBlanks(c.note))) << read.toStdString();
        // None of the texts put in contains a question mark, so one found here stands for a lost
        // character.
        EXPECT_FALSE(read.contains(u'?')) << read.toStdString();

        // Inside the sheet's margins (the form's leftmost text keeps 56 points);
        // the line typed after the break starts a line of its own; the user ID
        // below the note's last line.
        double noteBottom = 0.0;
        const SWord* userId = nullptr;
        for (const SWord& word : words) {
            // The right edge may reach 595 - 56 = 539 points, with half a point for rounding. The
            // lower limit is 786 plus 6.
            EXPECT_LE(word.box.right(), 595.0 - 56.0 + 0.5) << word.text.toStdString();
            EXPECT_LE(word.box.bottom(), 842.0 - 56.0 + 6.0) << word.text.toStdString();
            if (word.text == u"DA12345")
                userId = &word;
            else if (word.box.left() >= 179.0 && word.box.top() > 842.0 - 640.0)
                noteBottom = std::max(noteBottom, word.box.bottom());
        }
        ASSERT_NE(userId, nullptr);
        EXPECT_GE(userId->box.top(), noteBottom) << "the user ID overlaps the note";
        if (c.note == mixed) {
            // This is the first word after the typed break, so it must stand at the note's left
            // edge of 180 and not follow on from the words before it.
            const auto second = std::find_if(words.begin(), words.end(), [](const SWord& w) { return w.text == u"as"; });
            ASSERT_NE(second, words.end());
            EXPECT_NEAR(second->box.left(), 180.0, 1.0) << "the typed line break";
        }
    }
}
