/*
 * Checks the steps that turn a drawn one-bit page into a mask file. The ink bounds are rounded and
 * cropped to whole bytes, the page's corners tell which bit is background, and both results go
 * into BuildMaskRows, which packs the rows with ink as 0. The path is resolved against the work
 * folder separately, before a file would be written there. Most cases are tables of input and
 * expected result, run on small pages made in memory.
 */
#include "service/MaskWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pixels are indexes into a two-entry table, 0 black and 1 white, so fill and setPixel take the
// bit itself and not a colour.
QImage MonoPage(int w, int h, int fill)
{
    QImage page(w, h, QImage::Format_Mono);
    page.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    page.fill(uint(fill));
    return page;
}

} // namespace

// The left edge goes down and the right edge up to a multiple of 8, then both are held to the
// page: ink from -10 to 97 on a page 100 wide gives 0 to 104, cut to 100. Rows are clamped but not
// rounded. Fewer than 8 rows or columns are refused. Ink from 10 to 10 must be refused for having
// no width, since rounding alone would widen it to 8 to 16.
TEST(MaskCrop, RoundsToWholeBytesAndRefusesSmallOrOutsideInk)
{
    struct Case {
        RECT ink;
        int width, height;
        bool ok;
        RECT crop;
    };
    const Case cases[] = {
        {{3, 5, 50, 30}, 100, 100, true, {0, 5, 56, 30}},
        {{9, 5, 17, 30}, 100, 100, true, {8, 5, 24, 30}},
        {{-10, -4, 97, 60}, 100, 50, true, {0, 0, 100, 50}}, // right clamped to a width off the grid
        {{90, 0, 120, 20}, 100, 50, true, {88, 0, 100, 20}},
        {{0, 0, 50, 7}, 100, 100, false, {}},                  // under 8 rows
        {{96, 0, 120, 20}, 100, 50, false, {}},               // 4 columns left
        {{0, 45, 50, 70}, 100, 50, false, {}},                // 5 rows left
        {{200, 0, 300, 50}, 100, 50, false, {}},              // beside the page
        {{-50, -50, -1, -1}, 100, 50, false, {}},             // above and left of it
        {{10, 10, 10, 40}, 100, 50, false, {}},               // no width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ink.left << "," << c.ink.top << "," << c.ink.right << ","
                                        << c.ink.bottom);
        RECT crop{};
        ASSERT_EQ(ComputeMaskCrop(c.ink, c.width, c.height, &crop), c.ok);
        // The crop is compared only on success; nothing is expected of it after a refusal.
        if (c.ok) {
            EXPECT_EQ(crop, c.crop);
        }
    }
    // Halves round away from zero: -2.5 becomes -3, and 10.5 becomes 11 where rounding to even
    // would give 10.
    const double bounds[4] = {2.5, -2.5, 10.49, 10.5};
    EXPECT_EQ(RoundInkBounds(bounds), (RECT{3, -3, 10, 11}));
}

TEST(MaskBackground, CornersChosenByTheEdgesTheInkCrosses)
{
    enum : int { L = 1, R = 2, T = 4, B = 8 };
    enum : int { BL = 1, BR = 2, TL = 4, TR = 8 };
    struct Case {
        int reaches;
        int zeroCorners;
        int bit;
    };
    // Where one corner decides, a pair of rows proves it: that corner alone at 0 gives 0, and the
    // others at 0 give 1. Ink over just the left or right edge is judged by the two opposite
    // corners, where a single 0 is enough. With all four edges crossed, two zeros give 0 and one
    // gives 1.
    const Case cases[] = {
        {0, BL, 0},          {0, BR | TL | TR, 1},
        {B, BL, 0},          {B, BR | TL | TR, 1},
        {T | B, BL, 0},      {T | B, BR | TL | TR, 1},
        {R | B, BL, 0},      {R | B, BR | TL | TR, 1},
        {R | T | B, BL, 0},  {R | T | B, BR | TL | TR, 1},
        {L | T | B, BL, 0},  {L | T | B, BR | TL | TR, 1},
        {L | R, BL, 0},      {L | R, BR | TL | TR, 1},
        {L | R | B, BL, 0},  {L | R | B, BR | TL | TR, 1},
        {L | R | T, BL, 0},  {L | R | T, BR | TL | TR, 1},
        {T, TL, 0},          {T, BL | BR | TR, 1},
        {R | T, TL, 0},      {R | T, BL | BR | TR, 1},
        {R, BL, 0},          {R, TL, 0},
        {R, BR | TR, 1},     {L, TR, 0},
        {L, BR, 0},          {L, BL | TL, 1},
        {L | B, BR, 0},      {L | B, BL | TL | TR, 1},
        {L | T, TR, 0},      {L | T, BL | BR | TL, 1},
        {L | R | T | B, BL | TR, 0}, {L | R | T | B, BR | TL, 0},
        {L | R | T | B, TL, 1},      {L | R | T | B, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reaches " << c.reaches << " zero corners " << c.zeroCorners);
        QImage page = MonoPage(16, 16, 1);
        if (c.zeroCorners & BL)
            page.setPixel(0, 15, 0);
        if (c.zeroCorners & BR)
            page.setPixel(15, 15, 0);
        if (c.zeroCorners & TL)
            page.setPixel(0, 0, 0);
        if (c.zeroCorners & TR)
            page.setPixel(15, 0, 0);
        // Ink that ends exactly on the page's edge, 0 or 16, does not count as crossing it; one
        // pixel further, -1 or 17, does.
        const RECT ink{c.reaches & L ? -1 : 0, c.reaches & T ? -1 : 0, c.reaches & R ? 17 : 16,
                       c.reaches & B ? 17 : 16};
        EXPECT_EQ(GetMaskBackgroundBit(page, ink), c.bit);
    }
}

TEST(MaskRows, TopRowFirstHighBitLeftmostInkZeroPaddingOne)
{
    // Background 0 and ink 1 on the page, as the service draws it.
    QImage page = MonoPage(20, 10, 0);
    page.setPixel(0, 2, 1);  // first crop row, leftmost pixel
    page.setPixel(9, 3, 1);  // second row, second byte's second bit
    page.setPixel(19, 4, 1); // third row, last pixel of the width
    const RECT crop{0, 2, 20, 5};
    const QByteArray rows = BuildMaskRows(page, crop, GetMaskBackgroundBit(page, RECT{0, 0, 20, 10}));
    // Three rows of 20 pixels take 3 bytes each, without the padding to 4 bytes that QImage gives
    // its own lines.
    ASSERT_EQ(rows.size(), 3 * 3);
    // Pixel 9 is bit 0x40 of the second byte, so its row reads FF BF FF. Pixel 19 is bit 0x10 of
    // the third, giving EF, with the four unused bits left at 1.
    const uchar expected[9] = {0x7F, 0xFF, 0xFF, 0xFF, 0xBF, 0xFF, 0xFF, 0xFF, 0xEF};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(uchar(rows[i]), expected[i]) << "byte " << i;

    // A page drawn the other way round is not inverted.
    QImage inverted = page;
    inverted.invertPixels();
    EXPECT_EQ(BuildMaskRows(inverted, crop, GetMaskBackgroundBit(inverted, RECT{0, 0, 20, 10})), rows);

    // A crop that starts inside the row takes the bytes from left / 8.
    const QByteArray inner = BuildMaskRows(page, RECT{8, 3, 16, 4}, 0);
    ASSERT_EQ(inner.size(), 1);
    EXPECT_EQ(uchar(inner[0]), 0xBF);
}

TEST(MaskPath, OnlyBelowTheWorkFolder)
{
    QTemporaryDir temporary;
    // Resolved paths come back with links followed, so the expected ones must be built from a
    // folder that has none.
    const QString base = QFileInfo(temporary.path()).canonicalFilePath();
    const QString work = base + QStringLiteral("/Cache");
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/Sub")));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/Other")));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/CacheX")));
    // One link leads out of the work folder and the next leads into it; the target decides, not
    // the spelling.
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/Other"), work + QStringLiteral("/Out")));
    ASSERT_TRUE(QFile::link(work + QStringLiteral("/Sub"), base + QStringLiteral("/In")));

    struct Case {
        QString path;
        QString resolved;
    };
    // The file itself need not exist, but its folder must. CacheX shares its first letters with
    // the work folder, so comparing prefixes without the separator would accept it.
    const Case cases[] = {
        {work + "/a.textdata", work + "/a.textdata"},
        {work + "/Sub/a.textdata", work + "/Sub/a.textdata"},
        {work + "/Sub/../a.textdata", work + "/a.textdata"},
        {base + "/In/a.textdata", work + "/Sub/a.textdata"},
        {work + "/../Other/a.textdata", QString()},
        {work + "/Out/a.textdata", QString()},
        {base + "/CacheX/a.textdata", QString()},
        {work + "/Missing/a.textdata", QString()},
        {work + "/..", QString()},
        {work + "/", QString()},
        {QStringLiteral("a.textdata"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(ResolveMaskPath(c.path, work), c.resolved);
    }
}

TEST(MaskPath, ALinkAtThePathIsReplacedNotFollowed)
{
    QTemporaryDir root;
    const QString outside = root.path() + QStringLiteral("/victim");
    {
        // The inner block closes the file, so its content is on disk before the link is used.
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    const QString mask = root.path() + QStringLiteral("/mask");
    ASSERT_TRUE(QFile::link(outside, mask));
    // Writing through the link would change the outside file; instead the link gives way to a
    // regular file.
    ASSERT_TRUE(WriteMaskFile(mask, QByteArray("\x01\x02", 2)));
    EXPECT_FALSE(QFileInfo(mask).isSymLink());
    QFile written(mask);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\x01\x02", 2));
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    EXPECT_FALSE(WriteMaskFile(root.path() + QStringLiteral("/missing/mask"), QByteArray("x")));
}
