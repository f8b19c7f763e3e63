/*
 * Checks the functions that turn typed text, slider positions and list values into a zoom scale,
 * and the functions that word the status panes, without opening a window. A scale of 1.0 is 100
 * percent throughout. The pane functions find their formats in the message table, so those tests
 * create the fake services and fill in the entries first.
 */
#include "editor/DocumentWndRules.h"
#include "foundation/ProgramMessages.h"

#include "support/FakeFoundationServices.h"

#include <gtest/gtest.h>

TEST(DocumentWndRulesTest, TypedZoomIsTheLeadingIntegerClampedTo15To400Percent)
{
    const struct {
        const char* text;
        double scale;
    } cases[] = {
        {"1000", 4.0}, {"7", 0.15}, {"xyz", 0.15}, {"  +50abc", 0.5}, {"150", 1.5}, {"", 0.15}, {"-80", 0.15},
    };
    // Spaces and a plus sign may lead, and reading stops at the first other character, so "
    // +50abc" is 50 and gives 0.5. Text without a number ends at the lower limit, as "7" does.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZoomScaleFromText(QString::fromUtf8(c.text)), c.scale) << c.text;
}

TEST(DocumentWndRulesTest, SliderPositionsOutside3To80AreIgnored)
{
    EXPECT_FALSE(ZoomScaleFromSliderPosition(2).has_value());
    EXPECT_FALSE(ZoomScaleFromSliderPosition(81).has_value());
    EXPECT_DOUBLE_EQ(*ZoomScaleFromSliderPosition(3), 0.15);
    EXPECT_DOUBLE_EQ(*ZoomScaleFromSliderPosition(80), 4.0);
    // One position is 5 percent, so 3 and 80 land on the typed zoom's limits.
    EXPECT_DOUBLE_EQ(*ZoomScaleFromSliderPosition(20), 1.0);
}

TEST(DocumentWndRulesTest, SliderOpensAtTheScaleTimes20Truncated)
{
    EXPECT_EQ(ZoomSliderPositionForScale(1.5), 30);
    // 0.249 * 20 is 4.98 and gives 4, where rounding would give 5.
    EXPECT_EQ(ZoomSliderPositionForScale(0.249), 4);
    EXPECT_EQ(ZoomSliderPositionForScale(0.5999), 11);
}

TEST(DocumentWndRulesTest, ZoomListLeavesOutTheOtherPercentageEntry)
{
    const auto items = ZoomListItems({25, 0, 50}, {"25%", "Other...", "50%"});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].label, "25%");
    EXPECT_EQ(items[1].label, "50%");
    EXPECT_DOUBLE_EQ(ZoomScaleForListValue(items[1].value), 0.5);
    // A negative value comes back undivided, while 50 becomes 0.5.
    EXPECT_DOUBLE_EQ(ZoomScaleForListValue(-1), -1.0);
}

TEST(DocumentWndRulesTest, PageSizePaneUsesTheRulerUnitsFormat)
{
    CFakeFoundationServices messages;
    messages.m_messages[kMsgStatusPageSizeInch] = "%.2f x %.2f in";
    messages.m_messages[kMsgStatusPageSizeMillimeter] = "%.1f x %.1f mm";
    messages.m_messages[kMsgStatusPageSizePixel] = "%.0f x %.0f px";
    messages.m_messages[kMsgStatusPageSizePercent] = "%.0f x %.0f px (percent)";
    // 254 mm x 127 mm at 100 dpi: 10 x 5 inches, 1000 x 500 pixels.
    const struct {
        int unit;
        const char* text;
    } cases[] = {
        {1, "254.0 x 127.0 mm"}, {2, "10.00 x 5.00 in"}, {3, "1000 x 500 px"}, {5, "1000 x 500 px (percent)"},
        {4, ""}, {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageSizePaneText(254000.0, 127000.0, c.unit, 100), QString::fromUtf8(c.text)) << c.unit;
}

TEST(DocumentWndRulesTest, ZoomAndCountPanesFillTheirFormats)
{
    CFakeFoundationServices messages;
    messages.m_messages[kMsgStatusZoomPercent] = "%.0f%s";
    messages.m_messages[kMsgStatusZoomPercentSign] = "%";
    messages.m_messages[kMsgStatusImageCount] = "Linked: %d";
    EXPECT_EQ(ZoomPaneText(1.5), "150%");
    EXPECT_EQ(ImageCountPaneText(0), "Linked: 0");
}
