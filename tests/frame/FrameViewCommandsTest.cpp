// The View menu's command group: zoom on a faked active page, the display
// switches on a display record.

#include "frame/CFrameViewCommands.h"

#include "definitions/TQVXPageDisplaySetting.h"
#include "frame/EditCommandRules.h"
#include "frame/TFrameEditState.h"
#include "model/LengthUnits.h"

#include "support/FakeFrameActivePage.h"
#include "support/FakeFrameEditSettings.h"
#include "support/FakeFrameOptions.h"

#include <gtest/gtest.h>

namespace {

// The group works on three things the tests can inspect: the faked page's zoom, the edit state and
// one display record. The record is handed out by reference, so a switch changes the very object
// the test reads, and each request to redraw the page windows only raises a counter.
class FrameViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.Open(CQVXLayerManager());
        group.Register(table);
    }

    CFakeFrameActivePage page;
    CFakeFrameOptions options;
    CFakeFrameEditSettings settings;
    TFrameEditState state{&settings};
    TQVXPageDisplaySetting display{};
    int refreshes = 0;
    CFrameViewCommands group{page,    options, state, [this]() -> TQVXPageDisplaySetting& { return display; },
                             [this] { ++refreshes; }, nullptr};
    CFrameCommandTable table;
};

TEST_F(FrameViewCommandsTest, AltWheelZoomsInStepsWithinItsLimits)
{
    // Starting just below the upper limit makes one wheel notch of 120 end at exactly 4.0, and the
    // second notch shows that the zoom stays there. The notch without Alt is refused, which leaves
    // it to whoever else handles the wheel.
    page.SetZoom(3.9);
    EXPECT_FALSE(group.OnZoomWheel(120, false));
    EXPECT_TRUE(group.OnZoomWheel(120, true));
    EXPECT_DOUBLE_EQ(page.GetZoom(), 4.0);
    group.OnZoomWheel(120, true);
    EXPECT_DOUBLE_EQ(page.GetZoom(), 4.0);
    // The lower end works the same way: from 0.3, two notches down end at 0.2 and not below it.
    page.SetZoom(0.3);
    group.OnZoomWheel(-120, true);
    group.OnZoomWheel(-120, true);
    EXPECT_DOUBLE_EQ(page.GetZoom(), 0.2);
    // The zoom tool zooms without Alt.
    state.tool = QVXTOOL_ZOOM;
    EXPECT_TRUE(group.OnZoomWheel(120, false));
}

TEST_F(FrameViewCommandsTest, TheZoomListSetsItsScaleOrFitsAndTheBarKeysStep)
{
    // The command's offset from the first list command is the index into these values. Offset 2
    // picks 50, a percentage, giving a zoom of 0.5; offset 0 picks -1, which stands for fitting
    // the page to the window; offset 3 is past the three entries and must leave the zoom alone.
    settings.m_zoomValues = {-1, 25, 50};
    table.Run(ID_QVX_ZOOMLIST_FIRST + 2);
    EXPECT_DOUBLE_EQ(page.GetZoom(), 0.5);
    table.Run(ID_QVX_ZOOMLIST_FIRST);
    EXPECT_TRUE(page.IsFitToWindow());
    // Leaving the fit for a known zoom lets the next check tell an ignored command from one that
    // changed something.
    page.SetZoom(1.0);
    table.Run(ID_QVX_ZOOMLIST_FIRST + 3);
    EXPECT_DOUBLE_EQ(page.GetZoom(), 1.0) << "beyond the list";
    table.Run(ID_QVX_ZOOM_IN_BAR);
    EXPECT_GT(page.GetZoom(), 1.0);
    table.Run(ID_QVX_ZOOM_FIT_BAR);
    EXPECT_TRUE(page.IsFitToWindow());
}

TEST_F(FrameViewCommandsTest, EachSwitchFlipsItsSettingAndEveryPageWindowShowsIt)
{
    // Each case reads its setting through a function because the settings live in different
    // places: the bleed switch is in the edit state, the others are in the display record, and the
    // spacing switch is kept in showPointer.
    struct Case {
        int command;
        std::function<bool()> on;
    } cases[] = {
        {ID_QVX_VIEW_RULER, [&] { return display.showRuler != 0; }},
        {ID_QVX_VIEW_GUIDELINES, [&] { return display.showGuideLine != 0; }},
        {ID_QVX_VIEW_SNAP_GUIDELINES, [&] { return display.absorbGuide != 0; }},
        {ID_QVX_VIEW_SMARTGUIDE, [&] { return display.showSmartGuide != 0; }},
        {ID_QVX_VIEW_SMARTGUIDE_SPACING, [&] { return display.showPointer != 0; }},
        {ID_QVX_VIEW_BLEED, [&] { return state.showBleed; }},
        {ID_QVX_VIEW_DESCRIPTION, [&] { return display.showDescription != 0; }},
    };
    // Running a command twice must restore the setting, whatever its starting value, and ask for
    // one refresh per run, hence two more on the counter.
    for (const Case& c : cases) {
        const bool before = c.on();
        const int refreshed = refreshes;
        table.Run(c.command);
        EXPECT_NE(c.on(), before) << c.command;
        table.Run(c.command);
        EXPECT_EQ(c.on(), before) << c.command;
        EXPECT_EQ(refreshes, refreshed + 2) << c.command;
    }
    // Unlike the switches, the units exclude one another: each command sets its own value in the
    // single rulerUnit field, so running them in turn replaces the unit before.
    const std::pair<int, int> units[] = {{ID_QVX_RULER_INCH, QVXUNIT_INCH},
                                         {ID_QVX_RULER_PIXEL, QVXUNIT_PIXEL},
                                         {ID_QVX_RULER_PERCENT, QVXUNIT_PERCENT},
                                         {ID_QVX_RULER_MM, QVXUNIT_MILLIMETER}};
    for (const auto& [command, unit] : units) {
        table.Run(command);
        EXPECT_EQ(display.rulerUnit, unit) << command;
    }
}

} // namespace
