// The book project's roles towards the main window (where its folder
// watchers report, the folder tabs a save records, the reload of a page
// window, the Selvaro pane) as the fakes of tests/support answer them and as
// the application's adapter answers them over a main frame with a book of
// the demo catalogue. The same cases run on both.

#include "definitions/TQVXOptionSetting.h"
#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "panes/CFolderPane.h"
#include "project/IProjectFrame.h"
#include "model/IModelLoading.h"
#include "model/ModelServices.h"
#include "project/IProjectOpenFrame.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSaveFrame.h"
#include "project/IProjectSettings.h"
#include "project/ProjectServices.h"

#include "support/FakeModelLoading.h"
#include "support/FakeProjectServices.h"
#include "support/TestWait.h"

#include "RealBookWorld.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// The application's adapter over the frame of a real world.
class CRealProjectRoles {
public:
    // The adapter is asked for anew on each call. The Roles() of the three subjects have the same
    // signature, which lets one test body compile against any of them.
    IProjectServices& Roles() { return world.app->ProjectServices(); }
    QObject* MainWindow() { return &world.frame; }
    void ShowFolderTab(int pane, const QString& folder) { world.frame.GetFolderPaneAt(pane)->SetFolder(folder); }
    // A book open with a window on its first page.
    CProject* OpenBookWithFirstPage(int organizerOpenFlag = 0)
    {
        // The flag is set while the book is still held here, because Open releases it to the
        // frame. The returned raw pointer does not own the book and must not be deleted by a test.
        std::unique_ptr<CProject> made = world.NewBook();
        made->organizerOpenFlag = organizerOpenFlag;
        CProject* book = world.Open(std::move(made));
        // Page numbers count from zero, so this opens the first page and leaves page 1 without a
        // window; the test of the page windows relies on that.
        world.OpenPageWindows({0});
        return book;
    }
    void AnswerWith(int answer) { world.user.m_answers = {answer}; }
    std::vector<int> ShownMessages() const { return world.user.ShownNumbers(); }
    QStringList ShownTexts() const { return world.user.m_texts; }
    void UseOptions(const TQVXOptionSetting& options) { world.app->Options() = options; }
    void HandOverSelvaroData(const QString& path) { world.app->SetSelvaroHandOverPath(path); }
    const IModelLoading& ModelLoading() { return world.app->ModelServices().GetLoading(); }
    int ShownObjectCount(int page) const
    {
        // Gives -1 when the page has no window, the window no view or the view no working page. An
        // empty page gives 0, so a test can tell "nothing shown" from "nothing on the page".
        const CDocumentWnd* window = world.frame.FindDocumentWnd(page);
        const CQVXImageWnd* view = window ? window->GetView() : nullptr;
        return view && view->GetWorkingPage() ? view->GetWorkingPage()->GetObjectCount() : -1;
    }

    CRealBookWorld world;
};

// The fakes, set up as the main window would answer.
class CFakeProjectRoles {
public:
    // The book index of the world's office; the loading state goes on to
    // the model as the application passes it.
    CFakeProjectRoles()
    {
        // The address of m_mainWindow can be taken although it is declared after m_fake, since the
        // constructor's body runs once all members exist.
        m_fake.folderMessageTarget = &m_mainWindow;
        // Taken from the real application inside m_world, whose constructor has already chosen the
        // demo catalogue's index. Both subjects therefore answer with the same path.
        m_fake.bookIndexPath = m_world.app->ProjectServices().GetSettings().GetBookIndexPath();
        // The callbacks hold this, so the object has to stay where it was made. Without them the
        // values would stop in m_fake and ModelLoading() would not show them.
        m_fake.onSetLoadingState = [this](int formatVersion, bool asTemplate) {
            m_modelLoading.loadingFormatVersion = formatVersion;
            m_modelLoading.loadingTemplate = asTemplate;
        };
        m_fake.onSetLoadingSaveStyle = [this](int saveStyle) { m_modelLoading.loadingSaveStyle = saveStyle; };
    }
    IProjectServices& Roles() { return m_fake; }
    QObject* MainWindow() { return &m_mainWindow; }
    // The pane number is ignored: folders are listed in the order of the calls, while the real
    // subject sets the folder of the pane at that index.
    void ShowFolderTab(int, const QString& folder) { m_fake.folderTabPaths << folder; }
    CProject* OpenBookWithFirstPage(int organizerOpenFlag = 0)
    {
        // The book stays owned by m_book and m_fake never gets it. What the roles must answer
        // about it, the organizer flag and the name of the page with a window, is therefore copied
        // over by hand.
        m_book = m_world.NewBook();
        m_book->organizerOpenFlag = organizerOpenFlag;
        m_fake.organizerOpenFlag = organizerOpenFlag;
        // Noted before the test changes the page, so that ShownObjectCount can go on giving the
        // old number until a reload is recorded.
        m_shownAtOpen = m_book->GetCurrentState(0)->GetObjectCount();
        m_fake.openPageWindows << m_book->bookSpec.GetPageName(0);
        return m_book.get();
    }
    // One answer serves each question until it is replaced. The real subject gets a list holding
    // just one answer, so a test sets it again before the next question.
    void AnswerWith(int answer) { m_fake.answer = answer; }
    std::vector<int> ShownMessages() const { return m_fake.shownMessages; }
    QStringList ShownTexts() const { return m_fake.shownTexts; }
    void UseOptions(const TQVXOptionSetting& options)
    {
        // Repeats by hand the conversion the real adapter makes from the options. A new setting in
        // the contract needs a line here too, or the fake keeps its former answer.
        m_fake.currentSaveStyle = options.fileSaveStyle;
        m_fake.jpegHighQualitySize = MakeRenderSize(options.jpegHighSize);
        m_fake.jpegLowQualitySize = MakeRenderSize(options.jpegLowSize);
        m_fake.outputRenderSize = MakeRenderSize(options.pdfSize);
        // The option holds 1024 times the number the role gives: 2048 * 1024 = 2097152 in the
        // options is answered as 2048.
        m_fake.limitNum = options.imageSeparateLimit / 1024;
    }
    void HandOverSelvaroData(const QString& path) { m_fake.selvaroHandOverPath = path; }
    const IModelLoading& ModelLoading() { return m_modelLoading; }
    // A window shows the state it was opened on until it is asked to reload.
    int ShownObjectCount(int page) const
    {
        // A reload is matched by page name, as ReloadPageView is called with one. Once it is found
        // the count comes from the book's present state; before that it is the number noted at
        // opening, or -1 when no book was opened.
        for (const auto& reload : m_fake.reloads)
            if (reload.first == m_book->bookSpec.GetPageName(page))
                return m_book->GetCurrentState(page)->GetObjectCount();
        return m_shownAtOpen;
    }

private:
    // Declared first and so destroyed last: m_book and the fakes are gone before the application
    // and catalogue the book was made with.
    CRealBookWorld m_world; // the catalogue and services the book is made with
    CFakeProjectServices m_fake;
    CFakeModelLoading m_modelLoading;
    QObject m_mainWindow;
    std::unique_ptr<CProject> m_book;
    int m_shownAtOpen = -1;
};

// Runs the call on a thread of its own, as the workers call the roles, while
// this thread handles the events the call waits for; false when it did not
// return.
bool RunOnAWorker(const std::function<void()>& call)
{
    // Atomic because the worker writes it while this thread polls it. It turns true after the call
    // has returned, not when the call starts.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        call();
        done = true;
    });
    // Waiting comes before joining: a call that needs this thread to handle an event would never
    // finish if this thread were already blocked in join.
    const bool returned = WaitUntil([&] { return done.load(); });
    // Joined whatever the wait gave, since destroying a joinable std::thread ends the program. It
    // also makes what the call wrote through its captured references visible to the caller.
    worker.join();
    return returned;
}

// GoogleTest makes a new fixture for each test, so each case starts with a fresh subject and no
// options, answers or open book carry over from the one before.
template <class TSubject>
class ProjectRolesContract : public ::testing::Test {
protected:
    // The base class depends on the template parameter, so the test bodies have to write
    // this->subject; the bare name would not be found.
    TSubject subject;
};

// The project's own answers while no application has installed its services.
class CNothingInstalledRoles {
public:
    // The services sit in one process-wide place, so whatever is installed there is cleared before
    // the defaults are asked.
    CNothingInstalledRoles() { SetProjectServices(nullptr); }
    IProjectServices& Roles() { return GetProjectServices(); }
};

using ProjectRolesSubjects = ::testing::Types<CFakeProjectRoles, CRealProjectRoles>;
// Each TYPED_TEST of this suite is compiled and run once per type in the list. A member that a
// test uses must therefore exist in both subjects.
TYPED_TEST_SUITE(ProjectRolesContract, ProjectRolesSubjects);

// The cases that hold with no book open, run on the null default too.
template <class TSubject>
class ProjectRolesWithNothingOpen : public ProjectRolesContract<TSubject> {};

using ProjectRolesNothingOpenSubjects = ::testing::Types<CFakeProjectRoles, CRealProjectRoles, CNothingInstalledRoles>;
// A suite of its own because CNothingInstalledRoles offers nothing but Roles(). The cases above it
// would not compile for that type, as they also call MainWindow() or OpenBookWithFirstPage().
TYPED_TEST_SUITE(ProjectRolesWithNothingOpen, ProjectRolesNothingOpenSubjects);

// These values are agreed in three places: the fake's initial values, the application's options
// and the null default. Changing a default in one of them makes this test fail for that type
// alone.
TYPED_TEST(ProjectRolesWithNothingOpen, AFreshProgramMakesBooksWithItsDefaultsAndShowsNoPage)
{
    const IProjectSettings& settings = this->subject.Roles().GetSettings();
    EXPECT_EQ(settings.GetCurrentSaveStyle(), 1);
    for (const TQVXRenderSize& size :
         {settings.GetJpegExportSize(true), settings.GetJpegExportSize(false), settings.GetOutputRenderSize()})
        EXPECT_EQ(size.mode, -1);
    EXPECT_EQ(settings.GetPdfCodePage(), 932u);
    EXPECT_EQ(settings.GetLimitNum(), 10240);

    const IProjectFrame& frame = this->subject.Roles().GetFrame();
    EXPECT_FALSE(frame.IsPageWindowOpen(QStringLiteral("page001")));
    EXPECT_EQ(frame.GetOrganizerOpenFlag(), 0);
    EXPECT_FALSE(this->subject.Roles().GetOpenFrame().IsSelvaroPaneShown());
    EXPECT_EQ(this->subject.Roles().GetSaveFrame().GetSavedFromOrganizerFlag(), 0);
    EXPECT_EQ(this->subject.Roles().GetSaveFrame().GetSelvaroHandOverPath(), QString());
}

TYPED_TEST(ProjectRolesContract, FolderChangesOfTheBookGoToTheMainWindow)
{
    EXPECT_EQ(this->subject.Roles().GetFrame().GetFolderMessageTarget(), this->subject.MainWindow());
}

TYPED_TEST(ProjectRolesContract, TheSaveWorkerReadsTheOpenFolderTabs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    this->subject.ShowFolderTab(0, folder.path());
    IProjectSaveFrame& save = this->subject.Roles().GetSaveFrame();
    QStringList paths;
    // The list is filled on the worker and read here after RunOnAWorker has joined it, so it needs
    // no lock.
    ASSERT_TRUE(RunOnAWorker([&] { paths = save.GetFolderTabPaths(); }));
    EXPECT_EQ(paths, QStringList{folder.path()});
}

TYPED_TEST(ProjectRolesContract, AReloadedPageWindowShowsThePagesCurrentState)
{
    CProject* book = this->subject.OpenBookWithFirstPage();
    ASSERT_NE(book, nullptr);
    const int before = this->subject.ShownObjectCount(0);
    // Rules out the -1 for a missing view, with which the later comparison with before + 1 would
    // mean nothing.
    ASSERT_GE(before, 0);

    CQVXLayerManagerList* history = book->GetPageHistory(0);
    ASSERT_NE(history, nullptr);
    // The change is made on a copy and then pushed as the page's new current state. The open
    // window is not told, so it still has the old count until ReloadPageView names the page.
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    ASSERT_NE(state, nullptr);
    auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
    shape->rect = CKD_RectW(1000, 1000, 20000, 20000);
    ASSERT_GE(state->AddObject(std::move(shape)), 0);
    history->Push(*state);
    EXPECT_EQ(this->subject.ShownObjectCount(0), before);

    this->subject.Roles().GetSaveFrame().ReloadPageView(book->bookSpec.GetPageName(0), false);
    EXPECT_EQ(this->subject.ShownObjectCount(0), before + 1);
}

TYPED_TEST(ProjectRolesContract, TheSelvaroPaneFollowsTheOpenedBook)
{
    IProjectOpenFrame& open = this->subject.Roles().GetOpenFrame();
    open.ShowSelvaroPane(true);
    EXPECT_TRUE(open.IsSelvaroPaneShown());
    open.ShowSelvaroPane(false);
    EXPECT_FALSE(open.IsSelvaroPaneShown());
}

TYPED_TEST(ProjectRolesContract, TheWorkersQuestionsAreAnsweredByTheUser)
{
    IProjectPrompts& prompts = this->subject.Roles().GetPrompts();
    const QString text = QStringLiteral("The book cannot be saved.");
    // The two rows expect different answers, so a role that gave a fixed reply or kept the first
    // one would fail on the second row.
    const struct {
        int answer;
        std::function<int()> ask;
    } questions[] = {
        {IDNO, [&] { return prompts.ShowMessage(kMsgLargeImage, MB_YESNO); }},
        {IDYES, [&] { return prompts.ShowMessageText(text, MB_YESNO); }},
    };
    for (const auto& question : questions) {
        this->subject.AnswerWith(question.answer);
        // Zero is neither IDYES nor IDNO, so an answer that never arrived cannot pass for one.
        int answer = 0;
        ASSERT_TRUE(RunOnAWorker([&] { answer = question.ask(); }));
        EXPECT_EQ(answer, question.answer);
    }
    // Numbered messages and free texts are recorded apart: of the two questions asked, one appears
    // in each list.
    EXPECT_EQ(this->subject.ShownMessages(), std::vector<int>{30042});
    EXPECT_EQ(this->subject.ShownTexts(), QStringList{text});
}

TYPED_TEST(ProjectRolesContract, BooksAreMadeAndWrittenAsTheOptionsSay)
{
    // The reference is kept across UseOptions, so the second round of checks also shows that the
    // settings follow a change of options without being fetched again.
    const IProjectSettings& settings = this->subject.Roles().GetSettings();
    EXPECT_EQ(settings.GetCurrentSaveStyle(), 1);
    EXPECT_EQ(settings.GetJpegExportSize(true).mode, -1);
    EXPECT_EQ(settings.GetJpegExportSize(false).mode, -1);
    EXPECT_EQ(settings.GetOutputRenderSize().mode, -1);
    EXPECT_EQ(settings.GetPdfCodePage(), 932u);
    EXPECT_EQ(settings.GetLimitNum(), 10240);
    EXPECT_EQ(settings.GetBookIndexPath(), DemoBookIndexPath());

    TQVXOptionSetting options;
    options.fileSaveStyle = QVXSAVESTYLE_LINKED;
    // Option sizes are written mode, width, height, but render sizes width, height, mode. {1,
    // 2400, 1800} here is therefore expected as {2400, 1800, 1} below.
    options.jpegHighSize = {1, 2400, 1800};
    options.jpegLowSize = {0, 50, 50};
    options.pdfSize = {1, 3000, 2000};
    options.imageSeparateLimit = 2048 * 1024;
    this->subject.UseOptions(options);
    EXPECT_EQ(settings.GetCurrentSaveStyle(), 3);
    const struct {
        const char* what;
        TQVXRenderSize size;
        TQVXRenderSize expected;
    } sizes[] = {
        {"high quality JPEG", settings.GetJpegExportSize(true), {2400, 1800, 1}},
        {"low quality JPEG", settings.GetJpegExportSize(false), {50, 50, 0}},
        {"PDF", settings.GetOutputRenderSize(), {3000, 2000, 1}},
    };
    for (const auto& c : sizes) {
        EXPECT_EQ(c.size.mode, c.expected.mode) << c.what;
        EXPECT_DOUBLE_EQ(c.size.width, c.expected.width) << c.what;
        EXPECT_DOUBLE_EQ(c.size.height, c.expected.height) << c.what;
    }
    EXPECT_EQ(settings.GetLimitNum(), 2048);
}

TYPED_TEST(ProjectRolesContract, OnlyTheOpenedPagesHaveWindowsAndTheBookBringsItsOrganizerFlag)
{
    const IProjectFrame& frame = this->subject.Roles().GetFrame();
    EXPECT_EQ(frame.GetOrganizerOpenFlag(), 0);
    // A flag of 1 differs from the 0 checked just before, so the later answer must have come with
    // the book.
    CProject* book = this->subject.OpenBookWithFirstPage(1);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(frame.IsPageWindowOpen(book->bookSpec.GetPageName(0)));
    EXPECT_FALSE(frame.IsPageWindowOpen(book->bookSpec.GetPageName(1)));
    EXPECT_EQ(frame.GetOrganizerOpenFlag(), 1);
}

TYPED_TEST(ProjectRolesContract, WhatTheReadersReadReachesTheModel)
{
    IProjectFrame& frame = this->subject.Roles().GetFrame();
    // None of the three values is a default a fresh program would give, so a call that got lost on
    // its way to the model shows up.
    frame.SetLoadingState(27, true);
    frame.SetLoadingSaveStyle(3);
    const IModelLoading& loading = this->subject.ModelLoading();
    EXPECT_EQ(loading.GetLoadingFormatVersion(), 27);
    EXPECT_TRUE(loading.IsLoadingTemplate());
    EXPECT_EQ(loading.GetLoadingSaveStyle(), 3);
}

TYPED_TEST(ProjectRolesContract, TheSaveRecordsTheProgramsVersionAndTheHandOver)
{
    const IProjectSaveFrame& save = this->subject.Roles().GetSaveFrame();
    const int expected[] = {2, 30, 1, 0};
    for (int part = 0; part < 4; ++part)
        EXPECT_EQ(save.GetProgramVersionPart(part), expected[part]) << part;
    // Parts 0 to 3 make up 2.30.1.0. An index on either side of that range is answered with 0 and
    // is not an error.
    EXPECT_EQ(save.GetProgramVersionPart(4), 0);
    EXPECT_EQ(save.GetProgramVersionPart(-1), 0);
    // No save was started from the organizer.
    EXPECT_EQ(save.GetSavedFromOrganizerFlag(), 0);

    EXPECT_EQ(save.GetSelvaroHandOverPath(), QString());
    const QString handOver = QStringLiteral("/data/selvaro/photos.json");
    this->subject.HandOverSelvaroData(handOver);
    EXPECT_EQ(save.GetSelvaroHandOverPath(), handOver);
}

} // namespace
