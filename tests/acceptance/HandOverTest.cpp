// A book handed to the running editor as a file manager hands it over: the
// program started a second time with the book's path. The second start ends
// at once; the running editor asks about its own changed book first and
// then opens the one handed to it.

#include "AcceptanceTest.h"
#include "ProductChoice.h"

#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "panes/CFolderPane.h"
#include "project/CProject.h"

#include "support/TestWait.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

TEST_F(CAcceptanceTest, ABookHandedToTheRunningEditorOpensThereAfterTheQuestionAboutItsChangedBook)
{
    StartWithNewBook();
    const QString handed = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("handed.qv2"));
    m_answers.Expect(QStringLiteral("save the book as"), NameBookFile(handed));
    m_answers.ExpectShown(QStringLiteral("saving"), LetProgressRun);
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Save as...")});
    ASSERT_TRUE(WaitUntil([this, handed] { return m_answers.AllAnswered() && QFileInfo(handed).isFile(); }, 60000));

    // Another book, changed.
    m_answers.Expect(QStringLiteral("second new book"), CreateBook(2));
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("New book...")});
    ASSERT_TRUE(WaitUntil(
        [this, handed] {
            return m_answers.AllAnswered() && ActivePageView() && Frame().GetProject()
                && Frame().GetProject()->projectFilePath != handed;
        },
        60000));
    CQVXImageWnd* view = ActivePageView();
    CFolderPane& pane = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }));
    const CProject* changed = Frame().GetProject();

    m_answers.ExpectMessage(QStringLiteral("No"));
    m_answers.ExpectShown(QStringLiteral("opening"), LetProgressRun);
    QProcess second;
    second.setProgram(QStringLiteral(QVX_BIN_DIR "/QuentarisZuzav2"));
    second.setArguments({handed});
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start();
    ASSERT_TRUE(second.waitForStarted(60000));
    ASSERT_TRUE(WaitUntil([&second] { return second.state() == QProcess::NotRunning; }, 120000))
        << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(WaitUntil(
        [this, handed] {
            return m_answers.AllAnswered() && Frame().GetProject() && Frame().GetProject()->projectFilePath == handed;
        },
        60000))
        << "the book handed over did not open; never asked: "
        << m_answers.PendingAnswers().join(QStringLiteral(", ")).toStdString();
    EXPECT_NE(Frame().GetProject(), changed);
    // The question was the one about the changed book.
    const QStringList texts = m_answers.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& text) { return text.contains(QStringLiteral("The book has changed. Save it?")); }))
        << texts.join(QStringLiteral("\n----\n")).toStdString();
}
