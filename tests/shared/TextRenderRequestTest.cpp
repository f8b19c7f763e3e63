/*
 * Pins down the bytes of the text render request and of its reply. A request is a 224-byte header
 * followed by the text and the output path, both in UTF-16 with a NUL; a reply is one rectangle in
 * 16 bytes. The tests encode a sample, then read it at fixed offsets, decode it again, or change
 * single bytes and expect them to be ignored or refused. The offsets are written as numbers on
 * purpose of the check itself: taking them from the encoder would let both move together
 * unnoticed.
 */
#include "shared/TQVXTextRenderRequest.h"

#include "platform/TextMetrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Neighbouring fields hold different values, so one read from the place of the next shows up. The
// text counts 5 characters with its line feed and the path 15; the tests below rely on both
// lengths.
TQVXTextRenderRequest SampleRequest()
{
    TQVXTextRenderRequest r;
    r.renderWidth = 6614;
    r.renderHeight = 9354;
    r.left = 10.5;
    r.top = 20.25;
    r.right = 300.0;
    r.bottom = 400.125;
    r.font.lfHeight = 12;
    r.font.lfWeight = 700;
    r.font.lfItalic = 1;
    SetFaceName(r.font, QStringLiteral("DejaVu Sans"));
    r.fillColor1 = 0x00112233;
    r.fillColor2 = 0x00445566;
    r.fillKind = 4;
    r.fillStrength = 50;
    r.fillAngle = 33.5;
    r.fillFade = 0.75;
    r.alignment = 2;
    r.vertical = 1;
    r.textColor = 0x00ABCDEF;
    r.kerning = -7;
    r.fontSize = -1.0;
    r.secondSize = 2.5;
    r.rotation = 15.0;
    r.equalSpacing = 1;
    r.text = QStringLiteral("Ab\ncd");
    r.outputPath = QStringLiteral("/tmp/x.textdata");
    return r;
}

// Reads eight bytes as a little-endian integer and copies its bits into a double. A cast of the
// pointer could break alignment and aliasing rules. The offset is not checked, so eight bytes must
// follow it.
double DoubleAt(const QByteArray& b, int offset)
{
    const auto bits = ReadLE<std::uint64_t>(b.constData() + offset);
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

TEST(TextRenderRequest, FieldsLieAtTheirOffsetsAndComeBack)
{
    const TQVXTextRenderRequest r = SampleRequest();
    const QByteArray b = EncodeTextRenderRequest(r);
    // 224 + 12 + 32 = 268 bytes, both strings counted with their NUL. This must be an ASSERT,
    // since the reads below would run past a shorter record.
    ASSERT_EQ(b.size(), 224 + 2 * 6 + 2 * 16);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 0), 6614);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 4), 9354);
    EXPECT_EQ(DoubleAt(b, 8), 10.5);
    EXPECT_EQ(DoubleAt(b, 32), 400.125);
    // The font starts at 40: weight at 40 + 16, the one-byte italic flag at 40 + 20 and the face
    // name at 40 + 28. Its 32 characters of two bytes end at 132, where the first colour begins.
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 40), 12);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 56), 700);
    EXPECT_EQ(uchar(b[60]), 1);
    EXPECT_EQ(ReadLE<std::uint16_t>(b.constData() + 68), u'D');
    EXPECT_EQ(ReadLE<COLORREF>(b.constData() + 132), 0x00112233u);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 140), 4);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 144), 50);
    // The fill strength ends at 148, but the double starts at 152, a multiple of 8; the four bytes
    // between are padding.
    EXPECT_EQ(DoubleAt(b, 152), 33.5);
    EXPECT_EQ(DoubleAt(b, 160), 0.75);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 168), 2);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 172), 1);
    EXPECT_EQ(ReadLE<COLORREF>(b.constData() + 176), 0x00ABCDEFu);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 180), -7);
    EXPECT_EQ(DoubleAt(b, 184), -1.0);
    EXPECT_EQ(DoubleAt(b, 192), 2.5);
    EXPECT_EQ(DoubleAt(b, 200), 15.0);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 208), 1);
    // The stored lengths leave out the NUL. With 5 characters the text's NUL lies at 224 + 10, and
    // the path begins right after it at 236.
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 212), 5);
    EXPECT_EQ(ReadLE<LONG>(b.constData() + 216), 15);
    EXPECT_EQ(ReadLE<std::uint16_t>(b.constData() + 224), u'A');
    EXPECT_EQ(ReadLE<std::uint16_t>(b.constData() + 224 + 10), 0);
    EXPECT_EQ(ReadLE<std::uint16_t>(b.constData() + 236), u'/');

    TQVXTextRenderRequest back;
    ASSERT_TRUE(DecodeTextRenderRequest(b, &back));
    EXPECT_EQ(back.text, r.text);
    EXPECT_EQ(back.outputPath, r.outputPath);
    EXPECT_EQ(back.kerning, -7);
    EXPECT_EQ(back.rotation, 15.0);
    EXPECT_EQ(GetFaceName(back.font), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(back.fillFade, 0.75);
    EXPECT_EQ(back.equalSpacing, 1);
}

TEST(TextRenderRequest, PaddingsAreIgnoredAndStringsEndAtTheirFirstNul)
{
    QByteArray b = EncodeTextRenderRequest(SampleRequest());
    // Fills both gaps of the header with non-zero bytes. The fill angle, right after the first
    // gap, must still read 33.5.
    std::memset(b.data() + 148, 0x5A, 4);
    std::memset(b.data() + 220, 0xA5, 4);
    // Overwrites the "b" while the stored length stays 5. The record is still valid, because the
    // NUL at the end of the text is in place, but the decoded text ends at the earlier one.
    WriteLE<std::uint16_t>(b.data() + 224 + 2, 0); // "A\0\ncd"
    TQVXTextRenderRequest back;
    ASSERT_TRUE(DecodeTextRenderRequest(b, &back));
    EXPECT_EQ(back.text, QStringLiteral("A"));
    EXPECT_EQ(back.fillAngle, 33.5);
    EXPECT_EQ(back.alignment, 2);
}

TEST(TextRenderRequest, EmptyTextIsALoneNul)
{
    TQVXTextRenderRequest r = SampleRequest();
    r.text.clear();
    const QByteArray b = EncodeTextRenderRequest(r);
    EXPECT_EQ(b.size(), 224 + 2 + 2 * 16);
    // Takes the lengths without their NULs and adds those itself: 224 + 2 + 32 = 258. A negative
    // length gives -1 instead of a size.
    EXPECT_EQ(GetTextRenderRequestSize(0, 15), b.size());
    EXPECT_EQ(GetTextRenderRequestSize(-1, 15), -1);
    TQVXTextRenderRequest back;
    ASSERT_TRUE(DecodeTextRenderRequest(b, &back));
    EXPECT_TRUE(back.text.isEmpty());
    EXPECT_EQ(back.outputPath, r.outputPath);
}

TEST(TextRenderRequest, RecordsThatBreakTheRulesAreRefused)
{
    const QByteArray good = EncodeTextRenderRequest(SampleRequest());
    struct Case {
        const char* what;
        // Breaks one rule in a good record. The size must match the stored lengths exactly, so one
        // byte more is refused like one byte less. The huge path length also tests the size sum,
        // as twice 0x7FFFFFFF does not fit into a signed 32-bit number.
        std::function<void(QByteArray&)> spoil;
    };
    const Case cases[] = {
        {"one byte short", [](QByteArray& b) { b.chop(1); }},
        {"one byte more", [](QByteArray& b) { b.append('\0'); }},
        {"header only", [](QByteArray& b) { b.truncate(224); }},
        {"shorter than the header", [](QByteArray& b) { b.truncate(100); }},
        {"negative text length", [](QByteArray& b) { WriteLE<LONG>(b.data() + 212, -1); }},
        {"huge path length", [](QByteArray& b) { WriteLE<LONG>(b.data() + 216, 0x7FFFFFFF); }},
        {"text without its NUL", [](QByteArray& b) { WriteLE<std::uint16_t>(b.data() + 224 + 10, u'x'); }},
        {"path without its NUL", [](QByteArray& b) { WriteLE<std::uint16_t>(b.data() + b.size() - 2, u'x'); }},
        {"face name without NUL",
         [](QByteArray& b) {
             // Overwrites all 32 characters, offsets 68 to 131, so that no NUL is left and a
             // reader looking for one would run on into the colours.
             for (int i = 0; i < 32; ++i)
                 WriteLE<std::uint16_t>(b.data() + 68 + 2 * i, u'F');
         }},
        {"width 0", [](QByteArray& b) { WriteLE<LONG>(b.data() + 0, 0); }},
        {"height 65536", [](QByteArray& b) { WriteLE<LONG>(b.data() + 4, 65536); }},
        {"negative width", [](QByteArray& b) { WriteLE<LONG>(b.data() + 0, -5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray b = good;
        c.spoil(b);
        TQVXTextRenderRequest back;
        EXPECT_FALSE(DecodeTextRenderRequest(b, &back));
    }
    // The other side of the limits: 0 and 65536 are refused above, while 1 and 65535 are still
    // taken.
    QByteArray largest = good;
    WriteLE<LONG>(largest.data() + 0, 65535);
    WriteLE<LONG>(largest.data() + 4, 1);
    TQVXTextRenderRequest back;
    EXPECT_TRUE(DecodeTextRenderRequest(largest, &back));
}

TEST(TextRenderRequest, RepliesKeepTheRectangleRules)
{
    struct Case {
        RECT rect;
        bool taken;
    };
    // The page is 100 by 50. Left must be a multiple of 8, and right too unless it equals the page
    // width, as 100 does. At least 8 rows are needed, so 3 to 10 with its 7 fails. The rectangle
    // of four zeros is taken despite having no rows.
    const Case cases[] = {
        {{0, 0, 0, 0}, true},
        {{8, 3, 64, 40}, true},
        {{0, 0, 100, 50}, true},   // right at a width that is no multiple of 8
        {{0, 0, 96, 50}, true},
        {{4, 3, 64, 40}, false},   // left off the grid
        {{8, 3, 60, 40}, false},   // right off the grid and not the width
        {{8, 3, 16, 10}, false},   // under 8 rows
        {{8, 3, 8, 40}, false},    // empty width
        {{0, 0, 104, 40}, false},  // beyond the width
        {{0, -8, 64, 40}, false},  // above the page
        {{0, 10, 64, 51}, false},  // below the page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                        << c.rect.bottom);
        // Starts with ones, so that the case of four zeros shows the rectangle was really written.
        RECT got{1, 1, 1, 1};
        EXPECT_EQ(DecodeTextRenderReply(EncodeTextRenderReply(c.rect), 100, 50, &got), c.taken);
        if (c.taken) {
            EXPECT_EQ(got, c.rect);
        }
    }
    RECT got{};
    // A reply is exactly 16 bytes; 15 and 17 are both refused.
    EXPECT_FALSE(DecodeTextRenderReply(EncodeTextRenderReply({0, 0, 0, 0}).left(15), 100, 50, &got));
    EXPECT_FALSE(DecodeTextRenderReply(EncodeTextRenderReply({0, 0, 0, 0}) + QByteArray(1, '\0'), 100, 50, &got));
    // The rectangle is 92 pixels wide. At one bit each that is 11.5 bytes, rounded up to 12 per
    // row, for 43 - 3 = 40 rows.
    EXPECT_EQ(GetMaskFileSize(RECT{8, 3, 100, 43}), 40 * 12);
}
