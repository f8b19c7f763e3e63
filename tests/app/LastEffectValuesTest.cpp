/*
 * Checks how the effect values of selected objects are remembered in separate stores for pictures,
 * rectangles and ellipses. Each selected object goes through StoreLastObjectAttributes, which
 * picks the store by the kind of object, and the tests then read the store back. The first fitting
 * object fills an empty store whole, including effects that are switched off; later ones replace
 * only the groups that are on. The outcome therefore depends on the order of the selections.
 * Stored values must also outlive the object they came from and share no gradient brush with it.
 */
#include "app/CQVXLastEffectValues.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/ObjectShadow.h"

#include <QPainterPath>
#include <QRectF>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Whether the box has an image decides if it may fill an empty picture store; an empty box can
// only update a filled one.
std::unique_ptr<CQVX_LayerObject_Box> LastEffectValuesMakeBox(bool withImage)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->hasImage = withImage ? 1 : 0;
    box->rect = CKD_RectW(0, 0, 1000, 1000);
    return box;
}

std::unique_ptr<CQVXFilterData> MakeTone(bool applied, int exposure)
{
    auto tone = std::make_unique<CQVXFilterData>();
    // Init comes first, so that nothing it sets can replace the two values the test chooses.
    tone->Init();
    tone->enabled = applied ? 1 : 0;
    tone->exposure = exposure;
    return tone;
}

// One selection and what the picture store must hold after it. The store is carried from step to
// step, so an expectation may name a value set several steps earlier.
struct SSelection {
    const char* what;
    std::function<std::unique_ptr<CKD_LayerObjBase>()> make;
    std::function<void(const CQVX_LayerObject_Box* store)> expect;
};

} // namespace

TEST(LastEffectValues, PictureStoreFollowsTheSelectionsInOrder)
{
    // The order matters: the first box leaves the store empty, the second fills it, and the later
    // ones show what a filled store takes over. Moving a step changes what the following ones must
    // expect.
    const SSelection steps[] = {
        {"an empty box fills nothing", [] { return LastEffectValuesMakeBox(false); },
         [](const CQVX_LayerObject_Box* store) { EXPECT_EQ(store, nullptr); }},
        {"a box with an image fills the store whole",
         [] {
             // Only the overlay is on in this box. The transparency, the key line of width 0 and
             // the colour tone are off but carry values of their own, so finding them in the store
             // shows that the first fill makes no selection.
             auto box = LastEffectValuesMakeBox(true);
             box->overlay.enable = 1;
             box->overlay.startColor = 0xFF112233;
             box->transparency.enable = 0;
             box->transparency.startColor = 0x80000000;
             box->keyLineWidth = 0;
             box->keyLineColor = 0xFF00FF00;
             box->colorTone = MakeTone(false, 7);
             return box;
         },
         [](const CQVX_LayerObject_Box* store) {
             ASSERT_NE(store, nullptr);
             EXPECT_EQ(store->overlay.enable, 1);
             EXPECT_EQ(store->overlay.startColor, 0xFF112233u);
             EXPECT_EQ(store->transparency.startColor, 0x80000000u);
             EXPECT_EQ(store->keyLineColor, 0xFF00FF00u);
             ASSERT_NE(store->colorTone, nullptr);
             EXPECT_EQ(store->colorTone->exposure, 7);
             EXPECT_EQ(store->owner, nullptr);
         }},
        {"overlay off, transparency on: only the transparency is replaced",
         [] {
             // The overlay is off here, so its new colour 0xFF445566 is dropped and the stored
             // 0xFF112233 stays, while the transparency that is on replaces 0x80000000 by
             // 0x40000000.
             auto box = LastEffectValuesMakeBox(true);
             box->overlay.enable = 0;
             box->overlay.startColor = 0xFF445566;
             box->transparency.enable = 1;
             box->transparency.startColor = 0x40000000;
             return box;
         },
         [](const CQVX_LayerObject_Box* store) {
             EXPECT_EQ(store->overlay.startColor, 0xFF112233u);
             EXPECT_EQ(store->transparency.enable, 1);
             EXPECT_EQ(store->transparency.startColor, 0x40000000u);
         }},
        {"a colour tone not applied leaves the stored one",
         [] {
             // Exposure 30 comes with a tone that is off, so the 7 of the first fill must remain.
             // The next step sends the same 30 switched on.
             auto box = LastEffectValuesMakeBox(true);
             box->colorTone = MakeTone(false, 30);
             return box;
         },
         [](const CQVX_LayerObject_Box* store) { EXPECT_EQ(store->colorTone->exposure, 7); }},
        {"an applied colour tone replaces it",
         [] {
             auto box = LastEffectValuesMakeBox(true);
             box->colorTone = MakeTone(true, 30);
             return box;
         },
         [](const CQVX_LayerObject_Box* store) { EXPECT_EQ(store->colorTone->exposure, 30); }},
        {"key line and shadow when on; an empty box counts once the store is filled",
         [] {
             // Has no image, like the box of the first step, but is accepted now. The key line has
             // no switch of its own: a width other than 0 means it is on, and its colour, extra
             // and pixel width come along.
             auto box = LastEffectValuesMakeBox(false);
             box->keyLineWidth = 5;
             box->keyLineExtra = 2;
             box->keyLineColor = 0xFF0000FF;
             box->keyLinePixelWidth = 3000;
             box->dropShadow.enable = 1;
             box->dropShadow.distance = 17;
             return box;
         },
         [](const CQVX_LayerObject_Box* store) {
             EXPECT_EQ(store->keyLineWidth, 5);
             EXPECT_EQ(store->keyLineExtra, 2);
             EXPECT_EQ(store->keyLineColor, 0xFF0000FFu);
             EXPECT_EQ(store->keyLinePixelWidth, 3000);
             EXPECT_EQ(store->dropShadow.distance, 17);
         }},
        {"a text object changes nothing", [] { return std::make_unique<CQVX_LayerObject_Text>(); },
         [](const CQVX_LayerObject_Box* store) { EXPECT_EQ(store->dropShadow.distance, 17); }},
        {"a group changes nothing", [] { return std::make_unique<CQVXGroupObject>(); },
         [](const CQVX_LayerObject_Box* store) { EXPECT_EQ(store->keyLineWidth, 5); }},
    };
    // Created outside the loop, so that all steps work on the same stores.
    CQVXLastEffectValues stores;
    for (const SSelection& step : steps) {
        SCOPED_TRACE(step.what);
        // Lives only for this round. The exposure of 7 is still read two rounds after its box, so
        // the store needs a colour tone of its own rather than a pointer into the object.
        const std::unique_ptr<CKD_LayerObjBase> object = step.make();
        stores.StoreLastObjectAttributes(object.get());
        step.expect(stores.GetPictureStore());
        EXPECT_EQ(stores.GetRectangleStore(), nullptr);
        EXPECT_EQ(stores.GetEllipseStore(), nullptr);
    }
    // Nothing selected is allowed and must simply return.
    stores.StoreLastObjectAttributes(nullptr);
}

TEST(LastEffectValues, RectanglesAndEllipsesHaveStoresOfTheirOwn)
{
    CQVXLastEffectValues stores;
    CQVX_LayerObject_Rectangle rectangle;
    rectangle.lineWidth = 20;
    rectangle.lineColor = 0xFF0000AA;
    // The key line width of a rectangle ends up in rememberedLineWidth, apart from the line width
    // of 20.
    rectangle.keyLineWidth = 9000;
    rectangle.fillEnabled = 1;
    rectangle.fillColor = 0xFF123456;
    stores.StoreLastObjectAttributes(&rectangle);
    ASSERT_NE(stores.GetRectangleStore(), nullptr);
    EXPECT_EQ(stores.GetEllipseStore(), nullptr);
    EXPECT_EQ(stores.GetRectangleStore()->typeCode, LAYEROBJ_RECTANGLE);
    EXPECT_EQ(stores.GetRectangleStore()->lineColor, 0xFF0000AAu);
    EXPECT_EQ(stores.GetRectangleStore()->rememberedLineWidth, 9000);
    EXPECT_EQ(stores.GetRectangleStore()->fillColor, 0xFF123456u);

    CQVX_LayerObject_Ellipse ellipse;
    // A first fill takes the line colour even at width 0. The check after the second ellipse
    // relies on it: the stored colour is still 0xFF00BB00.
    ellipse.lineWidth = 0; // no outline
    ellipse.lineColor = 0xFF00BB00;
    stores.StoreLastObjectAttributes(&ellipse);
    ASSERT_NE(stores.GetEllipseStore(), nullptr);
    EXPECT_EQ(stores.GetEllipseStore()->typeCode, LAYEROBJ_ELLIPSE);
    // Filling the ellipse store must not touch the rectangle's.
    EXPECT_EQ(stores.GetRectangleStore()->lineColor, 0xFF0000AAu);

    // Once filled, only groups that are on are taken: an ellipse without an
    // outline keeps the stored line values, its shadow is taken.
    CQVX_LayerObject_Ellipse second;
    second.lineWidth = 0;
    second.lineColor = 0xFFCC0000;
    second.dropShadow.enable = 1;
    second.dropShadow.distance = 33;
    // Switched off in a filled store's update, so this start colour must not arrive, although the
    // shadow of the same ellipse does.
    second.transparency.enable = 0;
    second.transparency.startColor = 0x11000000;
    stores.StoreLastObjectAttributes(&second);
    EXPECT_EQ(stores.GetEllipseStore()->lineColor, 0xFF00BB00u);
    EXPECT_EQ(stores.GetEllipseStore()->dropShadow.distance, 33);
    EXPECT_NE(stores.GetEllipseStore()->transparency.startColor, 0x11000000u);

    // The reverse case for rectangles: the outline is on and replaces width 20 by 40 together with
    // its colour. The fill is not switched on here, so the stored 0xFF123456 outlasts the new
    // black.
    CQVX_LayerObject_Rectangle outlined;
    outlined.lineWidth = 40;
    outlined.lineColor = 0xFF0000CC;
    outlined.fillColor = 0xFF000000;
    stores.StoreLastObjectAttributes(&outlined);
    EXPECT_EQ(stores.GetRectangleStore()->lineWidth, 40);
    EXPECT_EQ(stores.GetRectangleStore()->lineColor, 0xFF0000CCu);
    EXPECT_EQ(stores.GetRectangleStore()->fillColor, 0xFF123456u);
}

TEST(LastEffectValues, StoredGradientsShareNoBrush)
{
    CQVX_LayerObject_Rectangle rectangle;
    rectangle.fill.enable = 1;
    rectangle.fill.kind = CKD_GradientFill::Horizontal;
    rectangle.dropShadow.enable = 1;
    rectangle.dropShadow.gradient.enable = 1;
    rectangle.dropShadow.gradient.kind = CKD_GradientFill::Vertical;
    rectangle.dropShadow.gradient.startColor = 0xFF010203;
    const QRectF area(0, 0, 100, 50);
    // Both brushes have to exist in the source first, or finding none in the store would prove
    // nothing.
    ASSERT_NE(rectangle.fill.CreateBrush(area, nullptr, true), nullptr);
    ASSERT_NE(rectangle.dropShadow.gradient.CreateBrush(area, nullptr, true), nullptr);

    CQVXLastEffectValues stores;
    stores.StoreLastObjectAttributes(&rectangle);
    const TQVXShapeAttributes* store = stores.GetRectangleStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->fill.GetBrush(), nullptr);
    // The settings compare equal although only the source holds a brush, so the brush is no part
    // of the comparison.
    EXPECT_TRUE(store->fill.SameSettings(rectangle.fill));
    EXPECT_EQ(store->dropShadow.gradient.GetBrush(), nullptr);
    EXPECT_TRUE(store->dropShadow.gradient.SameSettings(rectangle.dropShadow.gradient));

    CKD_DropShadow copy;
    // The target comes first. The copy gets the settings without the brush, and the source keeps
    // its own, as the last line checks.
    CopyDropShadowRecord(&copy, &rectangle.dropShadow);
    EXPECT_EQ(copy.gradient.GetBrush(), nullptr);
    EXPECT_EQ(copy.enable, 1);
    EXPECT_EQ(copy.gradient.startColor, 0xFF010203u);
    EXPECT_NE(rectangle.dropShadow.gradient.GetBrush(), nullptr);
}
