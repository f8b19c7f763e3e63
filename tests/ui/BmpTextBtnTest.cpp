/*
 * Checks the button's look twice: as a pure choice from four flags with the picture pieces that go
 * with it, and on a shown button that is sent enter and leave events.
 */
#include "ui/CQVXBmpTextBtn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

TEST(BmpTextBtnTest, LookFollowsCheckedPressedHoverInThatOrder)
{
    using B = CQVXBmpTextBtn;
    // The rows with several flags set fix the priority: checked wins over all, pressed over hover.
    // Pressed and hover count only with the pointer inside, so the third row is normal. Only the
    // checked look has an edge piece of its own.
    const struct {
        bool checked, pressed, hover, inside;
        B::ELook look;
        unsigned middle, edge;
    } cases[] = {
        {true, true, true, true, B::LOOK_CHECKED, 726, 727},
        {false, true, true, true, B::LOOK_PRESSED, 723, 724},
        {false, true, true, false, B::LOOK_NORMAL, 721, 724},
        {false, false, true, true, B::LOOK_HOVER, 722, 724},
        {false, false, true, false, B::LOOK_NORMAL, 721, 724},
        {false, false, false, true, B::LOOK_NORMAL, 721, 724},
    };
    for (const auto& c : cases) {
        const B::ELook look = B::ChooseLook(c.checked, c.pressed, c.hover, c.inside);
        EXPECT_EQ(look, c.look);
        EXPECT_EQ(B::MiddlePiece(look), c.middle);
        EXPECT_EQ(B::EdgePiece(look), c.edge);
    }
}

TEST(BmpTextBtnTest, LeavingTheButtonDrawsItNormalAgain)
{
    CQVXBmpTextBtn button;
    button.m_strCaption = "Apply";
    button.resize(80, 19);
    button.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.m_nHover, 1);
    const QImage hovered = button.grab().toImage();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.m_nHover, 0);
    EXPECT_EQ(button.CurrentLook(), CQVXBmpTextBtn::LOOK_NORMAL);
    const QImage normal = button.grab().toImage();
    // Comparing a pixel of both grabs shows that the drawing changed, not just the state.
    EXPECT_NE(hovered.pixel(40, 2), normal.pixel(40, 2));
}
