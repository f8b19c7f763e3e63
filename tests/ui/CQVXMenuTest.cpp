/*
 * Exercises a popup menu that draws its open-with entries itself and knows each by an item number.
 * The fixture gives it three programs and one message text, then the tests read back texts, icons,
 * sizes and painted pixels. Numbers from zero name programs, and the program count plus one names
 * the choose item. The choose text comes from the message table when it is asked for, so tests
 * edit the table and ask again, while a longer program list is handed over anew.
 */
#include "foundation/ProgramMessages.h"
#include "ui/CQVXMenu.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"
#include "support/TestWait.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CQVXMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Item texts drop the folder and the extension: the first path shows as "paint", the third
        // as "retouch".
        m_ui.m_programs = {"/opt/paint/bin/paint.bin", "/usr/bin/viewer", "/usr/local/bin/retouch.sh"};
        m_messages.m_messages.insert(kMsgFolderPaneChooseProgram, "Choose another program...");
        m_menu.Initialize(&m_owner);
        m_menu.SetOpenWithPrograms(m_ui.m_programs);
    }

    // Asked of the menu's own style, so the expected sizes follow the platform's style.
    int SmallIcon() const { return m_menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &m_menu); }

    // Members are destroyed in reverse order: the menu goes before its owner and before the fakes.
    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
    QWidget m_owner;
    CQVXMenu m_menu;
};

TEST_F(CQVXMenuTest, ItemTextsAndIconsFollowTheItemData)
{
    // With three programs the choose item carries 4.
    EXPECT_EQ(m_menu.GetItemText(4), "Choose another program...");
    EXPECT_TRUE(m_menu.GetItemIcon(4).isNull());
    EXPECT_EQ(m_menu.GetItemText(0), "paint");
    EXPECT_EQ(m_menu.GetItemText(2), "retouch");

    // Beyond the list, short of the list's end marker or past the limit.
    for (int itemData : {3, 5, 6, 7, 40, -1}) {
        // With three programs, 0 to 2 are programs, 3 is an unused gap and 4 is the choose item,
        // so the numbers tried here have neither text nor icon.
        EXPECT_EQ(m_menu.GetItemText(itemData), "") << itemData;
        EXPECT_TRUE(m_menu.GetItemIcon(itemData).isNull()) << itemData;
    }

    // The choose item follows the list's count.
    m_ui.m_programs.append({"/usr/bin/a", "/usr/bin/b", "/usr/bin/c"});
    // Six programs move the gap from 3 to 6 and the choose item from 4 to 7; number 5, empty
    // before, now names the last program.
    m_menu.SetOpenWithPrograms(m_ui.m_programs);
    EXPECT_EQ(m_menu.GetItemText(7), "Choose another program...");
    EXPECT_EQ(m_menu.GetItemText(5), "c");
    EXPECT_EQ(m_menu.GetItemText(6), "");
}

TEST_F(CQVXMenuTest, MissingChooseMessageLeavesTheItemWithoutText)
{
    m_messages.m_messages.clear();
    EXPECT_EQ(m_menu.GetItemText(4), "");
}

TEST_F(CQVXMenuTest, MeasuresTextWidthPlusTenAndSmallIconHeightPlusFour)
{
    const QFontMetrics metrics(m_menu.font());
    QAction* program = m_menu.AddOwnerDrawnItem(1);
    EXPECT_EQ(m_menu.MeasureItem(program), QSize(metrics.horizontalAdvance("viewer") + 10, SmallIcon() + 4));

    // A tab splits the text into two parts measured apart.
    m_messages.m_messages[kMsgFolderPaneChooseProgram] = "Other program\tCtrl+O";
    QAction* choose = m_menu.AddOwnerDrawnItem(4);
    // The tab itself is not measured: the two part widths are added, plus 16 for the split and the
    // usual 10.
    EXPECT_EQ(m_menu.MeasureItem(choose).width(),
              metrics.horizontalAdvance("Other program") + metrics.horizontalAdvance("Ctrl+O") + 16 + 10);

    // The menu itself lays the item out at that height.
    EXPECT_EQ(m_menu.actionGeometry(program).height(), SmallIcon() + 4);
    // Only a lower bound, because a menu column is as wide as its widest entry.
    EXPECT_GE(m_menu.actionGeometry(choose).width(), m_menu.MeasureItem(choose).width());
}

TEST_F(CQVXMenuTest, WithoutOwnerItemsAreNeitherMeasuredNorDrawn)
{
    // A second menu that never went through Initialize and so has no owner.
    CQVXMenu menu;
    QAction* action = menu.AddOwnerDrawnItem(0);
    EXPECT_TRUE(menu.MeasureItem(action).isEmpty());

    QImage image(100, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Drawn as selected, which would fill the background; a centre pixel that stays transparent
    // shows that nothing was painted.
    menu.DrawItem(painter, action, image.rect(), true);
    painter.end();
    EXPECT_EQ(image.pixel(50, 15), qRgba(0, 0, 0, 0));
}

TEST_F(CQVXMenuTest, SelectedProgramItemIsPaintedOnLightBlueInBlack)
{
    QAction* action = m_menu.AddOwnerDrawnItem(1);
    const QRect rect(0, 0, 200, SmallIcon() + 4);
    QImage image(rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_menu.DrawItem(painter, action, rect, true);
    painter.end();

    const QRgb background = qRgb(194, 227, 247);
    // The corners at the right edge lie clear of icon and text, so they show the plain selection
    // colour.
    EXPECT_EQ(image.pixel(rect.width() - 1, 0), background);
    EXPECT_EQ(image.pixel(rect.width() - 1, rect.height() - 1), background);
    // The text begins after the icon column; its darkest pixels are black.
    int darkest = 255 * 3;
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = SmallIcon() + 15; x < rect.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != background) {
                // Smoothed black text on this blue keeps red <= green <= blue: a half blend is
                // about (97, 113, 123).
                EXPECT_TRUE(qRed(pixel) <= qGreen(pixel) && qGreen(pixel) <= qBlue(pixel)) << x << "," << y;
            }
            darkest = std::min(darkest, qRed(pixel) + qGreen(pixel) + qBlue(pixel));
        }
    }
    // The sum runs from 0 to 765, so below 60 means nearly black; (19, 19, 19) gives 57.
    EXPECT_LT(darkest, 60);

    // Not selected, the item lies on the menu's own background.
    image.fill(Qt::white);
    painter.begin(&image);
    m_menu.DrawItem(painter, action, rect, false);
    painter.end();
    EXPECT_EQ(image.pixel(rect.width() - 1, 0), m_menu.palette().color(QPalette::Window).rgb());
}

TEST_F(CQVXMenuTest, MenuPaintsItsSelectedOpenWithItemItself)
{
    m_menu.addAction("Copy");
    m_menu.addSeparator();
    QAction* program = m_menu.AddOwnerDrawnItem(0);
    m_menu.AddOwnerDrawnItem(4);
    m_menu.popup(QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return m_menu.isVisible(); }));
    // Selects the entry without the mouse; the grab then goes through the menu's own painting.
    m_menu.setActiveAction(program);

    const QImage image = m_menu.grab().toImage();
    const QRect item = m_menu.actionGeometry(program);
    EXPECT_EQ(image.pixel(item.right() - 2, item.center().y()), qRgb(194, 227, 247));
    m_menu.hide();
}

TEST_F(CQVXMenuTest, InitializeEmptiesTheMenu)
{
    m_menu.addAction("Copy");
    m_menu.AddOwnerDrawnItem(0);
    m_menu.Initialize(&m_owner);
    EXPECT_TRUE(m_menu.actions().isEmpty());
    // A plain entry added after the reset must not inherit the owner-drawn mark of a removed one.
    EXPECT_FALSE(m_menu.IsOwnerDrawn(m_menu.addAction("Paste")));
}

} // namespace
