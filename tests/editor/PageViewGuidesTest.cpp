// Guide lines and ruler units of the page view: the ruler settings of each
// unit, putting a set on the page, the position and erase commands, the unit
// and show commands, and how guide lines are drawn.

#include "PageViewFixture.h"
#include "ui/ProgramCommands.h"

#include "editor/CQVXGuideCommands.h"
#include "model/LengthUnits.h"

#include "support/FakeFoundationServices.h"

#include <QImage>

#include <optional>

namespace {

using PageViewGuidesCall = CFakeViewFrame::Call;

class PageViewGuidesTest : public PageViewTest {
public:
    // The first four texts are the formats in which a position is shown, the other four the unit
    // words that may follow a typed number. The finished area starts at 10000 and is 190000 wide
    // and 80000 high; percentages refer to these sizes, so the width of the whole page would give
    // other results.
    PageViewGuidesTest()
    {
        messages.m_messages = {{1973, "%.3f inch"}, {1974, "%.1f mm"}, {1975, "%.0f pixel"}, {1976, "%.2f %%"},
                               {2017, "inch"},      {2018, "mm"},      {2019, "pixel"},      {2020, "%"}};
        base.finishArea = CKD_RectW(10000, 0, 200000, 80000);
    }

    // The commands take a reference to the view, which Open creates, so they can only be made
    // after it. Tests set the base and the initial guide lines before calling this. As a member of
    // the derived class, commands is destroyed before the view it refers to.
    void OpenEmpty()
    {
        Open(*NewPage());
        commands = std::make_unique<CQVXGuideCommands>(*view, frame, settings);
    }
    TQVXCommandUpdate Update(UINT command) const
    {
        TQVXCommandUpdate update;
        EXPECT_TRUE(commands->OnUpdateCommand(command, &update));
        return update;
    }

    std::unique_ptr<CQVXGuideCommands> commands;

    // Reads the lines kept on the working page, as opposed to the live set in guides. A page
    // without a stored set counts as having no lines.
    std::vector<TQVXGuideLine> StoredLines() const
    {
        const TQVXGuideLineSet* stored = Working()->GetGuideLines();
        return stored ? stored->lines : std::vector<TQVXGuideLine>{};
    }

    CFakeFoundationServices messages;
};

TEST_F(PageViewGuidesTest, RulerUnitSetsIntervalSubdivisionsAndScreenScale)
{
    OpenEmpty();
    struct Case {
        int unit;
        int interval;
        int subdivisions;
    };
    // At 254 dpi: 10 mm, half an inch, 50 pixels (5 mm), 2 percent.
    for (const Case& c : {Case{1, 10000000, 10}, Case{2, 12700000, 10}, Case{3, 5000000, 10}, Case{5, 2000, 5}}) {
        // For lengths the interval is in thousandths of a page unit: half an inch is 12700 units,
        // hence 12700000. For percent it is in thousandths of a percent, so 2000 means 2 %. The
        // scale is screen pixels per page unit, with 25400 units to the inch, and does not depend
        // on the ruler unit.
        view->SetRulerUnit(c.unit, true);
        EXPECT_EQ(view->GetRulerUnit(), c.unit);
        EXPECT_TRUE(view->IsRulerShown()) << c.unit;
        EXPECT_EQ(view->GetRulerInterval(), c.interval) << c.unit;
        EXPECT_EQ(view->GetRulerSubdivisions(), c.subdivisions) << c.unit;
        EXPECT_DOUBLE_EQ(view->GetRulerScale(), 96.0 / 25400) << c.unit;
    }

    // Units 0 and 4 store the unit and the screen scale only.
    services.screenPixelsPerInch = 120.0;
    // The interval 2000 and the 5 subdivisions are left over from percent, the last case of the
    // loop above, so that case has to stay last. The rulers also remain shown although false is
    // passed. Only the scale follows the new screen density.
    for (int unit : {0, 4}) {
        view->SetRulerUnit(unit, false);
        EXPECT_EQ(view->GetRulerUnit(), unit);
        EXPECT_NEAR(view->GetRulerScale(), 120.0 / 25400, 1e-12);
        EXPECT_TRUE(view->IsRulerShown());
        EXPECT_EQ(view->GetRulerInterval(), 2000);
        EXPECT_EQ(view->GetRulerSubdivisions(), 5);
    }
}

TEST_F(PageViewGuidesTest, SetGuideLinesConvertsPercentAddsTheWhiteBaseOriginAndCommitsQuietly)
{
    base.originX = 100;  // pixels at 254 dpi: 10 mm
    base.originY = 20;   // 2 mm, computed as 1999.99... and truncated
    guides.originX = 1234;
    guides.originY = 567;
    OpenEmpty();

    TQVXGuideLineSet dropped;
    dropped.unit = QVXUNIT_PERCENT;
    dropped.originX = 999;
    dropped.originY = 888;
    // Percent positions are in thousandths of a percent. 25000 is a quarter of the height 80000,
    // so 20000, and the origin adds 1999, which gives 21999. The third entry has an orientation
    // that is neither 0 nor 1: it stays in the list, but at position 0.
    dropped.lines = {{0, 50000}, {1, 25000}, {7, 40000}};

    const int states = history.GetStateCount();
    // The second argument holds back the commit and the third adds the origin of the white base.
    // This call commits and shifts; the next one, as for undo, does neither; the one with plain
    // positions shifts without a commit, which is why the state count is still states + 1 at the
    // end. The ruler origin of the incoming set is not taken over.
    view->SetGuideLines(&dropped, false, true);
    // 50 % of the finished width 190000 is 95000, plus the origin 10000.
    const std::vector<TQVXGuideLine> expected = {{0, 105000}, {1, 21999}, {7, 0}};
    EXPECT_EQ(guides.lines, expected);
    EXPECT_EQ(guides.originX, 1234);
    EXPECT_EQ(guides.originY, 567);
    EXPECT_EQ(guides.unit, 0);
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(StoredLines(), expected);
    // The quiet commit reaches the page's working copy, then marks the book.
    ASSERT_EQ(frame.log.size(), 2u);
    EXPECT_EQ(frame.log[0].call, PageViewGuidesCall::WorkCopy);
    EXPECT_EQ(frame.log[1].call, PageViewGuidesCall::BookModified);

    // Undo and redo: converted, not shifted, nothing committed.
    frame.log.clear();
    view->SetGuideLines(&dropped, true, false);
    EXPECT_EQ(guides.lines, (std::vector<TQVXGuideLine>{{0, 95000}, {1, 20000}, {7, 0}}));
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_TRUE(frame.log.empty());

    // Internal-unit positions are taken as they are.
    TQVXGuideLineSet plain;
    plain.lines = {{0, 3000}, {0, 3000}};
    view->SetGuideLines(&plain, true, true);
    EXPECT_EQ(guides.lines, (std::vector<TQVXGuideLine>{{0, 13000}, {0, 13000}}));

    // Null changes nothing.
    const TQVXGuideLineSet before = guides;
    view->SetGuideLines(nullptr, false, true);
    EXPECT_EQ(guides, before);
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_TRUE(frame.log.empty());
}

TEST_F(PageViewGuidesTest, PositionCommandReadsTheTextInTheRulerUnit)
{
    struct Case {
        const char* name;
        int unit;
        int orientation;
        int position;
        int origin;
        const char* shown;
        const char* typed;
        std::optional<int> moved;  // none: no change
    };
    // The text shown is the position less the ruler origin, and a typed number is converted and
    // has the origin added back. A line at 20000 with origin 5000 shows 15.0 mm, and "1 inch" puts
    // it at 25400 + 5000 = 30400. A number alone is read in the ruler unit, while a unit word
    // overrides it. With an unknown word or no number the line stays and nothing is committed.
    const std::vector<Case> cases = {
        {"bare number in mm", 1, 0, 20000, 0, "20.0 mm", "30", 30000},
        {"origin shown negative, zero typed", 1, 0, 0, 5000, "-5.0 mm", "0", 5000},
        {"inch word in a mm view", 1, 0, 20000, 5000, "15.0 mm", "1 inch", 30400},
        {"percent word in a mm view", 1, 0, 20000, 0, "20.0 mm", "10 %", 19000},
        {"bare number in percent", 5, 0, 95000, 0, "50.00 %", "25", 47500},
        {"percent of the height", 5, 1, 20000, 4000, "20.00 %", "50%", 44000},
        {"bare number in inches", 2, 0, 25400, 0, "1.000 inch", "2", 50800},
        {"bare number in pixels", 3, 1, 10000, 0, "100 pixel", "250", 25000},
        {"mm word in a pixel view", 3, 0, 10000, 0, "100 pixel", "12.5mm", 12500},
        {"unknown word", 5, 0, 95000, 0, "50.00 %", "3 cm", std::nullopt},
        {"no number", 1, 0, 20000, 0, "20.0 mm", "mm", std::nullopt},
    };
    OpenEmpty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line at index 0 has the other orientation and must keep 777, which shows that the
        // command goes by the picked index and not by the first line it finds.
        guides.lines = {{1 - c.orientation, 777}, {c.orientation, c.position}};
        guides.originX = c.orientation == 0 ? c.origin : 0;
        guides.originY = c.orientation == 1 ? c.origin : 0;
        view->SetRulerUnit(c.unit, true);
        commands->SetLineUnderCursor(1);
        QString shown;
        int askedOrientation = -1;
        // Stands in for the dialog: it receives the text to show and leaves the typed one in the
        // same string. Returning true confirms it, false cancels.
        commands->SetPositionPrompt([&](int orientation, QString& text) {
            askedOrientation = orientation;
            shown = text;
            text = QString::fromUtf8(c.typed);
            return true;
        });
        const int states = history.GetStateCount();
        frame.log.clear();
        if (c.orientation == 0)
            commands->OnCmdMsg(ID_QVX_GUIDELINE_POSITION_X);
        else
            commands->OnCmdMsg(ID_QVX_GUIDELINE_POSITION_Y);
        EXPECT_EQ(askedOrientation, c.orientation);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        EXPECT_EQ(guides.lines[0].position, 777);
        EXPECT_EQ(guides.lines[1].position, c.moved.value_or(c.position));
        EXPECT_EQ(history.GetStateCount(), states + (c.moved ? 1 : 0));
        EXPECT_EQ(frame.Count(PageViewGuidesCall::BookModified), c.moved ? 1 : 0);
        EXPECT_EQ(frame.Count(PageViewGuidesCall::Send) + frame.Count(PageViewGuidesCall::Post), 0);
        if (c.moved) {
            EXPECT_EQ(StoredLines(), guides.lines);
        }
    }
}

TEST_F(PageViewGuidesTest, PositionAndEraseNeedAPickedShownLine)
{
    guides.lines = {{0, 1000}, {1, 2000}, {0, 3000}};
    OpenEmpty();
    view->SetRulerUnit(1, true);
    int prompts = 0;
    commands->SetPositionPrompt([&](int, QString& text) {
        ++prompts;
        text = "50";
        return true;
    });
    const int states = history.GetStateCount();

    // Nothing picked: no dialog, no change.
    commands->SetLineUnderCursor(-1);
    commands->OnCmdMsg(ID_QVX_GUIDELINE_POSITION_X);
    commands->OnCmdMsg(ID_QVX_GUIDELINE_ERASE);
    EXPECT_EQ(prompts, 0);

    // Hidden guide lines: the dialog runs, its result is dropped; erasing does nothing.
    view->Display().showGuideLines = false;
    commands->SetLineUnderCursor(0);
    commands->OnCmdMsg(ID_QVX_GUIDELINE_POSITION_X);
    EXPECT_EQ(prompts, 1);
    commands->OnCmdMsg(ID_QVX_GUIDELINE_ERASE);
    EXPECT_EQ(guides.lines.size(), 3u);
    EXPECT_EQ(guides.lines[0].position, 1000);

    // A cancelled dialog changes nothing.
    view->Display().showGuideLines = true;
    commands->SetPositionPrompt([](int, QString& text) {
        text = "50";
        return false;
    });
    commands->OnCmdMsg(ID_QVX_GUIDELINE_POSITION_X);
    EXPECT_EQ(guides.lines[0].position, 1000);
    EXPECT_EQ(history.GetStateCount(), states);
    EXPECT_TRUE(frame.log.empty());

    // Erasing commits a state without the line; the lines after it move down.
    commands->SetLineUnderCursor(1);
    commands->OnCmdMsg(ID_QVX_GUIDELINE_ERASE);
    const std::vector<TQVXGuideLine> left = {{0, 1000}, {0, 3000}};
    EXPECT_EQ(guides.lines, left);
    EXPECT_EQ(StoredLines(), left);
    // The pick is cleared after an erase. Index 1 now belongs to the line from 3000, and a second
    // erase would otherwise take that one.
    EXPECT_EQ(commands->GetLineUnderCursor(), -1);
    EXPECT_EQ(history.GetStateCount(), states + 1);
    EXPECT_EQ(frame.Count(PageViewGuidesCall::BookModified), 1);
    EXPECT_EQ(frame.Count(PageViewGuidesCall::Send) + frame.Count(PageViewGuidesCall::Post), 0);
}

TEST_F(PageViewGuidesTest, UnitAndShowCommandsChangeTheSettingAndRefreshAllWindows)
{
    OpenEmpty();
    // The frame gives every page window the settings again.
    frame.onRefreshAll = [&] {
        // The commands change the settings and ask the frame for a refresh; they do not set the
        // view themselves. This stands in for the frame's part, and without it the checks on the
        // view below would still see the old unit and the old visibility.
        view->SetRulerUnit(settings.display.rulerUnit, settings.display.showRuler != 0);
        view->Display().showGuideLines = settings.display.showGuideLine != 0;
    };
    struct Case {
        UINT command;
        int unit;
    };
    for (const Case& c : {Case{ID_QVX_RULER_INCH, 2}, Case{ID_QVX_RULER_PIXEL, 3}, Case{ID_QVX_RULER_PERCENT, 5},
                          Case{ID_QVX_RULER_MM, 1}}) {
        frame.log.clear();
        EXPECT_TRUE(commands->OnCmdMsg(c.command));
        EXPECT_EQ(settings.display.rulerUnit, c.unit);
        EXPECT_EQ(frame.Count(PageViewGuidesCall::RefreshAll), 1);
        EXPECT_EQ(view->GetRulerUnit(), c.unit);
        const TQVXCommandUpdate marks[] = {Update(ID_QVX_RULER_MM), Update(ID_QVX_RULER_INCH),
                                           Update(ID_QVX_RULER_PIXEL), Update(ID_QVX_RULER_PERCENT)};
        const int units[] = {1, 2, 3, 5};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(marks[i].radio);
            EXPECT_EQ(marks[i].checked, units[i] == c.unit) << c.unit << " " << units[i];
        }
    }

    settings.display.showGuideLine = 1;
    commands->OnCmdMsg(ID_QVX_SHOW_GUIDELINES);
    EXPECT_EQ(settings.display.showGuideLine, 0);
    EXPECT_FALSE(view->Display().showGuideLines);
    EXPECT_FALSE(Update(ID_QVX_SHOW_GUIDELINES).checked);
    // A nonzero value other than 1 also counts as shown, so the first toggle gives 0. Switching on
    // again then stores 1, not the earlier 7.
    settings.display.showGuideLine = 7;
    commands->OnCmdMsg(ID_QVX_SHOW_GUIDELINES);
    EXPECT_EQ(settings.display.showGuideLine, 0);
    commands->OnCmdMsg(ID_QVX_SHOW_GUIDELINES);
    EXPECT_EQ(settings.display.showGuideLine, 1);
    EXPECT_TRUE(Update(ID_QVX_SHOW_GUIDELINES).checked);
}

TEST_F(PageViewGuidesTest, GuideLinesDrawnOnceAndVisibleWhenInverted)
{
    // Page pixel 100 across and 60 down (250 units each).
    guides.lines = {{0, 25000}, {0, 25000}, {1, 15000}, {5, 20000}};
    OpenEmpty();
    // The points lie on one line each, away from the crossing at (100, 60). The vertical line is
    // in the set twice: drawn twice with XOR it would cancel itself out and leave white paper, so
    // the check on this point covers the duplicate.
    const POINT vertical = At(100, 200);
    const POINT horizontal = At(300, 60);
    const POINT elsewhere = At(200, 200);

    struct Case {
        int inversion;
        bool shown;
        QRgb expected;
    };
    // Blue 0xFF0000 inverted is yellow, which XOR white gives blue again.
    for (const Case& c : {Case{1, true, 0xFF0000FF}, Case{0, true, 0xFF0000FF}, Case{1, false, 0xFFFFFFFF}}) {
        // The setting holds the colour with blue in the high byte, while the image pixel has blue
        // in the low byte and opaque alpha on top. 0xFF0000 is therefore expected as 0xFF0000FF.
        settings.display.guidelineColor = 0xFF0000;
        settings.display.guidelineInversion = c.inversion;
        view->Display().showGuideLines = c.shown;
        view->SetZoom(-1.0, POINT{-1, -1});
        const QImage image = view->GrabView();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(vertical.x, vertical.y), c.expected) << c.inversion << c.shown;
        EXPECT_EQ(image.pixel(horizontal.x, horizontal.y), c.expected) << c.inversion << c.shown;
        EXPECT_EQ(image.pixel(elsewhere.x, elsewhere.y), 0xFFFFFFFFu);
    }
}

}  // namespace
