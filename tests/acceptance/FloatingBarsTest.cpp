// The two floating bars (tool buttons and alignment) stay where a user can
// use them: at a first start they leave the page visible, and docking them, floating
// them and resetting the pane layout leave them painted with their buttons
// shown and a docked column that still widens.

#include "AcceptanceTest.h"

#include "frame/CMainFrame.h"
#include "panes/CDockablePaneWithThumb.h"

#include "support/TestWait.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>

#include <vector>

namespace {

std::vector<QDockWidget*> Bars(const CMainFrame& frame)
{
    std::vector<QDockWidget*> bars;
    for (const char* name : {"ToolBarDock-132", "ToolBarDock-1700"})
        if (auto* dock = frame.findChild<QDockWidget*>(QString::fromLatin1(name)))
            bars.push_back(dock);
    return bars;
}

// The panes docked and shown, as the screen shows them.
std::vector<QDockWidget*> DockedPanes(const CMainFrame& frame)
{
    std::vector<QDockWidget*> panes;
    for (QDockWidget* dock : frame.findChildren<QDockWidget*>())
        if (dynamic_cast<CDockablePaneWithThumb*>(dock) && dock->isVisible() && !dock->isFloating())
            panes.push_back(dock);
    return panes;
}

QRect FloatingBarsOnScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The user double-clicks the title of the bar's window (the window frame's
// title, outside the client area).
void DoubleClickTitle(QDockWidget* bar)
{
    const QPointF at(bar->width() / 2.0, -4.0);
    QMouseEvent click(QEvent::NonClientAreaMouseButtonDblClick, at, bar->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &click);
}

} // namespace

TEST_F(CAcceptanceTest, OnASmallScreenTheWindowFitsAndTheFloatingBarsLeaveThePageWindowAreaFree)
{
    // The test screen is small (800 x 800): the page window area between
    // the panes is too low to hold the bars beside the page, so they lie
    // over the panes next to it. Where the area is high enough they stand
    // inside it, covering no pane (the placement's table test).
    StartWithNewBook();
    ASSERT_NE(Frame().screen(), nullptr);
    const QRect screen = Frame().screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(Frame().frameGeometry()))
        << "the window is " << Frame().frameGeometry().width() << " x " << Frame().frameGeometry().height();
    const QRect area = FloatingBarsOnScreen(Frame().MdiArea());
    const std::vector<QDockWidget*> bars = Bars(Frame());
    ASSERT_EQ(bars.size(), 2u);
    for (QDockWidget* bar : bars) {
        EXPECT_TRUE(WaitUntil([&] { return bar->isFloating() && !bar->frameGeometry().intersects(area); }))
            << bar->objectName().toStdString() << " covers the page window area";
        EXPECT_TRUE(Frame().frameGeometry().contains(bar->frameGeometry()))
            << bar->objectName().toStdString() << " lies outside the window";
    }
    EXPECT_FALSE(bars[0]->frameGeometry().intersects(bars[1]->frameGeometry())) << "the bars cover each other";
}

TEST_F(CAcceptanceTest, DockingAndResettingLeaveTheBarsPaintedAndTheDockedColumnResizable)
{
    StartFirstTime();
    const std::vector<QDockWidget*> bars = Bars(Frame());
    ASSERT_EQ(bars.size(), 2u);
    QDockWidget* tools = bars[0];
    ASSERT_TRUE(WaitUntil([tools] { return tools->isVisible() && tools->isFloating(); }));

    // Every bar shows what it paints, with each of its buttons on it.
    const auto expectShown = [this](QDockWidget* bar, const char* when) {
        SCOPED_TRACE(testing::Message() << bar->objectName().toStdString() << " " << when);
        ASSERT_TRUE(WaitUntil([bar] { return bar->isVisible(); }));
        EXPECT_TRUE(bar->updatesEnabled());
        auto* toolBar = qobject_cast<QToolBar*>(bar->widget());
        ASSERT_NE(toolBar, nullptr);
        for (QAction* action : toolBar->actions()) {
            QWidget* button = toolBar->widgetForAction(action);
            if (action->isSeparator() || !button)
                continue;
            EXPECT_TRUE(button->isVisible() && toolBar->rect().contains(button->geometry()))
                << action->toolTip().toStdString() << " is not shown";
        }
        QImage shown;
        const bool painted = WaitUntil([&] {
            shown = ShownImage(bar);
            return ChangedShare(shown, bar->grab().toImage()) < 0.02;
        });
        KeepImage(bar->objectName() + QLatin1Char('-') + QLatin1String(when), shown);
        EXPECT_TRUE(painted) << "the screen does not show what the bar paints";
    };

    std::vector<QDockWidget*> panes = DockedPanes(Frame());
    ASSERT_FALSE(panes.empty());
    QDockWidget* pane = panes.front();
    for (QDockWidget* candidate : panes)
        if (Frame().dockWidgetArea(candidate) == Qt::LeftDockWidgetArea)
            pane = candidate;
    const Qt::DockWidgetArea side = Frame().dockWidgetArea(pane);
    const int width = pane->width();

    DoubleClickTitle(tools);
    ASSERT_TRUE(WaitUntil([tools] { return !tools->isFloating(); })) << "the double-click did not dock the bar";
    expectShown(tools, "docked");
    QCoreApplication::processEvents();
    if (Frame().dockWidgetArea(tools) == side) {
        EXPECT_GE(pane->width(), width - 10) << "the docked bar squeezed the pane beside it";
    }
    // The column follows a drag of its edge.
    Frame().resizeDocks({pane}, {width + 150}, Qt::Horizontal);
    EXPECT_TRUE(WaitUntil([&] { return pane->width() > width + 100; }))
        << "the column stays " << pane->width() << " wide";

    for (const char* when : {"reset", "reset again"}) {
        ChooseMenuItem({"Window", "Reset the pane layout"});
        for (QDockWidget* bar : bars) {
            ASSERT_TRUE(WaitUntil([bar] { return bar->isFloating(); })) << when;
            expectShown(bar, when);
        }
        // Dragged onto the frame, a bar docks; docked, it is painted too.
        bars[1]->setFloating(false);
        expectShown(bars[1], "docked after the reset");
    }
}
