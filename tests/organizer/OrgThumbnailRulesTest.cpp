// The organizer grid's decisions without a window: geometry, captions,
// labels, badges, tooltip, menu enabling, unplaced photos, arrows and clicks.

#include "organizer/OrgThumbnailRules.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/StringFunctions.h"

#include "support/FakeFoundationServices.h"

#include <Qt>

#include <gtest/gtest.h>

// The picture's side is 30 plus one and a half times the size, half pixels dropped: size 15 gives
// 52, size 50 gives 105. The cell is 20 wider and 10 higher than that. Captions add 55 to the
// height, and selvaro then adds 25 more and moves the text down by as much; without captions
// selvaro changes nothing.
TEST(OrgCellGeometry, SizeScaleCaptionsAndSelvaro)
{
    struct {
        int size;
        bool selvaro;
        bool captions;
        int width, height, imageRight, imageBottom, textTop, textBottom;
    } cases[] = {
        {15, false, true, 72, 117, 62, 57, 67, 97},
        {15, false, false, 72, 62, 62, 57, 0, 0},
        {15, true, true, 72, 142, 62, 57, 92, 122},
        {15, true, false, 72, 62, 62, 57, 0, 0},
        {200, false, true, 350, 395, 340, 335, 345, 375},
        {50, false, true, 125, 170, 115, 110, 120, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TThumbCellGeometry g;
        ASSERT_TRUE(ComputeThumbCellGeometry(c.size, c.selvaro, c.captions, &g));
        EXPECT_EQ(g.cell.cx, c.width);
        EXPECT_EQ(g.cell.cy, c.height);
        EXPECT_EQ(g.image.left, 10);
        EXPECT_EQ(g.image.top, 5);
        EXPECT_EQ(g.image.right, c.imageRight);
        EXPECT_EQ(g.image.bottom, c.imageBottom);
        EXPECT_EQ(g.text.top, c.textTop);
        EXPECT_EQ(g.text.bottom, c.textBottom);
        EXPECT_EQ(g.spacing.cx, 10);
        EXPECT_EQ(g.margin.x, 2);
    }
    // The reverse takes 50 off the width and divides by one and a half: 125 gives 50, but 72, the
    // width for size 15, gives 14. The geometry refuses 14, so a size read back from a width
    // cannot always be fed in again.
    EXPECT_EQ(ThumbScaleFromCellWidth(125), 50);
    EXPECT_EQ(ThumbScaleFromCellWidth(72), 14); // an odd size loses its half pixel
    TThumbCellGeometry untouched;
    // Marker values, so that a write by a refused call would show. The ends 15 and 200 themselves
    // are accepted above.
    untouched.cell = SIZE{1, 2};
    EXPECT_FALSE(ComputeThumbCellGeometry(14, false, true, &untouched));
    EXPECT_FALSE(ComputeThumbCellGeometry(201, false, true, &untouched));
    EXPECT_EQ(untouched.cell.cx, 1);
    EXPECT_EQ(untouched.cell.cy, 2);
}

TEST(OrgCaptions, ExtensionDroppedUnlessShown)
{
    EXPECT_EQ(ThumbCaption(QStringLiteral("IMG_0001.JPG"), false), QStringLiteral("IMG_0001"));
    // Just the part after the last dot goes, so a name with several dots keeps the others.
    EXPECT_EQ(ThumbCaption(QStringLiteral("a.b.jpg"), false), QStringLiteral("a.b"));
    EXPECT_EQ(ThumbCaption(QStringLiteral("noext"), false), QStringLiteral("noext"));
    EXPECT_EQ(ThumbCaption(QStringLiteral("a.b.jpg"), true), QStringLiteral("a.b.jpg"));
}

TEST(OrgLabels, ShownForARateTextOrAColourOtherThanGrey)
{
    CFakeFoundationServices texts;
    // Rates 1 to 5 take messages 34006 to 34010, so rate 3 reads 34008; rate 0 has no text.
    for (int n = 34006; n <= 34010; ++n)
        texts.m_messages[n] = QStringLiteral("stars%1").arg(n);
    // The rate comes first, then the colour. Colour 5 is the grey, which without a rate leaves
    // nothing to show.
    EXPECT_FALSE(IsOrgLabelShown(0, 5));
    EXPECT_TRUE(IsOrgLabelShown(0, 1));
    EXPECT_TRUE(IsOrgLabelShown(3, 5));
    EXPECT_EQ(GetRateText(3), QStringLiteral("stars34008"));
    EXPECT_TRUE(GetRateText(0).isEmpty());

    COLORREF colour = 0;
    ASSERT_TRUE(GetThumbLabelColour(1, &colour));
    EXPECT_EQ(colour, RGB(255, 61, 61));
    ASSERT_TRUE(GetThumbLabelColour(5, &colour));
    EXPECT_EQ(colour, RGB(167, 167, 167));
    // Colours run from 1 to 5; the call reports a number on either side by returning false.
    EXPECT_FALSE(GetThumbLabelColour(0, &colour));
    EXPECT_FALSE(GetThumbLabelColour(6, &colour));

    // Size 15 with captions: text rectangle (5, 67)-(62, 97).
    const RECT text{5, 67, 62, 97};
    const RECT label = ThumbLabelArea(text);
    // The label strip is 20 high, ends 5 above the text's top of 67 and lies 2 further right than
    // the text. The keyword strip, also 20 high, starts at 92, which is 5 above the text's bottom
    // of 97.
    EXPECT_EQ(label.left, 7);
    EXPECT_EQ(label.top, 42);
    EXPECT_EQ(label.right, 64);
    EXPECT_EQ(label.bottom, 62);
    const RECT keywords = ThumbKeywordArea(text);
    EXPECT_EQ(keywords.top, 92);
    EXPECT_EQ(keywords.bottom, 112);
}

// The badge is 680 plus the count up to 9. From 10 on it stays at 690, and a count of zero or less
// gives 0.
TEST(OrgBadges, OneToNineThenTen)
{
    EXPECT_EQ(OrgUseCountBadge(0), 0u);
    EXPECT_EQ(OrgUseCountBadge(-1), 0u);
    EXPECT_EQ(OrgUseCountBadge(1), 681u);
    EXPECT_EQ(OrgUseCountBadge(9), 689u);
    EXPECT_EQ(OrgUseCountBadge(10), 690u);
    EXPECT_EQ(OrgUseCountBadge(250), 690u);
}

TEST(OrgTooltip, FiveLinesWithNamesAsTheyAre)
{
    CQVXOrgThumbnailData record;
    record.m_displayName = QStringLiteral("R&D.jpg");
    record.SetPixelSize(640, 480);
    record.m_fileSize = 4096;
    record.m_shootingDate = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7));
    record.m_keywords = QStringList{QStringLiteral("sea"), QStringLiteral("sky")};
    EXPECT_EQ(OrgTooltipText(record),
              QStringLiteral("R&D.jpg\r\n640 x 480 pixel\r\n4 KB\r\ndate:2021/03/04 05:06:07\r\nsea,sky"));
    // A missing date keeps its line: each part is printed as -1, and padding the year to four
    // places turns it into -001.
    record.m_shootingDate = QDateTime();
    EXPECT_TRUE(OrgTooltipText(record).contains(QStringLiteral("date:-001/-1/-1 -1:-1:-1")));
}

// Opening the folder needs exactly one path. The program choice goes by the first path: photo
// before cached allows it, cached before photo does not, so the order of the list counts.
TEST(OrgItemMenu, OpenFolderForOnePhotoAndNoProgramChoiceInTheCache)
{
    const QString cache = QStringLiteral("/home/u/.local/share/T/Cache");
    const QString photo = QStringLiteral("/photos/a.jpg");
    const QString cached = cache + QStringLiteral("/copy.jpg");
    TOrgItemMenuState one = GetOrgItemMenuState({photo}, cache);
    EXPECT_TRUE(one.openFolderEnabled);
    EXPECT_TRUE(one.chooseProgramEnabled);
    TOrgItemMenuState two = GetOrgItemMenuState({photo, cached}, cache);
    EXPECT_FALSE(two.openFolderEnabled);
    EXPECT_TRUE(two.chooseProgramEnabled);
    TOrgItemMenuState firstCached = GetOrgItemMenuState({cached, photo}, cache);
    EXPECT_FALSE(firstCached.chooseProgramEnabled);
    EXPECT_FALSE(GetOrgItemMenuState({}, cache).openFolderEnabled);
}

TEST(OrgUnplaced, OnlyPhotosPlacedNowhere)
{
    const QStringList paths{QStringLiteral("/a.jpg"), QStringLiteral("/b.jpg"), QStringLiteral("/c.jpg")};
    // A count of zero makes a path unplaced; the paths found keep their order.
    auto uses = [](const QString& path) { return path == QStringLiteral("/b.jpg") ? 2 : 0; };
    EXPECT_EQ(CollectUnplacedPaths(paths, uses), (QStringList{QStringLiteral("/a.jpg"), QStringLiteral("/c.jpg")}));
    EXPECT_TRUE(CollectUnplacedPaths(paths, [](const QString&) { return 1; }).isEmpty());
}

// A target of -1 means there is nowhere to go. Down from 6 would be 10, one past the last item,
// and is refused instead of being pulled back to 9. A focus of -1 and a key such as Home give -1
// too.
TEST(OrgArrows, TargetsInsideTheListAndScrolling)
{
    // 10 items in rows of 4.
    struct {
        int key, focus, target;
    } cases[] = {
        {Qt::Key_Right, 0, 1}, {Qt::Key_Left, 0, -1}, {Qt::Key_Up, 2, -1},  {Qt::Key_Down, 2, 6},
        {Qt::Key_Down, 6, -1}, {Qt::Key_Right, 9, -1}, {Qt::Key_Up, 9, 5},   {Qt::Key_Left, -1, -1},
        {Qt::Key_Home, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        EXPECT_EQ(ThumbArrowTarget(c.key, c.focus, 4, 1, 10, true), c.target);
    }
    // Two rows of four visible from item 4.
    EXPECT_EQ(ThumbFirstVisibleFor(13, 4, 4, 2), 8);
    // The result is the first item of the top row. Item 13 lies in the row from 12, so 8 puts that
    // row at the bottom; item 2 lies above the view and its row becomes the top one; item 6 is
    // already visible and nothing moves.
    EXPECT_EQ(ThumbFirstVisibleFor(2, 4, 4, 2), 0);
    EXPECT_EQ(ThumbFirstVisibleFor(6, 4, 4, 2), 4);
}

TEST(OrgClicks, SelectionFocusAndWhatFollows)
{
    auto flags = [](std::initializer_list<int> on, int count) {
        std::vector<bool> v(size_t(count), false);
        for (int i : on)
            v[size_t(i)] = true;
        return v;
    };
    // A click is the item hit, -1 for empty space, then Ctrl, Shift and drag. A plain drag on a
    // selected item keeps the whole selection, so that all of it can be dragged. A Shift click
    // leaves the focus as the fixed end of the range, while a Shift drag moves it to the item hit.
    // Toggling off the focused item 3 hands the focus to 1, which is still selected.
    struct {
        const char* name;
        std::vector<bool> before;
        int focus;
        TThumbClick click;
        std::vector<bool> after;
        int newFocus;
        bool drag, band, notify;
    } cases[] = {
        {"plain", flags({1}, 5), 1, {3, false, false, false}, flags({3}, 5), 3, false, false, true},
        {"plain drag on selected keeps", flags({1, 3}, 5), 1, {3, false, false, true}, flags({1, 3}, 5), 3, true, false, true},
        {"plain drag on unselected", flags({1}, 5), 1, {2, false, false, true}, flags({2}, 5), 2, true, false, true},
        {"ctrl toggles on", flags({1}, 5), 1, {3, true, false, false}, flags({1, 3}, 5), 3, false, false, true},
        {"ctrl toggles off", flags({1, 3}, 5), 3, {3, true, false, false}, flags({1}, 5), 1, false, false, true},
        {"ctrl drag adds", flags({1}, 5), 1, {4, true, false, true}, flags({1, 4}, 5), 4, true, false, false},
        {"shift range", flags({1}, 5), 1, {3, false, true, false}, flags({1, 2, 3}, 5), 1, false, false, true},
        {"shift backwards", flags({4}, 5), 4, {2, false, true, false}, flags({2, 3, 4}, 5), 4, false, false, true},
        {"shift drag", flags({1}, 5), 1, {3, false, true, true}, flags({1, 2, 3}, 5), 3, true, false, false},
        {"shift without focus", flags({}, 5), -1, {3, false, true, false}, flags({3}, 5), 3, false, false, true},
        {"empty click", flags({1, 2}, 5), 2, {-1, false, false, false}, flags({}, 5), -1, false, false, true},
        {"empty drag bands", flags({1}, 5), 1, {-1, false, false, true}, flags({}, 5), -1, false, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ApplyThumbClick changes the selection in place, so it works on a copy of the row's start
        // state.
        std::vector<bool> selected = c.before;
        const TThumbClickResult r = ApplyThumbClick(selected, c.focus, c.click, true);
        EXPECT_EQ(selected, c.after);
        EXPECT_EQ(r.focus, c.newFocus);
        EXPECT_EQ(r.dragPending, c.drag);
        EXPECT_EQ(r.rubberBand, c.band);
        EXPECT_EQ(r.notifyNow, c.notify);
    }
    std::vector<bool> none = flags({1}, 5);
    // The last argument says whether a band may start. Without one the notice goes out at once,
    // while in the table's last row the band starts and the notice is held back.
    const TThumbClickResult noBand = ApplyThumbClick(none, 1, {-1, false, false, true}, false);
    EXPECT_FALSE(noBand.rubberBand);
    EXPECT_TRUE(noBand.notifyNow);
}
