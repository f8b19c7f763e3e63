// The frame's floating bars are tool windows of the frame. One that a
// restored layout shows while the frame is still hidden goes on the screen
// only once the frame's own window is up, and then once: shown before it,
// the window manager would stack it behind the frame, and hidden and shown
// again to mend that, it could stay unmapped.

#include "frame/CMainFrame.h"

#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDockWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

TEST(MainFrameToolWindows, ABarShownBeforeTheFrameGoesOnTheScreenOnceAfterIt)
{
    // What went on and off the screen, in order (the frame's end included).
    std::vector<std::string> screen;
    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CMainFrame frame(options, folders);
    ASSERT_TRUE(frame.Create());
    std::vector<QDockWidget*> bars;
    for (const char* name : {"ToolBarDock-132", "ToolBarDock-1700"}) {
        auto* bar = frame.findChild<QDockWidget*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        EXPECT_TRUE(bar->isWindow()) << name;
        EXPECT_EQ(bar->windowType(), Qt::Tool) << name;
        EXPECT_EQ(bar->parentWidget(), &frame) << name;
        // Made hidden, not blank beside the splash: a first start shows them
        // with the frame.
        EXPECT_FALSE(bar->isVisible()) << name;
        // A restored docking state puts them up before the frame.
        bar->show();
        EXPECT_TRUE(bar->isVisible()) << name;
        ASSERT_NE(bar->windowHandle(), nullptr) << name;
        if (bar->windowHandle()->isVisible())
            screen.push_back(std::string(name) + " up");
        QObject::connect(bar->windowHandle(), &QWindow::visibleChanged, bar->windowHandle(),
                         [&screen, name](bool up) { screen.push_back(std::string(name) + (up ? " up" : " down")); });
        bars.push_back(bar);
    }
    frame.winId();
    QObject::connect(frame.windowHandle(), &QWindow::visibleChanged, frame.windowHandle(),
                     [&screen](bool up) { screen.push_back(up ? "frame up" : "frame down"); });

    frame.show();
    // What the frame's showing queued has run before this.
    bool settled = false;
    QMetaObject::invokeMethod(&frame, [&settled] { settled = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(WaitUntil([&settled] { return settled; }));
    for (QDockWidget* bar : bars) {
        EXPECT_TRUE(bar->isVisible()) << bar->objectName().toStdString();
        EXPECT_TRUE(bar->windowHandle()->isVisible()) << bar->objectName().toStdString();
        EXPECT_EQ(bar->windowHandle()->transientParent(), frame.windowHandle());
        EXPECT_FALSE(bar->testAttribute(Qt::WA_DontShowOnScreen));
    }
    EXPECT_EQ(screen, (std::vector<std::string>{"frame up", "ToolBarDock-132 up", "ToolBarDock-1700 up"}));

    // Hidden and shown by the user once the frame is up, a bar goes at once.
    bars.front()->hide();
    EXPECT_FALSE(bars.front()->windowHandle()->isVisible());
    bars.front()->show();
    EXPECT_TRUE(bars.front()->windowHandle()->isVisible());
    EXPECT_EQ(screen.size(), 5u);
}
