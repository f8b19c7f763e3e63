// The decisions of the organizer's page strip: drops on a cell, reordering,
// page moves that keep every page's kind, the scroll model and the scrolls
// that bring a cell into view, quarter turns and the photo menu.

#include "organizer/OrgPageRules.h"

#include "foundation/ThumbDragPayload.h"

#include <gtest/gtest.h>

namespace {

const QStringList kExisting{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/q/d.jpg"};

bool Exists(const QString& path)
{
    return kExisting.contains(path);
}

TOrgCellDropInput Input(int kind, const QStringList& items, bool selvaro = false)
{
    TOrgCellDropInput input;
    input.kind = kind;
    input.items = items;
    input.page = "P2";
    input.onPage = {"/p/a.jpg"};
    input.selvaro = selvaro;
    input.exists = Exists;
    return input;
}

} // namespace

TEST(OrgPageRules, DropsByKindPageAndSelvaroMode)
{
    const struct {
        const char* name;
        TOrgCellDropInput input;
        int result;
        QStringList toInsert;
        QStringList toPool;
        QStringList toMove;
        bool modified;
    } cases[] = {
        {"files: new ones, the pool takes all", Input(THUMBDND_IMAGEFILE, {"/p/a.jpg", "/p/b.jpg", "/x/gone.jpg"}), 1,
         {"/p/b.jpg"}, {"/p/a.jpg", "/p/b.jpg", "/x/gone.jpg"}, {}, false},
        {"files all on the page: nothing added, still handled", Input(THUMBDND_IMAGEFILE, {"/p/a.jpg"}), 1, {}, {}, {},
         false},
        {"files in Selvaro mode: refused", Input(THUMBDND_IMAGEFILE, {"/p/b.jpg"}, true), 0, {}, {}, {}, false},
        {"organizer photos, also in Selvaro mode", Input(THUMBDND_ORG, {"/p/b.jpg", "/p/b.jpg", "/p/a.jpg"}, true),
         1, {"/p/b.jpg"}, {}, {}, false},
        {"photos of another page", Input(THUMBDND_ORG_PACE, {"P1", "0", "/p/c.jpg", "/p/a.jpg", "/x/gone.jpg"}), 2,
         {"/p/c.jpg"}, {}, {}, false},
        {"photos of this page", Input(THUMBDND_ORG_PACE, {"P2", "1", "/p/a.jpg"}), 1, {}, {}, {"/p/a.jpg"}, false},
        {"a page name differing in case is another page", Input(THUMBDND_ORG_PACE, {"p2", "0", "/p/b.jpg"}), 2,
         {"/p/b.jpg"}, {}, {}, false},
        {"another page", Input(THUMBDND_ORG_PACE_CELL, {"P4"}), 2, {}, {}, {}, true},
        {"this page", Input(THUMBDND_ORG_PACE_CELL, {"P2"}), 0, {}, {}, {}, false},
        {"a box", Input(THUMBDND_BOX, {"1"}), 0, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TOrgCellDrop drop = DecideCellDrop(c.input);
        EXPECT_EQ(drop.result, c.result);
        EXPECT_EQ(drop.toInsert, c.toInsert);
        EXPECT_EQ(drop.toPool, c.toPool);
        EXPECT_EQ(drop.toMove, c.toMove);
        EXPECT_EQ(drop.modified, c.modified);
    }
}

TEST(OrgPageRules, ReorderPutsTheMovedBlockBeforeTheLoweredIndex)
{
    const QStringList order{"a", "b", "c", "d", "e"};
    const struct {
        QStringList moved;
        int index;
        QStringList result;
    } cases[] = {
        {{"a"}, 3, {"b", "c", "a", "d", "e"}},      // one moved before the index lowers it
        {{"a", "b"}, 5, {"c", "d", "e", "a", "b"}}, // to the end
        {{"e"}, 0, {"e", "a", "b", "c", "d"}},
        {{"d", "b"}, 2, {"a", "d", "b", "c", "e"}}, // payload order kept
        {{"c"}, 2, {"a", "b", "c", "d", "e"}},      // in place
        {{"x"}, 1, {"a", "b", "c", "d", "e"}},      // not on the page
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReorderPagePhotos(order, c.moved, c.index), c.result) << c.moved.join(',').toStdString();
}

TEST(OrgPageRules, PageMovesKeepEveryPageKind)
{
    // Five pages of two kinds (compared without case); empty names (no white
    // base) do not count.
    const QStringList cells{"Cover", "Inner", "Inner", "Inner", "cover"};
    const QStringList strip{"Cover", "Inner", "Inner", "Inner", "Cover"};
    const struct {
        int from;
        int target;
        bool right;
        int to;
        bool allowed;
    } cases[] = {
        {1, 2, false, 1, false}, // the left half of the right neighbour: no change
        {1, 2, true, 2, true},   // its right half swaps two inner pages
        {2, 1, true, 2, false},  // the right half of the left neighbour: no change
        {0, 1, true, 1, false},  // a cover among inner pages
        {3, 1, false, 1, true},
        {4, 0, false, 0, false}, // the back cover would push the inner pages along
    };
    for (const auto& c : cases) {
        const int to = OrgPageMoveTarget(c.from, c.target, c.right);
        EXPECT_EQ(to, c.to) << c.from << " onto " << c.target;
        EXPECT_EQ(IsOrgPageMoveAllowed(cells, strip, c.from, to), c.allowed) << c.from << " to " << to;
    }
    EXPECT_FALSE(IsOrgPageMoveAllowed({"A", "", "A"}, {"A", "A", "A"}, 0, 2)); // lists of different length
    EXPECT_EQ(MovedPageKinds({"a", "b", "c"}, 2, 0), (QStringList{"c", "a", "b"}));
}

TEST(OrgPageRules, ScaledScrollModelLinesPagesAndKeys)
{
    // Everything fits: the page is the whole range.
    const TOrgStripScroll fits = ComputeOrgStripScroll(500, 800, 1000, true);
    EXPECT_EQ(fits.page, kOrgStripRange);
    EXPECT_EQ(fits.pos, 0);
    EXPECT_EQ(OrgStripScrollPos(fits, ORGSB_LINERIGHT, 0, 30, 800), 0);

    TOrgStripScroll scroll = ComputeOrgStripScroll(3000, 600, 0, true);
    EXPECT_DOUBLE_EQ(scroll.scale, 32767.0 / 3000);
    EXPECT_EQ(scroll.page, 6553); // 600 pixels
    scroll.pos = OrgStripScrollPos(scroll, ORGSB_LINERIGHT, 0, 30, 600);
    EXPECT_EQ(scroll.Offset(), 30);
    scroll.pos = OrgStripScrollPos(scroll, ORGSB_PAGERIGHT, 0, 30, 600);
    EXPECT_EQ(scroll.Offset(), 630);
    scroll.pos = OrgStripScrollPos(scroll, ORGSB_LINELEFT, 0, 30, 600);
    EXPECT_EQ(scroll.Offset(), 600);
    EXPECT_EQ(OrgStripScrollPos(scroll, ORGSB_PAGELEFT, 0, 30, 600), 0);
    EXPECT_EQ(OrgStripScrollPos(scroll, ORGSB_THUMBTRACK, 40000, 30, 600), scroll.MaxPos());
    EXPECT_EQ(OrgStripScrollPos(scroll, 7, 0, 30, 600), -1); // end of scroll: nothing
    EXPECT_EQ(OrgStripKeyPos(scroll, Qt::Key_End), kOrgStripRange - 6553);
    EXPECT_EQ(OrgStripKeyPos(scroll, Qt::Key_Home), 0);
    EXPECT_EQ(OrgStripKeyPos(scroll, Qt::Key_PageDown), scroll.pos + 6553);
    EXPECT_EQ(OrgStripKeyPos(scroll, Qt::Key_Left), -1);

    // The delete strip scrolls in pixels, a line being one pixel.
    TOrgStripScroll pixels = ComputeOrgStripScroll(1000, 400, 900, false);
    EXPECT_EQ(pixels.page, 400);
    EXPECT_EQ(pixels.pos, 600);
    pixels.pos = 10;
    EXPECT_EQ(OrgStripScrollPos(pixels, ORGSB_LINERIGHT, 0, 1, 400), 11);
}

TEST(OrgPageRules, EnsureCellVisibleInItsFourCases)
{
    // Six cells of 200 pixels, a client of 500.
    std::vector<RECT> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(RECT{i * 200, 0, i * 200 + 200, 100});
    TOrgStripScroll scroll = ComputeOrgStripScroll(1200, 500, 0, true);
    scroll.pos = scroll.PosOf(300); // pixels 300 to 800 in view

    EXPECT_EQ(OrgEnsureCellVisiblePos(cells, 0, 500, scroll), 0);
    EXPECT_EQ(OrgEnsureCellVisiblePos(cells, 5, 500, scroll), scroll.MaxPos());
    // Cell 3 (600-800) is in view: unchanged.
    EXPECT_EQ(OrgEnsureCellVisiblePos(cells, 3, 500, scroll), scroll.pos);
    // Cell 4 (800-1000) beyond the right edge: it and cell 5 come into view.
    TOrgStripScroll right = scroll;
    right.pos = OrgEnsureCellVisiblePos(cells, 4, 500, scroll);
    EXPECT_EQ(right.pos, right.MaxPos());
    // Cell 1 (200-400) before the left edge: it and cell 0 come into view.
    TOrgStripScroll left = scroll;
    left.pos = OrgEnsureCellVisiblePos(cells, 1, 500, scroll);
    EXPECT_EQ(left.Offset(), 0);
    scroll.pos = scroll.PosOf(500);
    TOrgStripScroll shifted = scroll;
    shifted.pos = OrgEnsureCellVisiblePos(cells, 2, 500, scroll); // cell 2 (400-600)
    EXPECT_EQ(shifted.Offset(), 200);

    // The host's buttons.
    scroll.pos = 0;
    TOrgStripScroll next = scroll;
    next.pos = OrgScrollToNextCellPos(cells, 500, scroll);
    EXPECT_EQ(next.Offset(), 100); // cell 2's right edge to the client's
    EXPECT_EQ(OrgScrollToPreviousCellPos(cells, scroll), 0);
}

TEST(OrgPageRules, QuarterTurnsAndTheOpenWithMenu)
{
    double angle = 0.0;
    for (int i = 0; i < 4; ++i)
        angle = TurnPhotoAngle(angle, 90.0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(TurnPhotoAngle(0.0, -90.0), 270.0);
    EXPECT_EQ(TurnPhotoAngle(270.0, 90.0), 0.0);

    EXPECT_FALSE(IsOrgCellOpenWithEnabled({"/work/a.jpg", "/work/b.jpg"}));
    EXPECT_TRUE(IsOrgCellOpenWithEnabled({"/work/a.jpg", ""}));
    EXPECT_FALSE(IsOrgCellOpenWithEnabled({}));
}
