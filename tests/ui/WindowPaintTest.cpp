// A window shown and drawn at once is drawn at the place the window system
// gives it, not first at the size it had before, and draws again later.
// (The window system marks a window whose own window showed as mapped, so
// that its first request to draw, handled before the window system's events
// of its showing, would draw it at once.)

#include "support/TestWait.h"
#include "ui/WindowPaint.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CPaintSizes : public QWidget {
public:
    std::vector<QSize> painted;

protected:
    void paintEvent(QPaintEvent*) override { painted.push_back(size()); }
};

TEST(ShowAndPaint, TheWindowIsDrawnOnceAtTheSizeItIsShownAt)
{
    for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(state));
        CPaintSizes window;
        window.resize(300, 200);
        // A window of its own shown first, as a splash stands for a main
        // window while it is built; the main window drawn once out of sight.
        QWidget splash(&window, Qt::Tool | Qt::FramelessWindowHint);
        splash.resize(100, 50);
        ShowAndPaint(splash);
        PrepareToShow(window);
        window.painted.clear();
        ShowAndPaint(window, state);
        if (state == Qt::WindowMaximized)
            EXPECT_NE(window.size(), QSize(300, 200)) << "the window system gave it no other size";
        EXPECT_EQ(window.painted, std::vector<QSize>{window.size()});

        // What is asked for later is drawn as before.
        window.update();
        EXPECT_TRUE(WaitUntil([&] { return window.painted.size() == 2; })) << window.painted.size();
    }
}

} // namespace
