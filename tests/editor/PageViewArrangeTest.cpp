/*
 * Tests aligning, size matching, sorting, spacing and distributing of selected objects. Most tests
 * call the layout functions directly on a page and compare the resulting rectangles and the
 * returned flag, which tells whether anything changed. The others open the page in a view, restore
 * a selection and go through the session's Alignment(), where a change must add one history state
 * and a repeat none. Locked objects, lines, turned shapes, texts and groups are mixed in because
 * each is measured or moved by its own rule.
 */
#include "PageViewFixture.h"

#include "editor/LayoutArrange.h"

#include <cmath>
#include <vector>

namespace {

CKD_LayerSelection Select(std::initializer_list<int> indices)
{
    CKD_LayerSelection selection;
    for (int i : indices)
        selection.Set(i);
    return selection;
}

void ExpectRect(const CKD_RectW& actual, const CKD_RectW& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1e-6);
    EXPECT_NEAR(actual.top, expected.top, 1e-6);
    EXPECT_NEAR(actual.right, expected.right, 1e-6);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6);
}

} // namespace

class PageViewArrange : public PageViewTest {
protected:
    // Row of boxes 10000 wide and 5000 high at the left edges.
    std::unique_ptr<CQVXLayerManager> Row(std::initializer_list<double> lefts)
    {
        // All boxes share the same top and bottom, so a row is already aligned vertically and
        // differs only in its lefts.
        auto page = NewPage();
        for (double left : lefts)
            page->AddObject(Box(CKD_RectW(left, 20000, left + 10000, 25000)));
        return page;
    }
    // The cast is unchecked, so the object at this index must be a box.
    void Lock(CQVXLayerManager& page, int index)
    {
        static_cast<CQVX_LayerObject_Box*>(page.GetObjectAt(index))->lockValue = 1;
    }
    // Reads the working copy, so it gives results only for a page that has been opened.
    double LeftOf(int index) const { return Working()->GetObjectAt(index)->rect.left; }
};

TEST_F(PageViewArrange, AlignLeftTakesLockedAndLinesIntoTheReferenceButMovesOnlyMovableOnes)
{
    auto page = NewPage();
    page->AddObject(Line(50000, 80000, 60000, 90000));
    page->AddObject(Box(CKD_RectW(100000, 1000, 110000, 2000)));
    // The line's smaller x, 50000, is the leftmost edge of the two, so the box moves there from
    // 100000 and the line already sits on it.
    ASSERT_TRUE(QVXAlignSelection(*page, Select({0, 1}), QVXALIGN_LEFT));
    EXPECT_NEAR(page->GetObjectAt(1)->rect.left, 50000, 1e-9);
    auto* line = static_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(0));
    EXPECT_EQ(line->beginX, 50000);
    EXPECT_EQ(line->endX, 60000);
    // Already aligned: nothing more to do.
    EXPECT_FALSE(QVXAlignSelection(*page, Select({0, 1}), QVXALIGN_LEFT));

    // A locked object far left sets the edge and stays; a fixed box stays too.
    auto locked = NewPage();
    locked->AddObject(Box(CKD_RectW(1000, 0, 2000, 1000)));
    locked->AddObject(Box(CKD_RectW(5000, 0, 6000, 1000)));
    locked->AddObject(Box(CKD_RectW(9000, 0, 9500, 1000)));
    static_cast<CQVX_LayerObject_Box*>(locked->GetObjectAt(0))->lockValue = 1;
    auto* fixed = static_cast<CQVX_LayerObject_Box*>(locked->GetObjectAt(2));
    // A template box with movable set to 0 pins the third box without locking it, a separate
    // reason for an object to stay.
    fixed->templateBox = std::make_unique<CQVXBox>();
    fixed->templateBox->movable = 0;
    // The edge is 1000, from the locked box. Just the middle box, at 5000, is free to move to it.
    ASSERT_TRUE(QVXAlignSelection(*locked, Select({0, 1, 2}), QVXALIGN_LEFT));
    EXPECT_EQ(locked->GetObjectAt(0)->rect.left, 1000);
    EXPECT_EQ(locked->GetObjectAt(1)->rect.left, 1000);
    EXPECT_EQ(locked->GetObjectAt(2)->rect.left, 9000);
}

TEST_F(PageViewArrange, AlignRightUsesTurnedCornersAndMovesGroupsWhole)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(0, 0, 10000, 10000)));
    // A square of 10000 turned by 45 degrees reaches 5000 * sqrt(2) from its centre, so its stored
    // right edge is not the edge that gets aligned.
    page->GetObjectAt(0)->angle = 45;
    page->AddObject(Shape(CKD_RectW(40000, 0, 50000, 1000)));
    page->AddObject(Shape(CKD_RectW(20000, 5000, 25000, 6000)));
    page->AddObject(Shape(CKD_RectW(22000, 8000, 30000, 9000)));
    Group(*page, {2, 3});
    // The common edge is 50000, the right of object 1. The group's right is 30000, so both members
    // shift by 20000, where aligning them one by one would have put both rights on 50000.
    ASSERT_TRUE(QVXAlignSelection(*page, Select({0, 1, 2, 3}), QVXALIGN_RIGHT));
    // The corner 7071.07 right of the centre lands on 50000.
    EXPECT_NEAR(page->GetObjectAt(0)->rect.CenterPoint().x, 50000 - 5000 * std::sqrt(2.0), 1e-6);
    EXPECT_EQ(page->GetObjectAt(1)->rect.right, 50000);
    // The group's right edge goes to 50000; its members keep their distances.
    ExpectRect(page->GetObjectAt(2)->rect, CKD_RectW(40000, 5000, 45000, 6000));
    ExpectRect(page->GetObjectAt(3)->rect, CKD_RectW(42000, 8000, 50000, 9000));
    EXPECT_NEAR(page->GetGroupAt(0)->rect.right, 50000, 1e-9);
}

TEST_F(PageViewArrange, ViewCommitsAnAlignmentOnceAndNothingWhenAligned)
{
    auto page = Row({0, 30000});
    Open(*page);
    view->Session().RestoreSelectionState(0, Select({0, 1}));
    const int states = history.GetStateCount();
    // Both boxes have their top at 20000, so the command changes nothing and must not leave an
    // empty undo step.
    view->Session().Alignment().AlignTop();
    EXPECT_EQ(history.GetStateCount(), states);
    // The rights are 10000 and 40000, so the first box moves by 30000 and the second stays.
    view->Session().Alignment().AlignRight();
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(LeftOf(0), 30000);
}

TEST_F(PageViewArrange, MatchWidthTakesTheCurrentObjectsVisualSize)
{
    auto page = NewPage();
    page->AddObject(Line(5000, 1000, 5000, 9000));           // current: no width
    page->AddObject(Shape(CKD_RectW(10000, 0, 30000, 4000))); // gets 100 about its centre
    page->AddObject(Shape(CKD_RectW(0, 20000, 4000, 40000))); // turned across: height changes
    page->GetObjectAt(2)->angle = 90;
    page->AddObject(Line(40000, 0, 30000, 0)); // first end further right
    page->AddObject(Text(CKD_RectW(0, 50000, 9000, 52000))); // texts stay on top
    // The 0 is the index of the current object and false asks for the width. The vertical line has
    // width 0, so the others get the smallest size of 100 in its place.
    ASSERT_TRUE(QVXMatchSizeToCurrent(*page, Select({0, 1, 2, 3, 4}), 0, false));
    ExpectRect(page->GetObjectAt(1)->rect, CKD_RectW(19950, 0, 20050, 4000));
    // Turned by 90 degrees, the stored height is the visible width, so the height shrinks to 100
    // about the centre at 30000 and the stored width stays 4000.
    ExpectRect(page->GetObjectAt(2)->rect, CKD_RectW(0, 29950, 4000, 30050));
    ExpectRect(page->GetObjectAt(4)->rect, CKD_RectW(0, 50000, 9000, 52000));
    auto* line = static_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(3));
    // The line shrinks about its middle at 35000, and the first end stays on the right so that its
    // direction is kept.
    EXPECT_NEAR(line->beginX, 35050, 1e-9);
    EXPECT_NEAR(line->endX, 34950, 1e-9);
    // Matched already: no change.
    EXPECT_FALSE(QVXMatchSizeToCurrent(*page, Select({0, 1, 2, 3, 4}), 0, false));
    // A current object turned across gives its stored height as the width.
    page->GetObjectAt(2)->rect = CKD_RectW(0, 20000, 4000, 26000);
    ASSERT_TRUE(QVXMatchSizeToCurrent(*page, Select({1, 2}), 2, false));
    EXPECT_NEAR(page->GetObjectAt(1)->rect.Width(), 6000, 1e-9);
}

TEST_F(PageViewArrange, MatchHeightScalesAGroupAndKeepsABoxsImageUnderItsCentre)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(0, 0, 1000, 5000)));
    page->AddObject(Shape(CKD_RectW(10000, 10000, 20000, 15000)));
    page->AddObject(Shape(CKD_RectW(20000, 15000, 30000, 20000)));
    Group(*page, {1, 2});
    page->AddObject(Box(CKD_RectW(40000, 0, 50000, 20000)));
    auto* box = static_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(3));
    box->imageOffsetY = -2000;
    const CKD_RectW imageBefore = box->GetImageRect(true);
    // How far down the image the box's centre, y 10000, lies, as a share of the image height. The
    // box is resized about that same centre, so the share can be compared afterwards.
    const double share = (10000 - imageBefore.top) / imageBefore.Height();

    ASSERT_TRUE(QVXMatchSizeToCurrent(*page, Select({0, 1, 2, 3}), 0, true));
    // The group is 20000 by 10000 around (20000, 15000). A height of 5000 is a factor of one half,
    // applied to the width as well, which gives 10000 by 5000 about the same centre.
    ExpectRect(page->GetGroupAt(0)->rect, CKD_RectW(15000, 12500, 25000, 17500));
    ExpectRect(box->rect, CKD_RectW(40000, 7500, 50000, 12500));
    const CKD_RectW imageAfter = box->GetImageRect(true);
    EXPECT_NEAR((10000 - imageAfter.top) / imageAfter.Height(), share, 1e-9);

    // A zero-height group is left alone, no infinity written.
    auto flat = NewPage();
    flat->AddObject(Shape(CKD_RectW(0, 0, 1000, 5000)));
    flat->AddObject(Line(0, 100, 5000, 100));
    flat->AddObject(Line(6000, 100, 9000, 100));
    Group(*flat, {1, 2});
    // The height is set to exactly 0, so a factor of 5000 / 0 would be infinite. Object 0 is the
    // current object and has its height already, so nothing on the page changes and the result is
    // false.
    flat->GetGroupAt(0)->rect = CKD_RectW(0, 100, 9000, 100);
    EXPECT_FALSE(QVXMatchSizeToCurrent(*flat, Select({0, 1, 2}), 0, true));
}

TEST_F(PageViewArrange, SortsBreakTiesOnTheRoundedKeyByTheOtherEdge)
{
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(30000.2, 100, 31000, 200)));  // A
    page->AddObject(Shape(CKD_RectW(30000.4, 50, 31000, 150)));   // B
    // The sort reorders this array of pointers in place; the page's own order is untouched, which
    // is why it can serve for the comparison.
    std::vector<CKD_LayerObjBase*> pair = {page->GetObjectAt(0), page->GetObjectAt(1)};
    // Both lefts round to 30000: B's smaller top puts it first.
    QVXSortObjectsByLeft(pair.data(), 2);
    EXPECT_EQ(pair[0], page->GetObjectAt(1));
    EXPECT_EQ(pair[1], page->GetObjectAt(0));

    // The swaps decide among near ties: C, far left, passes them and the
    // unrounded lefts reorder A and B on the second pass.
    page->AddObject(Shape(CKD_RectW(1000, 9000, 2000, 9100))); // C
    // The same A and B now come out as A before B, the opposite of the two-object sort above. The
    // result for near ties depends on which other objects are in the array, so callers can't rely
    // on a fixed order for them.
    std::vector<CKD_LayerObjBase*> three = {page->GetObjectAt(0), page->GetObjectAt(1), page->GetObjectAt(2)};
    QVXSortObjectsByLeft(three.data(), 3);
    EXPECT_EQ(three[0], page->GetObjectAt(2));
    EXPECT_EQ(three[1], page->GetObjectAt(0));
    EXPECT_EQ(three[2], page->GetObjectAt(1));
    QVXSortObjectsByTop(three.data(), 3);
    // The tops are 50 for B, 100 for A and 9000 for C, far enough apart that no tie rule is
    // needed.
    EXPECT_EQ(three[0], page->GetObjectAt(1));
    EXPECT_EQ(three[1], page->GetObjectAt(0));
    EXPECT_EQ(three[2], page->GetObjectAt(2));
}

// The lefts belong to boxes 10000 wide, the current and locked values are indices into them, and
// expected holds the lefts after the command in the same order.
struct SIntervalCase {
    const char* name;
    std::vector<double> lefts;
    int current;
    int locked; // -1 none
    double gap;
    std::vector<double> expected;
};

TEST_F(PageViewArrange, HorizontalIntervalFormsARowAroundTheCurrentObject)
{
    // The current box at 30000 normally stays and the others line up from it: with a gap of 5000
    // the left one goes to 30000 - 5000 - 10000 = 15000 and the right one to 30000 + 10000 + 5000
    // = 45000. A locked box keeps its place while the rest are still spaced.
    const SIntervalCase cases[] = {
        {"gap 5000", {0, 30000, 70000}, 1, -1, 5000, {15000, 30000, 45000}},
        {"gap 0 touches", {0, 30000, 70000}, 1, -1, 0, {20000, 30000, 40000}},
        {"locked leftmost not current", {0, 30000, 70000}, 1, 0, 5000, {0, 30000, 45000}},
        {"locked leftmost current", {0, 30000, 70000}, 0, 0, 5000, {0, 15000, 30000}},
        // The third would end at 120000: pulled back to 5 pixels inside.
        {"kept on the page", {0, 80000, 85000}, 1, -1, 30000, {40000, 80000, 100000 - 1250}},
    };
    for (const SIntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = NewPage();
        for (double left : c.lefts)
            page->AddObject(Box(CKD_RectW(left, 20000, left + 10000, 25000)));
        // The lock is set before Open, so that the working copy the command acts on carries it.
        if (c.locked >= 0)
            Lock(*page, c.locked);
        Open(*page);
        view->Session().RestoreSelectionState(c.current, Select({0, 1, 2}));
        // Each expected row is built around this box, so the rest of the case means nothing if
        // another one is current.
        ASSERT_EQ(view->GetCurrentObjectIndex(), c.current);
        const int states = history.GetStateCount();
        view->Session().Alignment().SetHorzInterval(c.gap);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(LeftOf(int(i)), c.expected[i], 1e-6) << i;
        // All moves of one command are a single undo step, however many boxes were shifted.
        EXPECT_EQ(history.GetStateCount(), states + 1);
        // Spaced already: a second run leaves no state.
        view->Session().Alignment().SetHorzInterval(c.gap);
        EXPECT_EQ(history.GetStateCount(), states + 1);
    }
}

// The expected lefts stand in the order of the starting lefts; a locked value of -1 leaves all
// boxes free.
struct SDistributeCase {
    const char* name;
    std::vector<double> lefts;
    int locked;
    std::vector<double> expected;
};

TEST_F(PageViewArrange, DistributionSpreadsTheMovableUnitsBetweenTheOutermost)
{
    // Three boxes span 60000 and fill 30000 of it, so two gaps of 15000 put the middle one at
    // 25000. Four boxes span 70000 and fill 40000, so three gaps of 10000 give 20000 and 40000.
    // With the middle one locked, nothing is left to move.
    const SDistributeCase cases[] = {
        {"three boxes", {0, 12000, 50000}, -1, {0, 25000, 50000}},
        {"locked middle", {0, 12000, 50000}, 1, {0, 12000, 50000}},
        {"four boxes", {0, 11000, 12000, 60000}, -1, {0, 20000, 40000, 60000}},
    };
    for (const SDistributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = NewPage();
        CKD_LayerSelection all;
        for (size_t i = 0; i < c.lefts.size(); ++i) {
            page->AddObject(Box(CKD_RectW(c.lefts[i], 20000, c.lefts[i] + 10000, 25000)));
            all.Set(int(i));
        }
        if (c.locked >= 0)
            Lock(*page, c.locked);
        const bool moved = QVXDistribute(*page, all, false);
        // The returned flag is checked against the table: true exactly when some expected left
        // differs from its start.
        bool expectMove = false;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(page->GetObjectAt(int(i))->rect.left, c.expected[i], 1e-6) << i;
            expectMove = expectMove || c.expected[i] != c.lefts[i];
        }
        EXPECT_EQ(moved, expectMove);
    }
}

TEST_F(PageViewArrange, DistributionMeasuresGroupsLinesAndTurnedBoxesByTheirExtents)
{
    // A group 0..20000 as the leftmost unit, a line and a box.
    auto page = NewPage();
    page->AddObject(Shape(CKD_RectW(0, 0, 5000, 1000)));
    page->AddObject(Shape(CKD_RectW(15000, 0, 20000, 1000)));
    Group(*page, {0, 1});
    page->AddObject(Line(21000, 5000, 31000, 6000));
    page->AddObject(Shape(CKD_RectW(60000, 0, 70000, 1000)));
    // Selecting member 0 stands for its whole group. Of the 70000 spanned, 20000, 10000 and 10000
    // are filled, so two gaps of 15000 put the line at 35000. Measuring member 0 alone would have
    // put it at 27500.
    ASSERT_TRUE(QVXDistribute(*page, Select({0, 2, 3}), false));
    auto* line = static_cast<CQVX_LayerObject_Line*>(page->GetObjectAt(2));
    EXPECT_NEAR(line->beginX, 35000, 1e-6);
    EXPECT_NEAR(line->endX, 45000, 1e-6);
    ExpectRect(page->GetObjectAt(0)->rect, CKD_RectW(0, 0, 5000, 1000));

    // Vertically, turned boxes: equal gaps between turned extents.
    auto turned = NewPage();
    turned->AddObject(Shape(CKD_RectW(0, 0, 10000, 10000)));
    turned->AddObject(Shape(CKD_RectW(0, 12000, 10000, 22000)));
    turned->AddObject(Shape(CKD_RectW(0, 60000, 10000, 70000)));
    for (int i = 0; i < 3; ++i)
        turned->GetObjectAt(i)->angle = 45;
    // Each turned box is about 14142 high, more than the 12000 between the first two centres, so
    // they overlap at the start. The middle centre goes from 17000 to 35000, halfway between the
    // outer ones.
    ASSERT_TRUE(QVXDistribute(*turned, Select({0, 1, 2}), true));
    double bottom0 = 0, top1 = 0, bottom1 = 0, top2 = 0;
    // Edge 3 is read as the bottom and edge 1 as the top, so each difference below is the gap
    // between two neighbours.
    QVXGetObjectEdge(turned->GetObjectAt(0), 3, &bottom0, true);
    QVXGetObjectEdge(turned->GetObjectAt(1), 1, &top1, true);
    QVXGetObjectEdge(turned->GetObjectAt(1), 3, &bottom1, true);
    QVXGetObjectEdge(turned->GetObjectAt(2), 1, &top2, true);
    EXPECT_NEAR(top1 - bottom0, top2 - bottom1, 1e-6);
}
