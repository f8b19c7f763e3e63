/*
 * Tests how a page session pulls groups, single objects and lines lying off the page back until a
 * 1250-unit sliver is inside, and how a box's image follows a resize of its box. Each test builds
 * a page, hands it to Open, then acts on and checks the objects of Working() rather than those it
 * added. Expected places are the starting coordinates plus a shift worked out by hand for a page
 * 100000 units wide and 80000 high.
 */
#include "PageSessionFixture.h"

namespace {

// The fitted page shows 250 page units per pixel: the 5-pixel sliver is 1250 units.
constexpr double kSliver = 1250.0;

void PageViewKeepOnPageExpectRect(const CKD_RectW& actual, const CKD_RectW& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-6);
    EXPECT_NEAR(actual.top, expected.top, 1e-6);
    EXPECT_NEAR(actual.right, expected.right, 1e-6);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
}

CKD_RectW Moved(CKD_RectW rect, double dx, double dy)
{
    rect.Offset(dx, dy);
    return rect;
}

} // namespace

class PageSessionKeepOnPage : public PageSessionTest {};

TEST_F(PageSessionKeepOnPage, GroupWithNestedGroupMovesOnceEachWayWithAllMembers)
{
    const CKD_RectW a(-30000, 85000, -20000, 90000);
    const CKD_RectW b(-25000, 88000, -22000, 95000);
    const CKD_RectW c(-40000, 82000, -35000, 86000);
    auto page = NewPage();
    page->AddObject(Shape(a));
    page->AddObject(Shape(b));
    page->AddObject(Shape(c));
    page->AddObject(Shape(Px(10, 10, 60, 60)));
    auto group = std::make_unique<CQVXGroupObject>();
    auto nested = std::make_unique<CQVXGroupObject>();
    // Object 2 is reached only through the nested group, so a move that walked just the direct
    // members would leave c behind.
    nested->members.push_back(page->GetObjectAt(2));
    nested->rect = c;
    group->members.push_back(page->GetObjectAt(0));
    group->members.push_back(page->GetObjectAt(1));
    group->members.push_back(nested.release());
    group->rect = CKD_RectW(-40000, 82000, -20000, 95000);
    page->AddGroup(std::move(group));
    Open(*page);

    CQVXGroupObject* working = Working()->GetGroupAt(0);
    ASSERT_NE(working, nullptr);
    session->KeepGroupOnPage(working);

    // Right until its right edge is the sliver inside; up until its top is.
    const double dx = kSliver + 20000;
    // dx is 21250 and dy is -3250: the group's right edge goes from -20000 to 1250 and its top
    // from 82000 to 78750.
    const double dy = (80000 - kSliver) - 82000;
    PageViewKeepOnPageExpectRect(Working()->GetObjectAt(0)->rect, Moved(a, dx, dy));
    PageViewKeepOnPageExpectRect(Working()->GetObjectAt(1)->rect, Moved(b, dx, dy));
    PageViewKeepOnPageExpectRect(Working()->GetObjectAt(2)->rect, Moved(c, dx, dy));
    PageViewKeepOnPageExpectRect(Working()->GetObjectAt(3)->rect, Px(10, 10, 60, 60));
    PageViewKeepOnPageExpectRect(working->rect, Moved(CKD_RectW(-40000, 82000, -20000, 95000), dx, dy));

    // Back on the page: a second pull changes nothing.
    session->KeepGroupOnPage(working);
    PageViewKeepOnPageExpectRect(Working()->GetObjectAt(0)->rect, Moved(a, dx, dy));
    session->KeepGroupOnPage(nullptr);
}

TEST_F(PageSessionKeepOnPage, SingleObjectsAndLinesAreKeptButGroupedOnesAreLeftAlone)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(-30000, 1000, -20000, 2000)));
    page->AddObject(Line(120000, 1000, 130000, 1000));
    page->AddObject(Shape(CKD_RectW(-30000, 3000, -20000, 4000)));
    page->AddObject(Shape(Px(10, 10, 60, 60)));
    Group(*page, {2, 3});
    Open(*page);

    session->KeepObjectOnPage(Working()->GetObjectAt(0));
    // A shift of 21250 brings the right edge from -20000 to 1250 and the left to -8750; the
    // vertical position is already fine and stays.
    PageViewKeepOnPageExpectRect(Working()->GetObjectAt(0)->rect, CKD_RectW(-10000 + kSliver, 1000, kSliver, 2000));

    auto* line = dynamic_cast<CQVX_LayerObject_Line*>(Working()->GetObjectAt(1));
    ASSERT_NE(line, nullptr);
    session->KeepLineOnPage(line);
    // The left end stops a sliver inside the right edge, at 98750, and the other end keeps its
    // distance of 10000.
    EXPECT_NEAR(line->beginX, 100000 - kSliver, 1e-6);
    EXPECT_NEAR(line->endX, 110000 - kSliver, 1e-6);

    // Object 2 is just as far off the page as object 0 was, but it belongs to a group, so the
    // single-object call must not tear it away.
    session->KeepObjectOnPage(Working()->GetObjectAt(2));
    PageViewKeepOnPageExpectRect(Working()->GetObjectAt(2)->rect, CKD_RectW(-30000, 3000, -20000, 4000));
    session->KeepObjectOnPage(nullptr);
    session->KeepLineOnPage(Working()->GetObjectAt(0));

    EXPECT_EQ(session->GetNearestPageCorner(CKD_PointW(99000, 1000)), 1);
}

TEST_F(PageSessionKeepOnPage, ResizedBoxImageFollowsTheWorkingCopyBox)
{
    auto page = NewPage();
    auto box = Box(CKD_RectW(0, 0, 10000, 10000));
    box->naturalImageRect = CKD_RectW(0, 0, 100, 100);
    box->hasImage = 1;
    box->drawMode = DIBDRAW_FILL;
    page->AddObject(std::move(box));
    Open(*page);

    auto* working = dynamic_cast<CQVX_LayerObject_Box*>(Working()->GetObjectAt(0));
    ASSERT_NE(working, nullptr);
    // Both the old box and the old image rectangle are taken before the resize, because the follow
    // calls need them to relate the image to the box.
    const CKD_RectW before = working->rect;
    const CKD_RectW image = working->GetImageRect(true);
    working->rect.right = 15000; // the layer list widened it by the right handle
    EXPECT_EQ(session->FollowBoxGrowth(working, before, image, 5), 0);
    const CKD_RectW followed = working->GetImageRect(true);
    // The square image grows to 15000 by 15000 to fill the wider box and stays centred on y 5000,
    // so its top is 5000 - 7500 = -2500.
    EXPECT_NEAR(followed.Width(), 15000, 1e-6);
    EXPECT_NEAR(followed.top, -2500, 1e-6);
    EXPECT_EQ(session->FollowBoxShrink(working, before, image, 5), 0);
    EXPECT_EQ(session->FollowBoxGrowth(nullptr, before, image, 5), 1);
    EXPECT_EQ(session->FollowBoxShrink(nullptr, before, image, 5), 1);
}
