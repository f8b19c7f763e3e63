// The current photo in display colours: one pass that turns and converts
// must give exactly what turning and then converting gives.

#include "organizer/OrgPreviewPicture.h"

#include "platform/ColorTransform.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"
#include "shared/DibOperations.h"
#include "shared/IccColorTransforms.h"

#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// Checks that MakeOrgDisplayPicture gives the same bytes as RotateDibBuffer followed by
// TransformDibByProfiles. Seeded noise pictures at 24 and 32 bits go through both routes for a
// table of angles, with the photo's profile registered in the fake model under its path. The last
// part removes that entry, so that turning is the only work left, and then covers the inputs that
// give no picture.
std::unique_ptr<CKD_DibBuffer> Noise(int width, int height, int bitCount, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed makes a failing picture come out the same on the next run.
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    }
    return QImageToDibBuffer(image, bitCount, 0);
}

bool SamePixels(const CKD_DibBuffer* a, const CKD_DibBuffer* b)
{
    // Sizes and depth must agree before a row is read, because the loop walks b with a's height
    // and row length.
    if (GetDibWidth(a) != GetDibWidth(b) || GetDibHeight(a) != GetDibHeight(b) ||
        GetDibBitCount(a) != GetDibBitCount(b))
        return false;
    // Row padding is left out of the comparison: 7 pixels at 24 bits are 21 bytes, while DIB rows
    // are aligned to 4 bytes, so the rest of the row may differ.
    const std::size_t row = std::size_t(GetDibWidth(a)) * std::size_t(GetDibBitCount(a) / 8);
    for (int y = 0; y < GetDibHeight(a); ++y) {
        if (std::memcmp(GetDibRow(a, y), GetDibRow(b, y), row) != 0)
            return false;
    }
    return true;
}

} // namespace

TEST(OrgPreviewPicture, OnePassTurnsAndConvertsAsTheTwoStepsDo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CFakeModelServices model;
    model.srgbProfile = dir.filePath(QStringLiteral("srgb.icc"));
    const QString wide = dir.filePath(QStringLiteral("wide.icc"));
    ASSERT_TRUE(WriteSrgbProfile(model.srgbProfile));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    const QString path = QStringLiteral("/p/a.jpg");
    model.imageProfiles[path] = wide;

    // Angles close to a quarter turn count as that turn: 0.000001 is treated as none and 90.4 as
    // 90.
    const struct {
        double rotation;
        int turn; // 0: none
    } turns[] = {{0.0, 0}, {0.000001, 0}, {90.0, 90}, {180.0, 180}, {270.0, 270}, {-90.0, -90}, {90.4, 90}};
    // Small and large (the large one is worked on by several threads).
    const struct {
        int width;
        int height;
    } sizes[] = {{7, 5}, {1301, 901}};
    for (const int bitCount : {24, 32}) {
        for (const auto& size : sizes) {
            const auto picture = Noise(size.width, size.height, bitCount, quint32(size.width + bitCount));
            for (const auto& t : turns) {
                // Without a turn this stays null, and the expected picture is then converted
                // straight from the source.
                std::unique_ptr<CKD_DibBuffer> turned = t.turn ? RotateDibBuffer(t.turn, picture.get()) : nullptr;
                const auto expected = TransformDibByProfiles(turned ? turned.get() : picture.get(), wide,
                                                             model.srgbProfile, LCS_GM_IMAGES);
                const auto got = MakeOrgDisplayPicture(model, picture.get(), path, t.rotation);
                ASSERT_TRUE(expected && got) << t.rotation;
                EXPECT_TRUE(SamePixels(got.get(), expected.get()))
                    << bitCount << " bits, " << size.width << " x " << size.height << ", " << t.rotation;
            }
        }
    }

    // Same profiles: only turned. No such quarter turn or no profile: nothing.
    model.imageProfiles.remove(path);
    // Turning 6 x 4 gives 4 x 6, so a result left unturned already fails the size check in
    // SamePixels.
    const auto picture = Noise(6, 4, 24, 3);
    const auto turned = RotateDibBuffer(90, picture.get());
    const auto same = MakeOrgDisplayPicture(model, picture.get(), path, 90.0);
    ASSERT_TRUE(same);
    EXPECT_TRUE(SamePixels(same.get(), turned.get()));
    EXPECT_FALSE(MakeOrgDisplayPicture(model, picture.get(), path, 45.0));
    EXPECT_FALSE(MakeOrgDisplayPicture(model, nullptr, path, 0.0));
    // A profile that is named but cannot be read gives no picture, not an unconverted one.
    model.imageProfiles[path] = dir.filePath(QStringLiteral("missing.icc"));
    EXPECT_FALSE(MakeOrgDisplayPicture(model, picture.get(), path, 0.0));
}
