// The tools tool bar's command group on a faked active page, with the
// frame's tool buttons as plain actions.

#include "frame/CFrameToolCommands.h"

#include "frame/EditCommandRules.h"
#include "frame/TFrameEditState.h"

#include "support/FakeFrameActivePage.h"
#include "support/FakeUiServices.h"

#include <QAction>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Commands are run by number through the table, as the frame would do, and the outcome is read
// from two places: the shared edit state, which holds the current tool and the colours, and the
// checked marks of the actions. The page and the services are fakes, so a test can count calls and
// choose what the colour picker answers.
class FrameToolCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int command : {ID_QVX_TOOL_SELECT, ID_QVX_TOOL_HAND, ID_QVX_TOOL_SHAPE, ID_QVX_TOOL_TEXT,
                            ID_QVX_TOOL_BACKCOLOR, ID_QVX_TOOL_ZOOM, ID_QVX_ZOOM_IN, ID_QVX_ZOOM_OUT})
            actions.insert(command, new QAction(&owner));
        CQVXLayerManager content;
        page.Open(content);
        group.Register(table);
    }

    // The commands whose buttons are checked.
    std::vector<int> Checked() const
    {
        // QMap iterates in ascending key order, so the result comes out sorted by command number;
        // a test must sort its own expectation before comparing.
        std::vector<int> checked;
        for (auto it = actions.begin(); it != actions.end(); ++it)
            if (it.value()->isChecked())
                checked.push_back(it.key());
        return checked;
    }

    QObject owner;
    QMap<int, QAction*> actions;
    CFakeFrameActivePage page;
    CFakeUiServices ui;
    TFrameEditState state{nullptr, &ui};
    // The group takes the page and the state in its constructor and finds buttons through this
    // fixture's map, so it has to be declared after them. The lookup gives null for a command that
    // SetUp did not insert.
    CFrameToolCommands group{page, state, [this](int command) { return actions.value(command); },
                             [] { return nullptr; }, [] { return nullptr; }, nullptr};
    CFrameCommandTable table;
};

TEST_F(FrameToolCommandsTest, EachToolBecomesCurrentWithOnlyItsButtonChecked)
{
    struct Case {
        int command;
        int tool;
        std::vector<int> checked;
    } cases[] = {
        {ID_QVX_TOOL_HAND, QVXTOOL_HAND, {ID_QVX_TOOL_HAND}},
        {ID_QVX_TOOL_TEXT, QVXTOOL_TEXT, {ID_QVX_TOOL_TEXT}},
        // The zoom tool keeps its zoom keys pressed with it.
        {ID_QVX_TOOL_ZOOM, QVXTOOL_ZOOM, {ID_QVX_ZOOM_IN, ID_QVX_ZOOM_OUT, ID_QVX_TOOL_ZOOM}},
        // No shape chosen on the bar: no tool.
        {ID_QVX_TOOL_SHAPE, QVXTOOL_NONE, {ID_QVX_TOOL_SHAPE}},
        {ID_QVX_TOOL_SELECT, QVXTOOL_SELECT, {ID_QVX_TOOL_SELECT}},
    };
    // The cases share one group and run in order, so each also proves that the button of the case
    // before was unchecked.
    for (const Case& c : cases) {
        ASSERT_TRUE(table.Run(c.command)) << c.command;
        EXPECT_EQ(state.tool, c.tool) << c.command;
        std::vector<int> expected = c.checked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Checked(), expected) << c.command;
    }
    // Text, zoom and shape ran after the hand, yet the hand is still the remembered tool, so this
    // field is not simply the tool that was current one step earlier.
    EXPECT_EQ(state.previousTool, QVXTOOL_HAND);
    EXPECT_EQ(page.Count("EndTextEdit"), 3) << "hand, shape and select end a text edit";
}

TEST_F(FrameToolCommandsTest, TheBackgroundColourIsKeptOnOkAndACancelReturnsToTheSelectTool)
{
    ui.pickerConfirms = true;
    ui.pickerChoice = 0x00AA00;
    table.Run(ID_QVX_TOOL_BACKCOLOR);
    EXPECT_EQ(state.backgroundColor, COLORREF(0x00AA00));
    EXPECT_EQ(state.tool, QVXTOOL_BACKCOLOR);
    EXPECT_EQ(state.colorDialog, 0);

    // The second choice differs from the first, so a cancelled colour that was stored anyway would
    // show as 0x0000FF.
    ui.pickerConfirms = false;
    ui.pickerChoice = 0x0000FF;
    table.Run(ID_QVX_TOOL_BACKCOLOR);
    EXPECT_EQ(state.backgroundColor, COLORREF(0x00AA00));
    EXPECT_EQ(state.tool, QVXTOOL_SELECT);
}

} // namespace
