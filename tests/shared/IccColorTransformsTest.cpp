/*
 * Checks colour conversion between two ICC profiles, one sRGB and one with a wide RGB gamut,
 * written anew for each test. Pictures are converted into a new buffer or in place, and single
 * colours by value or through a pointer. The copying conversion serves as the reference for the
 * in-place one, which works in bands.
 */
#include "shared/IccColorTransforms.h"

#include "support/IccProfileFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class IccColorTransforms : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(WriteSrgbProfile(m_srgb));
        ASSERT_TRUE(WriteWideRgbProfile(m_wide));
    }
    // Runs before the fixture's members are destroyed, so the cache is emptied while the profile
    // files still exist.
    void TearDown() override { ColorTransform::ClearCache(); }

    // Every row differs, so a band copied to the wrong place shows.
    static std::unique_ptr<CKD_DibBuffer> MakePicture(int width, int height, int bitCount)
    {
        auto dib = std::make_unique<CKD_DibBuffer>();
        EXPECT_TRUE(CreateDibBuffer(dib.get(), width, height, bitCount, 0, bitCount == 32));
        for (int y = 0; y < height; ++y) {
            BYTE* row = GetDibRow(dib.get(), y);
            // x counts bytes, not pixels, so the alpha bytes of a 32-bit picture get the pattern
            // too, while the fill bytes of 24-bit rows are left alone. Rows 128 apart, the height
            // of a band, differ by 128 in each byte (128 * 11 modulo 256).
            for (int x = 0; x < width * (bitCount / 8); ++x)
                row[x] = BYTE(x * 37 + y * 11);
        }
        return dib;
    }

    QTemporaryDir m_dir;
    // These paths are built from m_dir and must stay declared after it, since members are
    // initialized in order of declaration.
    const QString m_srgb = m_dir.filePath("srgb.icc");
    const QString m_wide = m_dir.filePath("wide.icc");
};

TEST_F(IccColorTransforms, SamePathGivesAnUnconvertedCopy)
{
    auto dib = MakePicture(5, 3, 24);
    auto copy = TransformDibByProfiles(dib.get(), m_wide, m_wide, LCS_GM_IMAGES);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->bits.get(), dib->bits.get());
    EXPECT_EQ(std::memcmp(copy->bits.get(), dib->bits.get(), dib->byteSize), 0);
    // The top byte 0x33 must come back as well as the colour.
    EXPECT_EQ(TransformColorByProfiles(0x330000FF, m_wide, m_wide), 0x330000FF);
}

TEST_F(IccColorTransforms, MissingProfileGivesNullOrTheColourUnchanged)
{
    auto dib = MakePicture(4, 2, 32);
    const QString missing = m_dir.filePath("missing.icc");
    EXPECT_EQ(TransformDibByProfiles(dib.get(), m_srgb, missing, LCS_GM_IMAGES), nullptr);
    EXPECT_EQ(TransformDibByProfiles(nullptr, m_srgb, m_wide, LCS_GM_IMAGES), nullptr);
    EXPECT_FALSE(TransformDibInPlaceByProfiles(dib.get(), missing, m_wide, LCS_GM_IMAGES));
    int color = int(0x800000FFu);
    TransformColorInPlace(&color, m_srgb, missing);
    EXPECT_EQ(color, int(0x800000FFu));
    TransformColorInPlace(&color, m_srgb, m_wide);
    // The cast to the unsigned COLORREF comes before the shift; as a negative int the value would
    // shift in ones and give 0xFFFFFF80.
    EXPECT_EQ(COLORREF(color) >> 24, 0x80u);
    // Full sRGB red lies inside the wide gamut, so it needs less than the full red of that
    // profile.
    EXPECT_LT(GetRValue(COLORREF(color)), 255);
}

TEST_F(IccColorTransforms, BandedInPlaceEqualsWholeImageConversion)
{
    // 300 rows: bands of 128, 128 and 44; a width of 5 gives 24-bit rows fill bytes.
    for (int bitCount : {24, 32}) {
        auto dib = MakePicture(5, 300, bitCount);
        // The reference has to be made first, because the in-place call below overwrites the
        // source pixels.
        auto whole = TransformDibByProfiles(dib.get(), m_srgb, m_wide, LCS_GM_IMAGES);
        ASSERT_NE(whole, nullptr);
        ASSERT_TRUE(TransformDibInPlaceByProfiles(dib.get(), m_srgb, m_wide, LCS_GM_IMAGES));
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 5; ++x) {
                BYTE a1 = 0, a2 = 0;
                ASSERT_EQ(GetDibPixel(dib.get(), x, y, &a1), GetDibPixel(whole.get(), x, y, &a2)) << x << "," << y;
                ASSERT_EQ(a1, a2);
            }
        if (bitCount == 32) { // the alpha bytes were passed through
            // Byte 3 of row 7 is the alpha of its first pixel: 111 + 77 = 188, the value
            // MakePicture wrote.
            EXPECT_EQ(GetDibRow(dib.get(), 7)[3], BYTE(3 * 37 + 7 * 11));
        }
    }
}

TEST_F(IccColorTransforms, AnOpaquePictureConvertedInPlaceStaysKnownOpaque)
{
    auto dib = MakePicture(5, 300, 32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 5; ++x)
            GetDibRow(dib.get(), y)[x * 4 + 3] = 255;
    // Set after the loop, because writing pixels drops the mark. The checks below read through a
    // const pointer so that they do not count as writes.
    MarkDibOpaque(dib.get());
    ASSERT_TRUE(TransformDibInPlaceByProfiles(dib.get(), m_srgb, m_wide, LCS_GM_IMAGES));
    const CKD_DibBuffer* read = dib.get();
    EXPECT_TRUE(IsDibKnownOpaque(read));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(GetDibRow(read, y)[x * 4 + 3], 255) << x << "," << y;
}

TEST_F(IccColorTransforms, DescribesAVersion2Profile)
{
    EXPECT_EQ(GetIccProfileDescription(m_wide), QStringLiteral("Test wide RGB"));
    // A missing file gives an empty description rather than an error.
    EXPECT_EQ(GetIccProfileDescription(m_dir.filePath("none.icc")), QString());
}

} // namespace
