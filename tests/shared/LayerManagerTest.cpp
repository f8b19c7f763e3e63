/*
 * Checks a page of layer objects, from its object list up to the rendered picture. The list tests
 * check indexes, limits and the owner pointer that the page sets on what it holds. Painting is
 * checked along two paths: Draw paints through a QPainter into a canvas supplied by the test,
 * while RenderToDib returns a new bitmap that is read with GetDibPixel. The colour tests first
 * write ICC profiles into a temporary folder, since management depends on those files existing.
 * Each test builds its own pages, so no state passes from one to the next.
 */
#include "shared/CKD_LayerManager.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObject_Ellipse.h"
#include "shared/CKD_LayerObject_Pict.h"
#include "shared/CKD_LayerObject_Rectangle.h"
#include "shared/LayerColor.h"

#include "support/IccProfileFixture.h"
#include "LayerCanvas.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Size and top edge are fixed, so `left` is the only thing that tells two of these apart; a test
// that checks order needs distinct values.
std::unique_ptr<CKD_LayerObjBase> Rectangle(double left = 0)
{
    auto shape = std::make_unique<CKD_LayerObject_Rectangle>();
    shape->rect = CKD_RectW(left, 0, left + 10, 10);
    return shape;
}

// Filled, without outline.
std::unique_ptr<CKD_LayerObjBase> FilledRectangle(const CKD_RectW& rect, COLORREF colour)
{
    auto shape = std::make_unique<CKD_LayerObject_Rectangle>();
    shape->rect = rect;
    shape->lineWidth = 0;
    shape->fillEnabled = 1;
    shape->fillColor = colour;
    return shape;
}

// The pictures take indexes 0 to 99 and 155 rectangles take 100 to 254, which fills the page at
// 255 objects. A refused object is reported as -1 and leaves the counts unchanged.
TEST(LayerManager, RefusesThe256thObjectAndThe101stPicture)
{
    CKD_LayerManager page;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(page.AddObject(std::make_unique<CKD_LayerObject_Pict>()), i);
    EXPECT_EQ(page.AddObject(std::make_unique<CKD_LayerObject_Pict>()), -1);
    EXPECT_EQ(page.GetPictureCount(), 100);
    // Other objects still fit up to the object limit.
    for (int i = 100; i < 255; ++i)
        ASSERT_EQ(page.AddObject(Rectangle()), i);
    EXPECT_EQ(page.AddObject(Rectangle()), -1);
    // The limit holds for inserting too, even at an index that exists.
    EXPECT_EQ(page.InsertObject(0, Rectangle()), -1);
    EXPECT_EQ(page.AddObject(nullptr), -1);
    EXPECT_EQ(page.GetObjectCount(), 255);
    EXPECT_EQ(page.GetObjectAt(254)->owner, &page);
}

// The left edges go from 1, 2 to 1, 2, 3 and then to 0, 1, 2, 3, so at the end each one must equal
// its index.
TEST(LayerManager, InsertMovesObjectsUpAndAppendsPastTheEnd)
{
    CKD_LayerManager page;
    page.AddObject(Rectangle(1));
    page.AddObject(Rectangle(2));
    // Index 5 lies past the two objects present, so the return value is the index really used, 2,
    // and not the one asked for.
    EXPECT_EQ(page.InsertObject(5, Rectangle(3)), 2);
    EXPECT_EQ(page.InsertObject(0, Rectangle(0)), 0);
    // A negative index is refused, not clamped to 0; the count of 4 below confirms that nothing
    // was added.
    EXPECT_EQ(page.InsertObject(-1, Rectangle(9)), -1);
    ASSERT_EQ(page.GetObjectCount(), 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(page.GetObjectAt(i), nullptr);
        EXPECT_EQ(page.GetObjectAt(i)->rect.left, i);
        EXPECT_EQ(page.GetObjectAt(i)->owner, &page);
    }
    EXPECT_EQ(page.GetObjectAt(4), nullptr);
    EXPECT_EQ(page.GetObjectAt(-1), nullptr);
}

TEST(LayerManager, RemoveAndReplaceHandObjectsBack)
{
    CKD_LayerManager page;
    for (int i = 0; i < 3; ++i)
        page.AddObject(Rectangle(i));
    // With three objects, 3 is the first index past the end.
    EXPECT_EQ(page.RemoveObject(3), nullptr);
    const auto removed = page.RemoveObject(1);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->rect.left, 1);
    // The object behind the gap has moved down from index 2 to 1.
    EXPECT_EQ(page.GetObjectAt(1)->rect.left, 2);

    // Only two objects are left, so index 2 is past the end. Unlike InsertObject, replacing does
    // not append there: the count is still 2 below.
    EXPECT_EQ(page.SetObjectAt(2, Rectangle(7)), nullptr);
    const auto old = page.SetObjectAt(0, Rectangle(5));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->rect.left, 0);
    EXPECT_EQ(page.GetObjectAt(0)->rect.left, 5);
    EXPECT_EQ(page.GetObjectCount(), 2);
}

// The factor comes from the width alone: 500 / 1000 = 0.5 also halves top and bottom, from 200 and
// 400 to 100 and 200, although the page height stays at 800.
TEST(LayerManager, PageWidthChangeScalesObjectsOnBothAxes)
{
    CKD_LayerManager page;
    page.SetPageSize(1000, 800);
    auto shape = std::make_unique<CKD_LayerObject_Ellipse>();
    shape->rect = CKD_RectW(100, 200, 300, 400);
    // Added after the first SetPageSize, so only the change from 1000 to 500 acts on it.
    page.AddObject(std::move(shape));
    page.SetPageSize(500, 800);
    EXPECT_EQ(page.GetObjectAt(0)->rect, CKD_RectW(50, 100, 150, 200));
    EXPECT_EQ(page.GetPageWidth(), 500);
}

TEST(LayerManager, CopyTakesPageSettingsAndObjects)
{
    CKD_LayerManager page;
    page.SetPageSize(300, 200);
    page.SetBackgroundColor(0x123456);
    page.SetColorProfiles(true, QStringLiteral("/a.icc"), QStringLiteral("/b.icc"));
    page.AddObject(Rectangle(4));
    const auto copy = page.Clone(0);
    EXPECT_EQ(copy->GetPageWidth(), 300);
    EXPECT_EQ(copy->GetBackgroundColor(), 0x123456);
    EXPECT_EQ(copy->GetTargetProfile(), QStringLiteral("/b.icc"));
    ASSERT_EQ(copy->GetObjectCount(), 1);
    EXPECT_NE(copy->GetObjectAt(0), page.GetObjectAt(0));
    // The copied objects must belong to the copy. If they still pointed at the first page, they
    // would depend on its settings and its lifetime.
    EXPECT_EQ(copy->GetObjectAt(0)->owner, copy.get());
    EXPECT_EQ(copy->GetObjectAt(0)->rect.left, 4);
}

// One object tested against a clip from 0 to 100 on both axes.
struct CullCase {
    const char* name;
    CKD_RectW rect;
    int shadowEnable;
    double shadowAngle;
    int lineWidth; // -1: not a shape
    bool drawn;
};

TEST(LayerManager, CullingKeepsWhatMayReachTheClip)
{
    const CullCase cases[] = {
        {"inside", {10, 10, 50, 50}, 0, 0, -1, true},
        {"outside", {110, 10, 150, 50}, 0, 0, -1, false},
        {"shadowReachesIn", {110, 10, 150, 50}, 1, 180, -1, true},
        {"shadowPointsAway", {110, 10, 150, 50}, 1, 0, -1, false},
        {"outlineReachesIn", {105, 10, 150, 50}, 0, 0, 8, true},
        {"outlineTooThin", {105, 10, 150, 50}, 0, 0, 2, false},
    };
    for (const CullCase& c : cases) {
        CKD_LayerManager page;
        std::unique_ptr<CKD_LayerObjBase> object;
        if (c.lineWidth >= 0) {
            auto shape = std::make_unique<CKD_LayerObject_Rectangle>();
            shape->lineWidth = c.lineWidth;
            shape->lineColor = 0xFF000000;
            object = std::move(shape);
        } else {
            object = std::make_unique<CountingObject>();
        }
        object->rect = c.rect;
        object->dropShadow.enable = c.shadowEnable;
        object->dropShadow.angle = c.shadowAngle;
        object->dropShadow.distance = 50; // 20 units for a 40-unit square
        page.AddObject(std::move(object));

        QImage image = NewCanvas(200, 100);
        QPainter painter(&image);
        // Draw reports success even when its only object was culled.
        EXPECT_TRUE(page.Draw(painter, CKD_PointW(), CKD_RectW(0, 0, 100, 100)));
        painter.end();
        bool drawn = false;
        // A counting object knows whether it was painted. For a shape, the pixel at x = 102 is
        // tested, 3 units left of its edge, where only a wide outline can be dark. That pixel is
        // also right of the clip edge at 100, so the clip rectangle selects objects but does not
        // trim what they paint.
        if (auto* counting = dynamic_cast<CountingObject*>(page.GetObjectAt(0)))
            drawn = counting->contentPasses > 0;
        else
            drawn = qRed(image.pixel(102, 30)) < 128;
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}

// In all three cases the expected pixel is the low 24 bits of the background: -1 gives white, and
// the top byte of 0x7F00FF00 has no effect.
TEST(LayerManager, EmptyPageRendersInItsBackground)
{
    struct Case {
        int background;
        COLORREF pixel;
    };
    const Case cases[] = {{-1, 0xFFFFFF}, {0x0000FF, 0x0000FF}, {0x7F00FF00, 0x00FF00}};
    for (const Case& c : cases) {
        CKD_LayerManager page;
        // Fractions are cut off, not rounded: 30.7 x 20.2 becomes 30 x 20, so (29, 19) is the last
        // pixel.
        page.SetPageSize(30.7, 20.2);
        page.SetBackgroundColor(c.background);
        const auto dib = page.RenderToDib(false, nullptr);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(GetDibWidth(dib.get()), 30);
        EXPECT_EQ(GetDibHeight(dib.get()), 20);
        EXPECT_EQ(GetDibPixel(dib.get(), 0, 0), c.pixel);
        EXPECT_EQ(GetDibPixel(dib.get(), 29, 19), c.pixel);
    }
}

// The area starts at (40, 40), so the square at 50 to 60 lands at 10 to 20 in the result. Pixel
// (15, 15) is inside it and (5, 5) shows the background.
TEST(LayerManager, RenderingAPartMovesItToTheOrigin)
{
    CKD_LayerManager page;
    page.SetPageSize(100, 100);
    page.SetZoom(0.5); // rendering is always at zoom 1
    page.AddObject(FilledRectangle(CKD_RectW(50, 50, 60, 60), 0xFF000000));
    const RECT area{40, 40, 80, 70};
    const auto dib = page.RenderToDib(false, &area);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(GetDibWidth(dib.get()), 40);
    EXPECT_EQ(GetDibPixel(dib.get(), 15, 15), 0u);
    EXPECT_EQ(GetDibPixel(dib.get(), 5, 5), 0xFFFFFFu);
    // Rendering must leave the page's own zoom as it was.
    EXPECT_EQ(page.GetZoom(), 0.5);
}

// The pixel check runs in both rounds, so a picture released before it was painted would fail the
// test.
TEST(LayerManager, RenderingCanReleasePicturesOnceDrawn)
{
    for (bool release : {false, true}) {
        CKD_LayerManager page;
        page.SetPageSize(40, 40);
        auto pict = std::make_unique<CKD_LayerObject_Pict>();
        pict->rect = CKD_RectW(0, 0, 40, 40);
        pict->picture = std::make_unique<CKD_DibBuffer>();
        ASSERT_TRUE(CreateDibBuffer(pict->picture.get(), 4, 4, 24, RGB(0, 0, 255), 0));
        page.AddObject(std::move(pict));
        const auto dib = page.RenderToDib(release, nullptr);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(GetDibPixel(dib.get(), 20, 20), RGB(0, 0, 255));
        // The object stays on the page either way; only the picture it owns is freed.
        const auto* drawn = static_cast<CKD_LayerObject_Pict*>(page.GetObjectAt(0));
        EXPECT_EQ(drawn->picture == nullptr, release);
    }
}

// Management must stay off when it is not enabled, when a profile is missing or unnamed, and when
// both names stand for the same profile.
TEST(LayerManager, ColourManagementNeedsTwoDifferentExistingProfiles)
{
    QTemporaryDir folder;
    const QString srgb = folder.filePath(QStringLiteral("srgb.icc"));
    // The same profile under a name that differs only in case, which must not count as a second
    // one.
    const QString srgbUpper = folder.filePath(QStringLiteral("SRGB.icc"));
    const QString wide = folder.filePath(QStringLiteral("wide.icc"));
    ASSERT_TRUE(WriteSrgbProfile(srgb));
    ASSERT_TRUE(WriteSrgbProfile(srgbUpper));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    const QString missing = folder.filePath(QStringLiteral("missing.icc"));

    struct Case {
        bool enable;
        QString source, target;
        bool managed;
    };
    const Case cases[] = {
        {true, srgb, wide, true},   {false, srgb, wide, false},   {true, srgb, srgb, false},
        {true, srgb, srgbUpper, false}, {true, srgb, missing, false}, {true, QString(), QString(), false},
    };
    // Full red in the low byte and an alpha of 0x80 in the top byte; the alpha must come through
    // whether or not the colour is converted.
    const COLORREF red = 0x800000FF;
    for (const Case& c : cases) {
        CKD_LayerManager page;
        page.SetColorProfiles(c.enable, c.source, c.target);
        EXPECT_EQ(page.IsColorManaged(), c.managed) << c.source.toStdString() << " " << c.target.toStdString();
        const COLORREF converted = page.ConvertColor(red);
        EXPECT_EQ(converted != red, c.managed);
        EXPECT_EQ(GetAValue(converted), 0x80);
    }
}

// The rectangle is given no profiles itself. It reaches them through the page that AddObject made
// its owner.
TEST(LayerManager, ObjectsPaintThroughTheirPagesColourManagement)
{
    QTemporaryDir folder;
    const QString srgb = folder.filePath(QStringLiteral("srgb.icc"));
    const QString wide = folder.filePath(QStringLiteral("wide.icc"));
    ASSERT_TRUE(WriteSrgbProfile(srgb));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    CKD_LayerManager page;
    page.SetColorProfiles(true, srgb, wide);
    page.AddObject(FilledRectangle(CKD_RectW(0, 0, 20, 20), 0xFF0000FF));
    QImage image = NewCanvas(20, 20);
    QPainter painter(&image);
    page.Draw(painter, CKD_PointW(), CKD_RectW());
    painter.end();
    // COLORREF keeps red in the low byte and QRgb keeps it in bits 16 to 23, so the converted
    // colour is reordered before it is compared with image pixels.
    const QRgb managed = LayerColorToArgb(page.ConvertColor(0xFF0000FF));
    EXPECT_NE(managed, 0xFFFF0000u);
    // One step per channel is allowed for rounding.
    EXPECT_LE(ColourDistance(image.pixel(10, 10), managed), 1);
}

} // namespace
