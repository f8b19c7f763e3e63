// The property tool bar's value fields on a faked active page over a page of
// a real book: what a typed value hands to the page's field operations.

#include "frame/CFrameFieldCommands.h"

#include "editor/CMenuExtention.h"
#include "editor/PropertyToolbarRules.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "ui/ProgramCommands.h"

#include "support/FakeFrameActivePage.h"
#include "support/FakeFrameOptions.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// Types text into the property bar's value fields, runs each field's command through the command
// table and checks what reaches the faked page. SetUp puts one rectangle on a page and shows its
// values on the bar, so the tests begin with the same shown texts. The page fake records its calls
// by name, with the last code, rectangle and value; the bar's field text tells whether a refused
// entry was put back. The order within a test matters: the text is set first, then the command is
// run.
class FrameFieldCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        for (int n : {1973, 1974, 1975})
            options.m_messages[n] = n == 1973 ? "%.3f" : n == 1974 ? "%.2f" : "%.0f";
        messages.m_messages[kMsgFormatInch] = "%.3f";
        messages.m_messages[kMsgFormatMillimeter] = "%.2f";
        messages.m_messages[kMsgFormatPixel] = "%.0f";
        // The doubled percent sign prints a single one, so a ratio of 100 reads 100.0%.
        messages.m_messages[kMsgFormatPercent] = "%.1f%%";
        messages.m_messages[kMsgFormatAngle] = "%.1f";
        options.m_messages[kMsgUnitMillimeter] = "mm";
        options.m_messages[kMsgUnitPercent] = "%";
        ASSERT_EQ(bar.OnCreate(), 0);
        page.Open(*project->GetCurrentState(1));
        fields.Register(table);
        // One selected rectangle, shown on the bar as the frame shows it.
        auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
        // Coordinates are thousandths of the shown unit: the left edge 10000 shows as 10.00, and
        // the width 110000 - 10000 = 100000 as 100.00.
        shape->rect = CKD_RectW(10000, 20000, 110000, 120000);
        page.GetWorkingPage()->AddObject(std::move(shape));
        page.CommitChange(true);
        page.SelectLayerObject(0, false);
        TQVXFieldSpace space;
        space.pageWidth = page.GetWorkingPage()->GetPageWidth();
        space.pageHeight = page.GetWorkingPage()->GetPageHeight();
        space.unit = page.GetRulerUnit();
        space.dpi = page.GetWorkingPage()->GetPageDpi();
        bar.ShowObjectValues(space, page.GetWorkingPage()->GetObjectAt(0), page.GetWorkingPage(), false, true);
    }

    CFakeFrameOptions options;
    CMenuExtention bar{QString{}};
    CFakeFrameActivePage page;
    // Stays below page, options and bar, which it is built from, so that they exist before it and
    // outlive it.
    CFrameFieldCommands fields{page, options, [this] { return &bar; }};
    CFrameCommandTable table;
};

TEST_F(FrameFieldCommandsTest, TypedPositionsAreReadRelativeAndRestoredWhenRefused)
{
    ASSERT_EQ(bar.GetShownText(IDC_PROP_X), QStringLiteral("10.00"));

    struct Case {
        // A leading = makes the number an offset from the present left edge: =5 gives 10000 + 5000
        // = 15000 and =-2.5 gives 10000 - 2500 = 7500. Without it the number is a position, so +5
        // is simply 5000. The fake does not move the rectangle, so each case counts from 10000
        // again.
        const char* typed;
        double left;
    } cases[] = {{"=5", 15000}, {"=+5", 15000}, {"=-2.5", 7500}, {"+5", 5000}};
    for (const Case& c : cases) {
        bar.SetFieldText(IDC_PROP_X, QString::fromLatin1(c.typed), false);
        table.Run(IDC_PROP_X);
        EXPECT_EQ(page.lastCode, 0) << c.typed;
        EXPECT_NEAR(page.lastRect.left, c.left, 1e-6) << c.typed;
    }
    // The page changed nothing: the field shows its last text again.
    page.answerChanged = 0;
    bar.SetFieldText(IDC_PROP_X, QStringLiteral("30"), false);
    table.Run(IDC_PROP_X);
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_X), QStringLiteral("10.00"));

    // A negative width is refused without reaching the page; 0 passes.
    page.answerChanged = 1;
    // The position cases above have already made calls, so the width is judged by the difference.
    const int calls = page.Count("ApplyGeometryField");
    bar.SetFieldText(IDC_PROP_WIDTH, QStringLiteral("-3"), false);
    table.Run(IDC_PROP_WIDTH);
    EXPECT_EQ(page.Count("ApplyGeometryField"), calls);
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_WIDTH), QStringLiteral("100.00"));
    bar.SetFieldText(IDC_PROP_WIDTH, QStringLiteral("0"), false);
    table.Run(IDC_PROP_WIDTH);
    EXPECT_EQ(page.Count("ApplyGeometryField"), calls + 1);
    // The code names the edited field: 0 came with the left edge, 2 comes with the width and 3
    // with the height.
    EXPECT_EQ(page.lastCode, 2);
}

TEST_F(FrameFieldCommandsTest, KeepAspectScalesTheOtherSideInTheSameStep)
{
    bar.m_nKeepAspect = 1;
    // The rectangle is 100 by 100, so a height of 150 must make it 150 wide as well. Both sides
    // arrive in one call, under the code of the field that was typed into.
    bar.SetFieldText(IDC_PROP_HEIGHT, QStringLiteral("150"), false);
    table.Run(IDC_PROP_HEIGHT);
    ASSERT_EQ(page.Count("ApplyGeometryField"), 1);
    EXPECT_EQ(page.lastCode, 3);
    EXPECT_NEAR(page.lastRect.right - page.lastRect.left, 150000, 1e-6);
    EXPECT_NEAR(page.lastRect.bottom - page.lastRect.top, 150000, 1e-6);
}

TEST_F(FrameFieldCommandsTest, MagnificationRefusesZeroNegativeTooLargeAndTheShownValue)
{
    // 10001 is one above the highest ratio taken, and 100 equals the shown 100.0% as a number
    // although the texts differ.
    for (const char* typed : {"0", "-5", "10001", "100"}) {
        // The text set with true is the one the field returns to; the one set with false only
        // stands for typing over it.
        bar.SetFieldText(IDC_PROP_MAGNIFY, QStringLiteral("100.0%"), true);
        bar.SetFieldText(IDC_PROP_MAGNIFY, QString::fromLatin1(typed), false);
        table.Run(IDC_PROP_MAGNIFY);
        EXPECT_EQ(bar.GetFieldText(IDC_PROP_MAGNIFY), QStringLiteral("100.0%")) << typed;
    }
    EXPECT_EQ(page.Count("ApplyScaleRatio"), 0);
    bar.SetFieldText(IDC_PROP_MAGNIFY, QStringLiteral("10000"), false);
    table.Run(IDC_PROP_MAGNIFY);
    EXPECT_EQ(page.Count("ApplyScaleRatio"), 1);
    EXPECT_DOUBLE_EQ(page.lastValue, 10000);
}

} // namespace
