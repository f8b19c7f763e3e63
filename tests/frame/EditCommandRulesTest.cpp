/*
 * Checks the rules that turn a plain state struct, or plain numbers, into answers about edit
 * commands: enabled or checked, which zoom scale, where a paste lands, which limit message, which
 * gap. No window is opened; a test fills a state or a table of cases, calls free functions and
 * compares what they return. Tests that need a page begin with WithPage and change only the fields
 * they are about. The tests on buffered objects and on gap texts also set up a fake foundation
 * first, the latter filling in its unit words.
 */
#include "foundation/ProgramMessages.h"
#include "frame/EditCommandRules.h"
#include "ui/ProgramCommands.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include "support/FakeFoundationServices.h"

#include <gtest/gtest.h>

namespace {

// The common starting point: a page window and an open book, every other field at its default. A
// test that needs one of the two missing clears it afterwards.
TQVXEditCommandState WithPage()
{
    TQVXEditCommandState s;
    s.pageWindow = true;
    s.bookOpen = true;
    return s;
}

} // namespace

TEST(EditCommandRulesTest, ToolsAreCheckedByTheCurrentTool)
{
    // Several tools may share one command: rectangle, ellipse and line all check the shape
    // command, so the mapping cannot be turned round to find the tool.
    struct Case {
        int tool;
        int checkedCommand;
    } cases[] = {{QVXTOOL_SELECT, ID_QVX_TOOL_SELECT}, {QVXTOOL_HAND, ID_QVX_TOOL_HAND},
                 {QVXTOOL_RECTANGLE, ID_QVX_TOOL_SHAPE}, {QVXTOOL_ELLIPSE, ID_QVX_TOOL_SHAPE},
                 {QVXTOOL_LINE, ID_QVX_TOOL_SHAPE}, {QVXTOOL_TEXT, ID_QVX_TOOL_TEXT},
                 {QVXTOOL_BACKCOLOR, ID_QVX_TOOL_BACKCOLOR}, {QVXTOOL_ZOOM, ID_QVX_TOOL_ZOOM},
                 {QVXTOOL_ZOOMOUT, ID_QVX_ZOOM_OUT}};
    // The zoom-in command is left out on purpose. It is checked along with the zoom tool's own
    // command, so in this list it would break the expectation that exactly one command is checked
    // per tool.
    const int tools[] = {ID_QVX_TOOL_SELECT, ID_QVX_TOOL_HAND, ID_QVX_TOOL_SHAPE, ID_QVX_TOOL_TEXT,
                         ID_QVX_TOOL_BACKCOLOR, ID_QVX_TOOL_ZOOM, ID_QVX_ZOOM_OUT};
    for (const Case& c : cases) {
        TQVXEditCommandState s = WithPage();
        s.tool = c.tool;
        for (int command : tools) {
            const TQVXEditUpdate u = EditCommandUpdate(command, s);
            EXPECT_TRUE(u.known && u.enabled) << command;
            EXPECT_EQ(u.checked, command == c.checkedCommand) << "tool " << c.tool << " command " << command;
        }
        // Without a page window the tools are off; the bar's zoom buttons stay on.
        s.pageWindow = false;
        // The current tool is still set here, so this shows that a missing page window alone turns
        // the commands off.
        for (int command : tools)
            EXPECT_FALSE(EditCommandUpdate(command, s).enabled) << command;
        for (int command : {ID_QVX_ZOOM_IN_BAR, ID_QVX_ZOOM_OUT_BAR, ID_QVX_ZOOM_FIT, ID_QVX_ZOOM_FIT_BAR})
            EXPECT_TRUE(EditCommandUpdate(command, s).enabled) << command;
    }
    // The zoom-in key follows the zoom tool.
    TQVXEditCommandState s = WithPage();
    s.tool = QVXTOOL_ZOOM;
    EXPECT_TRUE(EditCommandUpdate(ID_QVX_ZOOM_IN, s).checked);
    // A number the rules do not handle comes back as not known, which is a different answer from
    // known but disabled.
    EXPECT_FALSE(EditCommandUpdate(32000, s).known);
}

TEST(EditCommandRulesTest, ClipboardAndEditCommandsFollowTheSelectionAndBuffer)
{
    // Copy needs only a current object; cutting, deleting and rotating need something unlocked in
    // the selection as well. Paste depends on the book and the buffer: the third and fourth rows
    // differ only in the book, and only paste changes.
    struct Case {
        bool current, unlocked, bookOpen;
        int buffer;
        bool copy, cut, paste;
    } cases[] = {
        {false, false, true, 0, false, false, false},
        {true, false, true, 0, true, false, false},   // all locked: copy only
        {true, true, true, 2, true, true, true},
        {true, true, false, 2, true, true, false},    // no book: nothing to paste into
    };
    for (const Case& c : cases) {
        TQVXEditCommandState s = WithPage();
        s.currentObject = c.current;
        s.unlockedSelection = c.unlocked;
        s.bookOpen = c.bookOpen;
        s.bufferCount = c.buffer;
        EXPECT_EQ(EditCommandUpdate(ID_QVX_EDIT_COPY, s).enabled, c.copy);
        for (int command : {ID_QVX_EDIT_CUT, ID_QVX_EDIT_DELETE, ID_QVX_TOOL_DELETE, ID_QVX_ROTATE_LEFT,
                            ID_QVX_ROTATE_RIGHT})
            EXPECT_EQ(EditCommandUpdate(command, s).enabled, c.cut) << command;
        EXPECT_EQ(EditCommandUpdate(ID_QVX_EDIT_PASTE, s).enabled, c.paste);
    }
}

TEST(EditCommandRulesTest, DisplayTogglesAndUnits)
{
    TQVXEditCommandState s;  // no page window, no book
    s.showGuideLines = false;
    s.absorbGuides = true;
    // Snapping is off while the guide lines are hidden.
    EXPECT_FALSE(EditCommandUpdate(ID_QVX_VIEW_SNAP_GUIDELINES, s).enabled);
    // The snapping setting itself is still true here. The check mark shows the setting only while
    // the guide lines are visible, and returns once they are, without being set again.
    EXPECT_FALSE(EditCommandUpdate(ID_QVX_VIEW_SNAP_GUIDELINES, s).checked);
    s.showGuideLines = true;
    EXPECT_TRUE(EditCommandUpdate(ID_QVX_VIEW_SNAP_GUIDELINES, s).enabled);
    EXPECT_TRUE(EditCommandUpdate(ID_QVX_VIEW_SNAP_GUIDELINES, s).checked);
    // Bleed and description objects need a book.
    s.showBleed = true;
    EXPECT_FALSE(EditCommandUpdate(ID_QVX_VIEW_BLEED, s).enabled);
    EXPECT_FALSE(EditCommandUpdate(ID_QVX_VIEW_DESCRIPTION, s).enabled);
    s.bookOpen = true;
    EXPECT_TRUE(EditCommandUpdate(ID_QVX_VIEW_BLEED, s).checked);
    EXPECT_TRUE(EditCommandUpdate(ID_QVX_VIEW_DESCRIPTION, s).enabled);
    // The state still has no page window, so the ruler and the description toggle are shown not to
    // depend on one.
    EXPECT_TRUE(EditCommandUpdate(ID_QVX_VIEW_RULER, s).enabled);

    // 5 is the ruler unit for percent. All four unit commands report themselves as radio items,
    // the unchecked ones too.
    s.rulerUnit = 5;
    for (int command : {ID_QVX_RULER_MM, ID_QVX_RULER_INCH, ID_QVX_RULER_PIXEL, ID_QVX_RULER_PERCENT}) {
        const TQVXEditUpdate u = EditCommandUpdate(command, s);
        EXPECT_TRUE(u.radio);
        EXPECT_EQ(u.checked, command == ID_QVX_RULER_PERCENT) << command;
    }
}

TEST(EditCommandRulesTest, ZoomListMarksTheMatchingEntry)
{
    // Two entries are not percentages: -1 stands for the fitted view and 0 for any scale the list
    // does not name.
    const QList<int> values{-1, 25, 50, 100, 0};
    TQVXEditCommandState s = WithPage();
    s.fitted = true;
    // 0.5 would match the 50 entry, but a fitted view takes precedence, so only -1 is marked. Once
    // fitted is cleared the same scale marks 50.
    s.scale = 0.5;
    for (int v : values)
        EXPECT_EQ(ZoomListUpdate(v, values, s).checked, v == -1) << v;
    s.fitted = false;
    for (int v : values)
        EXPECT_EQ(ZoomListUpdate(v, values, s).checked, v == 50) << v;
    s.scale = 0.37;
    for (int v : values)
        EXPECT_EQ(ZoomListUpdate(v, values, s).checked, v == 0) << v;
    s.pageWindow = false;
    EXPECT_FALSE(ZoomListUpdate(50, values, s).enabled);
}

TEST(EditCommandRulesTest, ZoomStepsAndTheCustomPercentage)
{
    // One wheel turn moves the scale by 0.2 and the result stays within 0.2 and 4.0: 3.9 + 0.2
    // would be 4.1 and becomes 4.0, and 0.3 - 0.2 becomes 0.2. A turn of 0 changes nothing.
    EXPECT_DOUBLE_EQ(WheelZoomScale(4.0, 120), 4.0);
    EXPECT_DOUBLE_EQ(WheelZoomScale(3.9, 120), 4.0);
    EXPECT_DOUBLE_EQ(WheelZoomScale(0.2, -120), 0.2);
    EXPECT_DOUBLE_EQ(WheelZoomScale(0.3, -120), 0.2);
    EXPECT_DOUBLE_EQ(WheelZoomScale(1.0, 120), 1.2);
    EXPECT_DOUBLE_EQ(WheelZoomScale(1.0, 0), 1.0);

    // Typed percentages have a lower floor than the wheel, 0.15: "7" would be 0.07 and is raised
    // to it. A leading zero, a point, a sign or an empty text gives no scale, yet a lone "0" is
    // accepted and raised. The last text is too large for a 32-bit int and must still end at 4.0.
    struct Case {
        const char* text;
        std::optional<double> scale;
    } cases[] = {{"012", std::nullopt}, {"12.5", std::nullopt}, {"", std::nullopt}, {"-5", std::nullopt},
                 {"1000", 4.0}, {"7", 0.15}, {"150", 1.5}, {"0", 0.15}, {"99999999999", 4.0}};
    for (const Case& c : cases)
        EXPECT_EQ(CustomZoomScale(QString::fromLatin1(c.text)), c.scale) << c.text;
}

TEST(EditCommandRulesTest, UndoKeepsTheSelectionOnlyWhenTheCountStays)
{
    EXPECT_TRUE(KeepsSelectionAfterStep(5, 5));
    EXPECT_FALSE(KeepsSelectionAfterStep(5, 4));
    EXPECT_FALSE(KeepsSelectionAfterStep(4, 5));
    // Only the step from shown to not shown, in that argument order, gives the view result among
    // these cases.
    EXPECT_EQ(GuideLinesAfterStep(true, false), QVXSTEPGUIDES_VIEW);
    EXPECT_EQ(GuideLinesAfterStep(true, true), QVXSTEPGUIDES_STATE);
    EXPECT_EQ(GuideLinesAfterStep(false, false), QVXSTEPGUIDES_STATE);
}

TEST(EditCommandRulesTest, PastesLandASixthFurtherEachTime)
{
    // The corners are left, top, right and bottom, so the box is 60 wide and 120 high and a sixth
    // is 10 and 20. The first paste lands at (70, 140), the third at (90, 180).
    const CKD_RectW bounds(60, 120, 120, 240);
    for (int counter = 1; counter <= 3; ++counter) {
        const CKD_PointW p = PasteTopLeft(bounds, counter);
        EXPECT_DOUBLE_EQ(p.x, 60 + 10.0 * counter);
        EXPECT_DOUBLE_EQ(p.y, 120 + 20.0 * counter);
    }
}

TEST(EditCommandRulesTest, PasteLimitsCountWhatThePasteAdds)
{
    // The sums sit on both sides of each limit: 250 + 5 = 255 objects pass and 256 do not; 98 + 2
    // = 100 image boxes pass and 101 do not. A result of 0 means the paste may go ahead.
    struct Case {
        TQVXObjectCounts added, page;
        int message;
    } cases[] = {
        {{6, 0}, {250, 0}, 30007},
        {{5, 0}, {250, 0}, 0},
        {{10, 0}, {246, 0}, 30007},   // a group of 10 counts 10
        {{3, 3}, {10, 98}, 30009},
        {{3, 2}, {10, 98}, 0},
        {{300, 200}, {0, 0}, 30007},  // objects are checked first
    };
    for (const Case& c : cases)
        EXPECT_EQ(PasteLimitMessage(c.added, c.page), c.message) << c.added.objects << "+" << c.page.objects;
}

TEST(EditCommandRulesTest, ABufferedGroupCountsItsMembers)
{
    CFakeFoundationServices foundation;
    // This vector owns the members; the group holds only raw pointers to them.
    std::vector<std::unique_ptr<CKD_LayerObjBase>> members;
    auto group = std::make_unique<CQVXGroupObject>();
    for (int i = 0; i < 10; ++i) {
        // The cast gives both branches one type. Pointers to a box and to a rectangle do not
        // convert to each other, so the expression would not compile without it.
        members.push_back(i < 4 ? std::unique_ptr<CKD_LayerObjBase>(std::make_unique<CQVX_LayerObject_Box>())
                                : std::make_unique<CQVX_LayerObject_Rectangle>());
        group->members.push_back(members.back().get());
    }
    std::vector<std::unique_ptr<CKD_LayerObjBase>> buffer;
    buffer.push_back(std::move(group));
    buffer.push_back(std::make_unique<CQVX_LayerObject_Box>());
    const TQVXObjectCounts counts = CountPastedObjects(buffer);
    // Ten members and the single box make 11; the group itself adds nothing. Four of the members
    // are boxes, which with the single one gives 5.
    EXPECT_EQ(counts.objects, 11);
    EXPECT_EQ(counts.imageBoxes, 5);
    // The members belong to this test, not to the group.
    static_cast<CQVXGroupObject*>(buffer.front().get())->members.clear();
}

TEST(EditCommandRulesTest, AlignmentRulesAAndB)
{
    using Items = std::vector<TQVXArrangeItem>;
    // The three flags are, in order, locked, fixed by the template, and current.
    const TQVXArrangeItem lockedRect{LAYEROBJ_RECTANGLE, true, false, false};
    const TQVXArrangeItem freeRect{LAYEROBJ_RECTANGLE, false, false, false};
    const TQVXArrangeItem currentBox{LAYEROBJ_PICTURE, false, false, true};
    const TQVXArrangeItem freeText{LAYEROBJ_TEXT, false, false, false};
    const TQVXArrangeItem fixedBox{LAYEROBJ_PICTURE, false, true, false};
    const TQVXArrangeItem group{LAYEROBJ_GROUP, true, false, false};
    struct Case {
        const char* name;
        Items items;
        bool align, distribute, match;
    } cases[] = {
        {"locked and free rectangle", {lockedRect, freeRect}, true, false, true},
        {"both locked", {lockedRect, lockedRect}, false, false, false},
        {"current box and free text", {currentBox, freeText}, true, false, false},
        {"fixed template box", {fixedBox, lockedRect, lockedRect}, false, false, false},
        {"another kind enables", {lockedRect, group, lockedRect}, true, true, true},
        {"three with one free", {lockedRect, lockedRect, freeRect}, true, true, true},
        {"one only", {freeRect}, false, false, false},
    };
    for (const Case& c : cases) {
        // The number is the least count of objects: 2 for aligning, 3 for distributing. That is
        // why two rectangles with one free can be aligned but not distributed.
        EXPECT_EQ(IsArrangeEnabled(c.items, 2), c.align) << c.name;
        EXPECT_EQ(IsArrangeEnabled(c.items, 3), c.distribute) << c.name;
        EXPECT_EQ(IsMatchSizeEnabled(c.items), c.match) << c.name;
    }
}

TEST(EditCommandRulesTest, GapsFromTheGapDialog)
{
    CFakeFoundationServices foundation;
    foundation.m_messages[kMsgUnitInch] = QStringLiteral("inch");
    foundation.m_messages[kMsgUnitMillimeter] = QStringLiteral("mm");
    foundation.m_messages[kMsgUnitPixel] = QStringLiteral("pixel");
    foundation.m_messages[kMsgUnitPercent] = QStringLiteral("%");
    TQVXGapContext c;
    c.dpi = 350;
    // Page sizes and gaps are in thousandths of a millimetre: 5 mm gives 5000, one inch 25400, and
    // 10 percent of the 300000 height 30000.
    c.pageWidth = 200000;
    c.pageHeight = 300000;
    c.percentWord = QStringLiteral("%");
    struct Case {
        int unit;
        const char* text;
        bool vertical;
        std::optional<double> gap;
    } cases[] = {
        {1, "5", true, 5000.0},
        {1, "10 %", true, 30000.0},       // the percent word: share of the page height
        {1, "10 %", false, 20000.0},      // and of the width
        {5, "10", false, 20000.0},        // a bare number under percent
        {2, "1", true, 25400.0},
        {1, "1 inch", true, 25400.0},
        {1, "abc", true, std::nullopt},   // unreadable: no change
        {1, "5 cm", true, std::nullopt},
    };
    for (const Case& k : cases) {
        // The ruler unit, here 1 for millimetres, 2 for inches and 5 for percent, applies only to
        // a bare number; a unit word in the text overrides it.
        c.rulerUnit = k.unit;
        const std::optional<double> gap = GapFromText(QString::fromLatin1(k.text), k.vertical, c);
        // Stops the test on a mismatch, so the expected gap is known to exist when it is read
        // below.
        ASSERT_EQ(gap.has_value(), k.gap.has_value()) << k.text;
        if (gap) {
            EXPECT_NEAR(*gap, *k.gap, 1e-6) << k.text;
        }
    }
}
