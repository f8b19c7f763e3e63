/*
 * Draws boxes into in-memory images and checks the pixels, the value Draw returns and the shadow
 * composite a box keeps between drawings. The helpers paint a picture of four coloured quarters
 * and put it in a box at (20, 20), so at zoom 1 the colour of a canvas pixel tells which part of
 * the picture reached it. A test changes fields of the box, its page or the fixture's services,
 * draws, and compares with a known colour, a blank canvas or another drawing of the same box. The
 * page's isCopy field selects output instead of screen drawing, and has to be set before Draw.
 */
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "model/TQVXShadowComposite.h"

#include "support/FakeModelServices.h"
#include "support/ImageDifference.h"

#include "shared/CKD_DibBuffer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// QRgb values: alpha in the top byte, then red, green and blue. The COLORREF fields of a box have
// red in the low byte instead, so the bits of kRed mean blue when they are stored in keyLineColor.
constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kYellow = 0xFFFFFF00;

// A 32-bit picture painted pixel by pixel from the top-left (ARGB in, DIB bytes out).
std::unique_ptr<CKD_DibBuffer> MakePicture(int width, int height, const std::function<QRgb(int, int)>& colour,
                                           int alpha = 0)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_TRUE(CreateDibBuffer(dib.get(), width, height, 32, 0xFF000000, alpha));
    dib->alpha = alpha;
    for (int y = 0; y < height; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            // A pixel takes four bytes, stored blue, green, red, alpha. A kRed pixel at x = 1
            // therefore writes 00 00 FF FF to bytes 4 to 7 of the row.
            row[x * 4 + 0] = BYTE(qBlue(c));
            row[x * 4 + 1] = BYTE(qGreen(c));
            row[x * 4 + 2] = BYTE(qRed(c));
            row[x * 4 + 3] = BYTE(qAlpha(c));
        }
    }
    return dib;
}

// Quarters: red top-left, blue top-right, green bottom-left, yellow bottom-right.
QRgb Quarters(int x, int y, int size)
{
    // The middle pixel belongs to the right and bottom halves: with size 100, x = 49 is still left
    // and x = 50 is right.
    const bool right = x >= size / 2, bottom = y >= size / 2;
    return bottom ? (right ? kYellow : kGreen) : (right ? kBlue : kRed);
}

// A 100 x 100 box at (20, 20) whose image fills it exactly, drawn at zoom 1.
std::unique_ptr<CQVX_LayerObject_Box> ImageBoxDrawMakeBox(std::unique_ptr<CKD_DibBuffer> picture)
{
    // Picture pixel (x, y) lands on canvas pixel (x + 20, y + 20) at zoom 1. A sample at (40, 40)
    // thus reads picture pixel (20, 20), in the red quarter, and (100, 100) reads (80, 80), in the
    // yellow one.
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = CKD_RectW(20, 20, 120, 120);
    box->naturalImageRect = CKD_RectW(0, 0, 100, 100);
    box->hasImage = 1;
    box->picture = std::move(picture);
    box->dropShadow.diffusion = 0;
    return box;
}

// Builds a new box with its own picture on each call, so a test may alter the fields or even the
// pixels without affecting the next case.
std::unique_ptr<CQVX_LayerObject_Box> MakeQuarterBox()
{
    return ImageBoxDrawMakeBox(MakePicture(100, 100, [](int x, int y) { return Quarters(x, y, 100); }));
}

// A new QImage has uninitialised pixels, so the fill is needed. Starting from transparent lets
// alpha 0 mean that nothing was painted there, and lets a whole drawing be compared with an
// untouched canvas.
QImage ImageBoxDrawCanvas(int width = 200, int height = 200)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Origin (0, 0) and zoom 1 make the box's coordinates equal to canvas pixels. The value Draw
// returns is passed on only when the caller gives a place for it.
QImage DrawOn(CQVX_LayerObject_Box& box, bool* result = nullptr, int width = 200, int height = 200)
{
    QImage image = ImageBoxDrawCanvas(width, height);
    QPainter painter(&image);
    const bool drawn = box.Draw(painter, 1.0, CKD_PointW(0, 0), CKD_RectW());
    if (result)
        *result = drawn;
    return image;
}

// Compares each channel on its own, alpha included, so a transparent pixel does not count as near
// an opaque colour even if its other channels match. The tolerance leaves room for smoothing and
// rounding.
bool Near(QRgb a, QRgb b, int tolerance = 24)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// For the usual box, which ends at x = 120, this puts the shadow at x 30 to 130. Only the strip
// from 120 to 130 shows beside the image, which is why tests look for the shadow at (125, 70).
void EnableShadow(CQVX_LayerObject_Box& box)
{
    box.dropShadow.enable = 1;
    box.dropShadow.color = 0xFF000000;
    box.dropShadow.distance = 10;
    box.dropShadow.angle = 0.0; // 10 pixels to the right
    box.dropShadow.size = 0;
    box.dropShadow.diffusion = 0;
}

// Each test gets a new fixture and with it new services. The box is not handed this object, yet
// tests expect a value set here, such as previewSizeLimit, to act on the next Draw. Within one
// test such a value stays set until it is put back.
class ImageBoxDraw : public ::testing::Test {
protected:
    CFakeModelServices services;
};

// Walks one box through three states: no image and no template, where nothing is painted; with a
// templateBox, where the placeholder appears although Draw still returns false; and on a page with
// isCopy set, where the placeholder has to disappear again.
TEST_F(ImageBoxDraw, EmptyBoxShowsTheTemplatePlaceholderOnlyInASlotOnScreen)
{
    auto box = ImageBoxDrawMakeBox(nullptr);
    box->hasImage = 0;
    // Starts as the opposite of the expected answer, so the check fails if the result is not
    // written.
    bool drawn = true;
    EXPECT_EQ(DrawOn(*box, &drawn), ImageBoxDrawCanvas());
    EXPECT_FALSE(drawn);

    box->templateBox = std::make_unique<CQVXBox>();
    QImage image = DrawOn(*box, &drawn);
    EXPECT_FALSE(drawn);
    // (70, 70) is the centre of the box, a point that also stays covered when the box is turned
    // below.
    const QRgb inside = image.pixel(70, 70);
    EXPECT_EQ(qAlpha(inside), 255);
    EXPECT_EQ(qRed(inside), qBlue(inside)) << "the grey placeholder pattern";
    EXPECT_LT(qRed(image.pixel(20, 70)), 0xA0) << "the black frame";
    EXPECT_EQ(qAlpha(image.pixel(10, 70)), 0);

    // Turned with the box: a diamond leaves the box's corners empty.
    box->angle = 45.0;
    image = DrawOn(*box);
    // A square with side 100 turned by 45 degrees reaches 70.7 from its centre along each axis.
    // The point (23, 23) lies 47 + 47 = 94 away counted along both axes, so it is outside the
    // diamond, though inside the unturned box.
    EXPECT_EQ(qAlpha(image.pixel(23, 23)), 0);
    EXPECT_EQ(qAlpha(image.pixel(70, 70)), 255);

    CQVXLayerManager page;
    page.rendering.isCopy = 1;
    // The box is given the address of a local page, so it may only be drawn while that page is in
    // scope.
    box->owner = &page;
    EXPECT_EQ(DrawOn(*box), ImageBoxDrawCanvas()) << "output shows no placeholders";
}

TEST_F(ImageBoxDraw, RedCrossOnlyWhenTheImageFileIsMissing)
{
    QTemporaryDir folder;
    auto box = ImageBoxDrawMakeBox(nullptr);
    // A name inside a newly made temporary folder is certain not to exist yet. The box still has
    // hasImage set but no picture, which is the state in which the file decides what is shown.
    box->path = folder.filePath(QStringLiteral("gone.jpg"));
    QImage image = DrawOn(*box);
    const QRgb centre = image.pixel(70, 70);
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qGreen(centre), 120);
    // Relative to the box this is (20, 40), which is 20 pixels from one diagonal and 40 from the
    // other, so the arms of the cross do not reach it and only the pattern can have painted it.
    EXPECT_GT(qAlpha(image.pixel(40, 60)), 0) << "the pattern under the cross";

    // Creating the file at the same path is the only change between the two drawings, so the
    // vanished cross must come from the file's presence. Its content is not a picture, and the
    // expected canvas is blank.
    QFile file(box->path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not decoded here");
    file.close();
    bool drawn = true;
    EXPECT_EQ(DrawOn(*box, &drawn), ImageBoxDrawCanvas()) << "a file that is there is only not loaded yet";
    EXPECT_FALSE(drawn);
}

TEST_F(ImageBoxDraw, MirrorFlagsFlipThePictureWithAndWithoutShadow)
{
    // The value 1 swaps left and right, 16 swaps top and bottom, and 17 does both. With 1, the
    // blue top-right quarter moves to the top left and the green bottom-left one to the bottom
    // right.
    const struct {
        int mirror;
        QRgb topLeft, bottomRight;
    } cases[] = {
        {0, kRed, kYellow},
        {1, kBlue, kGreen},
        {16, kGreen, kBlue},
        {17, kYellow, kRed},
    };
    // A shadow makes the box go through a composite, so the flip is checked with and without one.
    for (const bool shadow : {false, true}) {
        for (const auto& c : cases) {
            auto box = MakeQuarterBox();
            box->mirror = c.mirror;
            if (shadow)
                EnableShadow(*box);
            bool drawn = false;
            const QImage image = DrawOn(*box, &drawn);
            EXPECT_TRUE(drawn);
            EXPECT_TRUE(Near(image.pixel(40, 40), c.topLeft)) << c.mirror << " shadow " << shadow;
            EXPECT_TRUE(Near(image.pixel(100, 100), c.bottomRight)) << c.mirror << " shadow " << shadow;
        }
    }
}

TEST_F(ImageBoxDraw, KeyLineIsABandOutsideTheImage)
{
    auto box = MakeQuarterBox();
    box->keyLineWidth = 4;
    box->keyLineColor = 0xFFFF0000; // opaque blue (red in the low byte is 0)
    const QImage image = DrawOn(*box);
    // One sample on each side, 1 or 2 pixels outside the box edges at 20 and 120. The later
    // samples bound the band: (24, 40) is inside the image and must stay red, while 14 and 126 lie
    // 6 pixels out, beyond the width of 4.
    for (const QPoint band : {QPoint(18, 70), QPoint(70, 18), QPoint(121, 70), QPoint(70, 121)})
        EXPECT_TRUE(Near(image.pixel(band), kBlue)) << band.x() << ", " << band.y();
    EXPECT_TRUE(Near(image.pixel(24, 40), kRed));
    EXPECT_EQ(qAlpha(image.pixel(14, 70)), 0);
    EXPECT_EQ(qAlpha(image.pixel(126, 70)), 0);
}

TEST_F(ImageBoxDraw, SloppyBorderBoxDrawsNoShadow)
{
    // FRAMEKIND_NONE is the control: it proves that the same settings do give a shadow at the
    // sampled point, so its absence with the sloppy border is due to the frame kind.
    for (const int kind : {int(FRAMEKIND_NONE), int(FRAMEKIND_SLOPPYBORDER)}) {
        auto box = MakeQuarterBox();
        EnableShadow(*box);
        box->frameKind = kind;
        const QImage image = DrawOn(*box);
        // Both parts are needed. An unpainted pixel has red 0 as well, so only the high alpha
        // tells a black shadow from an empty canvas.
        const bool shadowShown = qAlpha(image.pixel(125, 70)) > 200 && qRed(image.pixel(125, 70)) < 40;
        EXPECT_EQ(shadowShown, kind == FRAMEKIND_NONE) << kind;
        EXPECT_TRUE(Near(image.pixel(40, 40), kRed)) << kind;
    }
}

TEST_F(ImageBoxDraw, ShadowDoesNotShowThroughATransparentImage)
{
    auto box = MakeQuarterBox();
    EnableShadow(*box);
    box->transparency.enable = 1;
    box->transparency.kind = CKD_GradientFill::Solid;
    box->transparency.startColor = box->transparency.endColor = 0x80000000; // half opaque
    QImage image = DrawOn(*box);
    // Inside the image, where the shadow lies under it: the image alone, half opaque.
    const QRgb inside = image.pixel(60, 40);
    // If the shadow showed through, half-opaque red over half-opaque black would give an alpha of
    // about 191 and a red of about 170. Both this check and the next would then fail.
    EXPECT_NEAR(qAlpha(inside), 128, 12);
    EXPECT_GT(qRed(inside), 200);
    // Beside the image the shadow is there, as opaque as the image.
    EXPECT_NEAR(qAlpha(image.pixel(125, 70)), 128, 12);
    EXPECT_LT(qRed(image.pixel(125, 70)), 40);

    // A fully transparent image casts no shadow at all.
    box->transparency.startColor = box->transparency.endColor = 0x00000000;
    image = DrawOn(*box);
    EXPECT_EQ(image, ImageBoxDrawCanvas());
}

// Guards the composite kept in the box: a change to anything it was made from must not leave an
// old picture on screen. Each case draws twice to show that the composite is reused, applies its
// change, draws with whatever is still kept, then draws once more from nothing and expects equal
// pixels.
TEST_F(ImageBoxDraw, AShadowedBoxDrawnAgainIsTheBoxDrawnAnew)
{
    // The zoom and origin are arguments of Draw and not box fields, so they are part of the case.
    // The defaults let a case that only changes the box leave them out.
    struct Case {
        const char* what;
        std::function<void(CQVX_LayerObject_Box&, CFakeModelServices&)> change;
        double zoom = 1.0;
        CKD_PointW origin;
    };
    // The first case flips byte 40 of row 10, the blue byte of pixel 10, while the picture's
    // address stays the same. A composite recognised by that address alone would be taken for
    // current and fail here. The cases with an empty change rely on their zoom or origin.
    const Case cases[] = {
        {"the same picture record with other pixels",
         [](CQVX_LayerObject_Box& box, CFakeModelServices&) { GetDibRow(box.picture.get(), 10)[40] ^= 0xFF; }},
        {"shadow colour", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.dropShadow.color = 0xFF0000FF; }},
        {"shadow distance", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.dropShadow.distance = 20; }},
        {"shadow angle", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.dropShadow.angle = -90; }},
        {"shadow size", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.dropShadow.size = 20; }},
        {"shadow gradient",
         [](CQVX_LayerObject_Box& box, CFakeModelServices&) {
             box.dropShadow.gradient.enable = 1;
             box.dropShadow.gradient.kind = CKD_GradientFill::Horizontal;
             box.dropShadow.gradient.startColor = 0xFF00FF00;
             box.dropShadow.gradient.endColor = 0x40FF0000;
         }},
        {"box moved", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.rect.Offset(5, 3); }},
        {"image moved in the box",
         [](CQVX_LayerObject_Box& box, CFakeModelServices&) {
             box.magnificationX = box.magnificationY = 1.5;
             box.imageOffsetX = -20;
         }},
        {"image turned", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.imageRotation = 10; }},
        {"box turned", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.angle = 15; }},
        {"key line", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.keyLineWidth = 3; }},
        {"overlay",
         [](CQVX_LayerObject_Box& box, CFakeModelServices&) {
             box.overlay.enable = 1;
             box.overlay.startColor = box.overlay.endColor = 0x80FF0000;
         }},
        {"mirrored", [](CQVX_LayerObject_Box& box, CFakeModelServices&) { box.mirror = 1; }},
        {"smaller previews",
         [](CQVX_LayerObject_Box&, CFakeModelServices& services) { services.previewSizeLimit = 60; }},
        {"zoomed", [](CQVX_LayerObject_Box&, CFakeModelServices&) {}, 1.3},
        {"page moved by a fraction", [](CQVX_LayerObject_Box&, CFakeModelServices&) {}, 1.0, {0.5, 0.25}},
    };
    const int previewSizeLimit = services.previewSizeLimit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case with smaller previews lowers the limit, which would otherwise carry over into
        // the cases after it.
        services.previewSizeLimit = previewSizeLimit;
        auto box = MakeQuarterBox();
        EnableShadow(*box);
        CQVXLayerManager page;
        box->owner = &page;
        const auto draw = [&](double zoom, CKD_PointW origin) {
            QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            EXPECT_TRUE(box->Draw(painter, zoom, origin, CKD_RectW()));
            return image;
        };
        const QImage first = draw(1.0, {});
        ASSERT_TRUE(box->shadowComposite) << c.what << ": the composite is kept";
        // Holding a second reference keeps the first composite alive. Its address cannot be reused
        // for a new one, so equal pointers below really mean the same object.
        const auto kept = box->shadowComposite;
        EXPECT_EQ(draw(1.0, {}), first) << c.what << ": drawn again";
        EXPECT_EQ(box->shadowComposite, kept) << c.what << ": the kept composite is used";

        c.change(*box, services);
        const QImage changed = draw(c.zoom, c.origin);
        // Dropping the composite forces the next drawing to build everything again, which gives
        // the reference for the drawing above.
        box->shadowComposite.reset();
        EXPECT_EQ(changed, draw(c.zoom, c.origin)) << c.what;
        // The change must be visible. Otherwise an outdated composite would pass the comparison
        // above unnoticed.
        EXPECT_NE(changed, first) << c.what;
    }

    // Output draws each page once, and a full-size photo costs more to keep
    // than to draw: neither keeps anything.
    for (const bool output : {true, false}) {
        SCOPED_TRACE(output ? "output" : "a picture larger than the previews");
        // A limit of 99 is just below the picture's 100 pixels. The output run keeps the normal
        // limit, so there isCopy alone has to prevent keeping.
        services.previewSizeLimit = output ? previewSizeLimit : 99;
        auto box = MakeQuarterBox();
        EnableShadow(*box);
        CQVXLayerManager page;
        page.rendering.isCopy = output ? 1 : 0;
        box->owner = &page;
        // The canvas is not filled, because no pixel of it is compared here.
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        EXPECT_TRUE(box->Draw(painter, 1.0, CKD_PointW(), CKD_RectW()));
        EXPECT_FALSE(box->shadowComposite);
    }
    services.previewSizeLimit = previewSizeLimit;
}

// A page's output is drawn into one page-sized block or in bands, and the
// editor draws what its view shows: a shadowed box drawn into any part of the
// device must give that part's pixels of the box drawn whole.
TEST_F(ImageBoxDraw, AShadowedBoxDrawnIntoAPartOfTheDeviceIsThatPartOfItDrawnWhole)
{
    struct Case {
        const char* what;
        std::function<void(CQVX_LayerObject_Box&)> change;
        // A turned edge and a gradient across the box are computed from
        // coordinates whose last bits a shift of the whole drawing changes:
        // one step of a channel either way.
        int tolerance = 0;
    };
    // The tolerance stays 0 except for the two cases whose pixels depend on a turn or on a
    // transparency gradient across the box.
    const Case cases[] = {
        {"plain", [](CQVX_LayerObject_Box&) {}},
        {"diffused and grown", [](CQVX_LayerObject_Box& box) {
             box.dropShadow.diffusion = 12;
             box.dropShadow.size = 30;
             box.dropShadow.angle = -60;
         }},
        {"gradient shadow", [](CQVX_LayerObject_Box& box) {
             box.dropShadow.gradient.enable = 1;
             box.dropShadow.gradient.kind = CKD_GradientFill::Vertical;
             box.dropShadow.gradient.startColor = 0xFF000000;
             box.dropShadow.gradient.endColor = 0x20000000;
             box.dropShadow.diffusion = 5;
         }},
        {"turned, mirrored, with a key line", [](CQVX_LayerObject_Box& box) {
             box.angle = 20;
             box.mirror = 17;
             box.keyLineWidth = 3;
             box.dropShadow.diffusion = 6;
         }, 1},
        {"transparent over its shadow", [](CQVX_LayerObject_Box& box) {
             box.transparency.enable = 1;
             box.transparency.kind = CKD_GradientFill::Horizontal;
             box.transparency.startColor = 0xFF000000;
             box.transparency.endColor = 0x30000000;
             box.dropShadow.diffusion = 4;
         }, 1},
    };
    const QSize device(300, 300);
    for (const bool output : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (output ? ", output" : ", screen"));
            // Screen pages hold thousandths of their unit, output whole pixels.
            const double unit = output ? 1.0 : 1000.0;
            auto box = MakeQuarterBox();
            // The zoom of 1 / unit cancels the factor, so the box covers the same device pixels, x
            // 30 to 230 and y 40 to 240, on screen and in output. The shadow distance is not
            // multiplied by the unit.
            box->rect = CKD_RectW(30 * unit, 40 * unit, 230 * unit, 240 * unit);
            box->naturalImageRect = CKD_RectW(0, 0, 200 * unit, 200 * unit);
            EnableShadow(*box);
            box->dropShadow.distance = 14;
            // Applied after the shadow settings, because several cases replace values set there.
            c.change(*box);
            CQVXLayerManager page;
            page.SetUnit(QVXUNIT_PIXEL, -1);
            page.rendering.isCopy = output ? 1 : 0;
            box->owner = &page;
            // Each drawing starts from nothing kept, as a band of output does.
            const auto draw = [&](QSize size, CKD_PointW origin, QRect clip) {
                box->shadowComposite.reset();
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                // A null rectangle stands for drawing without a clip.
                if (!clip.isNull())
                    painter.setClipRect(clip);
                EXPECT_TRUE(box->Draw(painter, 1.0 / unit, origin, CKD_RectW()));
                return image;
            };
            const QImage whole = draw(device, {}, QRect());
            // Without these two checks, drawings that show nothing would match each other as plain
            // white and the test would prove nothing.
            ASSERT_NE(whole.pixel(60, 60), 0xFFFFFFFF) << "the box is drawn";
            ASSERT_NE(whole.pixel(238, 120), 0xFFFFFFFF) << "and its shadow";
            for (int top = 0; top < device.height(); top += 60) {
                // The origin is in device pixels whatever the unit is. With top = 60 the drawing
                // moves up by 60, so row 60 of the whole becomes row 0 of the band. Five bands
                // cover the 300 rows.
                const QImage band = draw(QSize(device.width(), 60), CKD_PointW(0, -top), QRect());
                EXPECT_EQ(ImageDifference(band, whole.copy(0, top, device.width(), 60), c.tolerance), "")
                    << "the band from row " << top;
            }
            // Covers x 150 to 239 and y 100 to 159, so the right edge of the plain box at 230 and
            // the start of its shadow both fall inside.
            const QRect clip(150, 100, 90, 60);
            const QImage clipped = draw(device, {}, clip);
            EXPECT_EQ(ImageDifference(clipped.copy(clip), whole.copy(clip), c.tolerance), "") << "inside the clip";
            QImage outside = clipped;
            // Painting on this copy detaches it from the clipped image. The temporary painter ends
            // with the statement, so the result can be read right after.
            QPainter(&outside).fillRect(clip, Qt::white);
            QImage blank(device, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::white);
            EXPECT_EQ(ImageDifference(outside, blank), "") << "nothing outside the clip";
        }
    }
}

// A box can be made far larger than its page; at the output's resolution a
// composite of all of it would ask for gigabytes. What is made is at most the
// device's part, and it shows what the box shows there.
TEST_F(ImageBoxDraw, AShadowedBoxFarLargerThanTheDeviceCostsNoMoreThanTheDevice)
{
    const QSize device(240, 160);
    for (const bool output : {false, true}) {
        SCOPED_TRACE(output ? "output" : "screen");
        const double unit = output ? 1.0 : 1000.0;
        auto box = MakeQuarterBox();
        // 600 000 pixels a side at the zoom: 1.4 TB for one whole composite.
        box->rect = CKD_RectW(-100000 * unit, -100000 * unit, 50000 * unit, 50000 * unit);
        // The rectangles grow with the unit, while the shadow distance of 10 does not. At zoom 4
        // it is expected 40 pixels from the box in both runs.
        box->naturalImageRect = CKD_RectW(0, 0, 150000 * unit, 150000 * unit);
        EnableShadow(*box);
        box->dropShadow.diffusion = 3;
        CQVXLayerManager page;
        page.SetUnit(QVXUNIT_PIXEL, -1);
        page.rendering.isCopy = output ? 1 : 0;
        box->owner = &page;
        // Far above the 600 000 pixels of a side, so the preview limit cannot be what keeps the
        // composite small.
        services.previewSizeLimit = 1 << 30;
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The painter has its own block so that it has finished before the pixels are read.
            QPainter painter(&image);
            // The page at the zoom from (0, 0): the box's bottom-right corner
            // and its shadow beside it show on the device.
            EXPECT_TRUE(box->Draw(painter, 4.0 / unit, CKD_PointW(120 - 200000, 100 - 200000), CKD_RectW()));
        }
        // The corner of the yellow quarter at (120, 100), the shadow 40
        // pixels to its right.
        EXPECT_TRUE(Near(image.pixel(100, 80), kYellow)) << "the picture";
        // The shadow moves only to the right, so it ends near row 100 like the box, and row 120 is
        // clear of its soft edge.
        EXPECT_TRUE(Near(image.pixel(140, 120), 0xFFFFFFFF)) << "the page below the box";
        EXPECT_TRUE(Near(image.pixel(140, 50), 0xFF000000)) << "the shadow";
        if (!output) {
            ASSERT_TRUE(box->shadowComposite);
            const QSize kept = box->shadowComposite->composite.size();
            // The composite may exceed the device by 8 pixels in each direction, here up to 248 x
            // 168. Output is left out, since it keeps no composite.
            EXPECT_LE(kept.width(), device.width() + 8);
            EXPECT_LE(kept.height(), device.height() + 8);
        }
    }
}

// The other off-screen drawings of a box (turned, see-through, mirrored)
// are cut to the device in the same way: inside a quarter of the same huge
// box the device shows that quarter.
TEST_F(ImageBoxDraw, ATurnedSeeThroughOrMirroredBoxFarLargerThanTheDeviceIsDrawnWhereItShows)
{
    struct Case {
        const char* what;
        std::function<void(CQVX_LayerObject_Box&)> change;
        QRgb shown;
    };
    // The device looks at the middle of the bottom-right quarter, which is yellow. A turn of 10
    // degrees about the box's centre still leaves yellow there, while mirror 1 brings green and 16
    // brings blue. The see-through case uses full opacity, so its colour stays the same.
    const Case cases[] = {
        {"turned, with a shadow",
         [](CQVX_LayerObject_Box& box) {
             box.angle = 10;
             EnableShadow(box);
         },
         kYellow},
        {"turned and see-through",
         [](CQVX_LayerObject_Box& box) {
             box.angle = -10;
             box.transparency.enable = 1;
             box.transparency.startColor = box.transparency.endColor = 0xFF000000;
         },
         kYellow},
        {"mirrored", [](CQVX_LayerObject_Box& box) { box.mirror = 1; }, kGreen},
        {"mirrored with a shadow",
         [](CQVX_LayerObject_Box& box) {
             box.mirror = 16;
             EnableShadow(box);
         },
         kBlue},
    };
    const QSize device(240, 160);
    for (const bool output : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (output ? ", output" : ", screen"));
            const double unit = output ? 1.0 : 1000.0;
            auto box = MakeQuarterBox();
            box->rect = CKD_RectW(-100000 * unit, -100000 * unit, 50000 * unit, 50000 * unit);
            box->naturalImageRect = CKD_RectW(0, 0, 150000 * unit, 150000 * unit);
            c.change(*box);
            CQVXLayerManager page;
            page.SetUnit(QVXUNIT_PIXEL, -1);
            page.rendering.isCopy = output ? 1 : 0;
            box->owner = &page;
            services.previewSizeLimit = 1 << 30;
            QImage image(device, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                // The middle of the bottom-right quarter, (12 500, 12 500),
                // at the device's centre.
                EXPECT_TRUE(box->Draw(painter, 4.0 / unit, CKD_PointW(120 - 50000, 80 - 50000), CKD_RectW()));
            }
            // The centre and two opposite corners. An off-screen piece that is too small or
            // misplaced would leave white at one of the ends.
            for (const QPoint at : {QPoint(2, 2), QPoint(120, 80), QPoint(237, 157)})
                EXPECT_TRUE(Near(image.pixel(at), c.shown)) << at.x() << ", " << at.y();
        }
    }
}

TEST_F(ImageBoxDraw, LargeBoxesAreReducedOnScreenButNotOnRenderCopies)
{
    // One-pixel stripes survive only a drawing at full size.
    auto box = ImageBoxDrawMakeBox(MakePicture(1000, 50, [](int x, int) { return x % 2 ? 0xFFFFFFFF : 0xFF000000; }));
    // Replaces the helper's rectangle, so that canvas column x shows picture column x.
    box->rect = CKD_RectW(0, 0, 1000, 50);
    box->naturalImageRect = CKD_RectW(0, 0, 1000, 50);
    // Drawn through an off-screen bitmap; fully opaque, so the picture is unchanged.
    box->transparency.enable = 1;
    box->transparency.startColor = box->transparency.endColor = 0xFF000000;
    CQVXLayerManager page;
    box->owner = &page;

    // Finds the largest step in red between neighbouring pixels along the middle row. Stripes kept
    // at full size give 255. Squeezing 1000 columns into 640 mixes about 1.6 stripes into each
    // pixel and flattens the steps.
    auto contrast = [&] {
        const QImage image = DrawOn(*box, nullptr, 1000, 60);
        int largest = 0;
        for (int x = 400; x < 420; ++x)
            largest = std::max(largest, std::abs(qRed(image.pixel(x, 25)) - qRed(image.pixel(x + 1, 25))));
        return largest;
    };
    EXPECT_LT(contrast(), 200) << "screen drawing goes through a 640-pixel bitmap";
    // The box refers to this page, so the change reaches the next call of contrast without
    // touching the box.
    page.rendering.isCopy = 1;
    EXPECT_GT(contrast(), 240) << "render copies keep every pixel";
}

} // namespace

namespace {

// The request has to carry the stored colour twice, as the wanted and as the previous one, both
// compared in their low 24 bits: a stored 0xFF112233 is expected as previous colour 0x112233.
TEST_F(ImageBoxDraw, FramePicturesAreAskedWithTheStoredColourAsThePreviousOne)
{
    struct Case {
        int kind;
        COLORREF stored;
        COLORREF previous;
    };
    // A book re-tints the border it read in the stored colour instead of
    // keeping a second picture.
    const Case cases[] = {{FRAMEKIND_SLOPPYBORDER, 0xFF112233, 0x112233}, {FRAMEKIND_MASK, 0x00445566, 0x445566}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The services serve both cases, so requests left from the first would spoil the count of
        // one in the second.
        services.decorationRequests.clear();
        auto box = MakeQuarterBox();
        box->frameKind = c.kind;
        box->framePath = QStringLiteral("/frames/wave.png");
        box->frameColor = c.stored;
        DrawOn(*box);
        // Stops the test here if the count is wrong, because the lines below index the first
        // entry.
        ASSERT_EQ(services.decorationRequests.size(), 1u);
        EXPECT_EQ(services.decorationRequests[0].framePath, box->framePath);
        EXPECT_EQ(services.decorationRequests[0].previousColour, c.previous);
        EXPECT_EQ(services.decorationRequests[0].colour & 0xFFFFFF, c.previous);
    }
}

} // namespace
