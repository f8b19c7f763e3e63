// After the editor was killed with a page window open, the next start offers
// the book back, and the book comes back with the photos placed in that
// window; its exit then asks about the changes once. The killed run is this
// scenario again in a child process, on the same per-user root, which kills
// itself once its photos are placed.

#include "AcceptanceTest.h"
#include "ServiceProcesses.h"

#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "panes/CFolderPane.h"
#include "platform/CWorkCopyWriter.h"
#include "platform/UserRoot.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>

namespace {

// Set in the child to the per-user root it works on.
constexpr char kKilledRunRoot[] = "QVX_KILLED_RUN_ROOT";

QStringList PlacedPhotos(const CQVXLayerManager& page)
{
    QStringList photos;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i)); box && box->hasImage)
            photos << QFileInfo(box->originalPath).fileName();
    return photos;
}

class CCrashRestoreTest : public CAcceptanceTest {
protected:
    // The killed run: a new book with two photos placed in its first page's
    // window, which stays open, then the kill.
    void PlayKilledRun()
    {
        StartWithNewBook();
        CFolderPane& folder = ShowFolder(PhotoFolder());
        for (const QString& name : {QStringLiteral("land-1.jpg"), QStringLiteral("port-1.jpg")}) {
            CQVXImageWnd* view = ActivePageView();
            ASSERT_NE(view, nullptr);
            const int photos = int(PlacedPhotos(*view->GetWorkingPage()).size());
            DoubleClickPhoto(folder, PhotoFolder() + u'/' + name);
            ASSERT_TRUE(WaitUntil([view, photos] { return PlacedPhotos(*view->GetWorkingPage()).size() == photos + 1; }));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(view->viewport()->width() - 4, view->viewport()->height() - 4));
        }
        // The change is in the working copy once its writer has nothing left
        // (it writes at once, within the bound its header states).
        ASSERT_TRUE(WaitUntil([this] {
            return Frame().IsBookModified() && !Frame().IsAnyPaneBusy() && !WorkCopyWriter().IsWriting();
        }));
        // Nothing of an exit runs.
        ::raise(SIGKILL);
    }

    // This scenario in a child on `root`; false when it did not end by its kill.
    static bool RunKilledRun(const QString& root, QByteArray* output)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKilledRunRoot), root);
        child.setProcessEnvironment(environment);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                                       QString::fromUtf8(test->name()))});
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start();
        const bool ended = child.waitForStarted()
                        && WaitUntil([&child] { return child.state() == QProcess::NotRunning; }, 240000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        *output = child.readAll();
        return ended && child.exitStatus() == QProcess::CrashExit && child.exitCode() == SIGKILL;
    }
};

TEST_F(CCrashRestoreTest, AKilledRunsPageWindowComesBackWithItsPhotosAndItsExitAsksOnce)
{
    const QString killedRoot = qEnvironmentVariable(kKilledRunRoot);
    if (!killedRoot.isEmpty()) {
        qputenv(kUserRootVariable, killedRoot.toLocal8Bit());
        PlayKilledRun();
        FAIL() << "the run was not killed";
    }

    const QString root = qEnvironmentVariable(kUserRootVariable);
    QByteArray output;
    ASSERT_TRUE(RunKilledRun(root, &output)) << output.toStdString();
    ASSERT_TRUE(WaitUntil([&root] { return ServicesOf(root).isEmpty(); }, 30000)) << "the killed run left its service";
    ASSERT_TRUE(QFileInfo(GetAppFolderPath(APPFOLDER_CACHE)).isDir()) << "the killed run left no working copy";

    m_answers.ExpectMessage(QStringLiteral("Yes"));
    Start();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered() && ActivePageView() != nullptr; }, 60000))
        << m_answers.Texts().join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(m_answers.Texts().first().contains(QStringLiteral("Restore it?")))
        << m_answers.Texts().first().toStdString();
    EXPECT_EQ(PlacedPhotos(*ActivePageView()->GetWorkingPage()).join(u',').toStdString(), "land-1.jpg,port-1.jpg");
    KeepImage(QStringLiteral("restored"), ShownImage(ActivePageView()));

    // One question about the restored changes, and the program ends.
    m_answers.ExpectMessage(QStringLiteral("No"));
    Quit();
    EXPECT_TRUE(m_answers.Unexpected().isEmpty())
        << "asked again:\n" << m_answers.Unexpected().join(QStringLiteral("\n----\n")).toStdString();
}

} // namespace
