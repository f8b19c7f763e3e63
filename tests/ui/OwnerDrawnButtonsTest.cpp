/*
 * Drives owner-drawn buttons and the caption-breaking helper through their own methods, so the
 * drawing rules are tested mostly without painting. Button state reaches the code in two ways: as
 * arguments (the ODS_ flags and a hover bool given to ChooseSegments and ChooseIcon), or as Qt
 * events and clicks sent to the widget. The position box test sends enter and leave events and
 * then calls OnTimer by hand, so repeats are counted without waiting for a clock. Text is measured
 * by a fake with a fixed width per character, which keeps the expected breaks independent of
 * installed fonts.
 */
#include "platform/Geometry.h"
#include "support/FakeTextWidthMeasurer.h"
#include "ui/CQVXCheckButton.h"
#include "ui/CQVXIconTextBtn.h"
#include "ui/CQVXOrgPositionBoxButton.h"
#include "ui/TextFitting.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QPixmap Solid(QColor color, int size = 20)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return pixmap;
}

// sendEvent delivers at once, so the widget has handled the enter event when this returns, and a
// test may check the hover effect on the next line with no event loop running. The three points
// are the local, window and global positions.
void Enter(QWidget& widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&widget, &enter);
}

void Leave(QWidget& widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
}

} // namespace

TEST(PositionButtonTest, SegmentsNeedTwentySixPixelsAndCapsStayFivePixelsHigh)
{
    // The two caps take 5 pixels each and the middle gets the rest: at 26 it runs from 5 to 21,
    // which is 16 pixels. At 25 the call refuses. The mark is laid over the middle, so both have
    // the same rectangle.
    std::array<RECT, 4> rects{};
    EXPECT_FALSE(GetPositionButtonSegmentRects(25, &rects));
    ASSERT_TRUE(GetPositionButtonSegmentRects(26, &rects));
    EXPECT_EQ(rects[POSSEGMENT_TOP], (RECT{0, 0, 20, 5}));
    EXPECT_EQ(rects[POSSEGMENT_MIDDLE], (RECT{0, 5, 20, 21}));
    EXPECT_EQ(rects[POSSEGMENT_BOTTOM], (RECT{0, 21, 20, 26}));
    EXPECT_EQ(rects[POSSEGMENT_MARK], (RECT{0, 5, 20, 21}));

    // What reaches the screen: a red middle shows at 26 pixels only.
    for (int height : {25, 26}) {
        CQVXOrgPositionButton button;
        button.m_normal[POSSEGMENT_MIDDLE] = Solid(Qt::red);
        button.resize(20, height);
        QImage image(20, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Empty render flags leave out the widget's background, so pixels the button does not
        // paint keep the transparent fill and cannot be taken for a segment.
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // Comparing two booleans checks both directions: red must be there at 26 and must be
        // missing at 25. The probe at y 12 lies well inside the middle, which spans 5 to 21.
        EXPECT_EQ(image.pixelColor(10, 12) == QColor(Qt::red), height == 26) << height;
    }
}

TEST(PositionButtonTest, PressedAndHoverSegmentsReplaceOnlyTheSegmentsThatAreSet)
{
    CQVXOrgPositionButton button;
    // All four normal segments are black, so a red or blue pixel can only come from the one
    // pressed and the one hover segment set below.
    button.m_normal = {Solid(Qt::black), Solid(Qt::black), Solid(Qt::black), Solid(Qt::black)};
    button.m_pressed[POSSEGMENT_MARK] = Solid(Qt::red);
    button.m_hover[POSSEGMENT_TOP] = Solid(Qt::blue);
    // Hover is true here as well, yet the top stays black although a blue hover top exists: a
    // pressed button does not use its hover segments. The same holds for the disabled button
    // below.
    const auto pressed = button.ChooseSegments(ODS_SELECTED, true);
    EXPECT_EQ(pressed[POSSEGMENT_MARK].toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(pressed[POSSEGMENT_TOP].toImage().pixelColor(0, 0), QColor(Qt::black));
    const auto hover = button.ChooseSegments(0, true);
    EXPECT_EQ(hover[POSSEGMENT_TOP].toImage().pixelColor(0, 0), QColor(Qt::blue));
    const auto disabledHover = button.ChooseSegments(ODS_DISABLED, true);
    EXPECT_EQ(disabledHover[POSSEGMENT_TOP].toImage().pixelColor(0, 0), QColor(Qt::black));
}

TEST(CheckButtonTest, IconChoiceFollowsStateWithFallbacks)
{
    // The pixmaps all look alike because the test compares addresses, not pixels: ChooseIcon must
    // return a pointer to the very member that the case names.
    CQVXCheckButton full;
    full.m_hIconNormal = Solid(Qt::black);
    full.m_hIconPressed = Solid(Qt::black);
    full.m_hIconDisabled = Solid(Qt::black);
    full.m_hIconHover = Solid(Qt::black);
    full.m_hIconCheckedNormal = Solid(Qt::black);
    full.m_hIconCheckedPressed = Solid(Qt::black);
    full.m_hIconCheckedDisabled = Solid(Qt::black);
    full.m_hIconCheckedHover = Solid(Qt::black);

    CQVXCheckButton unchecked_only; // no checked icons, no hover icon
    unchecked_only.m_hIconNormal = Solid(Qt::black);
    unchecked_only.m_hIconPressed = Solid(Qt::black);
    unchecked_only.m_hIconDisabled = Solid(Qt::black);

    CQVXCheckButton normal_only;
    normal_only.m_hIconNormal = Solid(Qt::black);

    CQVXCheckButton none;

    struct Case {
        CQVXCheckButton* button;
        bool checked;
        UINT state;
        bool hover;
        const QPixmap* expected;
    };
    // When states overlap, disabled wins over pressed, and pressed wins over hover; the sixth case
    // sets all three at once. A missing icon falls back to a less specific one, and with no icons
    // at all the result is null.
    const Case cases[] = {
        {&full, false, 0, false, &full.m_hIconNormal},
        {&full, true, 0, false, &full.m_hIconCheckedNormal},
        {&full, false, ODS_SELECTED, true, &full.m_hIconPressed},
        {&full, true, ODS_SELECTED, true, &full.m_hIconCheckedPressed},
        {&full, false, ODS_DISABLED, false, &full.m_hIconDisabled},
        {&full, true, ODS_DISABLED | ODS_SELECTED, true, &full.m_hIconCheckedDisabled},
        {&full, false, 0, true, &full.m_hIconHover},
        {&full, true, 0, true, &full.m_hIconCheckedHover},
        // Without checked icons both states look alike.
        {&unchecked_only, true, 0, false, &unchecked_only.m_hIconNormal},
        {&unchecked_only, true, ODS_SELECTED, false, &unchecked_only.m_hIconPressed},
        {&unchecked_only, true, ODS_DISABLED, false, &unchecked_only.m_hIconDisabled},
        {&unchecked_only, true, 0, true, &unchecked_only.m_hIconNormal},
        // Nothing but the normal icon: every state shows it.
        {&normal_only, false, ODS_SELECTED, false, &normal_only.m_hIconNormal},
        {&normal_only, true, ODS_DISABLED, false, &normal_only.m_hIconNormal},
        {&normal_only, true, ODS_SELECTED, false, &normal_only.m_hIconNormal},
        {&none, true, 0, true, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // ChooseIcon takes the pressed, disabled and hover states as arguments but reads the check
        // from the button. Buttons are shared between cases, so the check has to be set anew each
        // time.
        c.button->SetCheck(c.checked ? 1 : 0);
        EXPECT_EQ(c.button->ChooseIcon(c.state, c.hover), c.expected) << "case " << i;
    }
}

TEST(CheckButtonTest, ClickFlipsTheStateBeforeOtherReceiversHearIt)
{
    CQVXCheckButton button;
    // Starts at -1, a value that is neither checked nor unchecked, so a handler that never ran
    // would fail the check below.
    int seen = -1;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { seen = button.GetCheck(); });
    button.click();
    EXPECT_EQ(seen, 1);
    button.click();
    EXPECT_EQ(button.GetCheck(), 0);
    // A click flips the lowest bit and keeps the others: 3 becomes 2. A plain logical not would
    // give 0 here.
    button.SetCheck(3);
    button.click();
    EXPECT_EQ(button.GetCheck(), 2);
}

namespace {
// Stands in for the pane that the box buttons scroll. Each step arrives as one call, so the two
// counters show both how many steps were made and in which direction.
class CFakeBoxOwner : public QWidget, public IQVXPositionBoxOwner {
public:
    void OnScrollLeft() override { ++left; }
    void OnScrollRight() override { ++right; }
    int left = 0;
    int right = 0;
};
} // namespace

TEST(PositionBoxButtonTest, StepsOncePerTickWhileHoveredAndStopsAtTheFirstTickAfterLeaving)
{
    CFakeBoxOwner owner;
    auto* back = new CQVXOrgPositionBoxButton(&owner);
    // True makes the button step left. The second button keeps the default and steps right.
    back->m_bDirection = true;
    auto* forward = new CQVXOrgPositionBoxButton(&owner);

    EXPECT_FALSE(back->IsRepeatTimerActive());
    Enter(*back);
    EXPECT_TRUE(back->IsRepeatTimerActive());
    back->OnTimer(CQVXOrgPositionBoxButton::TIMER_REPEAT);
    back->OnTimer(CQVXOrgPositionBoxButton::TIMER_REPEAT);
    back->OnTimer(4711); // not this button's timer
    EXPECT_EQ(owner.left, 2);
    EXPECT_EQ(owner.right, 0);

    // The tick that follows the leave event must not step, so the count stays at 2, and after it
    // the timer must be off.
    Leave(*back);
    back->OnTimer(CQVXOrgPositionBoxButton::TIMER_REPEAT);
    EXPECT_EQ(owner.left, 2);
    EXPECT_FALSE(back->IsRepeatTimerActive());

    Enter(*forward);
    forward->OnTimer(CQVXOrgPositionBoxButton::TIMER_REPEAT);
    EXPECT_EQ(owner.right, 1);
}

TEST(IconTextButtonTest, LongCaptionBreaksOnceAndShortOneStays)
{
    // With 10 pixels per character, 94 pixels hold nine characters. "Pages" needs 50 and stays
    // whole; the 21 letters need 210 and break before the tenth, J. The second line is not broken
    // again, although its 12 letters need 120 pixels.
    CFakeTextWidthMeasurer measurer(10);
    CQVXIconTextBtn button;
    button.m_nIconHeight = 32;
    button.resize(100, 80); // caption room: 94 pixels
    EXPECT_EQ(RectWidth(button.CaptionRect()), 94);

    button.m_strCaption = QStringLiteral("Pages");
    EXPECT_EQ(button.FitCaption(measurer), QStringLiteral("Pages"));
    button.m_strCaption = QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(button.FitCaption(measurer), QStringLiteral("ABCDEFGHI\nJKLMNOPQRSTU"));
}

TEST(TextFittingTest, BreaksBeforeTheFirstCharacterThatPassesTheLimit)
{
    CFakeTextWidthMeasurer measurer(10);
    struct Case {
        const char* text;
        int limit;
        int expected;
    };
    // The result is the index of the character to break before, or -1 when the whole text fits.
    // Five characters need 50 pixels: at limit 49 the break falls at 4, at exactly 50 there is
    // none. With limit 5 not even the first character fits, which gives 0.
    const Case cases[] = {
        {"abcd", 40, -1}, {"abcde", 40, 4}, {"abcde", 49, 4}, {"abcde", 50, -1}, {"", 0, -1}, {"ab", 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFittingBreak(QString::fromLatin1(c.text), c.limit, measurer), c.expected) << c.text;
}
