/*
 * Checks the conversion of lengths between units, and the reading and writing of lengths as text.
 * Conversions pass through an internal unit, a thousandth of a millimetre, but both directions
 * keep values at the caller's scale, so 2.5 mm stays 2.5. Screen resolution comes from the fake
 * model services, and unit words and number formats come from the fake message table, so the
 * matching fake must exist before a call that needs it. The parsing tests share a fixture that is
 * built anew for each test.
 */
#include "foundation/ProgramMessages.h"
#include "model/LengthUnits.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"

#include <gtest/gtest.h>

namespace {

// One row of the conversion tables. A dpi of 0 marks units whose result does not depend on it;
// pixels divide by it or multiply with it.
struct ConversionCase {
    int unit;
    double value;
    int dpi;
    double expected;
};

TEST(LengthUnits, ToAndFromTheInternalUnit)
{
    // Looks unused apart from its resolution, yet the screen unit reads that value, so the object
    // has to live through both loops.
    CFakeModelServices services;
    services.screenPixelsPerInch = 120.0;
    // Expected values follow value / dpi * 25.4 for pixels: 150 at 600 dpi is a quarter inch,
    // 6.35. Unit numbers that are not known, such as 7, pass the value through unchanged.
    const ConversionCase toInternal[] = {
        {QVXUNIT_MILLIMETER, 2.5, 0, 2.5},
        {QVXUNIT_INCH, 1, 0, 25.4},
        {QVXUNIT_PERCENT, 1, 0, 25.4}, // percent is an inch, not a share of anything
        {QVXUNIT_PIXEL, 300, 300, 25.4},
        {QVXUNIT_PIXEL, 150, 600, 6.35},
        {QVXUNIT_SCREEN, 120, 0, 25.4},
        {QVXUNIT_INTERNAL, 1234.5, 300, 1234.5},
        {QVXUNIT_NONE, 1234.5, 300, 1234.5},
        {7, 1234.5, 300, 1234.5},
    };
    for (const auto& c : toInternal)
        EXPECT_DOUBLE_EQ(ConvertToInternalLength(c.unit, c.value, c.dpi), c.expected) << "unit " << c.unit;

    const ConversionCase fromInternal[] = {
        {QVXUNIT_MILLIMETER, 2.5, 0, 2.5},
        {QVXUNIT_INCH, 25.4, 0, 1},
        {QVXUNIT_PERCENT, 25.4, 0, 1},
        {QVXUNIT_PIXEL, 25400, 300, 300000}, // 25.4 mm is 300 px at 300 dpi, both held in thousandths
        {QVXUNIT_SCREEN, 25.4, 0, 120},
        {QVXUNIT_INTERNAL, 1234.5, 300, 1234.5},
        {QVXUNIT_NONE, 1234.5, 300, 1234.5},
        {-7, 1234.5, 300, 1234.5},
    };
    for (const auto& c : fromInternal)
        EXPECT_DOUBLE_EQ(ConvertFromInternalLength(c.unit, c.value, c.dpi), c.expected) << "unit " << c.unit;
}

TEST(LengthUnits, KeepsTheStoredOperationOrderToTheLastBit)
{
    // Stored pages were computed with the divisions and multiplications by
    // 0.001 in this order; a shortened formula gives other last bits.
    EXPECT_EQ(ConvertToInternalLength(QVXUNIT_MILLIMETER, 4.1000000000000005, 0), 4.1);
    EXPECT_EQ(ConvertFromInternalLength(QVXUNIT_MILLIMETER, 1001.0, 0), 1001.0000000000001);
    EXPECT_EQ(ConvertFromInternalLength(QVXUNIT_PIXEL, 25400.0, 300), 300000.00000000006);
}

// The rectangle is converted in place, so the second call brings back the first call's result.
TEST(LengthUnits, RectanglesConvertEveryEdgeAndReturnTheBottom)
{
    CKD_RectW rect(25.4, 50.8, 76.2, 101.6);
    // The expected bottom is written with the operations of the conversion, not as the plain 4 it
    // amounts to.
    EXPECT_DOUBLE_EQ(ConvertRectFromInternalLength(QVXUNIT_INCH, rect, 0), 101.6 * 0.001 / 25.4 / 0.001);
    EXPECT_DOUBLE_EQ(rect.left, 1.0);
    EXPECT_DOUBLE_EQ(rect.top, 2.0);
    EXPECT_DOUBLE_EQ(rect.right, 3.0);
    EXPECT_DOUBLE_EQ(ConvertRectToInternalLength(QVXUNIT_INCH, rect, 0), 101.6);
    EXPECT_DOUBLE_EQ(rect.left, 25.4);

    CKD_RectW square(0, 0, 25.4, 25.4);
    ConvertRectUnits(QVXUNIT_MILLIMETER, QVXUNIT_PIXEL, &square, 300);
    EXPECT_DOUBLE_EQ(square.right, 300);
    EXPECT_DOUBLE_EQ(square.bottom, 300);
    // A null rectangle must be tolerated; the check is that the call returns.
    ConvertRectUnits(QVXUNIT_MILLIMETER, QVXUNIT_PIXEL, nullptr, 300);
}

TEST(LengthUnits, ScreenPixelsComeFromTheServices)
{
    CFakeModelServices services;
    services.screenPixelsPerInch = 144.0;
    EXPECT_DOUBLE_EQ(GetScreenPixelsPerInch(), 144.0);
    EXPECT_DOUBLE_EQ(ConvertFromInternalLength(QVXUNIT_SCREEN, 25.4, 0), 144.0);
}

// The test framework builds a new fixture for each test, so a word removed from the table in one
// test is back in the next.
class ParseLengthTest : public ::testing::Test {
protected:
    ParseLengthTest()
    {
        messages.m_messages = {{kMsgUnitMillimeter, "mm"}, {kMsgUnitInch, "inch"}, {kMsgUnitPixel, "px"},
                               {kMsgUnitPercent, "%"}};
    }

    CFakeFoundationServices messages;
    CFakeModelServices services;
};

// The number is read in the unit of its word, or in the field's unit when no word follows, and
// then converted to the field's unit. For example, "600 PX" at 300 dpi in an inch field gives 2.
// Letter case and leading blanks do not matter.
TEST_F(ParseLengthTest, ReadsANumberWithAnOptionalUnitWordIntoTheFieldUnit)
{
    const struct {
        const char* text;
        int unit;
        int dpi;
        double expected;
    } cases[] = {
        {"12", QVXUNIT_PIXEL, 300, 12},
        {"25.4 mm", QVXUNIT_PIXEL, 300, 300},
        {"  25.4MM", QVXUNIT_PIXEL, 300, 300},
        {"1 inch", QVXUNIT_MILLIMETER, 0, 25.4},
        {"1 %", QVXUNIT_INCH, 0, 1},
        {"600 PX", QVXUNIT_INCH, 300, 2},
        {"-2.5", QVXUNIT_MILLIMETER, 0, -2.5},
    };
    for (const auto& c : cases) {
        // Start values that no row expects, so an output left unwritten fails the checks.
        double value = -1;
        int unit = -99;
        EXPECT_TRUE(ParseLengthInUnit(QString::fromUtf8(c.text), c.unit, c.dpi, &value, &unit)) << c.text;
        // Going through another unit rounds, so a small tolerance is needed here.
        EXPECT_NEAR(value, c.expected, 1e-9) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
}

TEST_F(ParseLengthTest, RefusesTextWithoutNumberAndUnknownWords)
{
    double value = -1;
    int unit = -99;
    // Without a number nothing is reported, even though the unit word itself is known.
    EXPECT_FALSE(ParseLengthInUnit(u"mm", QVXUNIT_MILLIMETER, 0, &value, &unit));
    EXPECT_FALSE(ParseLengthInUnit(u"", QVXUNIT_MILLIMETER, 0, &value, &unit));
    EXPECT_EQ(unit, -99);

    // An unknown word leaves the plain number and does not write the unit.
    EXPECT_FALSE(ParseLengthInUnit(u"5 furlong", QVXUNIT_MILLIMETER, 0, &value, &unit));
    EXPECT_DOUBLE_EQ(value, 5);
    EXPECT_EQ(unit, -99);

    // A word missing from the message table matches nothing, not even an empty rest.
    messages.m_messages.remove(kMsgUnitPixel);
    EXPECT_FALSE(ParseLengthInUnit(u"5 px", QVXUNIT_MILLIMETER, 300, &value, &unit));
    // The unit output is optional and may be null. A bare number also still reads after a word has
    // left the table.
    EXPECT_TRUE(ParseLengthInUnit(u"5", QVXUNIT_MILLIMETER, 300, &value, nullptr));
}

// The format comes from a message text, so it is treated as data. Only the one number is filled in
// and a doubled percent sign becomes a single one.
TEST_F(ParseLengthTest, FormatsWithTheUnitsMessageAndNeverAsPrintf)
{
    messages.m_messages.insert(kMsgFormatMillimeter, "%.1f mm");
    messages.m_messages.insert(kMsgFormatInch, "%.3f in");
    messages.m_messages.insert(kMsgFormatPixel, "%.0f px");
    messages.m_messages.insert(kMsgFormatPercent, "%.2f %%");
    EXPECT_EQ(FormatLengthInUnit(-5, QVXUNIT_MILLIMETER), "-5.0 mm");
    EXPECT_EQ(FormatLengthInUnit(1.25, QVXUNIT_INCH), "1.250 in");
    EXPECT_EQ(FormatLengthInUnit(100.4, QVXUNIT_PIXEL), "100 px");
    EXPECT_EQ(FormatLengthInUnit(50, QVXUNIT_PERCENT), "50.00 %");
    // None of these numbers has a format, and the result is then empty text, not a bare number.
    for (int unit : {-1, 0, 4, 6})
        EXPECT_TRUE(FormatLengthInUnit(3, unit).isEmpty()) << unit;

    // A table text asking for more than the one number gets no more.
    messages.m_messages.insert(kMsgFormatMillimeter, "%.1f %s %n mm");
    // Given to printf, "%s" and "%n" would reach for arguments that do not exist; here they stay
    // as written.
    EXPECT_EQ(FormatLengthInUnit(2.5, QVXUNIT_MILLIMETER), "2.5 %s %n mm");
}

} // namespace
