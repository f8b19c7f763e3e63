/*
 * Tests how a picture box starts out, resets, copies, and loses its image or its effects. Most
 * tests take the same fully set box from MakeFilledBox, run an operation on it or from it, and
 * then check both the fields that must change and those that must stay. For owned parts such as
 * the pictures, the template box and the colour tone, addresses are compared as well as values,
 * because a copy that shared them would show equal values too. The last test holds the box's
 * shadow against that of a rectangle.
 */
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include "shared/CKD_DibBuffer.h"

#include "platform/PaintModes.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT and not ASSERT, since ASSERT returns without a value and so compiles only in a void
// function. A failed creation is therefore reported, but the buffer is still returned.
std::unique_ptr<CKD_DibBuffer> ImageBoxMakePicture(int width, int height)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    EXPECT_TRUE(CreateDibBuffer(dib.get(), width, height, 32, 0xFF336699, 0));
    return dib;
}

// A box holding an image, both pictures, a colour tone, a template box and effects.
std::unique_ptr<CQVX_LayerObject_Box> MakeFilledBox()
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = CKD_RectW(10, 20, 310, 220);
    box->path = QStringLiteral("/work/CopyImage/a.jpg");
    box->originalPath = QStringLiteral("/photos/a.jpg");
    box->hasImage = 1;
    box->naturalImageRect = CKD_RectW(0, 0, 400, 300);
    // Both pictures are 8 x 6, far smaller than the natural size of 400 x 300: the copy tests need
    // buffers they can tell apart by address, not real image data.
    box->picture = ImageBoxMakePicture(8, 6);
    box->colorSpacePicture = ImageBoxMakePicture(8, 6);
    box->colorTone = std::make_unique<CQVXFilterData>();
    box->colorTone->enabled = 1;
    box->colorTone->toning = 1;
    box->templateBox = std::make_unique<CQVXBox>();
    box->templateBox->rect = CKD_RectW(1, 2, 3, 4);
    box->templateBox->movable = 1;
    box->templateBox->autofit = 1;
    box->imageOffsetX = -12.5;
    box->magnificationX = box->magnificationY = 1.5;
    box->imageTopAngle = 90;
    box->imageFileTime = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
    box->frameKind = FRAMEKIND_SLOPPYBORDER;
    box->framePath = QStringLiteral("/borders/b1.png");
    box->frameName = QStringLiteral("b1");
    box->frameColor = 0x00112233;
    box->keyLineWidth = 3;
    box->keyLineColor = 0xFF0000FF;
    box->dropShadow.enable = 1;
    // Differs from the default distance of 10, so a test can tell a kept or copied shadow from a
    // fresh one.
    box->dropShadow.distance = 25;
    box->overlay.enable = 1;
    box->lockValue = 1;
    box->templateImage = 1;
    return box;
}

} // namespace

TEST(ImageBox, NewBoxHasTheDefaults)
{
    const CQVX_LayerObject_Box box;
    EXPECT_EQ(box.typeCode, LAYEROBJ_PICTURE);
    EXPECT_TRUE(box.IsPicture());
    EXPECT_EQ(box.frameKind, FRAMEKIND_NONE);
    EXPECT_EQ(box.stashedFrameKind, FRAMEKIND_NONE);
    // The pixel width is preset to 6000 while the key line width itself is 0, so a new box has a
    // stored width but no key line.
    EXPECT_EQ(box.keyLinePixelWidth, 6000);
    EXPECT_EQ(box.keyLineWidth, 0);
    EXPECT_EQ(box.keyLineColor, 0xFF000000u);
    EXPECT_EQ(box.dropShadow.enable, 0);
    EXPECT_EQ(box.dropShadow.distance, 10);
    EXPECT_EQ(box.dropShadow.angle, -45.0);
    EXPECT_EQ(box.dropShadow.size, 0);
    EXPECT_EQ(box.dropShadow.diffusion, 5);
    EXPECT_EQ(box.dropShadow.color, 0x7F000000u);
    EXPECT_EQ(box.overlay.kind, CKD_GradientFill::Solid);
    EXPECT_EQ(box.overlay.angle, -45.0);
    EXPECT_EQ(box.overlay.startColor, 0x00000000u);
    EXPECT_EQ(box.overlay.endColor, 0x7F000000u);
    EXPECT_EQ(box.transparency.kind, CKD_GradientFill::Solid);
    EXPECT_EQ(box.transparency.startColor, 0xFF000000u);
    EXPECT_EQ(box.transparency.endColor, 0x7F000000u);
    EXPECT_EQ(box.magnificationX, 1.0);
    EXPECT_EQ(box.magnificationY, 1.0);
    EXPECT_EQ(box.interpolationMode, InterpolationModeHighQualityBicubic);
    EXPECT_EQ(box.smoothingMode, SmoothingModeAntiAlias);
    EXPECT_EQ(box.hasImage, 0);
    EXPECT_EQ(box.templateBox, nullptr);
    EXPECT_EQ(box.colorTone, nullptr);
    EXPECT_TRUE(box.imageFileTime.isNull());
}

TEST(ImageBox, ResetKeepsTheSpareValueAndFileTime)
{
    const auto box = MakeFilledBox();
    // The helper does not touch this field or the stashed kind, so both are set here. With the
    // stashed kind left at FRAMEKIND_NONE, the check after Reset would pass even if Reset ignored
    // the stash.
    box->spareInt = 7;
    box->stashedFrameKind = FRAMEKIND_MASK;
    box->Reset();
    EXPECT_EQ(box->spareInt, 7);
    // A caller that reuses a box after Reset still sees the file time of the old image.
    EXPECT_FALSE(box->imageFileTime.isNull());
    EXPECT_EQ(box->hasImage, 0);
    EXPECT_EQ(box->picture, nullptr);
    EXPECT_EQ(box->colorSpacePicture, nullptr);
    EXPECT_EQ(box->templateBox, nullptr);
    EXPECT_EQ(box->stashedFrameKind, FRAMEKIND_NONE);
    EXPECT_EQ(box->imageTopAngle, 0.0);
    EXPECT_EQ(box->dropShadow.distance, 10);
}

TEST(ImageBox, CloneCopiesPicturesOnlyWhenAsked)
{
    const auto box = MakeFilledBox();
    box->stashedFrameKind = FRAMEKIND_MASK;
    // Both modes run on the same box, so the second round also relies on the first Clone having
    // left its source intact.
    for (int withPicture : {0, 1}) {
        SCOPED_TRACE(withPicture);
        const auto made = box->Clone(withPicture);
        // The cast yields null if the clone is not a box, and the ASSERT below stops before null
        // is dereferenced.
        const auto* copy = dynamic_cast<const CQVX_LayerObject_Box*>(made.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->picture != nullptr, withPicture != 0);
        EXPECT_EQ(copy->colorSpacePicture != nullptr, withPicture != 0);
        if (withPicture) {
            // A different pixel address means that the copy has its own buffer, so changing or
            // freeing one picture leaves the other alone.
            EXPECT_NE(copy->picture->bits.get(), box->picture->bits.get());
            EXPECT_EQ(GetDibWidth(copy->colorSpacePicture.get()), 8);
        }
        EXPECT_EQ(copy->path, box->path);
        EXPECT_EQ(copy->originalPath, box->originalPath);
        EXPECT_EQ(copy->hasImage, 1);
        EXPECT_EQ(copy->naturalImageRect, box->naturalImageRect);
        EXPECT_EQ(copy->imageOffsetX, -12.5);
        EXPECT_EQ(copy->magnificationY, 1.5);
        EXPECT_EQ(copy->imageTopAngle, 90.0);
        EXPECT_EQ(copy->imageFileTime, box->imageFileTime);
        EXPECT_EQ(copy->framePath, box->framePath);
        EXPECT_EQ(copy->frameColor, box->frameColor);
        EXPECT_EQ(copy->keyLineColor, box->keyLineColor);
        EXPECT_EQ(copy->lockValue, 1);
        EXPECT_EQ(copy->templateImage, 1);
        // Owned parts are copies, never shared.
        ASSERT_NE(copy->templateBox, nullptr);
        EXPECT_NE(copy->templateBox.get(), box->templateBox.get());
        EXPECT_EQ(copy->templateBox->rect, box->templateBox->rect);
        EXPECT_EQ(copy->templateBox->autofit, 1);
        ASSERT_NE(copy->colorTone, nullptr);
        EXPECT_NE(copy->colorTone.get(), box->colorTone.get());
        EXPECT_EQ(copy->colorTone->toning, 1);
        // The stash is not part of a copy.
        EXPECT_EQ(copy->stashedFrameKind, FRAMEKIND_NONE);
    }
}

TEST(ImageBox, CopyFromKeepsTheTargetsStashAndDropsWhatTheSourceLacks)
{
    const auto target = MakeFilledBox();
    target->stashedFramePath = QStringLiteral("/borders/kept.png");
    // The source is a fresh box, so its null parts must replace the filled ones in the target. A
    // copy that skipped null parts would leave the old tone, template box and pictures behind.
    CQVX_LayerObject_Box empty;
    empty.rect = CKD_RectW(0, 0, 5, 5);
    // The 1 asks for the pictures too, so they end up null because the source has none and not
    // because they were left out.
    target->CopyFrom(&empty, 1);
    EXPECT_EQ(target->stashedFramePath, QStringLiteral("/borders/kept.png"));
    EXPECT_EQ(target->colorTone, nullptr);
    EXPECT_EQ(target->templateBox, nullptr);
    EXPECT_EQ(target->picture, nullptr);
    EXPECT_EQ(target->colorSpacePicture, nullptr);
    EXPECT_EQ(target->hasImage, 0);
    EXPECT_EQ(target->rect, empty.rect);
}

TEST(ImageBox, ReleaseImageLeavesAPlaceholderWithItsEffects)
{
    const auto box = MakeFilledBox();
    // Unlike Reset, this drops just what belongs to the image: the flag, both pictures and both
    // paths. The rect, the template box, the tone and the key line stay.
    box->ReleaseImage();
    EXPECT_EQ(box->hasImage, 0);
    EXPECT_EQ(box->picture, nullptr);
    EXPECT_EQ(box->colorSpacePicture, nullptr);
    EXPECT_TRUE(box->path.isEmpty());
    EXPECT_TRUE(box->originalPath.isEmpty());
    EXPECT_EQ(box->rect, CKD_RectW(10, 20, 310, 220));
    EXPECT_NE(box->templateBox, nullptr);
    EXPECT_NE(box->colorTone, nullptr);
    EXPECT_EQ(box->keyLineWidth, 3);
}

TEST(ImageBox, CopyImageFromTakesTheImageButNotGeometryOrEffects)
{
    const auto source = MakeFilledBox();
    CQVX_LayerObject_Box target;
    target.rect = CKD_RectW(0, 0, 50, 50);
    // The source has a magnification of 1.5 and another rect, so an accidental copy of either
    // would show in the checks below.
    target.magnificationX = target.magnificationY = 2.0;
    target.CopyImageFrom(source.get());
    EXPECT_EQ(target.path, source->path);
    EXPECT_EQ(target.originalPath, source->originalPath);
    EXPECT_EQ(target.hasImage, 1);
    EXPECT_EQ(target.templateImage, 1);
    EXPECT_EQ(target.imageFileTime, source->imageFileTime);
    ASSERT_NE(target.picture, nullptr);
    EXPECT_NE(target.picture->bits.get(), source->picture->bits.get());
    EXPECT_NE(target.colorSpacePicture, nullptr);
    EXPECT_EQ(target.magnificationX, 2.0);
    EXPECT_EQ(target.rect, CKD_RectW(0, 0, 50, 50));
    EXPECT_EQ(target.frameKind, FRAMEKIND_NONE);
    EXPECT_EQ(target.colorTone, nullptr);
}

TEST(ImageBox, CopyEffectsFromKeepsTheTargetsToneWhenTheSourceHasNone)
{
    auto target = std::make_unique<CQVX_LayerObject_Box>();
    target->colorTone = std::make_unique<CQVXFilterData>();
    target->colorTone->toning = 1;
    // Borrowed pointer, kept just to compare identity: the first copy must leave this very object
    // in place, not replace it with an equal one.
    CQVXFilterData* own = target->colorTone.get();

    CQVX_LayerObject_Box plain;
    plain.keyLineWidth = 4;
    target->CopyEffectsFrom(&plain);
    EXPECT_EQ(target->colorTone.get(), own);
    EXPECT_EQ(target->keyLineWidth, 4);

    const auto toned = MakeFilledBox();
    // This source has a tone, so the target gets a copy of it. The enabled flag of 1 proves it,
    // because the target's own tone was not given that value here.
    target->CopyEffectsFrom(toned.get());
    ASSERT_NE(target->colorTone, nullptr);
    EXPECT_NE(target->colorTone.get(), toned->colorTone.get());
    EXPECT_EQ(target->colorTone->enabled, 1);
    EXPECT_EQ(target->frameKind, FRAMEKIND_SLOPPYBORDER);
    EXPECT_EQ(target->framePath, toned->framePath);
    EXPECT_EQ(target->frameColor, toned->frameColor);
    EXPECT_EQ(target->dropShadow.distance, 25);
    EXPECT_EQ(target->overlay.enable, 1);
    // Image and geometry are not effects.
    EXPECT_EQ(target->hasImage, 0);
    EXPECT_EQ(target->imageTopAngle, 0.0);
}

TEST(ImageBox, RemoveEffectsSwitchesOffButKeepsTheSettings)
{
    const auto box = MakeFilledBox();
    // MakeFilledBox enables the shadow and the overlay but not the transparency, so without this
    // line the check on it would prove nothing.
    box->transparency.enable = 1;
    box->RemoveEffects();
    EXPECT_EQ(box->dropShadow.enable, 0);
    EXPECT_EQ(box->overlay.enable, 0);
    EXPECT_EQ(box->transparency.enable, 0);
    EXPECT_EQ(box->keyLineWidth, 0);
    EXPECT_EQ(box->colorTone, nullptr);
    EXPECT_EQ(box->frameKind, FRAMEKIND_NONE);
    EXPECT_TRUE(box->framePath.isEmpty());
    // Not all settings survive: the frame loses its path and colour along with its kind, whereas
    // the key line loses its width and keeps its colour.
    EXPECT_EQ(box->frameColor, 0u);
    EXPECT_EQ(box->dropShadow.distance, 25);
    EXPECT_EQ(box->keyLineColor, 0xFF0000FFu);
    EXPECT_EQ(box->hasImage, 1);
}

TEST(ImageBox, CastsItsShadowLikeARectangle)
{
    CQVX_LayerObject_Box box;
    CQVX_LayerObject_Rectangle shape;
    // The casts give both entries one common type, which the braced list needs. The box comes
    // first, so its shadow is already enabled when the shape copies it.
    for (CKD_LayerObjBase* object : {static_cast<CKD_LayerObjBase*>(&box), static_cast<CKD_LayerObjBase*>(&shape)}) {
        object->rect = CKD_RectW(0, 0, 300, 200);
        object->dropShadow = box.dropShadow;
        object->dropShadow.enable = 1;
    }
    const CKD_RectW boxShadow = box.GetShadowRect(box.rect, 1.0);
    EXPECT_EQ(boxShadow, shape.GetShadowRect(shape.rect, 1.0));
    // Guards the comparison above: two shadows that both fell back to the plain rect would be
    // equal as well.
    EXPECT_NE(boxShadow, box.rect);
    EXPECT_EQ(box.GetShadowDiffusion(), shape.GetShadowDiffusion());
}
