// A new user's first start and the way to a new book.

#include "AcceptanceTest.h"

#include "dialogs/CDialogGuide.h"
#include "frame/CMainFrame.h"

#include "support/TestWait.h"

#include <QDockWidget>

TEST_F(CAcceptanceTest, FirstStartAsksLanguageOfficeAndIdentityThenShowsTheFrameAndTheGuide)
{
    bool guideShown = false;
    StartFirstTime([&guideShown](QWidget* window) {
        if (!dynamic_cast<CDialogGuide*>(window))
            return false;
        guideShown = true;
        window->close();
        return true;
    });
    EXPECT_TRUE(guideShown);
    EXPECT_TRUE(Frame().isVisible());
    int panes = 0;
    for (QDockWidget* pane : Frame().findChildren<QDockWidget*>())
        panes += pane->isVisible() ? 1 : 0;
    EXPECT_GT(panes, 0);
    // The language, office and identity windows and the frame itself.
    ExpectReadable(m_answers.Texts(), QStringLiteral("the first-start windows"));
    ExpectReadable(VisibleTexts(), QStringLiteral("the main window"));
    KeepImage(QStringLiteral("frame"), Frame().grab().toImage());
}
