/*
 * Checks how a picture object is drawn, copied and cloned. Each test takes a fresh object from
 * MakePicture, changes a field or two, paints it onto a canvas through the PaintObject helper and
 * reads single pixels. Colours are mostly compared with a small tolerance, because scaling and
 * blending round.
 */
#include "shared/CKD_LayerObject_Pict.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "LayerCanvas.h"

#include <gtest/gtest.h>

namespace {

// 200 x 100: red left half, blue right half.
std::unique_ptr<CKD_DibBuffer> MakeHalves()
{
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y, x < 100 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return QImageToDibBuffer(image, 24, 0);
}

// The picture is twice as wide as high and its rectangle is square, so fitting gives 100 x 50 with
// empty bands of 25 above and below.
std::unique_ptr<CKD_LayerObject_Pict> MakePicture()
{
    auto made = std::make_unique<CKD_LayerObject_Pict>();
    CKD_LayerObject_Pict& pict = *made;
    pict.rect = CKD_RectW(0, 0, 100, 100);
    pict.path = QStringLiteral("/photos/a.jpg");
    pict.drawMode = DIBDRAW_FIT;
    pict.picture = MakeHalves();
    return made;
}

TEST(PictObject, WithoutAPictureNothingIsDrawn)
{
    const auto made = MakePicture();
    CKD_LayerObject_Pict& pict = *made;
    pict.ReleaseImage();
    // Starts as true, so that the false below must come from the call.
    bool drawn = true;
    const QImage image = PaintObject(pict, 100, 100, 1.0, CKD_PointW(), &drawn);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(DifferingShare(image, NewCanvas(100, 100), 0), 0.0);
    EXPECT_EQ(pict.path, QStringLiteral("/photos/a.jpg"));
    EXPECT_TRUE(pict.IsPicture());
}

TEST(PictObject, CopyOntoItselfKeepsThePicture)
{
    const auto made = MakePicture();
    // Source and target are the same object, so a copy that let go of its old picture first would
    // have nothing left to copy.
    made->CopyFrom(made.get(), 1);
    EXPECT_NE(made->picture, nullptr);
    EXPECT_EQ(made->path, QStringLiteral("/photos/a.jpg"));
}

TEST(PictObject, CloneCopiesThePictureOnlyWhenAsked)
{
    const auto made = MakePicture();
    CKD_LayerObject_Pict& pict = *made;
    for (int flag : {0, 1}) {
        const auto copy = pict.Clone(flag);
        const auto* clone = dynamic_cast<const CKD_LayerObject_Pict*>(copy.get());
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(clone->IsPicture());
        EXPECT_EQ(clone->typeCode, LAYEROBJ_PICTURE);
        EXPECT_EQ(clone->path, pict.path);
        EXPECT_EQ(clone->drawMode, pict.drawMode);
        EXPECT_EQ(clone->picture != nullptr, flag == 1);
        if (clone->picture) {
            // A different address but equal pixels: the clone owns its own copy of the bits.
            EXPECT_NE(clone->picture->bits.get(), pict.picture->bits.get());
            EXPECT_EQ(GetDibPixel(clone->picture.get(), 150, 50), GetDibPixel(pict.picture.get(), 150, 50));
        }
    }
}

TEST(PictObject, QuarterTurnTurnsTheLaidOutPicture)
{
    const auto made = MakePicture();
    CKD_LayerObject_Pict& pict = *made;
    pict.quarterTurn = 90;
    const QImage image = PaintObject(pict, 100, 100);
    // Letterboxed 100 x 50 in the unturned rectangle, then turned clockwise:
    // the red left half ends up on top.
    EXPECT_LE(ColourDistance(image.pixel(50, 10), 0xFFFF0000), 8);
    EXPECT_LE(ColourDistance(image.pixel(50, 90), 0xFF0000FF), 8);
    // After the turn the picture covers x from 25 to 75, so x = 10 still shows the white canvas.
    EXPECT_EQ(image.pixel(10, 50), 0xFFFFFFFFu);
}

TEST(PictObject, TransparencyHalvesThePictureWithItsOverlay)
{
    const auto made = MakePicture();
    CKD_LayerObject_Pict& pict = *made;
    pict.drawMode = DIBDRAW_STRETCH;
    pict.overlay.enable = 1;
    pict.overlay.kind = CKD_GradientFill::Solid;
    pict.overlay.endColor = 0xFF00FF00; // opaque green over everything
    pict.transparency.enable = 1;
    pict.transparency.kind = CKD_GradientFill::Solid;
    pict.transparency.endColor = 0x80000000;
    const QImage image = PaintObject(pict, 100, 100);
    // Alpha 128 of 255 lets 127 of the white canvas through in red and blue. Were only the picture
    // faded and not the overlay, the pixel would be plain green.
    EXPECT_LE(ColourDistance(image.pixel(50, 50), qRgb(127, 255, 127)), 3);
}

} // namespace
