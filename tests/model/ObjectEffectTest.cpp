/*
 * Applies key lines, shadows, overlays, transparency and colour tones to objects on a page and
 * checks what ends up stored in them. A new effect object is built for every call, so whatever
 * must be remembered, such as a border put aside or the width of a key line switched off, has to
 * live in the layer object. Refused calls return false and trigger no redraw. The page owns the
 * objects, while the tests hold plain pointers to them. The tone tests add a picture and a colour
 * profile in a temporary folder.
 */
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXObjectEffect.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IQVXEffectRedraw.h"

#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CountingRedraw : IQVXEffectRedraw {
    void RedrawEffects() override { ++count; }
    int count = 0;
};

// A page at 350 dpi in the internal unit holding the objects of a test.
class ObjectEffect : public testing::Test {
protected:
    // The page receives a pointer to base, which is declared before it and therefore destroyed
    // after it. The 350 dpi set here lie behind the key line widths expected below.
    ObjectEffect()
    {
        base.dpi = 350;
        base.pageWidth = 200000;
        base.pageHeight = 200000;
        page.SetPageSpec(&base);
    }

    // The pointer is taken before the move, since the unique_ptr is empty afterwards. It is valid
    // only as long as the page keeps the object.
    template <class T>
    T* Add(std::unique_ptr<T> object)
    {
        T* raw = object.get();
        page.AddObject(std::move(object));
        return raw;
    }

    // The box is 46000 wide and 48000 high, so the border insets of 3/46 and 1/12 come out as
    // whole numbers. Only a box whose template is movable changes its size when a border is put
    // aside.
    CQVX_LayerObject_Box* AddBox(bool movable)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(23000, 12000, 69000, 60000);
        if (movable) {
            box->templateBox = std::make_unique<CQVXBox>();
            box->templateBox->movable = 1;
        }
        return Add(std::move(box));
    }

    CQVXObjectEffect Effect(CKD_LayerObjBase* object) { return CQVXObjectEffect{&redraw, object}; }

    CFakeModelServices services;
    CPageWhiteBase base;
    CQVXLayerManager page;
    CountingRedraw redraw;
};

void ObjectEffectExpectRectNear(const CKD_RectW& a, const CKD_RectW& b)
{
    EXPECT_NEAR(a.left, b.left, 1e-6);
    EXPECT_NEAR(a.top, b.top, 1e-6);
    EXPECT_NEAR(a.right, b.right, 1e-6);
    EXPECT_NEAR(a.bottom, b.bottom, 1e-6);
}

TEST_F(ObjectEffect, PercentagesBecomeAlphaAndComeBack)
{
    struct Case {
        int percent;
        unsigned alpha;
    };
    CQVX_LayerObject_Box* box = AddBox(false);
    // The exact values for 50 and 30 percent are 127.5 and 76.5, stored as 127 and 77, so neither
    // cutting off nor rounding half up reproduces the table. Reading back must round: 127 / 255 is
    // 49.8 percent and has to return 50.
    for (const Case c : {Case{100, 255}, Case{50, 127}, Case{30, 77}, Case{0, 0}}) {
        SCOPED_TRACE(c.percent);
        DropShadowData shadow;
        shadow.size = 100;
        shadow.transparency = c.percent;
        Effect(box).SetDropShadow(shadow, 1);
        EXPECT_EQ(box->dropShadow.color, c.alpha << 24);
        // A size of 100 is stored as 0. In the same way, a transparency of 100 stands for the full
        // alpha of 255, not for an invisible shadow.
        EXPECT_EQ(box->dropShadow.size, 0);
        EXPECT_EQ(AlphaToPercent(box->dropShadow.color), c.percent);

        TransparentData transparency;
        transparency.opacity = c.percent;
        Effect(box).SetTransparency(transparency, 1);
        EXPECT_EQ(box->transparency.endColor, c.alpha << 24);
    }
}

// Six pixels at 350 dpi are 6 * 25.4 / 350 = 0.4354 mm, stored as 435. The width in pixels is kept
// beside it in thousandths, as 6000, so that the line can be switched on again.
TEST_F(ObjectEffect, KeyLineWidthIsRememberedInThousandthsAndDrawnInPageUnits)
{
    CQVX_LayerObject_Box* box = AddBox(false);
    auto* shape = Add(std::make_unique<CQVX_LayerObject_Rectangle>());
    KeyLineData line;
    line.colour = 0x123456;
    line.width = 6;
    for (CKD_LayerObjBase* object : {static_cast<CKD_LayerObjBase*>(box), static_cast<CKD_LayerObjBase*>(shape)})
        EXPECT_TRUE(Effect(object).SetKeyLine(line));
    EXPECT_EQ(box->keyLinePixelWidth, 6000);
    EXPECT_EQ(box->keyLineWidth, 435);
    EXPECT_EQ(box->keyLineColor, 0xFF123456u);
    // The same field name means different things: in a rectangle keyLineWidth is the remembered
    // pixel width and lineWidth the drawn one, while in a box keyLineWidth is the drawn one.
    EXPECT_EQ(shape->keyLineWidth, 6000);
    EXPECT_EQ(shape->lineWidth, 435);
    EXPECT_EQ(shape->lineColor, 0xFF123456u);
    EXPECT_TRUE(Effect(box).HasKeyLine());

    // Off keeps the remembered width; on draws it again.
    EXPECT_TRUE(Effect(shape).SetKeyLineEnabled(0));
    EXPECT_EQ(shape->lineWidth, 0);
    EXPECT_FALSE(Effect(shape).HasKeyLine());
    EXPECT_TRUE(Effect(shape).SetKeyLineEnabled(1));
    EXPECT_EQ(shape->lineWidth, 435);
    // The same key line again changes nothing.
    EXPECT_FALSE(Effect(box).SetKeyLine(line));
}

// The border returns only when neither a key line nor a shadow is left. Until then its kind and
// colour wait in the stashed fields, and the box is shrunk to the border's inner rectangle.
TEST_F(ObjectEffect, SloppyBorderGoesAsideForKeyLineAndShadowAndComesBack)
{
    CQVX_LayerObject_Box* box = AddBox(true);
    box->frameKind = FRAMEKIND_SLOPPYBORDER;
    box->framePath = QStringLiteral("/frames/rough.png");
    box->frameName = QStringLiteral("rough");
    box->frameColor = 0x00AA00;
    const CKD_RectW outer = box->rect;
    // The insets are 46000 * 3 / 46 = 3000 and 48000 / 12 = 4000, so the inner rectangle is
    // 26000..66000 x 16000..56000. Growing back cannot use the same fractions of the inner size:
    // 40000 * 3 / 46 is about 2609, not 3000.
    const CKD_RectW inner(outer.left + outer.Width() * 3 / 46, outer.top + outer.Height() / 12,
                          outer.right - outer.Width() * 3 / 46, outer.bottom - outer.Height() / 12);

    KeyLineData line;
    line.width = 2;
    EXPECT_TRUE(Effect(box).SetKeyLine(line));
    EXPECT_EQ(box->frameKind, FRAMEKIND_NONE);
    EXPECT_TRUE(box->framePath.isEmpty());
    EXPECT_EQ(box->frameColor, 0u);
    EXPECT_EQ(box->stashedFrameKind, FRAMEKIND_SLOPPYBORDER);
    EXPECT_EQ(box->stashedFrameColor, 0x00AA00u);
    ObjectEffectExpectRectNear(box->rect, inner);

    // A shadow set meanwhile keeps the border aside when the key line goes off.
    DropShadowData shadow;
    shadow.size = 100;
    Effect(box).SetDropShadow(shadow, 1);
    Effect(box).SetKeyLineEnabled(0);
    EXPECT_EQ(box->frameKind, FRAMEKIND_NONE);
    ObjectEffectExpectRectNear(box->rect, inner);

    // The shadow's cancel, with the key line off, brings the border back.
    EXPECT_TRUE(Effect(box).CancelDropShadow());
    EXPECT_EQ(box->frameKind, FRAMEKIND_SLOPPYBORDER);
    EXPECT_EQ(box->framePath, QStringLiteral("/frames/rough.png"));
    EXPECT_EQ(box->frameColor, 0x00AA00u);
    EXPECT_EQ(box->stashedFrameKind, FRAMEKIND_NONE);
    ObjectEffectExpectRectNear(box->rect, outer);

    // Key line on and off alone: the same cycle.
    Effect(box).SetKeyLine(line);
    ObjectEffectExpectRectNear(box->rect, inner);
    Effect(box).SetKeyLineEnabled(0);
    EXPECT_EQ(box->frameKind, FRAMEKIND_SLOPPYBORDER);
    ObjectEffectExpectRectNear(box->rect, outer);
}

// Unlike the sloppy border, a mask gives way to a key line alone and leaves the rectangle
// unchanged, even though this box has a movable template.
TEST_F(ObjectEffect, MaskStaysUnderShadowAndGoesAsideForKeyLine)
{
    CQVX_LayerObject_Box* box = AddBox(true);
    box->frameKind = FRAMEKIND_MASK;
    box->framePath = QStringLiteral("/masks/heart.png");
    box->frameColor = 0x0000FF;
    const CKD_RectW rect = box->rect;
    DropShadowData shadow;
    shadow.size = 100;
    Effect(box).SetDropShadow(shadow, 1);
    EXPECT_EQ(box->frameKind, FRAMEKIND_MASK);

    KeyLineData line;
    line.width = 3;
    Effect(box).SetKeyLine(line);
    EXPECT_EQ(box->frameKind, FRAMEKIND_NONE);
    EXPECT_EQ(box->stashedFrameKind, FRAMEKIND_MASK);
    // The mask returns even while the shadow is on; its colour is not touched.
    Effect(box).SetKeyLineEnabled(0);
    EXPECT_EQ(box->frameKind, FRAMEKIND_MASK);
    EXPECT_EQ(box->framePath, QStringLiteral("/masks/heart.png"));
    EXPECT_EQ(box->stashedFrameKind, FRAMEKIND_NONE);
    EXPECT_EQ(box->keyLineWidth, 0);
    ObjectEffectExpectRectNear(box->rect, rect);
}

// The border is still put aside, but the rectangle stays, both without a template and with one
// that is not movable. A default shadow is enough to trigger this.
TEST_F(ObjectEffect, BoxWithoutMovableTemplateKeepsItsSize)
{
    for (bool withTemplate : {false, true}) {
        CQVX_LayerObject_Box* box = AddBox(false);
        if (withTemplate)
            box->templateBox = std::make_unique<CQVXBox>(); // not movable
        box->frameKind = FRAMEKIND_SLOPPYBORDER;
        const CKD_RectW rect = box->rect;
        Effect(box).SetDropShadow(DropShadowData{}, 1);
        EXPECT_EQ(box->stashedFrameKind, FRAMEKIND_SLOPPYBORDER);
        ObjectEffectExpectRectNear(box->rect, rect);
    }
}

// The counter is checked after all the refused calls, so a single stray redraw among them fails
// the test. Template editing lifts the refusal for the explanation box; the locked one is not
// tried again.
TEST_F(ObjectEffect, LockedAndExplanationObjectsAreRefusedWithoutRedraw)
{
    CQVX_LayerObject_Box* locked = AddBox(false);
    locked->lockValue = 1;
    CQVX_LayerObject_Box* explanation = AddBox(false);
    explanation->description = 1;
    auto* text = Add(std::make_unique<CQVX_LayerObject_Text>());
    auto* line = Add(std::make_unique<CQVX_LayerObject_Line>());

    OverlayData overlay;
    overlay.opacity = 50;
    KeyLineData key;
    key.width = 4;
    for (CKD_LayerObjBase* object :
         {static_cast<CKD_LayerObjBase*>(locked), static_cast<CKD_LayerObjBase*>(explanation)}) {
        EXPECT_FALSE(Effect(object).SetOverlay(overlay, 1));
        EXPECT_FALSE(Effect(object).SetDropShadow(DropShadowData{}, 1));
        EXPECT_FALSE(Effect(object).SetKeyLine(key));
        EXPECT_EQ(object->overlay.enable, 0);
    }
    // A key line means nothing for texts and lines.
    EXPECT_FALSE(Effect(text).SetKeyLine(key));
    EXPECT_FALSE(Effect(line).SetKeyLine(key));
    EXPECT_EQ(redraw.count, 0);

    // While templates are edited an explanation box takes effects.
    services.templateEditing = true;
    EXPECT_TRUE(Effect(explanation).SetOverlay(overlay, 1));
    EXPECT_EQ(redraw.count, 1);

    // A null object does nothing at all.
    OverlayData out;
    // The extra parentheses are needed: braces do not protect a comma from the preprocessor, which
    // would split the macro's argument in two.
    EXPECT_FALSE((CQVXObjectEffect{&redraw, nullptr}.GetOverlay(&out)));
    EXPECT_FALSE((CQVXObjectEffect{&redraw, nullptr}.CancelDropShadow()));
    EXPECT_EQ(redraw.count, 1);
}

// The opacity of 30 becomes alpha 77 and replaces the FF given with the colour. The position is
// stored as the fraction 0.29 and has to be rounded on the way back, because 0.29 * 100 is
// slightly less than 29 in floating point and cutting off would give 28.
TEST_F(ObjectEffect, OverlayReadsBackAsSet)
{
    CQVX_LayerObject_Box* box = AddBox(false);
    OverlayData overlay;
    overlay.gradation = 1;
    overlay.colour = 0xFF102030; // the alpha bits are not the overlay's
    overlay.opacity = 30;
    overlay.angle = -45;
    overlay.gradationPosition = 29;
    overlay.startOpacity = 0;
    EXPECT_TRUE(Effect(box).SetOverlay(overlay, 1));
    EXPECT_EQ(box->overlay.kind, CKD_GradientFill::Angle);
    EXPECT_EQ(box->overlay.endColor, (77u << 24) | 0x102030u);
    EXPECT_DOUBLE_EQ(box->overlay.coverage, 0.29);

    OverlayData back;
    ASSERT_TRUE(Effect(box).GetOverlay(&back));
    EXPECT_EQ(back.gradation, 1);
    EXPECT_EQ(back.colour, 0x102030u);
    EXPECT_EQ(back.opacity, 30);
    EXPECT_EQ(back.angle, -45);
    EXPECT_EQ(back.gradationPosition, 29);
    EXPECT_EQ(back.startOpacity, 0);
}

// A box showing a picture, with the services' profiles in a temporary folder.
class ObjectEffectTone : public ObjectEffect {
protected:
    // The profile is written and entered in the services before the box gets its picture. A failed
    // ASSERT in here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        srgb = folder.filePath(QStringLiteral("sRGB.icc"));
        ASSERT_TRUE(WriteSrgbProfile(srgb));
        services.srgbProfile = srgb;
        services.colorSpaceProfile = srgb;
        box = AddBox(false);
        // No file is created under this path; the pixels come from SetPicture below.
        box->path = folder.filePath(QStringLiteral("photo.png"));
        box->hasImage = 1;
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(QColor(100, 120, 140));
        box->SetPicture(QImageToDibBuffer(image, 32, 0).get());
        ASSERT_NE(box->picture, nullptr);
    }

    // The picture has one colour throughout, so a single inner pixel stands for all of it. The
    // mask drops the alpha bits, which are not part of the comparison.
    QRgb Shown() const { return DibToQImage(box->picture.get()).pixel(1, 1) & 0xFFFFFF; }

    QTemporaryDir folder;
    QString srgb;
    CQVX_LayerObject_Box* box = nullptr;
};

// The pixel must match the plain one exactly after the cancel, so computing it back from the toned
// picture, with its rounding, would not be good enough. The values outlive the cancel, and only
// the enabled flag goes to 0.
TEST_F(ObjectEffectTone, EnabledToneChangesPixelsAndCancelKeepsValues)
{
    const QRgb plain = Shown();
    EffectData tone;
    tone.exposure = 60;
    tone.channelMix = TQVXChannelMix{};
    EXPECT_TRUE(Effect(box).SetColorTone(tone, 1));
    ASSERT_NE(box->colorTone, nullptr);
    EXPECT_EQ(box->colorTone->enabled, 1);
    EXPECT_NE(Shown(), plain);

    EXPECT_TRUE(Effect(box).CancelColorTone());
    EXPECT_EQ(box->colorTone->enabled, 0);
    EXPECT_EQ(box->colorTone->exposure, 60);
    EXPECT_EQ(Shown(), plain);
    // Cancelled again: nothing left to change.
    EXPECT_FALSE(Effect(box).CancelColorTone());

    // Set but not enabled: the values are stored, the picture stays plain.
    tone.exposure = -40;
    // The result is true because the stored values change, even though nothing visible does.
    EXPECT_TRUE(Effect(box).SetColorTone(tone, 0));
    EXPECT_EQ(box->colorTone->exposure, -40);
    EXPECT_EQ(Shown(), plain);
}

TEST_F(ObjectEffectTone, MissingDisplayProfileStillShowsAPicture)
{
    // The file is not created, so the profile cannot be loaded. The test asks only that a picture
    // remains, not which colours it shows.
    services.monitorProfile = folder.filePath(QStringLiteral("gone.icc"));
    EffectData tone;
    tone.exposure = 60;
    tone.channelMix = TQVXChannelMix{};
    EXPECT_TRUE(Effect(box).SetColorTone(tone, 1));
    ASSERT_NE(box->picture, nullptr);
    // And the next tone still reaches the box.
    tone.exposure = 0;
    Effect(box).SetColorTone(tone, 1);
    ASSERT_NE(box->picture, nullptr);
}

TEST_F(ObjectEffectTone, ToneOnlyForBoxesWithAPicture)
{
    EffectData tone;
    tone.exposure = 60;
    box->picture.reset();
    EXPECT_FALSE(Effect(box).SetColorTone(tone, 1));
    // A refused call leaves no tone record behind, so a null colorTone still means that none was
    // set.
    EXPECT_EQ(box->colorTone, nullptr);
    auto* shape = Add(std::make_unique<CQVX_LayerObject_Rectangle>());
    EXPECT_FALSE(Effect(shape).SetColorTone(tone, 1));
    EXPECT_FALSE(Effect(shape).CancelColorTone());
}

} // namespace
