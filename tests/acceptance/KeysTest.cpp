// The main window's keys work while a page window has the focus, and the
// menus show them.

#include "AcceptanceTest.h"

#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "panes/CFolderPane.h"

#include "support/TestWait.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Looks only at the direct items of the first-level menus and gives null when no label matches, so
// the caller checks the result before using it.
QAction* MenuItem(QMenuBar* bar, const QString& menu, const QString& item)
{
    // Leaves the bare label: "&Undo\tCtrl+Z" becomes "Undo".
    const auto label = [](QString text) { return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0); };
    for (QAction* top : bar->actions()) {
        if (label(top->text()) != menu || !top->menu())
            continue;
        // Sent by hand because the menu is never opened here; items filled in or updated on this
        // signal are then current before the search.
        emit top->menu()->aboutToShow();
        for (QAction* action : top->menu()->actions())
            if (label(action->text()) == item)
                return action;
    }
    return nullptr;
}

} // namespace

TEST_F(CAcceptanceTest, UndoAndRedoKeysReachThePageWindowAndTheMenusShowThem)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CFolderPane& pane = ShowFolder(PhotoFolder());
    // Counted before the photo is placed, so the test holds whatever the new page already has: n,
    // then n + 1, n after undo, n + 1 after redo.
    const int objects = view->GetWorkingPage()->GetObjectCount();
    DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));

    // The double click went to the folder pane, and a focus change can take effect later, so it is
    // waited for before any key is sent.
    view->activateWindow();
    view->setFocus();
    ASSERT_TRUE(WaitUntil([view] { return view->hasFocus(); }));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects; }))
        << "Ctrl+Z did not take the photo back";
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }))
        << "Ctrl+Y did not bring the photo again";

    QMenuBar* bar = Frame().menuBar();
    for (const auto& [item, keys] : {std::pair{"Undo", "Ctrl+Z"}, std::pair{"Redo", "Ctrl+Y"},
                                     std::pair{"Copy", "Ctrl+C"}, std::pair{"Paste", "Ctrl+V"}}) {
        QAction* action = MenuItem(bar, QStringLiteral("Edit"), QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        // Keys may be the action's shortcut or text after a tab; joining both accepts either, and
        // without a tab the second part is empty.
        const QString shown = action->shortcut().toString() + action->text().section(QLatin1Char('\t'), 1);
        EXPECT_TRUE(shown.contains(QString::fromLatin1(keys))) << item << " shows " << shown.toStdString();
    }
}
