/*
 * Runs the application object without a main frame and checks what the project and model layers
 * get from it through their global accessors. Most tests install the services first, set something
 * on the application or through a role, and read it back from the other side. Two of them use a
 * worker thread: one to read the loading record, one to ask a question that has to appear on the
 * GUI thread. The services are process-wide, so each test makes its own application, and the
 * neutral answers return when that is destroyed.
 */
#include "app/CAppBookHistory.h"
#include "app/CAppProjectServices.h"
#include "app/CQVXImageCopyRegister.h"
#include "app/CQuentarisZuzav2App.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"

#include "definitions/TQVXOptionSetting.h"
#include "model/IModelLoading.h"
#include "project/IProjectFrame.h"
#include "project/IProjectOpenFrame.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSettings.h"
#include "project/ProjectServices.h"
#include "ui/UiServices.h"

#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Message boxes that note the thread they were shown on and answer No.
class CThreadNotingUi : public IUiServices {
public:
    // Installs itself for as long as it lives. The destructor leaves no user interface services
    // installed and does not put back earlier ones, so it belongs in the scope of a single test.
    CThreadNotingUi() { SetUiServices(this); }
    ~CThreadNotingUi() override { SetUiServices(nullptr); }

    int ShowMessage(int number, UINT) override
    {
        shownNumber = number;
        shownOn = QThread::currentThread();
        return IDNO;
    }
    int ShowMessageText(const QString& text, UINT) override
    {
        shownText = text;
        shownOn = QThread::currentThread();
        return IDNO;
    }
    // Both variants with a parent window drop it and go through the plain ones, so number, text
    // and thread are noted in the same fields.
    int ShowMessageOver(QWidget*, int number, UINT type) override { return ShowMessage(number, type); }
    int ShowMessageTextOver(QWidget*, const QString& text, UINT type) override { return ShowMessageText(text, type); }
    bool SelectColor(COLORREF, QWidget*, int, COLORREF*) override { return false; }
    QStringList GetOpenWithPrograms() const override { return {}; }

    int shownNumber = 0;
    QString shownText;
    QThread* shownOn = nullptr;
};

} // namespace

TEST(AppProjectServices, LoadingStateSetThroughTheProjectIsWhatTheModelReads)
{
    {
        // The application lives in an inner block so that its destructor has run before the last
        // two checks, which ask the defaults again.
        CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
        app.InstallServices();
        // Compares addresses: the global accessor must give the application's own adapter, not
        // another object with equal answers.
        ASSERT_EQ(&GetProjectServices(), &app.ProjectServices());
        EXPECT_FALSE(GetModelLoading().IsLoadingProject());
        EXPECT_EQ(GetModelLoading().GetLoadingSaveStyle(), 1);

        GetProjectFrame().SetLoadingState(7, true);
        GetProjectFrame().SetLoadingSaveStyle(4);
        CAppBookHistory history(app);
        // The book-loading mark goes in through CAppBookHistory, the version, template and style
        // through the project frame. The worker must find all four in the model's answers.
        history.SetBookLoading(1);

        // A page-building worker reads the same record.
        std::atomic<int> version{-1};
        // The starting values differ from the expected 7, 4 and true, so a read that did not
        // happen cannot pass.
        std::atomic<int> style{-1};
        std::atomic<bool> asTemplate{false};
        std::atomic<bool> loading{false};
        std::thread worker([&] {
            version = GetModelLoading().GetLoadingFormatVersion();
            style = GetModelLoading().GetLoadingSaveStyle();
            asTemplate = GetModelLoading().IsLoadingTemplate();
            loading = GetModelLoading().IsLoadingProject();
        });
        // Joined at once, with no event handling, because reading the record must not need the GUI
        // thread. A read that waited for this thread would hang here.
        worker.join();
        EXPECT_EQ(version.load(), 7);
        EXPECT_EQ(style.load(), 4);
        EXPECT_TRUE(asTemplate.load());
        EXPECT_TRUE(loading.load());

        history.SetBookLoading(0);
        GetProjectFrame().SetLoadingState(0, false);
        EXPECT_FALSE(GetModelLoading().IsLoadingProject());
        EXPECT_FALSE(GetModelLoading().IsLoadingTemplate());
        EXPECT_EQ(GetModelLoading().GetLoadingFormatVersion(), 0);
    }
    // Taken back with the application: the neutral answers again.
    EXPECT_FALSE(GetProjectFrame().IsPageWindowOpen(QStringLiteral("P1")));
    EXPECT_EQ(GetProjectSettings().GetBookIndexPath(), QString());
}

TEST(AppProjectServices, SettingsAnswerFromTheOptionsAndTheChosenOffice)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
    app.InstallServices();
    // The setting is changed on a copy and takes effect when it is handed back with
    // SetSystemSetting; the options below are changed in place.
    TQVXSystemSetting setting = app.GetSystemSetting();
    setting.office.bookIndex = QStringLiteral("T2/bookindex.xml");
    setting.language.pdfEncoding = 1252;
    app.SetSystemSetting(setting);
    app.Options().fileSaveStyle = QVXSAVESTYLE_LINKED;
    app.Options().imageSeparateLimit = 2048 * 1024;
    app.Options().jpegHighSize = {1, 1600.0, 1200.0};
    app.Options().jpegLowSize = {0, 50.0, 40.0};
    // An empty size is answered as mode -1, which differs from the mode 0 of jpegLowSize, where a
    // width and height are given.
    app.Options().pdfSize = {};

    const IProjectSettings& settings = GetProjectSettings();
    EXPECT_EQ(settings.GetCurrentSaveStyle(), 3);
    EXPECT_EQ(settings.GetLimitNum(), 2048);
    EXPECT_EQ(settings.GetBookIndexPath(), QStringLiteral("T2/bookindex.xml"));
    EXPECT_EQ(settings.GetPdfCodePage(), 1252u);

    // The output unit is the zoom's mode; an unset size keeps the page's.
    const TQVXRenderSize high = settings.GetJpegExportSize(true);
    EXPECT_EQ(high.mode, 1);
    EXPECT_EQ(high.width, 1600.0);
    EXPECT_EQ(high.height, 1200.0);
    const TQVXRenderSize low = settings.GetJpegExportSize(false);
    EXPECT_EQ(low.mode, 0);
    EXPECT_EQ(low.width, 50.0);
    EXPECT_EQ(settings.GetOutputRenderSize().mode, -1);
}

TEST(AppBookHistory, ReadsAndWritesTheApplicationsProjectHistory)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
    app.Histories().ProjectHistory() = {QStringLiteral("/books/a.qvx")};
    app.SetCommandLineBookPath(QStringLiteral("/books/start.qvx"));
    // Works straight on the application it is given, so this test does not need InstallServices.
    CAppBookHistory history(app);

    EXPECT_EQ(history.GetBookHistory(), QStringList{QStringLiteral("/books/a.qvx")});
    const QStringList written = {QStringLiteral("/books/a.qvx"), QStringLiteral("/books/b.qvx")};
    history.SetBookHistory(written);
    EXPECT_EQ(app.Histories().ProjectHistory(), written);

    // A handed-over book replaces the start-up's book, as the instance
    // receiver stores it: the role sees it.
    EXPECT_EQ(history.GetCommandLineBookPath(), QStringLiteral("/books/start.qvx"));
    // The same history object is asked before and after the change, which shows that it reads the
    // path on each call and keeps no copy from its construction.
    app.SetCommandLineBookPath(QStringLiteral("/books/handed.qvx"));
    EXPECT_EQ(history.GetCommandLineBookPath(), QStringLiteral("/books/handed.qvx"));
}

TEST(AppProjectServices, QuestionFromAWorkerIsShownOnTheGuiThread)
{
    CQuentarisZuzav2App app(FixturePath(QStringLiteral("registry.ini")));
    app.InstallServices();
    // Made after InstallServices, so that it is the one in place when the questions are asked, and
    // destroyed before the application.
    CThreadNotingUi ui;

    // Asked on the GUI thread: shown at once.
    EXPECT_EQ(GetProjectPrompts().ShowMessage(kMsgRestoreFailed, 0), IDNO);
    EXPECT_EQ(ui.shownOn, QCoreApplication::instance()->thread());
    // Cleared so that the thread noted for the first question cannot satisfy the check on the
    // second.
    ui.shownOn = nullptr;

    std::atomic<int> answer{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        answer = GetProjectPrompts().ShowMessageText(QStringLiteral("Overwrite?"), 0);
        done = true;
    });
    // The worker is blocked until its question is answered on this thread, so events must be
    // handled here first. Calling join straight away would leave both threads waiting for each
    // other.
    const bool answered = WaitUntil([&] { return done.load(); });
    worker.join();
    // Checked after the join because a failed ASSERT leaves the function, and a std::thread still
    // joinable at that point would end the program.
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.load(), IDNO);
    EXPECT_EQ(ui.shownText, QStringLiteral("Overwrite?"));
    EXPECT_EQ(ui.shownOn, QCoreApplication::instance()->thread());
}

TEST(AppProjectServices, AnOpenedBookMakesItsOrganizerCopyPresentAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CQuentarisZuzav2App app(dir.filePath(QStringLiteral("registry.ini")));
    app.InstallServices();
    const QString photo = dir.filePath(QStringLiteral("harbour.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 30, 20));
    const QString copy = app.ImageCopies().CopyImageToWorkFolder(photo);
    ASSERT_FALSE(copy.isEmpty());
    // The register still knows the copy under this path but the file is gone, the state that
    // RestoreImageCopy has to mend.
    ASSERT_TRUE(QFile::remove(copy));

    // The book brings a decoded copy of the unchanged photo along; the
    // register's copy is made from it.
    const QString decoded = dir.filePath(QStringLiteral("decoded.jpg"));
    ASSERT_TRUE(QFile::copy(photo, decoded));
    QFile decodedFile(decoded);
    ASSERT_TRUE(decodedFile.open(QIODevice::ReadWrite));
    // A copied file need not keep the time of its source, so the photo's modification time is set
    // by hand. Qt needs the file open for this, and it is closed before the register reads it.
    ASSERT_TRUE(decodedFile.setFileTime(QFileInfo(photo).lastModified(), QFileDevice::FileModificationTime));
    decodedFile.close();
    GetProjectOpenFrame().RestoreImageCopy(photo, decoded);
    EXPECT_TRUE(QFileInfo::exists(copy));
    // Removes the copies made by this test, so that none stay behind for the next one.
    app.ImageCopies().ClearCopiedImages();
}
