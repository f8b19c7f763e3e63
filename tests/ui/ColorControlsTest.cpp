/*
 * Checks small controls by what they tell their parent window. A recording parent collects the
 * messages, and the tests click the real child widgets and then read numbers, parameters and
 * counts from that record. The colour picker is replaced by a fake service that either cancels or
 * confirms a preset colour. Settings that affect layout or the first selection, such as the swatch
 * colours, are made before the colour bar is created.
 */
#include "support/FakeUiServices.h"
#include "ui/MessageRecorder.h"
#include "platform/Geometry.h"
#include "ui/CLVEdit.h"
#include "ui/CQVXColorBar.h"
#include "ui/CQVXColorButton.h"
#include "ui/CQVXEditWithButton.h"
#include "ui/CStaticEx.h"
#include "ui/ControlIds.h"

#include "support/TestWait.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(ColorBarTest, LayoutTable)
{
    struct Case {
        int count, columns, width, height;
        int rows, cell;
    };
    // The expected rows equal count / columns plus count % columns, so 24 in 5 gives 4 + 4 = 8.
    // The cell is the smaller of width / columns and height / rows: 10 in 5 over 400 by 100 gives
    // min(80, 50) = 50. No swatches give zeros and must not lead to a division by zero.
    const Case cases[] = {
        {20, 4, 400, 500, 5, 100},
        {24, 5, 500, 800, 8, 100},
        {10, 5, 400, 100, 2, 50},
        {160, 20, 400, 160, 8, 20},
        {3, 5, 100, 100, 3, 20},
        {0, 5, 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        const TQVXColorBarLayout layout = ComputeColorBarLayout(c.count, c.columns, c.width, c.height);
        EXPECT_EQ(layout.rows, c.rows) << c.count << " in " << c.columns;
        EXPECT_EQ(layout.cell, c.cell) << c.count << " in " << c.columns;
    }
    // 24 swatches of 8 rows fill three columns; the last one opens none of a fourth.
    const TQVXColorBarLayout layout = ComputeColorBarLayout(24, 5, 500, 800);
    // Swatches run down a column first. With 8 rows, index 7 ends the first column, index 8 starts
    // the second, and 23 / 8 = 2 puts the last one at 200.
    EXPECT_EQ(ColorBarCellRect(7, layout), (RECT{0, 700, 100, 800}));
    EXPECT_EQ(ColorBarCellRect(8, layout), (RECT{100, 0, 200, 100}));
    EXPECT_EQ(ColorBarCellRect(23, layout).left, 200);
}

TEST(ColorBarTest, NoBarWithoutSwatches)
{
    CMessageRecorder parent;
    CQVXColorBar bar;
    // With no swatch to select, creation fails and the parent hears nothing.
    EXPECT_FALSE(bar.Create(&parent, RECT{0, 0, 100, 20}, 77));
    EXPECT_TRUE(parent.messages.empty());
}

TEST(ColorBarTest, SwatchClicksSelectAndTheSelectedOneNotifiesAgain)
{
    CMessageRecorder parent;
    parent.resize(400, 200);
    auto* bar = new CQVXColorBar();
    bar->m_nColumns = 5;
    // Colours and columns come before Create, which lays out the swatches and selects the first at
    // once.
    bar->SetSwatchColors({RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)});
    ASSERT_TRUE(bar->Create(&parent, RECT{0, 0, 400, 100}, 77));
    parent.show();

    // Creation selects the first swatch and says so.
    auto notices = parent.Of(WM_NOTIFY);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].notifyCode, NM_QVX_COLORSELECTED);
    EXPECT_EQ(notices[0].wParam, 77u);
    EXPECT_EQ(notices[0].notifyFrom, bar);
    // Swatch ids count up with the index, so index 2 has 10002.
    EXPECT_EQ(GetDlgCtrlID(bar->GetSwatch(2)), 10002);
    EXPECT_EQ(bar->GetSwatch(1)->geometry(), QRect(0, 25, 25, 25)); // 4 rows of 25

    QTest::mouseClick(bar->GetSwatch(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(bar->m_crCurrent, RGB(0, 0, 255));
    EXPECT_FALSE(bar->GetSwatch(0)->m_bSelected);
    EXPECT_TRUE(bar->GetSwatch(2)->m_bSelected);

    QTest::mouseClick(bar->GetSwatch(2), Qt::LeftButton, {}, QPoint(5, 5));
    // One notice came from creation and one from each of the two clicks, the second of which hit
    // the swatch already selected.
    EXPECT_EQ(parent.Of(WM_NOTIFY).size(), 3u);
    EXPECT_TRUE(bar->GetSwatch(2)->m_bSelected);
    // Selecting the same swatch again makes it the previous one as well, so both indexes are 2.
    EXPECT_EQ(bar->m_nPrevSelected, 2);

    // Valid indexes are 0 to 3 here; an index past the end changes neither the selection nor the
    // count of notices.
    bar->SelectColor(4); // no such swatch
    EXPECT_EQ(parent.Of(WM_NOTIFY).size(), 3u);
    EXPECT_EQ(bar->m_nSelected, 2);
}

TEST(ColorButtonTest, CancelledPickerSendsTheOldColourAndKeepsIt)
{
    // Without an installed service no picker can answer, and the fake cancels unless told
    // otherwise. Both cases must look the same to the parent.
    for (bool installed : {false, true}) {
        std::unique_ptr<CFakeUiServices> services;
        // Declared before the parent, so the service is still there when the button is destroyed.
        if (installed)
            services = std::make_unique<CFakeUiServices>();
        CMessageRecorder parent;
        auto* button = new CQVXColorButton(&parent);
        button->SetColor(RGB(1, 2, 3));
        button->click();
        const auto picked = parent.Of(WM_QVX_COLORPICKED);
        ASSERT_EQ(picked.size(), 1u) << installed;
        EXPECT_EQ(picked[0].wParam, WPARAM(RGB(1, 2, 3)));
        EXPECT_EQ(picked[0].lParam, 0);
        EXPECT_EQ(button->GetColor(), RGB(1, 2, 3));
        EXPECT_TRUE(parent.Of(WM_COMMAND).empty());
        if (services) {
            EXPECT_EQ(services->pickerInitial, std::vector<COLORREF>{RGB(1, 2, 3)});
            // The picks go to the button's window, applied.
            EXPECT_EQ(services->pickerOwners, std::vector<QWidget*>{&parent});
            EXPECT_EQ(services->pickerApplyFlags, std::vector<int>{1});
        }
    }
}

TEST(ColorButtonTest, ConfirmedPickerStoresTheColourAndTellsTheParent)
{
    CFakeUiServices services;
    services.pickerConfirms = true;
    services.pickerChoice = RGB(10, 20, 30);
    CMessageRecorder parent;
    auto* button = new CQVXColorButton(&parent);
    SetDlgCtrlID(button, 1200);
    button->click();
    EXPECT_EQ(button->GetColor(), RGB(10, 20, 30));
    EXPECT_TRUE(parent.Of(WM_QVX_COLORPICKED).empty());
    const auto commands = parent.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // A confirmed choice reaches the parent as an ordinary click command with the button's id, not
    // as the colour message used for a cancelled picker. The parent has to ask the button for the
    // new colour.
    EXPECT_EQ(commands[0].wParam, MakeCommandWParam(1200, BN_CLICKED));
}

TEST(EditWithButtonTest, BrowsePostsToTheParent)
{
    CMessageRecorder parent;
    auto* edit = new CQVXEditWithButton(&parent);
    edit->BrowseButton()->click();
    // The message is posted, so it is not there yet when click returns.
    ASSERT_TRUE(WaitUntil([&] { return !parent.Of(WM_QVX_EDITBROWSE).empty(); }));
    EXPECT_EQ(parent.Of(WM_QVX_EDITBROWSE)[0].wParam, 0u);
    EXPECT_EQ(parent.Of(WM_QVX_EDITBROWSE)[0].lParam, 0);
}

TEST(LabelEditTest, StaysAtItsFixedPosition)
{
    QWidget parent;
    auto* edit = new CLVEdit(&parent);
    parent.show();
    edit->SetFixedPosition(12, 7);
    // This asks for position (40, 40), but the fixed position wins and only the size takes effect.
    edit->setGeometry(40, 40, 80, 20);
    EXPECT_EQ(edit->pos(), QPoint(12, 7));
    EXPECT_EQ(edit->size(), QSize(80, 20));
}
