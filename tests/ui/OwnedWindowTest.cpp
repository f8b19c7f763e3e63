// A window owned by another stands above it for the window system: it is of
// the kind a window manager keeps over its owner, transient for the owner
// and modal for it, with the frame of a main window; and it stays usable
// when its opener greys the owner.

#include "ui/OwnedWindow.h"

#include "support/TestWait.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>

#include <gtest/gtest.h>

TEST(OwnedWindow, StandsAboveItsOwnerAndStaysUsableWhenTheOwnerIsGreyed)
{
    QMainWindow owner;
    owner.setGeometry(10, 10, 600, 400);
    owner.show();
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    MakeWindowOwnedBy(*window, owner);
    window->setGeometry(20, 20, 500, 300);
    owner.setEnabled(false);
    window->show();
    ASSERT_TRUE(WaitUntil([window] { return window->isVisible(); }));

    EXPECT_EQ(window->parentWidget(), nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    EXPECT_EQ(QApplication::activeModalWidget(), window);
    for (const Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowCloseButtonHint})
        EXPECT_TRUE(window->windowFlags().testFlag(hint)) << hint;
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->geometry(), QRect(20, 20, 500, 300));

    // The owner goes on once the window is gone.
    const QPointer<QMainWindow> guard(window);
    window->close();
    ASSERT_TRUE(WaitUntil([&guard] { return guard.isNull(); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    owner.setEnabled(true);
    EXPECT_TRUE(owner.isEnabled());
}
