/*
 * Pins the arithmetic behind the property fields: reading typed lengths and numbers, keeping an
 * aspect ratio, clamping style values, and moving a text box when its size or alignment changes.
 * The rules are free functions, so the tests feed in values and compare results. Typed lengths
 * also need a field context, and a fitted box can be passed on to a second rule that keeps its
 * turned corner.
 */
#include "frame/PropertyCommandRules.h"

#include "shared/CKD_LayerObjBase.h"

#include <gtest/gtest.h>

namespace {

// The reference size is in thousandths of a millimetre: 200000 is a page 200 mm wide. Unit 1 gives
// results in millimetres, unit 5 in percent of that reference.
TQVXLengthFieldContext Context(int unit, double reference)
{
    TQVXLengthFieldContext c;
    c.rulerUnit = unit;
    c.dpi = 350;
    c.referenceSize = reference;
    c.millimetreWord = QStringLiteral("mm");
    c.inchWord = QStringLiteral("inch");
    c.pixelWord = QStringLiteral("pixel");
    c.percentWord = QStringLiteral("%");
    return c;
}

} // namespace

TEST(PropertyCommandRulesTest, TypedLengthsRelativeAndWithUnitWords)
{
    struct Case {
        int unit;
        double reference;
        const char* typed;
        const char* shown;
        std::optional<double> value;
    } cases[] = {
        {1, 200000, "=5", "10.00", 15.0},
        {1, 200000, "=+5", "10.00", 15.0},
        {1, 200000, "=-2.5", "10.00", 7.5},
        {1, 200000, "+5", "10.00", 5.0},     // a plus sign alone is no relative mark
        {1, 200000, "12.5", "10.00", 12.5},
        {1, 200000, "1 inch", "10.00", 25.4},
        {1, 200000, "1 INCH", "10.00", 25.4},
        {5, 200000, "20 mm", "0.0%", 10.0},   // percent of a page 200 mm wide
        {1, 300000, "50 %", "0.00", 150.0},   // 50 % of a page 300 mm high
        {5, 200000, "7", "0.0%", 7.0},
        {1, 200000, "5 cm", "10.00", std::nullopt},
        {1, 200000, "abc", "10.00", std::nullopt},
        {1, 200000, "=", "10.00", std::nullopt},
    };
    for (const Case& c : cases) {
        // The shown text is the base for an entry that starts with an equals sign: =-2.5 on 10.00
        // gives 7.5. Other entries replace it, and an unknown unit or a missing number gives no
        // value.
        const std::optional<double> value =
            ReadLengthField(QString::fromLatin1(c.typed), QString::fromLatin1(c.shown), Context(c.unit, c.reference));
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.typed;
        if (value) {
            EXPECT_NEAR(*value, *c.value, 1e-9) << c.typed;
        }
    }
}

TEST(PropertyCommandRulesTest, NumberFieldsAndTheirChecks)
{
    EXPECT_EQ(ReadNumberField(QStringLiteral("30 deg"), QStringLiteral("10.0")), 30.0);
    EXPECT_EQ(ReadNumberField(QStringLiteral("=5"), QStringLiteral("10.0")), 15.0);
    EXPECT_EQ(ReadNumberField(QStringLiteral("x"), QStringLiteral("10.0")), std::nullopt);

    EXPECT_FALSE(IsSizeFieldAccepted(-3));
    EXPECT_TRUE(IsSizeFieldAccepted(0));
    struct Case {
        double value;
        // The check below passes 100.0 as second argument, and a typed 100 equal to it is refused.
        bool accepted;
    } scales[] = {{0, false}, {-5, false}, {10001, false}, {100, false}, {10000, true}, {100.5, true}};
    for (const Case& c : scales)
        EXPECT_EQ(IsScaleFieldAccepted(c.value, 100.0), c.accepted) << c.value;
}

TEST(PropertyCommandRulesTest, KeepAspectScalesTheOtherSide)
{
    const double ratio = KeepAspectRatio(150, 100);
    EXPECT_DOUBLE_EQ(ratio, 1.5);
    // Field 3 scales the width, 200 x 1.5 = 300, so right becomes 10 + 300. Field 2 scales the
    // height, 150 x 1.5 = 225, so bottom becomes 20 + 225.
    const CKD_RectW height = ApplyKeepAspect(CKD_RectW(10, 20, 210, 170), 3, ratio);
    EXPECT_DOUBLE_EQ(height.right, 310);
    EXPECT_DOUBLE_EQ(height.bottom, 170);
    const CKD_RectW width = ApplyKeepAspect(CKD_RectW(10, 20, 210, 170), 2, ratio);
    EXPECT_DOUBLE_EQ(width.right, 210);
    EXPECT_DOUBLE_EQ(width.bottom, 245);
    // An old size of 0 leaves the other side as it is.
    EXPECT_DOUBLE_EQ(KeepAspectRatio(150, 0), 1.0);
}

TEST(PropertyCommandRulesTest, StyleClamps)
{
    EXPECT_EQ(ClampFontSize(ComboTextNumber(QStringLiteral("3"))), 6);
    EXPECT_EQ(ComboTextNumber(QStringLiteral("12.5")), 12);
    EXPECT_EQ(ComboTextNumber(QStringLiteral("pt")), 0);
    EXPECT_EQ(ClampFontSize(500), 400);
    EXPECT_EQ(FontHeightOfPointSize(12), 108);
    EXPECT_EQ(ClampLineWidth(0), 1);
    EXPECT_EQ(ClampLineWidth(-4), 1);
    EXPECT_EQ(ClampLineWidth(150), 100);
    // 2 pixels at 350 dpi in thousandths of a millimetre: 2 x 25400 / 350. The kerning below
    // converts the same way, 5 x 25400 / 300.
    EXPECT_NEAR(LineWidthInternal(2, 350), 145.142857142857, 1e-9);
    EXPECT_EQ(ClampKerning(25), 20);
    EXPECT_EQ(ClampKerning(-30), -20);
    EXPECT_EQ(ClampKerning(4.6), 5);
    EXPECT_NEAR(KerningLength(5, 300), 423.3333333, 1e-6);
}

TEST(PropertyCommandRulesTest, FittedBoxKeepsItsAnchor)
{
    const CKD_RectW old(100, 100, 140, 120);
    // The box shrinks from 40 x 20 to 30 x 10, leaving 10 spare each way: alignment 0 keeps the
    // top-left corner, 1 splits the slack 5 and 5, 2 keeps the bottom-right corner.
    struct Case {
        int alignment;
        CKD_RectW fitted;
    } cases[] = {{0, {100, 100, 130, 110}}, {1, {105, 105, 135, 115}}, {2, {110, 110, 140, 120}}};
    for (const Case& c : cases) {
        const CKD_RectW r = FitTextBox(old, 30, 10, c.alignment);
        EXPECT_DOUBLE_EQ(r.left, c.fitted.left) << c.alignment;
        EXPECT_DOUBLE_EQ(r.top, c.fitted.top) << c.alignment;
        EXPECT_DOUBLE_EQ(r.right, c.fitted.right) << c.alignment;
        EXPECT_DOUBLE_EQ(r.bottom, c.fitted.bottom) << c.alignment;
    }
    // Turned by 90 degrees: the turned top-left corner stays put.
    const CKD_RectW turned = KeepTurnedAnchor(old, FitTextBox(old, 30, 10, 0), 90, 0);
    // The old centre (120, 110) puts the turned corner at (130, 90). In the fitted box the
    // corner's offset (-15, -5) turns to (5, -15), so the centre must be (125, 105) and the left
    // edge 110.
    EXPECT_NEAR(turned.left, 110, 1e-9);
    EXPECT_NEAR(turned.top, 100, 1e-9);
}

TEST(PropertyCommandRulesTest, AlignmentShiftTable)
{
    // One alignment step is half the text length: from 0 to 2 with length 40 moves by -40, and
    // going back reverses the sign.
    struct Case {
        int from, to;
        double shift;
    } cases[] = {{0, 1, -20}, {0, 2, -40}, {1, 0, 20}, {1, 2, -20}, {2, 0, 40}, {2, 1, 20}, {1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AlignmentShift(c.from, c.to, 40), c.shift) << c.from << "->" << c.to;
    // A mirrored text 40 wide moves the other way.
    EXPECT_TRUE(IsMirroredAlongText(LAYERMIRROR_HORIZONTAL, false));
    EXPECT_FALSE(IsMirroredAlongText(LAYERMIRROR_HORIZONTAL, true));
    EXPECT_TRUE(IsMirroredAlongText(LAYERMIRROR_BOTH, true));
    EXPECT_DOUBLE_EQ(AlignmentShift(0, 1, -40), 20);

    struct Turned {
        bool vertical;
        double degrees;
        int mirror;
        double x, y;
    } turned[] = {
        {false, 0, 0, -20, 0},
        {false, 90, 0, 0, -20},
        {false, 90, LAYERMIRROR_HORIZONTAL, 0, 20},   // one mirror turns the sine round
        {false, 90, LAYERMIRROR_BOTH, 0, -20},
        {true, 0, 0, 0, -20},
        {true, 90, 0, 20, 0},
        {true, 90, LAYERMIRROR_VERTICAL, -20, 0},
    };
    for (const Turned& t : turned) {
        // The shift runs along the text, x for horizontal and y for vertical, and is then turned:
        // at 90 degrees (-20, 0) becomes (0, -20). A single mirror reverses the turn, two cancel
        // out.
        const CKD_PointW p = TurnedAlignmentShift(-20, t.vertical, t.degrees, t.mirror);
        EXPECT_NEAR(p.x, t.x, 1e-9) << t.vertical << " " << t.degrees << " " << t.mirror;
        EXPECT_NEAR(p.y, t.y, 1e-9) << t.vertical << " " << t.degrees << " " << t.mirror;
    }
}
