/*
 * Checks the rules that decide what a property bar shows and what its typed values do to the
 * model, without creating a window. Stored geometry in internal units goes through GeometryValues,
 * or through the drag variants while the mouse moves, and comes out as formatted text with an
 * enabled flag per command id; GetFieldRect takes typed numbers the opposite way. A mode number
 * from 0 to 8, derived from the selected objects, picks which controls and which reading of the
 * rectangle apply. Further tests cover focus order, the lists read from a settings file and the
 * style written into model objects. Expected texts depend on the formats the fixture registers, so
 * a changed format changes them too.
 */
#include "editor/PropertyToolbarRules.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/ProfileFile.h"

#include "support/FakeModelServices.h"

#include "support/FakeFoundationServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// GoogleTest builds a new fixture object for each test, so a format or field space altered in one
// test does not reach the next.
class PropertyToolbarRulesTest : public ::testing::Test {
protected:
    // The number of decimals in the expected strings comes from here: 10000 units are 10 mm and
    // read "10.00" through "%.2f", while an angle of 90 reads "90.0" through "%.1f".
    PropertyToolbarRulesTest()
    {
        messages.m_messages[kMsgFormatInch] = "%.3f";
        messages.m_messages[kMsgFormatMillimeter] = "%.2f";
        messages.m_messages[kMsgFormatPixel] = "%.0f";
        // The doubled percent sign prints one literal sign, so 20 becomes "20.0%".
        messages.m_messages[kMsgFormatPercent] = "%.1f%%";
        messages.m_messages[kMsgFormatImagePercent] = "%.1f%%";
        messages.m_messages[kMsgFormatAngle] = "%.1f";
        messages.m_messages[kMsgFormatScale] = "%.1f%%";
    }

    CFakeFoundationServices messages;
    // The origin is at the page corner and the page is 200000 by 100000 units, which is 200 by 100
    // mm at 1000 units per millimetre. Unit 1 selects millimetres and unit 5, used further down,
    // percent of the page. Tests that need another origin change a copy.
    TQVXFieldSpace mm{{0.0, 0.0}, 200000.0, 100000.0, 1, 350};
};

// The outer index of the expected lists is the mode number, so the order of the rows matters as
// much as the order inside them. A new mode needs a row of its own, because the lookup by mode is
// not range checked.
TEST_F(PropertyToolbarRulesTest, VisibleControlsOfEveryModeFollowTheLayoutTable)
{
    // The visible commands of each mode, in table order, with a drawing tool active.
    const std::vector<std::vector<unsigned>> expected = {
        {IDC_PROP_X_LABEL, IDC_PROP_X, IDC_PROP_Y_LABEL, IDC_PROP_Y, IDC_PROP_SPACER_POSITION, IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH, IDC_PROP_KEEP_ASPECT, IDC_PROP_HEIGHT_LABEL, IDC_PROP_HEIGHT, IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL, IDC_PROP_ANGLE},
        {IDC_PROP_X_LABEL,
         IDC_PROP_X,
         IDC_PROP_Y_LABEL,
         IDC_PROP_Y,
         IDC_PROP_SPACER_POSITION,
         IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH,
         IDC_PROP_KEEP_ASPECT,
         IDC_PROP_HEIGHT_LABEL,
         IDC_PROP_HEIGHT,
         IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL,
         IDC_PROP_ANGLE,
         IDC_PROP_MAGNIFY_LABEL,
         IDC_PROP_MAGNIFY,
         IDC_PROP_IMAGE_EFFECTS,
         IDC_PROP_IMAGE_LABEL,
         IDC_PROP_IMAGE_X,
         IDC_PROP_IMAGE_Y_LABEL,
         IDC_PROP_IMAGE_Y,
         IDC_PROP_SPACER_IMAGE_POSITION,
         IDC_PROP_IMAGE_WIDTH_LABEL,
         IDC_PROP_IMAGE_WIDTH,
         IDC_PROP_IMAGE_HEIGHT_LABEL,
         IDC_PROP_IMAGE_HEIGHT,
         IDC_PROP_SPACER_IMAGE_SIZE,
         IDC_PROP_IMAGE_ANGLE_LABEL,
         IDC_PROP_IMAGE_ANGLE,
         IDC_PROP_IMAGE_SCALE_LABEL,
         IDC_PROP_IMAGE_SCALE,
         IDC_PROP_IMAGE_RESET},
        {IDC_PROP_X_LABEL,
         IDC_PROP_X,
         IDC_PROP_Y_LABEL,
         IDC_PROP_Y,
         IDC_PROP_SPACER_POSITION,
         IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH,
         IDC_PROP_KEEP_ASPECT,
         IDC_PROP_HEIGHT_LABEL,
         IDC_PROP_HEIGHT,
         IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL,
         IDC_PROP_ANGLE,
         IDC_PROP_FONT,
         IDC_PROP_VERTICAL,
         IDC_PROP_HORIZONTAL,
         IDC_PROP_BOLD,
         IDC_PROP_ITALIC,
         IDC_PROP_UNDERLINE,
         IDC_PROP_FONTSIZE,
         IDC_PROP_COLOR,
         IDC_PROP_KERNING_ICON,
         IDC_PROP_KERNING_SLIDER,
         IDC_PROP_KERNING,
         IDC_PROP_ALIGN_LEFT,
         IDC_PROP_ALIGN_CENTER,
         IDC_PROP_ALIGN_RIGHT,
         IDC_PROP_JUSTIFY,
         IDC_PROP_ALIGN_TOP,
         IDC_PROP_ALIGN_VCENTER,
         IDC_PROP_ALIGN_BOTTOM,
         IDC_PROP_VJUSTIFY},
        {IDC_PROP_X_LABEL, IDC_PROP_X, IDC_PROP_Y_LABEL, IDC_PROP_Y, IDC_PROP_SPACER_POSITION, IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH, IDC_PROP_KEEP_ASPECT, IDC_PROP_HEIGHT_LABEL, IDC_PROP_HEIGHT, IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL, IDC_PROP_ANGLE, IDC_PROP_SHAPE_RECT, IDC_PROP_SHAPE_ELLIPSE, IDC_PROP_SHAPE_LINE,
         IDC_PROP_COLOR, IDC_PROP_IMAGE_EFFECTS},
        {IDC_PROP_X_LABEL, IDC_PROP_X, IDC_PROP_Y_LABEL, IDC_PROP_Y, IDC_PROP_SPACER_POSITION, IDC_PROP_X2_LABEL,
         IDC_PROP_X2, IDC_PROP_Y2_LABEL, IDC_PROP_Y2, IDC_PROP_SPACER_SIZE, IDC_PROP_ANGLE_LABEL, IDC_PROP_ANGLE,
         IDC_PROP_SHAPE_RECT, IDC_PROP_SHAPE_ELLIPSE, IDC_PROP_SHAPE_LINE, IDC_PROP_LINEWIDTH, IDC_PROP_COLOR},
        {IDC_PROP_X_LABEL, IDC_PROP_X, IDC_PROP_Y_LABEL, IDC_PROP_Y, IDC_PROP_SPACER_POSITION, IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH, IDC_PROP_KEEP_ASPECT, IDC_PROP_HEIGHT_LABEL, IDC_PROP_HEIGHT, IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL, IDC_PROP_ANGLE, IDC_PROP_SPACER_FONT, IDC_PROP_COLOR, ID_QVX_FILL_ALL_PAGES},
        {IDC_PROP_X_LABEL, IDC_PROP_X, IDC_PROP_Y_LABEL, IDC_PROP_Y, IDC_PROP_SPACER_POSITION, IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH, IDC_PROP_KEEP_ASPECT, IDC_PROP_HEIGHT_LABEL, IDC_PROP_HEIGHT, IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL, IDC_PROP_ANGLE},
        {IDC_PROP_X_LABEL, IDC_PROP_X, IDC_PROP_Y_LABEL, IDC_PROP_Y, IDC_PROP_SPACER_POSITION, IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH, IDC_PROP_KEEP_ASPECT, IDC_PROP_HEIGHT_LABEL, IDC_PROP_HEIGHT, IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL, IDC_PROP_ANGLE, IDC_PROP_SPACER_FONT, ID_QVX_ZOOM_IN_BAR, ID_QVX_ZOOM_OUT_BAR,
         ID_QVX_ZOOM_FIT_BAR},
        {IDC_PROP_X_LABEL, IDC_PROP_X, IDC_PROP_Y_LABEL, IDC_PROP_Y, IDC_PROP_SPACER_POSITION, IDC_PROP_WIDTH_LABEL,
         IDC_PROP_WIDTH, IDC_PROP_KEEP_ASPECT, IDC_PROP_HEIGHT_LABEL, IDC_PROP_HEIGHT, IDC_PROP_SPACER_SIZE,
         IDC_PROP_ANGLE_LABEL, IDC_PROP_ANGLE, IDC_PROP_MAGNIFY_LABEL, IDC_PROP_MAGNIFY, IDC_PROP_IMAGE_EFFECTS},
    };
    const auto& layout = PropertyToolbarLayout();
    for (int mode = 0; mode < kPropertyModeCount; ++mode) {
        std::vector<unsigned> shown;
        // Positions are walked in ascending order, so comparing whole vectors catches a control
        // that moved in the table as well as one that is missing or extra.
        for (int pos = 0; pos < kPropertyPositionCount; ++pos)
            if (IsPropertyPositionVisible(pos, mode, false))
                shown.push_back(layout[size_t(pos)].command);
        EXPECT_EQ(shown, expected[size_t(mode)]) << "mode " << mode;
        // The last argument is true here, unlike in the walk above, and these three commands must
        // stay hidden with it in whichever mode is tried.
        for (unsigned shape : {32916u, 33324u, 33325u})
            EXPECT_FALSE(IsPropertyPositionVisible(PropertyPositionOf(shape), mode, true)) << mode;
    }
    // Mode 1 shows the image fields and their other spacers, yet this one stays out.
    EXPECT_FALSE(IsPropertyPositionVisible(PropertyPositionOf(IDC_PROP_SPACER_IMAGE), 1, false));
}

TEST_F(PropertyToolbarRulesTest, AnglesAndSmallValues)
{
    // Whole turns are added or removed until the angle falls within one circle: -30 + 360 = 330
    // and 725 - 2 * 360 = 5.
    EXPECT_DOUBLE_EQ(NormalizeAngle360(-30.0), 330.0);
    EXPECT_DOUBLE_EQ(NormalizeAngle360(725.0), 5.0);
    // 0.000004 mm from the origin shows 0 (and not "-0.00").
    TQVXGeometrySource box;
    // The two edges lie on either side of zero on purpose. Plain "%.2f" formatting of the top edge
    // would give "-0.00", so the tiny negative value has to lose its sign before it reaches the
    // field.
    box.rect = CKD_RectW(0.004, -0.004, 10000.0, 10000.0);
    auto fields = GeometryValues(box, 3, mm);
    EXPECT_EQ(fields[IDC_PROP_X].text, "0.00");
    EXPECT_EQ(fields[IDC_PROP_Y].text, "0.00");
    // An image offset of 0.004 mm shows 0.
    box.isImageBox = true;
    box.hasImage = true;
    box.imageRect = CKD_RectW(4.0, 0.0, 10004.0, 10000.0);
    // The natural size is twice the placed size, which fixes the scale field: 10000 / 20000 =
    // 50.0%.
    box.naturalRect = CKD_RectW(0.0, 0.0, 20000.0, 20000.0);
    fields = GeometryValues(box, 1, mm);
    EXPECT_EQ(fields[IDC_PROP_IMAGE_X].text, "0.00");
    EXPECT_EQ(fields[IDC_PROP_IMAGE_SCALE].text, "50.0%");
    EXPECT_TRUE(fields[IDC_PROP_IMAGE_X].enabled);
}

// The corner is turned about the box's centre. Here the centre is (20, 15) mm and the top-left
// lies (-10, -5) from it; a quarter turn makes that (5, -10), which gives (25, 5).
TEST_F(PropertyToolbarRulesTest, TurnedBoxShowsItsTurnedCornerExceptWhileMovedOrScaled)
{
    // 20 x 10 mm box at (10, 10) turned by 90 degrees: its top-left lands at (25, 5).
    TQVXGeometrySource box;
    box.rect = CKD_RectW(10000.0, 10000.0, 30000.0, 20000.0);
    box.angle = 90.0;
    auto fields = GeometryValues(box, 3, mm);
    EXPECT_EQ(fields[IDC_PROP_X].text, "25.00");
    EXPECT_EQ(fields[IDC_PROP_Y].text, "5.00");
    EXPECT_EQ(fields[IDC_PROP_ANGLE].text, "90.0");

    // Hits -1, 0 and 8 must show the corner of the unturned rectangle, while 10 and 13 show the
    // turned corner. The expected angle is 90.0 in each row, though it is reached in two ways.
    const struct {
        int hit;
        const char* x;
        const char* y;
        const char* angle;
    } drags[] = {
        {-1, "10.00", "10.00", "90.0"}, {8, "10.00", "10.00", "90.0"},  {0, "10.00", "10.00", "90.0"},
        {10, "25.00", "5.00", "90.0"},  {13, "25.00", "5.00", "90.0"},
    };
    for (const auto& d : drags) {
        // The third argument is the angle of the running drag. For hits 10 and 13 it is used and
        // wrapped, 450 - 360 = 90; for the lower hits the deliberately different 12 must be
        // ignored in favour of the box's own 90.
        const auto values = RectDragValues(box.rect, box.angle, d.hit >= 10 ? 450.0 : 12.0, d.hit, 3, mm);
        EXPECT_EQ(values.at(IDC_PROP_X).text, d.x) << d.hit;
        EXPECT_EQ(values.at(IDC_PROP_Y).text, d.y) << d.hit;
        EXPECT_EQ(values.at(IDC_PROP_ANGLE).text, d.angle) << d.hit;
    }
}

// The group rectangle differs from the member's in position and size, so the texts prove which one
// was read: 45 - 5 = 40 mm wide and 26 - 6 = 20 mm high, against 10 by 10 for the member.
TEST_F(PropertyToolbarRulesTest, GroupTrackedWholeShowsTheGroupAndDisablesImageFields)
{
    TQVXGeometrySource member;
    member.isImageBox = true;
    member.hasImage = true;
    member.rect = CKD_RectW(10000.0, 10000.0, 20000.0, 20000.0);
    member.imageRect = member.rect;
    member.naturalRect = member.rect;
    member.grouped = true;
    member.groupWhole = true;
    member.groupRect = CKD_RectW(5000.0, 6000.0, 45000.0, 26000.0);
    auto fields = GeometryValues(member, 1, mm);
    EXPECT_EQ(fields[IDC_PROP_X].text, "5.00");
    EXPECT_EQ(fields[IDC_PROP_WIDTH].text, "40.00");
    EXPECT_EQ(fields[IDC_PROP_HEIGHT].text, "20.00");
    EXPECT_TRUE(fields[IDC_PROP_X].enabled);
    // The member has an image, so these fields would otherwise be open; tracking the group as a
    // whole is what closes them.
    for (unsigned c : {IDC_PROP_MAGNIFY, IDC_PROP_IMAGE_X, IDC_PROP_IMAGE_Y, IDC_PROP_IMAGE_WIDTH,
                       IDC_PROP_IMAGE_HEIGHT, IDC_PROP_IMAGE_ANGLE, IDC_PROP_IMAGE_SCALE, IDC_PROP_IMAGE_RESET})
        EXPECT_FALSE(fields[c].enabled) << c;

    // Tracked one by one, the member's own box shows and only its image fields stay open.
    member.groupWhole = false;
    // The grouped flag and the group rectangle are still set, so groupWhole alone switches the
    // source back to the member. Position and angle are then shown but cannot be edited.
    fields = GeometryValues(member, 1, mm);
    EXPECT_EQ(fields[IDC_PROP_X].text, "10.00");
    EXPECT_FALSE(fields[IDC_PROP_X].enabled);
    EXPECT_FALSE(fields[IDC_PROP_ANGLE].enabled);
    EXPECT_TRUE(fields[IDC_PROP_IMAGE_SCALE].enabled);
}

// In line mode the rectangle's left and top are one end and its right and bottom the other. The
// origin is taken off both ends: 30 - 10 = 20 and 20 - 5 = 15, then 50 - 10 = 40 and 60 - 5 = 55.
TEST_F(PropertyToolbarRulesTest, LineInLineModeShowsItsEndsFromTheRulerOrigin)
{
    TQVXGeometrySource line;
    line.isLine = true;
    line.rect = CKD_RectW(30000.0, 20000.0, 50000.0, 60000.0);
    TQVXFieldSpace space = mm;
    space.origin = {10000.0, 5000.0};
    auto fields = GeometryValues(line, 4, space);
    EXPECT_EQ(fields[IDC_PROP_X].text, "20.00");
    EXPECT_EQ(fields[IDC_PROP_Y].text, "15.00");
    EXPECT_EQ(fields[IDC_PROP_X2].text, "40.00");
    EXPECT_EQ(fields[IDC_PROP_Y2].text, "55.00");
    EXPECT_FALSE(fields[IDC_PROP_ANGLE].enabled);
    // Line mode leaves the width out of the result altogether instead of disabling it. The test
    // uses count because indexing a map would insert the missing key.
    EXPECT_EQ(fields.count(IDC_PROP_WIDTH), 0u);

    // Mode 6 with the line current: its end-point box from the origin.
    fields = GeometryValues(line, 6, space);
    EXPECT_EQ(fields[IDC_PROP_X].text, "20.00");
    // A size is a difference between two edges, so the origin has no part in it: 50 - 30 = 20 wide
    // and 60 - 20 = 40 high.
    EXPECT_EQ(fields[IDC_PROP_WIDTH].text, "20.00");
    EXPECT_EQ(fields[IDC_PROP_HEIGHT].text, "40.00");
}

TEST_F(PropertyToolbarRulesTest, PercentSubtractsTheOriginBeforeDividing)
{
    TQVXFieldSpace percent{{20000.0, 10000.0}, 200000.0, 100000.0, 5, 350};
    EXPECT_DOUBLE_EQ(FieldPosition(60000.0, true, percent), 20.0);  // (60 - 20) / 200
    EXPECT_DOUBLE_EQ(FieldPosition(60000.0, false, percent), 50.0); // (60 - 10) / 100
    // The flag selects the page width when true and the height when false. A length is divided
    // without taking the origin off: 50 / 200 = 25%.
    EXPECT_DOUBLE_EQ(FieldLength(50000.0, true, percent), 25.0);
    TQVXGeometrySource text;
    text.rect = CKD_RectW(60000.0, 60000.0, 80000.0, 70000.0);
    auto fields = GeometryValues(text, 2, percent);
    EXPECT_EQ(fields[IDC_PROP_X].text, "20.0%");
    EXPECT_EQ(fields[IDC_PROP_WIDTH].text, "10.0%");
    EXPECT_FALSE(fields[IDC_PROP_WIDTH].enabled);  // a text's size follows its text
}

// This is the way back from typed numbers to internal units. With x 30 and width -10 the edges are
// 30 and 20 mm; the origin adds 10 to both, and the swap gives 30000 to 40000, so callers get an
// ordered rectangle.
TEST_F(PropertyToolbarRulesTest, FieldRectSwapsInvertedEdgesAndAddsTheOrigin)
{
    TQVXFieldSpace space = mm;
    space.origin = {10000.0, 5000.0};
    TQVXGeometryFields typed;
    typed.x = 30.0;
    typed.y = 20.0;
    typed.width = -10.0;
    typed.height = 5.0;
    CKD_RectW r = GetFieldRect(typed, 3, space);
    EXPECT_DOUBLE_EQ(r.left, 30000.0);
    EXPECT_DOUBLE_EQ(r.right, 40000.0);
    EXPECT_DOUBLE_EQ(r.top, 25000.0);
    EXPECT_DOUBLE_EQ(r.bottom, 30000.0);

    // A line keeps its ends as typed.
    typed.x2 = 5.0;
    typed.y2 = 1.0;
    // Mode 4 reads x2 and y2 in place of width and height. The right edge, 5 + 10 = 15 mm, stays
    // left of the left edge at 40 mm, because swapping would exchange the line's ends.
    r = GetFieldRect(typed, 4, space);
    EXPECT_DOUBLE_EQ(r.right, 15000.0);
    EXPECT_DOUBLE_EQ(r.bottom, 6000.0);

    // Percent: page units, origin in page units.
    TQVXFieldSpace percent{{1000.0, 2000.0}, 200000.0, 100000.0, 5, 350};
    TQVXGeometryFields p;
    p.x = 10.0;
    p.y = 10.0;
    p.width = 50.0;
    p.height = 50.0;
    // Each percentage is taken from its own page side before the origin is added: left is 10% of
    // 200000 plus 1000, or 21000, and right is that plus 50% of 200000, or 121000. The origin
    // itself is not scaled.
    r = GetFieldRect(p, 3, percent);
    EXPECT_DOUBLE_EQ(r.left, 21000.0);
    EXPECT_DOUBLE_EQ(r.top, 12000.0);
    EXPECT_DOUBLE_EQ(r.right, 121000.0);
    EXPECT_DOUBLE_EQ(r.bottom, 62000.0);
}

TEST_F(PropertyToolbarRulesTest, StyleValuesOfNewObjects)
{
    // Typed sizes are held between 6 and 400 points, and text after the leading number is ignored.
    EXPECT_EQ(FontPointSizeFromText("3"), 6);
    EXPECT_EQ(FontPointSizeFromText("500"), 400);
    EXPECT_EQ(FontPointSizeFromText("12pt"), 12);
    // The height is nine units per point: 12 * 9 = 108 and 6 * 9 = 54.
    EXPECT_EQ(FontHeightForPointSize(12), 108);
    EXPECT_EQ(FontHeightForPointSize(6), 54);
    // An inch is 25400 internal units, so a pixel is 25400 / dpi: 2 * 25400 / 350 = 145.14 and 5 *
    // 25400 / 300 = 423.33.
    EXPECT_NEAR(PixelsToInternal(2.0, 350), 145.142857142857, 1e-9);
    EXPECT_NEAR(PixelsToInternal(5.0, 300), 423.333333333333, 1e-9);
    const QString longFace(40, QChar('F'));
    // The face name field of a Windows LOGFONT holds 32 characters including the terminating zero,
    // which leaves 31 for the name.
    EXPECT_EQ(FaceNameForFontRecord(longFace).size(), 31);
    EXPECT_EQ(FaceNameForFontRecord("Sans"), "Sans");
}

TEST_F(PropertyToolbarRulesTest, ToolbarListsFromTheSystemSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("system.qvx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The data holds two edge cases: FONTSIZE1 is empty and must be dropped from the list, and the
    // font size default of 7 lies beyond the count of 3, so the first entry stands in. The line
    // width default is a valid zero-based index, so 1 picks "3".
    file.write("[FONTSIZE]\r\nFONTSIZECNT=3\r\nFONTSIZEDEFAULT=7\r\nFONTSIZE0=8\r\nFONTSIZE1=\r\nFONTSIZE2=12\r\n"
               "[LINEWIDTH]\r\nLINEWIDTHCNT=2\r\nLINEWIDTHDEFAULT=1\r\nLINEWIDTH0=1\r\nLINEWIDTH1=3\r\n");
    // QFile buffers its writes, so the file is closed before the profile opens the same path.
    file.close();
    CProfileFile profile;
    ASSERT_TRUE(profile.Load(path));
    const TQVXToolbarList sizes = ReadToolbarList(profile, "FONTSIZE");
    EXPECT_EQ(sizes.entries, QStringList({"8", "12"}));
    EXPECT_EQ(sizes.defaultEntry, "8");
    const TQVXToolbarList widths = ReadToolbarList(profile, "LINEWIDTH");
    EXPECT_EQ(widths.defaultEntry, "3");
    // An absent section yields an empty list and an empty default, not an error.
    const TQVXToolbarList none = ReadToolbarList(profile, "MISSING");
    EXPECT_TRUE(none.entries.isEmpty());
    EXPECT_TRUE(none.defaultEntry.isEmpty());
}

// The last argument true steps backwards, and the cycle wraps at both ends. In mode 2 the step
// from Y goes straight to the angle, passing over the size fields that are disabled for a text.
// Current field 0 starts at the first one, and mode 0 has no cycle, so 0 comes back.
TEST_F(PropertyToolbarRulesTest, TabWalksTheModesFieldCycle)
{
    EXPECT_EQ(NextFocusField(1, IDC_PROP_X, true), unsigned(IDC_PROP_IMAGE_SCALE));
    EXPECT_EQ(NextFocusField(1, IDC_PROP_IMAGE_SCALE, false), unsigned(IDC_PROP_X));
    EXPECT_EQ(NextFocusField(2, IDC_PROP_Y, false), unsigned(IDC_PROP_ANGLE));
    EXPECT_EQ(NextFocusField(4, 0, false), unsigned(IDC_PROP_X));
    EXPECT_EQ(NextFocusField(0, IDC_PROP_X, false), 0u);
}

TEST_F(PropertyToolbarRulesTest, OrientationChangeCopiesTheAlignmentChecks)
{
    // Top starts checked while left does not, which shows that copying overwrites the target
    // checks and does not merge them. The vertical centre check has no entry yet and is created by
    // the copy.
    std::map<unsigned, bool> checks{{IDC_PROP_ALIGN_LEFT, false}, {IDC_PROP_ALIGN_CENTER, true},
                                    {IDC_PROP_ALIGN_RIGHT, false}, {IDC_PROP_JUSTIFY, false},
                                    {IDC_PROP_ALIGN_TOP, true}};
    CopyAlignmentChecks(checks, true);
    EXPECT_TRUE(checks[IDC_PROP_ALIGN_VCENTER]);
    EXPECT_FALSE(checks[IDC_PROP_ALIGN_TOP]);
    checks[IDC_PROP_VJUSTIFY] = true;
    // False copies in the other direction, from the vertical checks to the horizontal ones.
    CopyAlignmentChecks(checks, false);
    EXPECT_TRUE(checks[IDC_PROP_JUSTIFY]);
}

TEST_F(PropertyToolbarRulesTest, StyleGoesToTheObjectOfTheMode)
{
    // Locals are destroyed in reverse order, so the fake services, declared first, outlive the
    // model objects below.
    CFakeModelServices services;
    TQVXToolbarStyle style;
    style.colour = 0x12345678;
    style.lineWidthText = "2";
    style.fontFace = QString(40, QChar('G'));
    style.fontSizeText = "3";
    style.kerningText = "5";
    style.bold = true;
    style.vertical = true;
    style.checks = {{IDC_PROP_ALIGN_BOTTOM, true}};

    CQVX_LayerObject_Rectangle rect;
    ApplyToolbarStyle(style, rect, 3, 350, 1);
    // The top byte of the toolbar colour is replaced by FF and the lower three are kept:
    // 0x12345678 becomes 0xFF345678.
    EXPECT_EQ(rect.fillColor, 0xFF345678u);
    EXPECT_EQ(rect.fillEnabled, 1);
    ApplyToolbarStyle(style, rect, 4, 350, 1);  // another mode leaves it alone
    EXPECT_EQ(rect.fillColor, 0xFF345678u);

    CQVX_LayerObject_Line line;
    ApplyToolbarStyle(style, line, 4, 350, 1);
    // The width is stored twice, as the exact length and as a whole number of units: 2 pixels at
    // 350 dpi give 145.14 and 145.
    EXPECT_NEAR(line.widthLength, 145.142857142857, 1e-9);
    EXPECT_EQ(line.width, 145);
    EXPECT_EQ(line.lineColor, 0xFF345678u);

    CQVX_LayerObject_Text text;
    // The kernings per line are filled beforehand so that the check below can show that applying a
    // style empties them.
    text.lineKernings = {1, 2};
    ApplyToolbarStyle(style, text, 2, 300, 1);
    EXPECT_EQ(text.font.lfHeight, 54);  // size 3 becomes 6
    EXPECT_EQ(text.font.lfWeight, 700);
    EXPECT_EQ(text.vertical, 1);
    // With vertical text the alignment is taken from the vertical checks, and bottom gives 2. The
    // horizontal case below uses justify, which gives alignment 1 together with equal spacing.
    EXPECT_EQ(text.alignment, 2);
    EXPECT_EQ(text.equalSpacing, 0);
    EXPECT_TRUE(text.lineKernings.empty());
    EXPECT_NEAR(text.kerningLength, 423.333333333333, 1e-9);
    EXPECT_EQ(text.kerning, 5);
    EXPECT_EQ(text.font.lfFaceName[30], WCHAR('G'));
    EXPECT_EQ(text.font.lfFaceName[31], WCHAR(0));

    style.fontSizeText = "500";
    style.checks = {{IDC_PROP_JUSTIFY, true}};
    style.vertical = false;
    ApplyToolbarStyle(style, text, 2, 300, 1);
    // The size is limited to 400 points first, then converted: 400 * 9 = 3600.
    EXPECT_EQ(text.font.lfHeight, 3600);
    EXPECT_EQ(text.alignment, 1);
    EXPECT_EQ(text.equalSpacing, 1);
}

// Rectangles and ellipses share mode 3, so selecting both keeps it, whereas a mix of kinds falls
// to mode 6. One illustration among the boxes is enough to turn mode 1 into mode 8.
TEST_F(PropertyToolbarRulesTest, ModeOfTheSelectionAndTheObjectsAsFieldsSeeThem)
{
    CFakeModelServices services;
    CQVX_LayerObject_Box box;
    CQVX_LayerObject_Box illustration;
    illustration.illustration = 1;
    CQVX_LayerObject_Text text;
    CQVX_LayerObject_Rectangle rect;
    CQVX_LayerObject_Ellipse ellipse;
    CQVX_LayerObject_Line line;
    const struct {
        std::vector<const CKD_LayerObjBase*> selected;
        int mode;
    } cases[] = {
        {{}, 0},
        {{&box}, 1},
        {{&box, &illustration}, 8},
        {{&text}, 2},
        {{&rect, &ellipse}, 3},
        {{&line}, 4},
        {{&rect, &line}, 6},
        {{&text, &box}, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropertyModeForSelection(c.selected), c.mode) << c.selected.size();

    // The line runs up and to the left, so its begin has the larger coordinates. The source
    // rectangle must keep begin as left and top and end as right and bottom, without sorting them,
    // or the fields would show the ends exchanged.
    line.beginX = 30000.0;
    line.beginY = 20000.0;
    line.endX = 10000.0;
    line.endY = 5000.0;
    const TQVXGeometrySource source = GeometrySourceOf(line, nullptr, false);
    EXPECT_TRUE(source.isLine);
    EXPECT_DOUBLE_EQ(source.rect.left, 30000.0);
    EXPECT_DOUBLE_EQ(source.rect.bottom, 5000.0);
    EXPECT_FALSE(source.grouped);
    EXPECT_TRUE(GeometrySourceOf(box, nullptr, false).isImageBox);
}

TEST_F(PropertyToolbarRulesTest, LineDragShowsBothEndsFromTheOrigin)
{
    TQVXFieldSpace space = mm;
    space.origin = CKD_PointW(5000.0, 10000.0);
    // Both ends are shown relative to the origin: 15 - 5 = 10 and 20 - 10 = 10, then 45 - 5 = 40
    // and 30 - 10 = 20. The angle is wrapped from -30 to 330 and stays closed in mode 4, while
    // mode 3 below opens it.
    auto fields = LineDragValues(CKD_PointW(15000.0, 20000.0), CKD_PointW(45000.0, 30000.0), -30.0, 4, space);
    EXPECT_EQ(fields[IDC_PROP_X].text, "10.00");
    EXPECT_EQ(fields[IDC_PROP_Y].text, "10.00");
    EXPECT_EQ(fields[IDC_PROP_X2].text, "40.00");
    EXPECT_EQ(fields[IDC_PROP_Y2].text, "20.00");
    for (unsigned c : {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_X2, IDC_PROP_Y2})
        EXPECT_TRUE(fields[c].enabled) << c;
    EXPECT_EQ(fields[IDC_PROP_ANGLE].text, "330.0");
    EXPECT_FALSE(fields[IDC_PROP_ANGLE].enabled);
    // Percent of the page's width and height, the origin taken off first.
    space.unit = 5;
    // The horizontal value is (25 - 5) / 200 = 10% and the lower end (60 - 10) / 100 = 50%. The
    // second end is present in mode 3 as well.
    fields = LineDragValues(CKD_PointW(25000.0, 20000.0), CKD_PointW(105000.0, 60000.0), 0.0, 3, space);
    EXPECT_EQ(fields[IDC_PROP_X].text, "10.0%");
    EXPECT_EQ(fields[IDC_PROP_Y2].text, "50.0%");
    EXPECT_TRUE(fields[IDC_PROP_ANGLE].enabled);
}

}  // namespace
