/*
 * Checks colour conversion between ICC profiles, using profile files written for each test. Single
 * colours go through TransformColorRef, rows of pixels through a transform from
 * ColorTransform::Get, which is null when a profile cannot be used. Transforms are cached across
 * calls, so the fixture clears the cache after each test. Grey sources are compared with the
 * result of calling lcms directly.
 */
#include "platform/ColorTransform.h"

#include "support/IccProfileFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <lcms2.h>

namespace {

// Each test gets its own folder with two fresh profiles. m_dir has to be declared before the
// paths, because their initialisers use it.
class ColorTransformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(WriteSrgbProfile(m_srgb));
        ASSERT_TRUE(WriteWideRgbProfile(m_wide));
    }
    // The cache outlives the fixture, so without this a transform from one test could still be
    // held during the next.
    void TearDown() override { ColorTransform::ClearCache(); }

    QTemporaryDir m_dir;
    const QString m_srgb = m_dir.filePath("srgb.icc");
    const QString m_wide = m_dir.filePath("wide.icc");
};

TEST(ColorTransformIntent, MapsProgramIntents)
{
    EXPECT_EQ(ToLcmsIntent(LCS_GM_IMAGES), INTENT_PERCEPTUAL);
    EXPECT_EQ(ToLcmsIntent(LCS_GM_GRAPHICS), INTENT_RELATIVE_COLORIMETRIC);
    EXPECT_EQ(ToLcmsIntent(LCS_GM_BUSINESS), INTENT_SATURATION);
    EXPECT_EQ(ToLcmsIntent(LCS_GM_ABS_COLORIMETRIC), INTENT_ABSOLUTE_COLORIMETRIC);
    // A value that is none of the four intents falls back to perceptual.
    EXPECT_EQ(ToLcmsIntent(0), INTENT_PERCEPTUAL);
}

TEST_F(ColorTransformTest, ConvertsColoursKeepingTheTopByte)
{
    // A COLORREF holds red in its lowest byte, so this is full red with 0x7F in the unused top
    // byte.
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

    // On failure the function returns false and leaves the colour as it was.
    COLORREF unchanged = 0x550000FF;
    EXPECT_FALSE(TransformColorRef(&unchanged, m_srgb, m_dir.filePath("missing.icc")));
    EXPECT_EQ(unchanged, 0x550000FFu);
    // Identity is by exact path: another letter case is another (missing) file.
    EXPECT_FALSE(TransformColorRef(&unchanged, m_srgb, m_dir.filePath("SRGB.icc")));
}

TEST_F(ColorTransformTest, PassesTheFourthByteOfQuadsThrough)
{
    // Two pixels in the order blue, green, red, fourth byte: pure red with 0x12, then a mixed
    // colour with 0xFE.
    const BYTE in[8] = {0, 0, 255, 0x12, 40, 80, 120, 0xFE};
    BYTE out[8] = {};
    const auto transform = ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgrx32);
    ASSERT_NE(transform, nullptr);
    // Two pixels wide, one row high, with 8 bytes per row on both sides.
    transform->Apply(in, out, 2, 1, 8, 8);
    EXPECT_EQ(out[3], 0x12);
    EXPECT_EQ(out[7], 0xFE);
    // Red has dropped below 255, so the pixels really were converted and not merely copied.
    EXPECT_LT(out[2], 255);
}

// A grey photo's own profile converts its grey levels as the colour library
// converts grey samples, in both layouts, copied or in place.
TEST_F(ColorTransformTest, GreySourceProfilesConvertGreyPictures)
{
    const QString grey = m_dir.filePath("grey.icc");
    ASSERT_TRUE(WriteGreyProfile(grey, 1.0));
    cmsHPROFILE greyProfile = cmsOpenProfileFromFile(grey.toLocal8Bit().constData(), "r");
    cmsHPROFILE srgbProfile = cmsOpenProfileFromFile(m_srgb.toLocal8Bit().constData(), "r");
    // The reference goes from single grey samples straight to RGB, without the code under test.
    cmsHTRANSFORM reference = cmsCreateTransform(greyProfile, TYPE_GRAY_8, srgbProfile, TYPE_RGB_8,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_HIGHRESPRECALC);
    ASSERT_NE(reference, nullptr);
    const BYTE levels[2] = {64, 200};
    BYTE expected[6] = {};
    cmsDoTransform(reference, levels, expected, 2);
    cmsDeleteTransform(reference);
    cmsCloseProfile(greyProfile);
    cmsCloseProfile(srgbProfile);
    // Linear grey is lighter in sRGB.
    ASSERT_GT(expected[0], 64 + 40);

    // The reference must first differ clearly from its input, as checked above; otherwise a
    // transform that did nothing could pass.
    for (const PixelLayout layout : {PixelLayout::Bgr24, PixelLayout::Bgrx32}) {
        const int size = layout == PixelLayout::Bgr24 ? 3 : 4;
        const auto transform = ColorTransform::Get(grey, m_srgb, LCS_GM_IMAGES, layout);
        ASSERT_NE(transform, nullptr) << size;
        // Eight bytes suit both layouts: two 4-byte pixels fill them, two 3-byte pixels leave the
        // last two unused.
        BYTE in[8] = {};
        for (int i = 0; i < 2; ++i) {
            // A grey pixel carries its level in all three colour bytes.
            std::fill_n(in + i * size, 3, levels[i]);
            if (size == 4)
                in[i * size + 3] = BYTE(0x12 + i);
        }
        BYTE copied[8] = {};
        transform->Apply(in, copied, 2, 1, 2 * size, 2 * size);
        BYTE inPlace[8];
        std::copy_n(in, 8, inPlace);
        // Source and destination are the same buffer, so a pixel must be read before it is
        // overwritten.
        transform->Apply(inPlace, inPlace, 2, 1, 2 * size, 2 * size);
        for (const BYTE* out : {copied, inPlace}) {
            for (int i = 0; i < 2; ++i) {
                // Grey stays neutral in sRGB, so one reference sample per pixel serves for the
                // three channels. One step of rounding is allowed.
                for (int channel = 0; channel < 3; ++channel)
                    EXPECT_NEAR(out[i * size + channel], expected[i * 3], 1) << size << " " << i;
                if (size == 4) {
                    EXPECT_EQ(out[i * size + 3], 0x12 + i) << i;
                }
            }
        }
    }
}

TEST_F(ColorTransformTest, CachesPerPairAndNoticesChangedFiles)
{
    const auto first = ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24), first);
    // The intent is part of the cache key, so the same pair of files gives another transform.
    EXPECT_NE(ColorTransform::Get(m_srgb, m_wide, LCS_GM_GRAPHICS, PixelLayout::Bgr24), first);

    // Replaces the profile under the same path. The longer description also changes the file's
    // size, so the change does not show in the time stamp alone.
    ASSERT_TRUE(WriteSrgbProfile(m_wide, QStringLiteral("now a longer description than before")));
    const auto rebuilt = ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, first);

    QFile::remove(m_wide);
    // A cached transform must not be handed out once its profile file is gone.
    EXPECT_EQ(ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24), nullptr);
}

TEST_F(ColorTransformTest, ReadsProfileDescriptions)
{
    EXPECT_EQ(GetProfileDescription(m_srgb), QStringLiteral("Test sRGB"));
    EXPECT_EQ(GetProfileDescription(m_wide), QStringLiteral("Test wide RGB"));
    EXPECT_EQ(GetProfileDescription(m_dir.filePath("missing.icc")), QString());

    // A file that opens but holds no profile is treated like one that does not exist: the
    // description is empty.
    const QString notProfile = m_dir.filePath("text.icc");
    QFile file(notProfile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a colour profile at all, only some words");
    file.close();
    EXPECT_EQ(GetProfileDescription(notProfile), QString());
}

// A book in the colour space its photos already are in: the transform is
// known as the identity and copies the pixels as they are, fourth byte too.
TEST_F(ColorTransformTest, OneColourSpaceTwiceIsTheIdentity)
{
    const QString copy = m_dir.filePath("copy.icc");
    const QString another = m_dir.filePath("another-srgb.icc");
    ASSERT_TRUE(QFile::copy(m_srgb, copy));
    ASSERT_TRUE(WriteSrgbProfile(another));
    // The same path, a byte copy under another name, and a profile written separately: the
    // identity must be found from the content, not from equal paths.
    for (const QString& target : {m_srgb, copy, another}) {
        SCOPED_TRACE(target.toStdString());
        for (const PixelLayout layout : {PixelLayout::Bgr24, PixelLayout::Bgrx32}) {
            const auto transform = ColorTransform::Get(m_srgb, target, LCS_GM_IMAGES, layout);
            ASSERT_NE(transform, nullptr);
            EXPECT_TRUE(transform->IsIdentity());
        }
    }
    const auto identity = ColorTransform::Get(m_srgb, copy, LCS_GM_IMAGES, PixelLayout::Bgrx32);
    const BYTE in[8] = {0, 0, 255, 0x12, 40, 80, 120, 0xFE};
    BYTE out[8] = {};
    identity->Apply(in, out, 2, 1, 8, 8);
    // An exact match, with no rounding tolerance, since the identity copies the bytes.
    EXPECT_TRUE(std::equal(std::begin(in), std::end(in), std::begin(out)));

    // The opposite case, so that an IsIdentity that returned true for everything would fail.
    const auto wide = ColorTransform::Get(m_srgb, m_wide, LCS_GM_IMAGES, PixelLayout::Bgr24);
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(wide->IsIdentity());
}

} // namespace
