// Whole starts and exits of the application object in this process, with
// the user's answers scripted.

#include "app/CQuentarisZuzav2App.h"
#include "app/InstanceHandOver.h"

#include "foundation/AppFolders.h"
#include "foundation/UserSettingSection.h"
#include "frame/CMainFrame.h"
#include "frame/CFramePageViewServices.h"
#include "platform/CopyData.h"
#include "platform/NamedMutex.h"
#include "platform/Registry.h"
#include "ui/CQVXProgressDlg.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "frame/CFrameOpenCommands.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeAppPrompts.h"
#include "support/FakeUiServices.h"
#include "support/TestFiles.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kSystem = QStringLiteral("UserSetting\\System");
const QString kStartTime = QStringLiteral("StartTime");

// A language and an office of the demo catalogue, and an identity.
void StoreChoice(CRegistry& registry)
{
    registry.SetString(QStringLiteral("UserSetting\\System\\Language"), QStringLiteral("ID"), QStringLiteral("EN"));
    registry.SetString(QStringLiteral("UserSetting\\System\\Office"), QStringLiteral("ID"), QStringLiteral("T2"));
    registry.SetInt(QStringLiteral("UserSetting\\System\\Office"), QStringLiteral("Type"), 1);
}

// One file in each folder the exit empties after a completed run.
QStringList FillTemporaryFolders()
{
    QStringList files;
    for (const int folder : {APPFOLDER_ISLCACHE, APPFOLDER_LAYOUTSETCACHE, APPFOLDER_BOARD_CACHE}) {
        const QString file = GetAppFolderPath(folder) + QStringLiteral("/left.bin");
        EXPECT_TRUE(WriteTestFile(file)) << folder;
        files << file;
    }
    return files;
}

bool ServiceAnswers()
{
    CCopyDataClient client;
    return client.Connect(QStringLiteral("QVXService"), 1000);
}

// Waits for the service to answer without serving this thread's events: the
// start request a start posts would open the start guide, which nothing
// here answers.
bool ServiceAnswersWithin(int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!ServiceAnswers()) {
        if (waited.elapsed() >= limitMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.SetPrompts(&m_prompts);
        m_app.SetStartPause(0);
    }

    CFakeUiServices m_ui;
    CFakeAppPrompts m_prompts;
    CQuentarisZuzav2App m_app;
};

TEST_F(AppStartTest, ACancelledFirstRunShowsNothingAndWritesNothing)
{
    const QStringList files = FillTemporaryFolders();
    EXPECT_FALSE(m_app.InitInstance(QString()));
    EXPECT_EQ(m_app.GetMainWindow(), nullptr);
    EXPECT_TRUE(m_app.OptionInputs().firstRun);
    CRegistry registry(GetRegistryFilePath());
    EXPECT_TRUE(registry.HasValue(kSystem, kStartTime));
    EXPECT_EQ(m_app.GetServiceProcessId(), 0);

    EXPECT_EQ(m_app.ExitInstance(), 0);
    EXPECT_FALSE(registry.HasValue(kSystem, kStartTime));
    for (const char* key : {"UserSetting\\DocWindTab", "UserSetting\\System\\Language", "UserSetting\\BoxState",
                            "UserSetting\\ColorSpace"})
        EXPECT_FALSE(registry.KeyExists(QString::fromLatin1(key))) << key;
    // Kept for the next start.
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

TEST_F(AppStartTest, ACompletedRunWritesBackStopsItsServiceAndCleansUp)
{
    CRegistry registry(GetRegistryFilePath());
    StoreChoice(registry);
    const QString page = WriteFixtureFile(QStringLiteral("page data.qvpage"), "x");

    const QString display = GetUserSettingSection(QStringLiteral("DocumentWnd"));
    registry.SetInt(display, QStringLiteral("RulerUnion"), 3);
    registry.SetInt(display, QStringLiteral("ShowRuler"), 0);

    ASSERT_TRUE(m_app.InitInstance(QLatin1Char('"') + page + QLatin1Char('"')));
    // The page data is refused before the first-run check, and the start goes on.
    EXPECT_EQ(m_prompts.m_shown, std::vector<int>{30052});
    EXPECT_EQ(m_prompts.m_steps.front(), std::string("check"));
    ASSERT_NE(m_app.GetMainWindow(), nullptr);
    EXPECT_TRUE(m_app.GetMainWindow()->isVisible());
    EXPECT_TRUE(m_app.IsInitComplete());
    EXPECT_TRUE(m_app.GetCommandLineBookPath().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(GetCopyDataChannelPath(GetInstanceName())));
    EXPECT_NE(m_app.GetServiceProcessId(), 0);
    ASSERT_TRUE(ServiceAnswersWithin(120000));

    // The frame's view choices are the stored ones and go back at exit.
    auto* frame = static_cast<CMainFrame*>(m_app.GetMainWindow());
    TQVXPageDisplaySetting shown = frame->PageViewServices().GetPageDisplay();
    EXPECT_EQ(shown.rulerUnit, 3);
    EXPECT_EQ(shown.showRuler, 0);
    shown.showRuler = 1;
    frame->PageViewServices().SetPageDisplay(shown);

    // A dialog opened while a progress window is up comes above it.
    {
        CQVXProgressDlg progress(frame);
        progress.Create();
        progress.show();
        QDialog dialog(frame);
        dialog.open();
        EXPECT_FALSE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        dialog.reject();
        EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    const QStringList files = FillTemporaryFolders();
    const QString work = GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/work.bin");
    ASSERT_TRUE(WriteTestFile(work));

    m_app.SetExitCode(3);
    EXPECT_EQ(m_app.ExitInstance(), 3);
    EXPECT_EQ(m_app.GetMainWindow(), nullptr);
    EXPECT_FALSE(registry.HasValue(kSystem, kStartTime));
    EXPECT_TRUE(registry.HasValue(QStringLiteral("UserSetting\\DocWindTab"), QStringLiteral("Tab")));
    EXPECT_EQ(registry.GetInt(display, QStringLiteral("ShowRuler"), -1), 1);
    EXPECT_EQ(registry.GetInt(display, QStringLiteral("RulerUnion"), -1), 3);
    EXPECT_TRUE(registry.HasValue(QStringLiteral("UserSetting\\ColorSpace"), QStringLiteral("DefaultColorSpace")));
    EXPECT_EQ(registry.GetString(QStringLiteral("UserSetting\\System\\Language"), QStringLiteral("ID"), QString()),
              QStringLiteral("EN"));
    for (const QString& file : files + QStringList{work})
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(WaitUntil([] { return !ServiceAnswers(); }, 120000));
}

TEST_F(AppStartTest, ASecondInstanceLeavesTheFirstOnesMarksAndProfilesAlone)
{
    CNamedMutex first(GetInstanceName());
    ASSERT_EQ(first.TryAcquire(), CNamedMutex::Acquired);
    CRegistry registry(GetRegistryFilePath());
    StoreChoice(registry);
    registry.SetString(kSystem, kStartTime, QStringLiteral("20260101000000"));
    const QString profile = GetAppFolderPath(APPFOLDER_PROFILE) + QStringLiteral("/cached.icc");
    ASSERT_TRUE(WriteTestFile(profile));
    const QStringList files = FillTemporaryFolders();

    // Nobody listens: the second start ends at once.
    EXPECT_FALSE(m_app.InitInstance(WriteFixtureFile(QStringLiteral("b.qv2"), "x")));
    EXPECT_TRUE(m_app.IsOtherInstance());
    EXPECT_EQ(m_app.ExitInstance(), 0);
    EXPECT_EQ(registry.GetString(kSystem, kStartTime, QString()), QStringLiteral("20260101000000"));
    EXPECT_TRUE(QFileInfo::exists(profile));
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(m_prompts.m_steps.empty());
}

// The office changed in the options counts at the next File > New: the
// new-book window lists the products of the office chosen now, not those of
// the office the program started with.
TEST_F(AppStartTest, FileNewAfterAnOfficeChangeOffersTheProductsOfTheOfficeChosenNow)
{
    CRegistry registry(GetRegistryFilePath());
    StoreChoice(registry);
    ASSERT_TRUE(m_app.InitInstance(QString()));
    auto* frame = static_cast<CMainFrame*>(m_app.GetMainWindow());
    ASSERT_NE(frame, nullptr);

    // An office whose book index offers the hardcover alone.
    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    QByteArray index = ReadTestFile(root + QStringLiteral("/bookindex.xml"));
    index = index.mid(index.indexOf('\n') + 1);
    for (const QByteArray& dropped : {QByteArrayLiteral("val=\"SC\""), QByteArrayLiteral("val=\"LF\"")}) {
        const qsizetype at = index.indexOf(dropped);
        ASSERT_GE(at, 0);
        const qsizetype start = index.lastIndexOf('\n', at) + 1;
        index.remove(start, index.indexOf('\n', at) + 1 - start);
    }
    WriteTestFile(root + QStringLiteral("/bookindex_hc.xml"), MakeChecksummedXml(index));

    // Counts what the new-book window offers, and closes every window on the way.
    int offered = -1;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&offered] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // After its prompt, the product list names the book types offered.
        if (auto* newBook = dynamic_cast<CDialogProjectCreaterTab*>(window))
            offered = newBook->GetProductPage()->GetList(0)->count() - 1;
        window->reject();
    });
    answer.start(20);
    const auto offeredNow = [&] {
        offered = -1;
        frame->OpenCommands().OnNewProject();
        return offered;
    };
    // As the options store the office chosen there.
    const auto chooseOffice = [this](const QString& bookIndex) {
        TQVXSystemSetting setting = m_app.GetSystemSetting();
        setting.office.bookIndex = bookIndex;
        m_app.SetSystemSetting(setting);
    };
    chooseOffice(QStringLiteral("bookindex.xml"));
    EXPECT_EQ(offeredNow(), 3) << "not the demo office's products";
    chooseOffice(QStringLiteral("bookindex_hc.xml"));
    EXPECT_EQ(offeredNow(), 1) << "not the products of the office chosen last";
    answer.stop();
    EXPECT_EQ(m_app.ExitInstance(), 0);
}

} // namespace
