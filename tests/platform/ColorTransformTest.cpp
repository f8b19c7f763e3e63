#include "platform/ColorTransform.h"

#include "support/IccProfileFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <lcms2.h>

namespace {

class ColorTransformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(WriteSrgbProfile(m_srgb));
        ASSERT_TRUE(WriteWideRgbProfile(m_wide));
    }
    void TearDown() override { ColorTransform::ClearCache(); }

    QTemporaryDir m_dir;
    const QString m_srgb = m_dir.filePath("srgb.icc");
    const QString m_wide = m_dir.filePath("wide.icc");
};

} // namespace

TEST(ColorTransformIntent, MapsProgramIntents)
{
    EXPECT_EQ(ToLcmsIntent(LCS_GM_IMAGES), INTENT_PERCEPTUAL);
    EXPECT_EQ(ToLcmsIntent(LCS_GM_GRAPHICS), INTENT_RELATIVE_COLORIMETRIC);
    EXPECT_EQ(ToLcmsIntent(LCS_GM_BUSINESS), INTENT_SATURATION);
    EXPECT_EQ(ToLcmsIntent(LCS_GM_ABS_COLORIMETRIC), INTENT_ABSOLUTE_COLORIMETRIC);
    EXPECT_EQ(ToLcmsIntent(0), INTENT_PERCEPTUAL);
}

TEST_F(ColorTransformTest, ConvertsColoursKeepingTheTopByte)
{
    COLORREF red = 0x7F0000FF;
    ASSERT_TRUE(TransformColorRef(&red, m_srgb, m_wide));
    EXPECT_EQ(red >> 24, 0x7Fu);
    // sRGB red is far inside the wide gamut: less red, some green left.
    EXPECT_LT(GetRValue(red), 255);
    EXPECT_GT(GetGValue(red), 0);

    // Neutral stays neutral (both profiles share the white point).
    COLORREF grey = RGB(128, 128, 128);
    ASSERT_TRUE(TransformColorRef(&grey, m_srgb, m_wide));
    EXPECT_NEAR(GetRValue(grey), GetGValue(grey), 1);
    EXPECT_NEAR(GetBValue(grey), GetGValue(grey), 1);

    COLORREF unchanged = 0x550000FF;
    EXPECT_FALSE(TransformColorRef(&unchanged, m_srgb, m_dir.filePath("missing.icc")));
    EXPECT_EQ(unchanged, 0x550000FFu);
    // Identity is by exact path: another letter case is another (missing) file.
    EXPECT_FALSE(TransformColorRef(&unchanged, m_srgb, m_dir.filePath("SRGB.icc")));
}

TEST_F(ColorTransformTest, PassesTheFourthByteOfQuadsThrough)
{
    const BYTE in[8] = {0, 0, 255, 0x12, 40, 80, 120, 0xFE};
    BYTE out[8] = {};
    const auto transform = ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgrx32);
    ASSERT_NE(transform, nullptr);
    transform->Apply(in, out, 2, 1, 8, 8);
    EXPECT_EQ(out[3], 0x12);
    EXPECT_EQ(out[7], 0xFE);
    EXPECT_LT(out[2], 255);
}

TEST_F(ColorTransformTest, CachesPerPairAndNoticesChangedFiles)
{
    const auto first = ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24), first);
    EXPECT_NE(ColorTransform::Get(m_srgb, m_wide, LCS_GM_GRAPHICS, PixelLayout::Bgr24), first);

    ASSERT_TRUE(WriteSrgbProfile(m_wide, QStringLiteral("now a longer description than before")));
    const auto rebuilt = ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, first);

    QFile::remove(m_wide);
    EXPECT_EQ(ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24), nullptr);
}

TEST_F(ColorTransformTest, ReadsProfileDescriptions)
{
    EXPECT_EQ(GetProfileDescription(m_srgb), QStringLiteral("Test sRGB"));
    EXPECT_EQ(GetProfileDescription(m_wide), QStringLiteral("Test wide RGB"));
    EXPECT_EQ(GetProfileDescription(m_dir.filePath("missing.icc")), QString());

    const QString notProfile = m_dir.filePath("text.icc");
    QFile file(notProfile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a colour profile at all, only some words");
    file.close();
    EXPECT_EQ(GetProfileDescription(notProfile), QString());
}
