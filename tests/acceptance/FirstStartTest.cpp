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
    for (QDockWidget* pane : Frame().findChildren<QDockWidget*>()) {
        if (Frame().dockWidgetArea(pane) == Qt::NoDockWidgetArea && !pane->isFloating())
            continue;
        if (pane->isHidden())
            continue;
        ++panes;
        EXPECT_FALSE(pane->windowTitle().trimmed().isEmpty()) << "the pane " << pane->objectName().toStdString()
                                                                << " has no name";
    }
    EXPECT_GT(panes, 0);
    // The language list names each language in its own script; the identity
    // window and the frame read in English.
    const QStringList windows = m_answers.Texts();
    ASSERT_GE(windows.size(), 2);
    ExpectNoRawReferences({windows[0]}, QStringLiteral("the language and office window"));
    ExpectReadable(windows.mid(1), QStringLiteral("the first-start windows"));
    ExpectReadable(VisibleTexts(), QStringLiteral("the main window"));
    KeepImage(QStringLiteral("frame"), Frame().grab().toImage());
}
