// A user who works with the keyboard: Tab and Shift+Tab reach every part of
// the main window with a book open, in one order, and come back.

#include "AcceptanceTest.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "frame/CFrameTabOrder.h"
#include "frame/CMainFrame.h"
#include "panes/CDockablePaneWithThumb.h"
#include "ui/ProgramCommands.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QDockWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>

namespace {

// Presses the key where the focus is and waits until the focus has moved
// (to a floating window it moves once that window is active); the focus then.
QWidget* Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* from = QApplication::focusWidget();
    if (!from)
        return nullptr;
    QTest::keyClick(from, key, modifiers);
    WaitUntil([from] { return QApplication::focusWidget() && QApplication::focusWidget() != from; }, 5000);
    return QApplication::focusWidget();
}

// Walks with the key from the page view until it is back there (at most
// `limit` presses); every widget passed on the way.
QList<QWidget*> WalkFrom(QWidget* view, Qt::Key key, Qt::KeyboardModifiers modifiers, int limit = 120)
{
    QList<QWidget*> passed;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = Press(key, modifiers);
        if (!focus || focus == view)
            return passed;
        passed << focus;
        if (passed.count(focus) > 1)
            break;
    }
    passed << nullptr; // not back at the page view
    return passed;
}

bool PassesThrough(const QList<QWidget*>& passed, const QWidget* part)
{
    return std::any_of(passed.begin(), passed.end(), [part](const QWidget* w) { return w && part->isAncestorOf(w); });
}

} // namespace

TEST_F(CAcceptanceTest, TabAndShiftTabWalkThePageViewBarsAndPanesInOneOrder)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    Frame().activateWindow();
    ASSERT_TRUE(WaitUntil([this] { return QApplication::activeWindow() == &Frame(); }));
    view->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitUntil([view] { return QApplication::focusWidget() == view; }));
    // The frame brings its commands up to date on a timer: the page tools
    // come on a moment after the book, and a walk quicker than that would
    // find the bars' buttons still off.
    ASSERT_TRUE(WaitUntil([this] { return Frame().Action(ID_QVX_TOOL_SELECT)->isEnabled(); }));

    const QList<QWidget*> forward = WalkFrom(view, Qt::Key_Tab, Qt::NoModifier);
    ASSERT_FALSE(forward.contains(nullptr)) << "Tab did not come back to the page view after "
                                            << forward.size() << " stops";
    // The page window's zoom list, every pane shown and both floating bars.
    CDocumentWnd* page = Frame().GetActiveDocumentWnd();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(PassesThrough(forward, page)) << "the zoom list is not reached";
    // Of a group of tabbed panes the one shown, not those behind it.
    int panes = 0;
    int behind = 0;
    for (CDockablePaneWithThumb* pane : Frame().Panes()) {
        if (!pane->isVisible())
            continue;
        const bool shown = IsPaneShown(pane);
        (shown ? panes : behind) += 1;
        EXPECT_EQ(PassesThrough(forward, pane), shown) << "the pane " << pane->windowTitle().toStdString();
    }
    EXPECT_GE(panes, 2);
    EXPECT_GE(behind, 1);
    // A bar is reached while one of its buttons can be pressed (the
    // alignment bar's wait for a selection).
    int bars = 0;
    for (QToolBar* bar : {Frame().ToolBar(), Frame().AlignToolBar()}) {
        ASSERT_NE(bar, nullptr);
        const QList<QAction*> actions = bar->actions();
        if (std::none_of(actions.begin(), actions.end(), [](QAction* a) { return a->isEnabled() && a->isVisible(); }))
            continue;
        ++bars;
        EXPECT_TRUE(PassesThrough(forward, bar)) << bar->parentWidget()->windowTitle().toStdString()
                                                 << " is not reached";
    }
    EXPECT_GE(bars, 1);

    // Shift+Tab walks the same stops the other way.
    QList<QWidget*> backward = WalkFrom(view, Qt::Key_Backtab, Qt::ShiftModifier);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);

    // Among the buttons of a bar the arrow keys move; Tab leaves the bar.
    QWidget* first = nullptr;
    for (QWidget* w : forward)
        if (!first && w && Frame().ToolBar()->isAncestorOf(w))
            first = w;
    ASSERT_NE(first, nullptr);
    first->window()->activateWindow();
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([first] { return QApplication::focusWidget() == first; }));
    QWidget* next = Press(Qt::Key_Right);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_TRUE(Frame().ToolBar()->isAncestorOf(next));
    EXPECT_FALSE(Frame().ToolBar()->isAncestorOf(Press(Qt::Key_Tab)));
}
