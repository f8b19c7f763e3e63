#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageBoxPictures.h"

#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"

#include "shared/DibImage.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Saturated green changes visibly between sRGB and the wide profile.
const QColor kGreen(0, 255, 0);

// A folder with an sRGB and a wide profile, and the services answering with them.
class ImageBoxPictures : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        srgb = folder.filePath(QStringLiteral("sRGB.icc"));
        wide = folder.filePath(QStringLiteral("wide.icc"));
        ASSERT_TRUE(WriteSrgbProfile(srgb));
        ASSERT_TRUE(WriteWideRgbProfile(wide));
        services.srgbProfile = srgb;
        services.colorSpaceProfile = srgb;
    }

    QString WritePng(const QString& name, int width, int height, QColor colour = kGreen)
    {
        const QString path = folder.filePath(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    std::unique_ptr<CQVX_LayerObject_Box> MakeBox(const QString& imagePath)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(0, 0, 400, 300);
        box->path = imagePath;
        box->originalPath = imagePath;
        box->hasImage = 1;
        box->naturalImageRect = CKD_RectW(0, 0, 400, 300);
        box->drawMode = DIBDRAW_FILL;
        return box;
    }

    QTemporaryDir folder;
    QString srgb;
    QString wide;
    CFakeModelServices services;
};

std::unique_ptr<CKD_DibBuffer> SolidPicture(QColor colour)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    return QImageToDibBuffer(image, 32, 0);
}

QRgb CentrePixel(const CKD_DibBuffer* dib)
{
    const QImage image = DibToQImage(dib);
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

} // namespace

TEST_F(ImageBoxPictures, OneProfileFileMeansNoConversion)
{
    const auto box = MakeBox(folder.filePath(QStringLiteral("photo.png")));
    const auto source = SolidPicture(kGreen);
    // Image, book and display all sRGB: both pictures are plain copies.
    box->SetPicture(source.get());
    ASSERT_NE(box->colorSpacePicture, nullptr);
    ASSERT_NE(box->picture, nullptr);
    EXPECT_EQ(CentrePixel(box->colorSpacePicture.get()), kGreen.rgb() & 0xFFFFFF);
    EXPECT_EQ(CentrePixel(box->picture.get()), kGreen.rgb() & 0xFFFFFF);

    // Another display profile converts only the display picture.
    services.monitorProfile = wide;
    box->SetPicture(source.get());
    EXPECT_EQ(CentrePixel(box->colorSpacePicture.get()), kGreen.rgb() & 0xFFFFFF);
    EXPECT_NE(CentrePixel(box->picture.get()), kGreen.rgb() & 0xFFFFFF);

    // An image with its own profile is converted into the book's colour space
    // (a colour inside both gamuts, so that it cannot clip back to itself).
    services.monitorProfile.clear();
    services.imageProfiles.insert(box->path, wide);
    const QColor muted(90, 160, 90);
    box->SetPicture(SolidPicture(muted).get());
    EXPECT_NE(CentrePixel(box->colorSpacePicture.get()), muted.rgb() & 0xFFFFFF);
}

TEST_F(ImageBoxPictures, MissingProfilesFallBackToSrgb)
{
    EXPECT_EQ(GetOutputProfilePath(), srgb);
    services.colorSpaceProfile = folder.filePath(QStringLiteral("gone.icc"));
    EXPECT_EQ(GetOutputProfilePath(), srgb);
    services.colorSpaceProfile.clear();
    EXPECT_EQ(GetOutputProfilePath(), srgb);
    services.colorSpaceProfile = wide;
    EXPECT_EQ(GetOutputProfilePath(), wide);

    // A vanished image profile and a vanished book profile are both sRGB, so
    // nothing is converted.
    const auto box = MakeBox(folder.filePath(QStringLiteral("photo.png")));
    services.colorSpaceProfile = folder.filePath(QStringLiteral("gone.icc"));
    services.imageProfiles.insert(box->path, folder.filePath(QStringLiteral("extracted.icc")));
    const auto source = SolidPicture(kGreen);
    box->SetPicture(source.get());
    EXPECT_EQ(CentrePixel(box->colorSpacePicture.get()), kGreen.rgb() & 0xFFFFFF);
    EXPECT_EQ(CentrePixel(box->picture.get()), kGreen.rgb() & 0xFFFFFF);
}

TEST_F(ImageBoxPictures, ColourToneIsAppliedOnlyWhileEnabled)
{
    const auto box = MakeBox(folder.filePath(QStringLiteral("photo.png")));
    box->colorTone = std::make_unique<CQVXFilterData>();
    box->colorTone->channelMix.monochrome = 1;
    const auto source = SolidPicture(kGreen);
    box->SetPicture(source.get());
    EXPECT_EQ(CentrePixel(box->picture.get()), kGreen.rgb() & 0xFFFFFF);

    box->colorTone->enabled = 1;
    box->SetPicture(source.get());
    const QRgb toned = CentrePixel(box->picture.get());
    EXPECT_EQ(qRed(toned), qGreen(toned));
    EXPECT_EQ(qGreen(toned), qBlue(toned));
    // The colour-space picture is the one before the tone.
    EXPECT_EQ(CentrePixel(box->colorSpacePicture.get()), kGreen.rgb() & 0xFFFFFF);

    // A null source leaves the pictures as they are.
    box->SetPicture(nullptr);
    EXPECT_NE(box->picture, nullptr);
    EXPECT_NE(box->colorSpacePicture, nullptr);
}

TEST(ImageBoxPreviewSize, OnlySidesOverTheLimitAreReduced)
{
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {4000, 3000, 640, 480}, {3000, 4000, 480, 640}, {600, 400, 600, 400}, {500, 500, 500, 500},
        {640, 640, 640, 640},   {1000, 1000, 640, 640}, {641, 1, 640, 0},     {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(GetPreviewLoadSize(c.width, c.height, 640), QSize(c.expectedWidth, c.expectedHeight));
    }
}
