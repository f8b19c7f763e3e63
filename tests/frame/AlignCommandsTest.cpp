// The alignment tool bar's command group on a faked active page.

#include "frame/CFrameAlignCommands.h"

#include "frame/TFrameEditState.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include "support/FakeFrameActivePage.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameOptions.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// Sets up the command group on fakes for the page, options and settings. Tests register the
// group's commands in the table and run them by id, then look at what the page recorded.
class AlignCommandsTest : public ::testing::Test {
protected:
    static std::unique_ptr<CQVX_LayerObject_Rectangle> Rect(double l, double t, double r, double b, bool locked)
    {
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(l, t, r, b);
        shape->locked = locked ? 1 : 0;
        return shape;
    }

    // The enabled state of every command the group updates.
    std::map<int, bool> Enabled() const
    {
        // Commands the group does not report are missing here, and reading one with [] gives
        // false, just like a disabled command.
        std::map<int, bool> enabled;
        group.UpdateCommands([&](int command, const TQVXEditUpdate& u) { enabled[command] = u.enabled; });
        return enabled;
    }

    CFakeFrameActivePage page;
    CFakeFrameOptions options;
    CFakeFrameEditSettings settings;
    TFrameEditState state{&settings};
    QWidget bar;
    // Built from the members above, so it must be declared after them. The bar is handed over
    // through a function that is called when the bar is needed.
    CFrameAlignCommands group{page, options, state, [this] { return &bar; }, nullptr};
    CFrameCommandTable table;
};

TEST_F(AlignCommandsTest, CommandsFollowRulesAAndBAndAMatchCommitsOnlyAChange)
{
    group.Register(table);
    EXPECT_FALSE(Enabled()[ID_QVX_ALIGN_LEFT]) << "no page window";
    CQVXLayerManager content;
    // Object 0 is locked and object 1 is not; both get selected below by these indexes.
    content.AddObject(Rect(10000, 10000, 20000, 20000, true));
    content.AddObject(Rect(30000, 10000, 40000, 20000, false));
    page.Open(content);
    CKD_LayerSelection both;
    both.Set(0);
    both.Set(1);
    page.SetSelectionSet(both);

    // With two objects selected, one of them locked, aligning and spacing are allowed but
    // distributing is not.
    std::map<int, bool> enabled = Enabled();
    EXPECT_TRUE(enabled[ID_QVX_ALIGN_LEFT]);
    EXPECT_TRUE(enabled[ID_QVX_INTERVAL_VERT]);
    EXPECT_FALSE(enabled[ID_QVX_DISTRIBUTE_HORZ]);
    EXPECT_TRUE(table.Run(ID_QVX_ALIGN_LEFT));
    EXPECT_EQ(page.Count("AlignLeft"), 1);

    // A match that changes nothing makes no undo state; one that does, one.
    const int states = page.history.GetStateCount();
    // The fake page reports no change yet, so the undo history must keep its length.
    table.Run(ID_QVX_MATCH_SIZE);
    EXPECT_EQ(page.history.GetStateCount(), states);
    page.matchChanges = 1;
    table.Run(ID_QVX_MATCH_SIZE);
    // Matching the size runs both the width and the height operation each time, also in the run
    // that changed nothing.
    EXPECT_EQ(page.Count("MatchWidthToCurrent"), 2);
    EXPECT_EQ(page.Count("MatchHeightToCurrent"), 2);
    // The two operations of one run together add a single undo state.
    EXPECT_EQ(page.history.GetStateCount(), states + 1);
}

TEST_F(AlignCommandsTest, EachButtonReachesItsOperation)
{
    group.Register(table);
    CQVXLayerManager content;
    page.Open(content);
    // Each command is paired with the name under which the fake page records the call.
    const std::pair<int, const char*> cases[] = {
        {ID_QVX_ALIGN_LEFT, "AlignLeft"},           {ID_QVX_ALIGN_HCENTER, "AlignHorzCenter"},
        {ID_QVX_ALIGN_RIGHT, "AlignRight"},         {ID_QVX_ALIGN_TOP, "AlignTop"},
        {ID_QVX_ALIGN_VCENTER, "AlignVertCenter"},  {ID_QVX_ALIGN_BOTTOM, "AlignBottom"},
        {ID_QVX_DISTRIBUTE_HORZ, "DistributeHorz"}, {ID_QVX_DISTRIBUTE_VERT, "DistributeVert"},
        {ID_QVX_MATCH_WIDTH, "MatchWidthToCurrent"}, {ID_QVX_MATCH_HEIGHT, "MatchHeightToCurrent"}};
    for (const auto& [command, operation] : cases) {
        // Cleared before each command, so the comparison below proves that it made exactly one
        // call and no other.
        page.calls.clear();
        ASSERT_TRUE(table.Run(command)) << command;
        EXPECT_EQ(page.calls, std::vector<std::string>{operation}) << command;
    }
    // Without a page window nothing is reached.
    page.active = false;
    // The commands stay registered and can still be run, but none of them may reach the page.
    page.calls.clear();
    for (const auto& [command, operation] : cases)
        table.Run(command);
    EXPECT_TRUE(page.calls.empty());
}

TEST_F(AlignCommandsTest, AutoAdjustFlipsTheSettingAndTheBarShowsAndHides)
{
    group.Register(table);
    // Starts from a known value: the first run turns the setting off and the second turns it on
    // again.
    settings.m_autoAdjust = true;
    table.Run(ID_QVX_AUTO_ADJUST);
    EXPECT_FALSE(settings.m_autoAdjust);
    table.Run(ID_QVX_AUTO_ADJUST);
    EXPECT_TRUE(settings.m_autoAdjust);

    bar.hide();
    table.Run(ID_QVX_VIEW_ALIGN_TOOLBAR);
    // isHidden tells whether the bar itself was hidden, whatever the state of a parent, so it
    // suits a check of the toggle.
    EXPECT_FALSE(bar.isHidden());
    table.Run(ID_QVX_VIEW_ALIGN_TOOLBAR);
    EXPECT_TRUE(bar.isHidden());
}

} // namespace
