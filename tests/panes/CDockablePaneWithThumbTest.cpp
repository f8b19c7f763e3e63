// The docking pane base: minimum sizes by scale, the toolbar's flow layout,
// the palette lock, the folder history of closed panes and the thumbnail-size
// slider.

#include "panes/CDockablePainToolBar.h"
#include "ui/ProgramCommands.h"
#include "panes/CDockablePaneWithThumb.h"

#include "ui/CQVXThumbnailWnd.h"
#include "ui/CQVXToolBarButtonBase.h"

#include "support/FakePaneHost.h"

#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

constexpr UINT kPaneBar = 61001;
const std::vector<UINT> kPaneIcons{61101, 61102, 61103, 61104, 61105};
// Two commands of the bar above.
constexpr UINT kSizeButton = 41001;
constexpr UINT kSizeOpenButton = 41002;

// The smallest pane that can be created. It supplies a toolbar and a list and keeps the slider's
// size in a plain field, so a test can see whether the base class stored a size or ignored it.
class CTestPane : public CDockablePaneWithThumb {
public:
    // The ids, the list and the pair of size buttons are set here, before Create is called on the
    // pane. The base class shows one button of the pair while the slider is closed and the other
    // while it is open.
    CTestPane(const QString& title, TPaneRolesRef roles, QWidget* parent)
        : CDockablePaneWithThumb(title, std::move(roles), parent)
    {
        m_toolBarId = 1301;
        m_listId = 1302;
        m_list = new CQVXThumbnailWnd(true);
        SetThumbSizeButtons(kSizeButton, kSizeOpenButton);
    }
    // With m_setupResult false the bar is not loaded at all and the failure goes straight back.
    // The field is read when the bar is set up, so a test can change it between construction and
    // Create.
    bool SetupToolBar() override { return m_setupResult && m_toolBar->LoadToolBar(kPaneBar, &kPaneIcons); }
    int GetSliderThumbSize() const override { return m_thumbSize; }
    void KeepSliderThumbSize(int size) override { m_thumbSize = size; }
    bool m_setupResult = true;
    int m_thumbSize = 100;
};

// Holds a main window and the fakes behind it. Panes are made as children of that window, so the
// window deletes them and tests keep plain pointers.
class PaneTest : public ::testing::Test {
protected:
    CTestPane* AddPane(const QString& title)
    {
        auto* pane = new CTestPane(title, m_roles, &m_main);
        pane->setObjectName(title);
        // EXPECT is used because a function that returns a value cannot contain a fatal assertion.
        // The pane is created before it is docked.
        EXPECT_TRUE(pane->Create());
        m_main.addDockWidget(Qt::LeftDockWidgetArea, pane);
        return pane;
    }

    // The order counts: the roles point to the host, and the window with its panes is declared
    // last, so it is destroyed first while the host still exists.
    CFakePaneHost m_host;
    TPaneRolesRef m_roles = std::make_shared<TPaneRoles>(TPaneRoles{.host = &m_host});
    QMainWindow m_main;
};

TEST_F(PaneTest, MinimumSizeFollowsTheScale)
{
    m_main.resize(900, 700);
    CTestPane* pane = AddPane(QStringLiteral("Pane"));
    m_main.show();
    pane->resize(400, 500);
    struct Case {
        double scale;
        QSize floating;
        QSize docked;
    };
    // The numbers fit a width of 30 + 120 x scale and a floating height of 99 + 100 x scale. For
    // 2.5 that is 330 and 349. A docked pane needs 15 more in height, hence 364.
    for (const Case& c : {Case{1.0, {150, 199}, {150, 214}}, Case{2.5, {330, 349}, {330, 364}}}) {
        SCOPED_TRACE(c.scale);
        // The case before leaves the pane floating, so it is docked again before the docked size
        // is read.
        pane->setFloating(false);
        pane->SetThumbnailScale(c.scale);
        EXPECT_EQ(pane->GetMinimumPaneSize(), c.docked);
        pane->setFloating(true);
        // Brings the minimum up to date for the floating state. The docked check above needs no
        // such call, since setting the scale already does it.
        pane->UpdateMinSize();
        EXPECT_EQ(pane->GetMinimumPaneSize(), c.floating);
    }
}

TEST_F(PaneTest, TheSizeButtonOpensAndClosesTheSliderAndSizesInRangeScaleTheCells)
{
    CTestPane* pane = AddPane(QStringLiteral("Pane"));
    m_main.show();
    // A button that is missing counts as not hidden. Each of the two buttons is therefore also
    // expected to be hidden once in this test, which proves that it exists.
    const auto hidden = [pane](UINT command) {
        const CQVXToolBarButtonBase* button = pane->GetToolBar()->FindButtonByCommand(command);
        return button && (button->m_nStyle & TBBS_HIDDEN) != 0;
    };
    pane->OnThumbSizeButton();
    EXPECT_TRUE(pane->IsSliderOpen());
    EXPECT_TRUE(hidden(kSizeButton));
    EXPECT_FALSE(hidden(kSizeOpenButton));
    // The second press closes the slider, which then reports its close.
    pane->OnThumbSizeButton();
    EXPECT_TRUE(pane->IsSliderOpen());
    // The state and the buttons change on this report and not on the press, so between the two
    // calls the slider still counts as open.
    pane->OnSliderClosed();
    EXPECT_FALSE(pane->IsSliderOpen());
    EXPECT_FALSE(hidden(kSizeButton));
    EXPECT_TRUE(hidden(kSizeOpenButton));

    struct Case {
        int size;
        double scale;
        int kept;
    };
    // The accepted sizes run from 15 to 200, and the scale fits 0.5 + size / 100: 15 gives 0.65
    // and 200 gives 2.5. The order of the cases matters, because a refused size leaves what the
    // case before it set. 14 leaves the initial 1.0 and 100, and 201 leaves the 0.65 and 15.
    for (const Case& c : {Case{14, 1.0, 100}, Case{15, 0.65, 15}, Case{201, 0.65, 15}, Case{200, 2.5, 200}}) {
        SCOPED_TRACE(c.size);
        pane->OnThumbSizeChanged(c.size);
        EXPECT_DOUBLE_EQ(pane->GetThumbnailScale(), c.scale);
        EXPECT_EQ(pane->m_thumbSize, c.kept);
    }
}

TEST_F(PaneTest, CreationFailsWithoutToolbarOrList)
{
    // Made by hand, because AddPane expects creation to succeed. The window is still the parent
    // and deletes the pane.
    auto* pane = new CTestPane(QStringLiteral("P"), m_roles, &m_main);
    pane->m_setupResult = false;
    EXPECT_FALSE(pane->Create());
}

// The layout is a static calculation over command numbers and rectangles, so it is tested without
// a window.
TEST(PaneToolBar, FlowWrapsBeforeTheRightMarginAndPinsTheSlider)
{
    const int R = 200;
    std::vector<TPaneToolButton> buttons;
    buttons.push_back({41001, RECT{3, 2, 25, 23}}); // the first keeps its place, 24 high
    for (UINT c = 41002; c <= 41008; ++c)
        buttons.push_back({c, RECT{0, 0, 22, 21}});
    // A width of 0 marks the hidden button. It still gets an entry in the result, so the indexes
    // of the buttons and of the rectangles stay the same.
    buttons.push_back({41009, RECT{0, 0, 0, 21}}); // hidden: skipped
    buttons.push_back({ID_QVX_PANE_MENU, RECT{0, 0, 60, 21}});
    std::vector<RECT> rects;
    const SIZE size = CDockablePainToolBar::CalcFlowLayout(buttons, 0, R, &rects);
    ASSERT_EQ(rects.size(), buttons.size());
    // The left edge is kept, but the button is stretched over the full row from 0 to 24, although
    // it came in as 2 to 23.
    EXPECT_EQ(rects[0].left, 3);
    EXPECT_EQ(rects[0].top, 0);
    EXPECT_EQ(rects[0].bottom, 24);
    // 25, 48, 71, 94, 117, 140: the next would end at 186 > R - 25 and wraps.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(rects[i].left, rects[i - 1].right + 1) << i;
        EXPECT_EQ(rects[i].top, 0) << i;
        EXPECT_LE(rects[i].right, R - 25) << i;
    }
    // The wrapped button starts a row at left 1. Its top is the first row's bottom of 24 plus 1,
    // and a row height of 24 takes it to 49.
    EXPECT_EQ(rects[7].left, 1);
    EXPECT_EQ(rects[7].top, 25);
    EXPECT_EQ(rects[7].bottom, 49);
    EXPECT_EQ(rects[8].right - rects[8].left, 0);
    // The menu button does not flow. It is set against the right edge from 139 to 199, and it
    // stays on the first row even though the buttons before it have wrapped.
    EXPECT_EQ(rects[9].left, R - 1 - 60);
    EXPECT_EQ(rects[9].right, R - 1);
    EXPECT_EQ(rects[9].top, 0);
    EXPECT_EQ(size.cx, R - 1);
    // The height is the bottom of the last row, 49, plus 5.
    EXPECT_EQ(size.cy, 49 + 5);

    // Ending exactly at R - 25 stays on the row.
    std::vector<TPaneToolButton> exact = {{1, RECT{0, 0, 22, 21}}, {2, RECT{0, 0, R - 25 - 23, 21}}};
    CDockablePainToolBar::CalcFlowLayout(exact, 0, R, &rects);
    EXPECT_EQ(rects[1].top, 0);
    EXPECT_EQ(rects[1].right, R - 25);
}

TEST_F(PaneTest, LockKeepsPanesInPlaceAndALoneTabOpen)
{
    // The lock treats a pane that stands alone differently from one in a tab group, so the test
    // needs one pane of its own and two that share tabs.
    CTestPane* lone = AddPane(QStringLiteral("Lone"));
    CTestPane* a = AddPane(QStringLiteral("A"));
    CTestPane* b = AddPane(QStringLiteral("B"));
    m_main.tabifyDockWidget(a, b);
    m_main.show();
    // The host's flag and the lock of each pane are set together, and both are taken back at the
    // end.
    m_host.m_locked = true;
    for (CTestPane* pane : {lone, a, b})
        CDockablePaneWithThumb::SetPaneLock(pane, true);
    // A pane on its own loses all features, while one in a tab group can still be closed.
    EXPECT_EQ(lone->features(), QDockWidget::NoDockWidgetFeatures);
    EXPECT_EQ(a->features(), QDockWidget::DockWidgetClosable);
    // The refused close must leave no trace: the pane stays visible and the frame gets no notice
    // of a closed pane.
    EXPECT_FALSE(lone->close());
    EXPECT_TRUE(lone->isVisible());
    EXPECT_TRUE(m_host.m_frame.m_closed.empty());

    // The main window closed, the program's end closes a locked floating
    // pane as every other window.
    CTestPane* floating = AddPane(QStringLiteral("Floating"));
    floating->setFloating(true);
    floating->show();
    CDockablePaneWithThumb::SetPaneLock(floating, true);
    EXPECT_FALSE(floating->close());
    // Hiding the window is what makes the difference: the same call on the same locked pane is
    // refused before this line and succeeds after it.
    m_main.hide();
    EXPECT_TRUE(floating->close());
    EXPECT_FALSE(floating->isVisible());

    m_host.m_locked = false;
    CDockablePaneWithThumb::SetPaneLock(lone, false);
    EXPECT_EQ(lone->features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                                    QDockWidget::DockWidgetFloatable);
}

TEST_F(PaneTest, ClosingAGroupOfFolderPanesKeepsTheirFolders)
{
    // A title doubles the ampersand so that it shows as a character and not as a shortcut. The
    // host's table has the folder under the single one, so the base class must turn the pair back
    // before it searches.
    CTestPane* one = AddPane(QStringLiteral("Photos && more"));
    CTestPane* two = AddPane(QStringLiteral("Two"));
    CTestPane* three = AddPane(QStringLiteral("Three"));
    CTestPane* other = AddPane(QStringLiteral("Not a folder"));
    m_main.tabifyDockWidget(one, two);
    m_main.tabifyDockWidget(one, three);
    m_main.show();
    m_host.m_folders = {{QStringLiteral("Photos & more"), QStringLiteral("/p/1")},
                        {QStringLiteral("Two"), QStringLiteral("/p/2")},
                        {QStringLiteral("Three"), QStringLiteral("/p/3")}};
    // The panes are closed one after another while they share a tab group. Each one reports itself
    // with its own pointer and adds its own folder, so both lists follow the order of closing.
    for (CTestPane* pane : {one, two, three})
        EXPECT_TRUE(pane->close());
    ASSERT_EQ(m_host.m_frame.m_closed.size(), 3u);
    EXPECT_EQ(m_host.m_frame.m_closed[0], WPARAM(one));
    EXPECT_EQ(m_host.m_frame.m_closed[2], WPARAM(three));
    EXPECT_EQ(m_host.m_history,
              QStringList({QStringLiteral("/p/1"), QStringLiteral("/p/2"), QStringLiteral("/p/3")}));
    // A title that maps to no folder adds nothing.
    EXPECT_TRUE(other->close());
    // The frame is still told about the close, which makes four notices, while the history stays
    // at three.
    EXPECT_EQ(m_host.m_history.size(), 3);
    EXPECT_EQ(m_host.m_frame.m_closed.size(), 4u);
}

} // namespace
