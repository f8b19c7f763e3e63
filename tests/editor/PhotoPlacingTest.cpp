// The plan of one placing call, made from photo sizes and a page given as
// numbers: which photos are left out and why, where each one lands, which
// fills the box under the point and which limit keeps new boxes off.

#include "editor/PhotoPlacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = EQVXPlacingAction;

// A 100 x 80 mm page at 254 dpi in the internal unit, seen at 250 units per
// client pixel from (3, 3): one photo pixel is 100 units.
SQVXPlacingPage TestPage()
{
    SQVXPlacingPage page;
    page.dpi = 254;
    page.unit = 0;
    page.zoom = 1.0 / 250.0;
    page.origin = CKD_PointW(3, 3);
    page.pageWidth = 100000;
    page.pageHeight = 80000;
    page.maxImageWidth = 1000;
    page.maxImageHeight = 1000;
    page.maxObjects = 255;
    page.maxPictures = 100;
    return page;
}

SQVXPlacingPhoto Photo(const char* path, int width = 200, int height = 100, bool supported = true)
{
    SQVXPlacingPhoto photo;
    photo.path = QString::fromLatin1(path);
    photo.pixelWidth = width;
    photo.pixelHeight = height;
    photo.supported = supported;
    return photo;
}

TEST(PhotoPlacingTest, PlanOfOneCall)
{
    struct Expected {
        Action action;
        int message;
        double left, top;  // the natural rectangle's corner, page units
        bool large;
    };
    struct Case {
        const char* name;
        std::vector<SQVXPlacingPhoto> photos;
        int mode;
        EQVXPlacingSource source;
        bool fillsBox;
        int objectCount;
        int pictureCount;
        std::vector<Expected> steps;
        int limitMessage;
        POINT end;
    };
    const Case cases[] = {
        {"one photo at the point", {Photo("/p/a.jpg")}, QVXPLACE_DROP, EQVXPlacingSource::Files, false, 0, 0,
         {{Action::NewBox, 0, 25000, 12500, false}}, 0, {103, 53}},
        {"a single drop fills the box", {Photo("/p/a.jpg")}, QVXPLACE_DROP, EQVXPlacingSource::Files, true, 0, 0,
         {{Action::FillBox, 0, 25000, 12500, false}}, 0, {103, 53}},
        {"two photos never fill", {Photo("/p/a.jpg"), Photo("/p/b.jpg")}, QVXPLACE_DROP, EQVXPlacingSource::Files,
         true, 0, 0, {{Action::NewBox, 0, 25000, 12500, false}, {Action::NewBox, 0, 30000, 17500, false}}, 0,
         {123, 73}},
        {"cascade skips the unreadable",
         {Photo("/p/a.jpg"), Photo("/p/broken.jpg", 0, 0), Photo("/p/._x.jpg"), Photo("/p/cmyk.jpg", 200, 100, false),
          Photo("/p/big.jpg", 1200, 100)},
         QVXPLACE_DROP, EQVXPlacingSource::Files, false, 0, 0,
         {{Action::NewBox, 0, 25000, 12500, false},
          {Action::Skip, 211, 0, 0, false},
          {Action::Skip, 30044, 0, 0, false},
          {Action::Skip, 41014, 0, 0, false},
          {Action::NewBox, 0, 40000, 27500, true}},
         0, {163, 113}},
        {"the organizer skips dot files silently", {Photo("/p/._x.jpg")}, QVXPLACE_DROP,
         EQVXPlacingSource::Organizer, false, 0, 0, {{Action::Skip, 0, 0, 0, false}}, 0, {103, 53}},
        {"a hand-over centres the first photo", {Photo("/p/a.jpg"), Photo("/p/b.jpg")}, QVXPLACE_HANDOVER,
         EQVXPlacingSource::Files, false, 0, 0,
         {{Action::NewBox, 0, 15000, 7500, false}, {Action::NewBox, 0, 20000, 12500, false}}, 0, {83, 53}},
        {"too many objects keep every new box off", {Photo("/p/a.jpg"), Photo("/p/b.jpg")}, QVXPLACE_DROP,
         EQVXPlacingSource::Files, false, 254, 0,
         {{Action::Refused, 0, 25000, 12500, false}, {Action::Refused, 0, 30000, 17500, false}}, 30007, {123, 73}},
        {"too many pictures", {Photo("/p/a.jpg")}, QVXPLACE_DROP, EQVXPlacingSource::Files, false, 100, 100,
         {{Action::Refused, 0, 25000, 12500, false}}, 30009, {103, 53}},
        {"a limit with nothing reaching it says nothing", {Photo("/p/broken.jpg", 0, 0)}, QVXPLACE_DROP,
         EQVXPlacingSource::Files, false, 255, 0, {{Action::Skip, 211, 0, 0, false}}, 0, {103, 53}},
        {"a limit does not stop a fill", {Photo("/p/a.jpg")}, QVXPLACE_DROP, EQVXPlacingSource::Files, true, 255,
         100, {{Action::FillBox, 0, 25000, 12500, false}}, 0, {103, 53}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SQVXPlacingPage page = TestPage();
        page.objectCount = c.objectCount;
        page.pictureCount = c.pictureCount;
        const SQVXPlacingPlan plan = QVXPlanPhotoPlacing(c.photos, page, POINT{103, 53}, c.mode, c.source, c.fillsBox);
        ASSERT_EQ(plan.steps.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const SQVXPlacingStep& step = plan.steps[i];
            const Expected& expected = c.steps[i];
            EXPECT_EQ(step.photo, int(i));
            EXPECT_EQ(step.action, expected.action);
            EXPECT_EQ(step.message, expected.message);
            EXPECT_EQ(step.large, expected.large);
            if (expected.action == Action::Skip)
                continue;
            const SQVXPlacingPhoto& photo = c.photos[i];
            EXPECT_NEAR(step.natural.left, expected.left, 1e-6);
            EXPECT_NEAR(step.natural.top, expected.top, 1e-6);
            EXPECT_NEAR(step.natural.right - step.natural.left, photo.pixelWidth * 100.0, 1e-6);
            EXPECT_NEAR(step.natural.bottom - step.natural.top, photo.pixelHeight * 100.0, 1e-6);
            if (expected.action == Action::NewBox) {
                EXPECT_NEAR(step.rect.left, step.natural.left, 1e-6);
                EXPECT_NEAR(step.rect.right, step.natural.right, 1e-6);
            }
        }
        EXPECT_EQ(plan.limitMessage, c.limitMessage);
        EXPECT_EQ(plan.point.x, c.end.x);
        EXPECT_EQ(plan.point.y, c.end.y);
    }
}

TEST(PhotoPlacingTest, MessagesNameTheFile)
{
    const SQVXPlacingPlan plan = QVXPlanPhotoPlacing(
        {Photo("/p/broken.jpg", 0, 0), Photo("/p/cmyk.jpg", 200, 100, false)}, TestPage(), POINT{0, 0},
        QVXPLACE_HANDOVER, EQVXPlacingSource::Files, false);
    ASSERT_EQ(plan.steps.size(), 2u);
    // An unreadable file is named by its title, a refused kind by its path.
    EXPECT_EQ(plan.steps[0].argument, QStringLiteral("broken"));
    EXPECT_EQ(plan.steps[1].argument, QStringLiteral("/p/cmyk.jpg"));
}

TEST(PhotoPlacingTest, AutomaticAdjustmentFollowsTheSource)
{
    // 400 x 1600 pixels: 40 x 160 mm on an 80 mm high page.
    struct Case {
        EQVXPlacingSource source;
        int mode;
        double angle;
        CKD_RectW expected;
    };
    const Case cases[] = {
        // Dropped: the left is kept, the photo moved up onto the page.
        {EQVXPlacingSource::Files, QVXPLACE_DROP, 0, CKD_RectW(25000, 0, 45000, 80000)},
        // A photo-list hand-over is centred on the point and keeps that
        // centre across.
        {EQVXPlacingSource::Selvaro, QVXPLACE_HANDOVER, 0, CKD_RectW(15000, 0, 35000, 80000)},
        // Turned across, the outline is 160 x 40 mm: as wide as the page
        // from its left edge, its centre kept down the page.
        {EQVXPlacingSource::Organizer, QVXPLACE_DROP, 90, CKD_RectW(37500, 42500, 62500, 142500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.source));
        SQVXPlacingPage page = TestPage();
        page.autoAdjust = true;
        SQVXPlacingPhoto photo = Photo("/p/tall.jpg", 400, 1600);
        photo.angle = c.angle;
        const SQVXPlacingPlan plan = QVXPlanPhotoPlacing({photo}, page, POINT{103, 53}, c.mode, c.source, false);
        ASSERT_EQ(plan.steps.size(), 1u);
        const CKD_RectW rect = plan.steps[0].rect;
        EXPECT_NEAR(rect.left, c.expected.left, 1e-6);
        EXPECT_NEAR(rect.top, c.expected.top, 1e-6);
        EXPECT_NEAR(rect.right, c.expected.right, 1e-6);
        EXPECT_NEAR(rect.bottom, c.expected.bottom, 1e-6);
    }
}

} // namespace
