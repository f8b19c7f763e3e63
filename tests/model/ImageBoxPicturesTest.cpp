/*
 * Checks the pictures an image box keeps and makes: the colour-converted copies it stores, the
 * scaled loads for preview and rendering, the coloured sloppy border and the template file.
 * Conversion from the image's profile to the book's gives colorSpacePicture; picture also takes
 * the colour tone and the display's profile. The tests steer this through profile paths in a fake
 * services object and compare pixels of solid-colour images. Files live in a temporary folder that
 * belongs to the fixture, so tests do not see each other's files.
 */
#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageBoxPictures.h"

#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"
#include "support/TestImages.h"

#include "shared/DibImage.h"

#include <QFileInfo>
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
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its profiles.
        ASSERT_TRUE(folder.isValid());
        srgb = folder.filePath(QStringLiteral("sRGB.icc"));
        wide = folder.filePath(QStringLiteral("wide.icc"));
        ASSERT_TRUE(WriteSrgbProfile(srgb));
        ASSERT_TRUE(WriteWideRgbProfile(wide));
        // With the book's colour space on the sRGB file as well, nothing is converted until a test
        // changes a profile.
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

    // The file need not exist: SetPicture is handed its pixels, and some tests name a missing file
    // on purpose. The 400 x 300 rectangle is what the render sizes below are worked out from.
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
    // The alpha byte is masked off because QColor::rgb() sets it to 255, which a picture without
    // alpha need not match.
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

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
    // The pictures are made inside SetPicture, so the source is set again to bring the new profile
    // into effect.
    box->SetPicture(source.get());
    EXPECT_EQ(CentrePixel(box->colorSpacePicture.get()), kGreen.rgb() & 0xFFFFFF);
    EXPECT_NE(CentrePixel(box->picture.get()), kGreen.rgb() & 0xFFFFFF);

    // An image with its own profile is converted into the book's colour space
    // (a colour inside both gamuts, so that it cannot clip back to itself).
    services.monitorProfile.clear();
    services.imageProfiles.insert(box->path, wide);
    const QColor muted(90, 160, 90);
    // The temporary source is destroyed at the end of this statement, so the box has to hold
    // pixels of its own for the check that follows.
    box->SetPicture(SolidPicture(muted).get());
    EXPECT_NE(CentrePixel(box->colorSpacePicture.get()), muted.rgb() & 0xFFFFFF);
}

TEST_F(ImageBoxPictures, MissingProfilesFallBackToSrgb)
{
    // A path without a file and an empty path both yield the sRGB file; a path that exists is
    // returned as it is.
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
    // Monochrome is set while enabled is left alone, so the first call has to ignore the mix and
    // keep pure green.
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
    // The longer side becomes 640 and the other follows in proportion: 3000 * 640 / 4000 = 480.
    // The result is cut to a whole number, so 641 x 1 gives 640 x 0 (1 * 640 / 641 is about
    // 0.998), and a caller can receive a zero side. Sizes within the limit are not enlarged.
    const Case cases[] = {
        {4000, 3000, 640, 480}, {3000, 4000, 480, 640}, {600, 400, 600, 400}, {500, 500, 500, 500},
        {640, 640, 640, 640},   {1000, 1000, 640, 640}, {641, 1, 640, 0},     {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(GetPreviewLoadSize(c.width, c.height, 640), QSize(c.expectedWidth, c.expectedHeight));
    }
}

TEST_F(ImageBoxPictures, FilteredImageLoadsAtPreviewSize)
{
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // Loading a real file has to give the sizes that GetPreviewLoadSize works out for a limit of
    // 640. A missing file gives null.
    const Case cases[] = {{4000, 3000, 640, 480}, {3000, 4000, 480, 640}, {600, 400, 600, 400}, {500, 500, 500, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const QString path = folder.filePath(QStringLiteral("p%1x%2.jpg").arg(c.width).arg(c.height));
        ASSERT_TRUE(WriteTestJpeg(path, c.width, c.height));
        const auto picture = MakeBox(path)->LoadFilteredImage();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(GetDibWidth(picture.get()), c.expectedWidth);
        EXPECT_EQ(GetDibHeight(picture.get()), c.expectedHeight);
    }
    EXPECT_EQ(MakeBox(folder.filePath(QStringLiteral("missing.jpg")))->LoadFilteredImage(), nullptr);
}

TEST_F(ImageBoxPictures, RenderImageIsInTheDisplaySpaceOnlyForTheScreen)
{
    const auto box = MakeBox(WritePng(QStringLiteral("photo.png"), 40, 30));
    services.monitorProfile = wide;
    // True asks for the output version, which stays in the book's colour space; false converts to
    // the display profile as well.
    const auto forOutput = box->LoadRenderImage(true, 1.0);
    const auto forScreen = box->LoadRenderImage(false, 1.0);
    ASSERT_NE(forOutput, nullptr);
    ASSERT_NE(forScreen, nullptr);
    // The image rectangle is 400 wide at this zoom, yet the picture keeps its 40 pixels: loading
    // does not enlarge.
    EXPECT_EQ(GetDibWidth(forOutput.get()), 40);
    EXPECT_EQ(CentrePixel(forOutput.get()), kGreen.rgb() & 0xFFFFFF);
    EXPECT_NE(CentrePixel(forScreen.get()), kGreen.rgb() & 0xFFFFFF);
    EXPECT_EQ(MakeBox(folder.filePath(QStringLiteral("missing.png")))->LoadRenderImage(true, 1.0), nullptr);
}

// A render draws a photo into its image rectangle: a JPEG is decoded at the
// smallest decoder scale that still covers that rectangle at the render's
// zoom, never below it, in eighths for the output and in halvings for the
// screen; other files in full.
TEST_F(ImageBoxPictures, RenderImageDecodesAJpegNoLargerThanItsDrawingNeeds)
{
    const QString jpeg = folder.filePath(QStringLiteral("large.jpg"));
    ASSERT_TRUE(WriteTestJpeg(jpeg, 4000, 3000));
    struct Case {
        double zoom; // the 400 x 300 image rectangle drawn at 400 * zoom pixels
        QSize output, screen;
    };
    // At zoom 7 the drawing is 2800 pixels wide. Eighths of 4000 are steps of 500, so the output
    // takes 3000; halvings offer 4000, 2000, 1000 and 500, and 2000 is too small, so the screen
    // takes 4000. Zoom 2.5 needs exactly 1000 and gets it, while 2.6 needs 1040 and moves up to
    // 1500 or 2000. Full size is the ceiling, as at 12, and one eighth the floor, as at 0.1.
    const Case cases[] = {{10.0, {4000, 3000}, {4000, 3000}}, {12.0, {4000, 3000}, {4000, 3000}},
                          {7.0, {3000, 2250}, {4000, 3000}},  {5.0, {2000, 1500}, {2000, 1500}},
                          {2.6, {1500, 1125}, {2000, 1500}},  {2.5, {1000, 750}, {1000, 750}},
                          {1.0, {500, 375}, {500, 375}},      {0.1, {500, 375}, {500, 375}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
        for (const bool output : {true, false}) {
            const auto picture = MakeBox(jpeg)->LoadRenderImage(output, c.zoom);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(QSize(GetDibWidth(picture.get()), GetDibHeight(picture.get())), output ? c.output : c.screen);
            EXPECT_EQ(picture->partOfWhole.wholeWidth, 0);
        }
    }
    // The drawing needs 400 * 0.01 = 4 pixels, yet the PNG is read at its full width of 40.
    const auto png = MakeBox(WritePng(QStringLiteral("small.png"), 40, 30))->LoadRenderImage(true, 0.01);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(GetDibWidth(png.get()), 40);
}

TEST_F(ImageBoxPictures, SloppyBorderAlphaFollowsTheBaseAndTheFrameMask)
{
    // Base alpha 0, 255 and 128; the frame's blue byte is the mask.
    QImage base(3, 1, QImage::Format_ARGB32);
    base.setPixel(0, 0, qRgba(10, 20, 30, 0));
    base.setPixel(1, 0, qRgba(10, 20, 30, 255));
    base.setPixel(2, 0, qRgba(10, 20, 30, 128));
    const QString basePath = folder.filePath(QStringLiteral("BASE.png"));
    ASSERT_TRUE(base.save(basePath, "PNG"));
    QImage frame(3, 1, QImage::Format_RGB32);
    frame.fill(QColor(200, 200, 200));
    const QString framePath = folder.filePath(QStringLiteral("frame.png"));
    ASSERT_TRUE(frame.save(framePath, "PNG"));

    // The high byte of this value does not show in the result: its pixels equal the plain RGB
    // colour, and the base's own colour (10, 20, 30) is dropped.
    const COLORREF colour = RGB(0x11, 0x22, 0x33) | 0x80000000;
    const auto result = CreateSloppyBorderImage(basePath, framePath, colour, 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->alpha, 1);
    // With a mask of 200, base alpha 0 gives the inverse, 55, and 255 gives the mask itself, while
    // the 128 in between passes through unchanged.
    const int expectedAlpha[3] = {255 - 200, 200, 128};
    for (int x = 0; x < 3; ++x) {
        BYTE alpha = 0;
        EXPECT_EQ(GetDibPixel(result.get(), x, 0, &alpha), RGB(0x11, 0x22, 0x33)) << x;
        EXPECT_EQ(alpha, expectedAlpha[x]) << x;
    }
    EXPECT_EQ(CreateSloppyBorderImage(basePath, folder.filePath(QStringLiteral("none.png")), colour, 1), nullptr);
}

TEST_F(ImageBoxPictures, ReducedSloppyBorderUsesTheApplicationsBaseImage)
{
    QImage base(8, 4, QImage::Format_ARGB32);
    base.fill(qRgba(0, 0, 0, 255));
    const QString basePath = folder.filePath(QStringLiteral("BASE.png"));
    ASSERT_TRUE(base.save(basePath, "PNG"));
    const QString framePath = WritePng(QStringLiteral("frame.png"), 8, 4, QColor(90, 90, 90));

    // With a reduction of 2 the base comes from the services and not from basePath, so the call
    // returns null while none is set there, although the file exists.
    EXPECT_EQ(CreateSloppyBorderImage(basePath, framePath, 0, 2), nullptr);
    QImage reduced(4, 2, QImage::Format_ARGB32);
    reduced.fill(qRgba(0, 0, 0, 255));
    // The supplied base already has the reduced size, 8 / 2 by 4 / 2. Its alpha is 255 throughout,
    // so the result's alpha is the frame mask, 90.
    services.borderBaseImage = QImageToDibBuffer(reduced, 32, 1);
    const auto result = CreateSloppyBorderImage(basePath, framePath, RGB(1, 2, 3), 2);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(GetDibWidth(result.get()), 4);
    EXPECT_EQ(GetDibHeight(result.get()), 2);
    BYTE alpha = 0;
    EXPECT_EQ(GetDibPixel(result.get(), 3, 1, &alpha), RGB(1, 2, 3));
    EXPECT_EQ(alpha, 90);
}

TEST_F(ImageBoxPictures, TemplateImageFitsTheLimitsAndCarriesTheCaption)
{
    const auto box = MakeBox(WritePng(QStringLiteral("photo.png"), 400, 300, Qt::blue));
    const QString out = folder.filePath(QStringLiteral("template.png"));
    ASSERT_TRUE(box->WriteTemplateImage(out, 200, 200, QStringLiteral("WWWW"), QString(), -1, 100, RGB(255, 0, 0),
                                        RGB(255, 0, 0), 0));
    const QImage written(out);
    ASSERT_FALSE(written.isNull());
    // 400 x 300 is halved to fit within 200 x 200; the aspect is kept and the height stays under
    // its limit.
    EXPECT_EQ(written.size(), QSize(200, 150));
    // The caption spans about the width of the image across its middle.
    int red = 0;
    for (int x = 0; x < written.width(); ++x) {
        const QRgb p = written.pixel(x, written.height() / 2);
        // The thresholds count strong red and leave out edge pixels that are blended with the blue
        // photo.
        red += qRed(p) > 200 && qBlue(p) < 60;
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(written.pixel(2, 2) & 0xFFFFFF, 0x0000FFu);

    // A box whose image file is gone writes nothing and reports no failure;
    // an empty caption with an automatic size still ends.
    const QString none = folder.filePath(QStringLiteral("none.png"));
    EXPECT_TRUE(MakeBox(folder.filePath(QStringLiteral("deleted.png")))
                    ->WriteTemplateImage(none, 200, 200, QStringLiteral("x"), QString(), -1, 100, 0, 0, 1));
    EXPECT_FALSE(QFileInfo::exists(none));
    EXPECT_TRUE(box->WriteTemplateImage(out, 100, 100, QString(), QString(), -1, 100, 0, 0, 1));
}

} // namespace
