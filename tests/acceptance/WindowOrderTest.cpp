// The program's own windows stay where a user can reach them: message boxes
// above a progress window, the floating bars above the main window.

#include "AcceptanceTest.h"

#include "foundation/ProgramMessages.h"
#include "frame/CMainFrame.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/UiServices.h"

#include "support/TestWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QTimer>

TEST_F(CAcceptanceTest, AMessageShownDuringAProgressWindowIsTheActiveWindowAboveIt)
{
    StartFirstTime();
    // As the frame shows its wait window while it reads a new book's pages.
    CQVXProgressDlg progress(&Frame());
    progress.Create();
    progress.show();
    ASSERT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    bool above = false;
    m_answers.Expect(QStringLiteral("message over the progress window"), [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box)
            return false;
        above = QApplication::activeModalWidget() == box
             && !progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && progress.isVisible();
        box->buttons().front()->click();
        return true;
    });
    QTimer::singleShot(0, [] { GetUiServices()->ShowMessage(kMsgFontReplaced, MB_OK); });
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }));
    EXPECT_TRUE(above) << "the message box was not the active window above the progress window";
    // The progress window is on top again once the box is gone.
    EXPECT_TRUE(WaitUntil([&progress] { return progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }));
}

TEST_F(CAcceptanceTest, TheFloatingBarsAreToolWindowsOfTheMainWindow)
{
    StartFirstTime();
    int bars = 0;
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>()) {
        if (!dock->isFloating() || !dock->objectName().startsWith(QStringLiteral("ToolBarDock")))
            continue;
        ++bars;
        EXPECT_EQ(dock->window(), dock) << dock->objectName().toStdString();
        EXPECT_EQ(dock->parentWidget(), &Frame()) << dock->objectName().toStdString();
        EXPECT_TRUE(dock->windowFlags().testFlag(Qt::Tool)) << dock->objectName().toStdString();
    }
    EXPECT_EQ(bars, 2) << "the tool and alignment bars float beside the main window";
}
