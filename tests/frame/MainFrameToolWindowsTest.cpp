// The frame's floating bars are tool windows of the frame, and they go up
// again once the frame is up, so that the window manager keeps them above it.

#include "frame/CMainFrame.h"

#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The windows that are shown, in order.
class CShowRecorder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            shown.push_back(watched);
        return false;
    }

    // The position of the last show of the window, -1 when never shown.
    int LastShow(const QObject* window) const
    {
        for (int i = int(shown.size()) - 1; i >= 0; --i)
            if (shown[size_t(i)] == window)
                return i;
        return -1;
    }

    std::vector<const QObject*> shown;
};

} // namespace

TEST(MainFrameToolWindows, FloatingBarsAreToolWindowsOfTheFrameShownAgainAfterIt)
{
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
        bars.push_back(bar);
    }

    CShowRecorder recorder;
    qApp->installEventFilter(&recorder);
    frame.show();
    const int frameShown = recorder.LastShow(&frame);
    ASSERT_GE(frameShown, 0);
    for (QDockWidget* bar : bars) {
        EXPECT_TRUE(WaitUntil([&] { return recorder.LastShow(bar) > frameShown; })) << bar->objectName().toStdString();
        EXPECT_TRUE(bar->isVisible());
        ASSERT_NE(bar->windowHandle(), nullptr);
        EXPECT_EQ(bar->windowHandle()->transientParent(), frame.windowHandle());
    }
    qApp->removeEventFilter(&recorder);
}
