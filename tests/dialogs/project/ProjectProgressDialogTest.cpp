#include "dialogs/project/CDialogProgressProject.h"

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/TQVXProjectThreadParam.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"

#include "support/FakeProjectProgressFrame.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

// One report for a scripted worker to post. Leaving out the value gives 0, so {1} is kind 1 with
// value 0 and {0, 500} is kind 0 with value 500.
struct SReport {
    WPARAM kind;
    LPARAM value = 0;
};

// Message boxes answered from the script; `duringBox` runs inside each box.
class CAskingUi : public CFakeUiServices {
public:
    int ShowMessage(int number, UINT type) override
    {
        // The hook runs before the scripted answer is returned, so a test can look at the worker
        // while the question is still unanswered.
        if (duringBox)
            duringBox(number);
        return CFakeUiServices::ShowMessage(number, type);
    }
    std::function<void(int)> duringBox;
};

// A worker that posts its script and returns.
CDialogProgressProject::Worker Scripted(std::vector<SReport> script, int errorCode = 0)
{
    // The script is captured by value because the worker runs after Scripted has returned, when
    // its parameters no longer exist.
    return [script, errorCode](const std::shared_ptr<TQVXProjectThreadParam>& job) {
        // The error code is stored before the first report goes out, so it is already in place
        // when the dialog handles the final one.
        job->errorCode.store(errorCode);
        for (const SReport& report : script)
            job->Post(report.kind, report.value);
        return 0;
    };
}

class ProjectProgressDialogTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(CreateBook()); }

    // Blocks until the dialog ends and gives its result. Without a book argument the fixture's own
    // project is used.
    int Run(CDialogProgressProject& dialog, int mode, CProject* book = nullptr)
    {
        dialog.SetMode(mode);
        // An open gets its book through SetOpenBook, with ownership, so no borrowed project is set
        // in that mode.
        if (mode != kProjectModeOpen)
            dialog.SetProject(book ? book : project.get());
        dialog.SetPath(QStringLiteral("book.qvx"));
        dialog.SetPreviousStyle(1);
        return dialog.DoModal();
    }

    // Puts a box on page 0 whose picture path the caller chooses. The path is stored as given and
    // no file is created for it here.
    void AddMissingPicture(const QString& path)
    {
        ChangePage(0, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(10000, 10000, 50000, 50000);
            box->hasImage = 1;
            box->path = path;
            box->originalPath = path;
            state.AddObject(std::move(box));
        });
    }

    CAskingUi ui;
    CFakeProjectProgressFrame frame;
};

// One row of the table below: the book's state and the worker's script first, then what must be
// seen afterwards. Rows are filled by position, so a new field in the middle would shift the
// values of every row.
struct SResultCase {
    const char* name;
    int mode;
    std::vector<SReport> script;
    int errorCode = 0;
    int saveStyle = QVXSAVESTYLE_INSIDE;
    bool pendingMessage = false;
    bool convert = false;
    bool asTemplate = false;
    int result = IDOK;
    std::vector<int> boxes;
    std::vector<std::string> frameCalls;
    bool openMessage = false;
    int importResult = 0;
};

TEST_F(ProjectProgressDialogTest, FinalReportsGiveResultMessagesAndFrameCalls)
{
    // Rows differ in few columns so that one rule shows at a time. "open" and "page-set open
    // waits" both have a pending message and allowed conversion, yet only the first shows the text
    // and converts; the second just refreshes. With asTemplate set, the page-set book does all
    // three. Error codes choose the box: 13 gives 40005, 1 gives 40007 on a save, and -1 on an
    // open gives none.
    const std::vector<SResultCase> cases = {
        {"save done", 0, {{0, 500}, {1}}, 0, 1, false, false, false, IDOK, {}, {}},
        {"save as done", 1, {{1}}, 0, 1, false, false, false, IDOK, {}, {}},
        {"template saved", 1, {{1}}, 0, 5, false, false, false, IDOK, {}, {}},
        {"disk full", 0, {{0, 300}, {2}}, 13, 1, false, false, false, IDCANCEL, {40005}, {}},
        {"save failed", 1, {{2}}, 1, 1, false, false, false, IDCANCEL, {40007}, {}},
        {"save cancelled", 0, {{3}}, 0, 1, false, false, false, IDCANCEL, {}, {}},
        {"open", 2, {{0, 250}, {4, 3}, {1}}, 0, 1, true, true, false, IDOK, {}, {"convert"}, true, 3},
        {"page-set open waits", 2, {{4, 0}, {1}}, 0, 4, true, true, false, IDOK, {}, {"refresh-cleared"}},
        {"page-set template", 2, {{1}}, 0, 4, true, true, true, IDOK, {}, {"refresh-cleared", "convert"}, true},
        {"newer file", 2, {{2}}, 40021, 1, true, true, false, IDCANCEL, {40021}, {}},
        {"not a book", 2, {{2}}, 40020, 1, true, true, false, IDCANCEL, {40020}, {}},
        {"open failed", 2, {{2}}, -1, 1, false, false, false, IDCANCEL, {}, {}},
        {"kind 6 ignored", 0, {{6, 1}, {1}}, 0, 1, false, false, false, IDOK, {}, {}},
        {"pages loaded", 3, {{0, 500}, {5}}, 0, 4, true, true, false, IDOK, {}, {"convert"}, true},
        {"chosen pages cancelled", 4, {{3}}, 0, 4, true, true, false, IDCANCEL, {}, {}},
    };
    for (const SResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAskingUi caseUi;
        CFakeProjectProgressFrame caseFrame;
        caseFrame.lastOpenWasTemplate = c.asTemplate;
        // The services belong to the fixture and outlive a row, unlike the fake UI and frame, so a
        // "Welcome" from an earlier row would still be found here.
        services.shownTexts.clear();
        auto book = std::make_unique<CProject>();
        book->saveStyle = c.saveStyle;
        book->bookOpenMessagePending = c.pendingMessage;
        book->bookOpenMessage = QStringLiteral("Welcome");
        book->conversionAllowed = c.convert;
        const bool save = c.mode == kProjectModeSave || c.mode == kProjectModeSaveAs;
        // Starts at the opposite of what a success leaves behind: a save starts at 1 and should
        // clear it, an open or page load starts at 0 and should set it. A dialog that never
        // touched the mark would therefore fail.
        book->openFinished = save ? 1 : 0;
        CDialogProgressProject dialog(&caseFrame, &caseUi);
        dialog.SetWorker(Scripted(c.script, c.errorCode));
        // Taken before the move below, because book is empty afterwards in open mode while the
        // later checks still need the address.
        CProject* raw = book.get();
        if (c.mode == kProjectModeOpen)
            dialog.SetOpenBook(std::move(book));
        EXPECT_EQ(Run(dialog, c.mode, raw), c.result);
        EXPECT_EQ(caseUi.ShownNumbers(), c.boxes);
        EXPECT_EQ(caseFrame.calls, c.frameCalls);
        EXPECT_EQ(services.shownTexts.contains(QStringLiteral("Welcome")), c.openMessage);
        EXPECT_EQ(dialog.GetImportResult(), c.importResult);
        // The open's book comes back to the caller only, read or not.
        std::unique_ptr<CProject> back;
        if (c.mode == kProjectModeOpen) {
            // Holding the book in back keeps raw valid for the last check. In the other modes book
            // still owns it.
            back = dialog.TakeOpenBook();
            EXPECT_EQ(back.get(), raw);
        }
        // The mark of an opened book: set by a finished open or page load,
        // cleared by a finished save of the book itself.
        const bool changed = c.result == IDOK && c.saveStyle != QVXSAVESTYLE_PAGE_TEMPLATE;
        // Traced: a finished save has save and changed both true, so 0 is expected. A finished
        // open has only changed true, so 1. A failed save has only save true, so the starting 1
        // must remain, and a failed open keeps its 0.
        EXPECT_EQ(raw->openFinished, save != changed ? 1 : 0);
    }
}

// Follows one book through two dialogs: the open leaves the welcome text and the conversion
// pending, and the page load then delivers both.
TEST_F(ProjectProgressDialogTest, APageSetOpenShowsItsMessageAfterThePagesLoad)
{
    auto book = std::make_unique<CProject>();
    book->saveStyle = QVXSAVESTYLE_PAGE_SET;
    book->bookOpenMessagePending = 1;
    book->bookOpenMessage = QStringLiteral("Welcome");
    book->conversionAllowed = 1;
    std::unique_ptr<CProject> opened;
    {
        CDialogProgressProject open(&frame, &ui);
        open.SetWorker(Scripted({{1}}));
        open.SetOpenBook(std::move(book));
        ASSERT_EQ(Run(open, kProjectModeOpen), IDOK);
        opened = open.TakeOpenBook();
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"refresh-cleared"}));
    EXPECT_TRUE(services.shownTexts.isEmpty());

    CDialogProgressProject load(&frame, &ui);
    load.SetWorker([](const std::shared_ptr<TQVXProjectThreadParam>& job) {
        // Filled in before the report is posted, so the list is complete when the dialog handles
        // the end of the load.
        job->failedPages = {2, 5};
        job->Post(kProjectProgressPagesLoaded);
        return 0;
    });
    EXPECT_EQ(Run(load, kProjectModeLoadAllPages, opened.get()), IDOK);
    // The frame is shared by both dialogs and its list grows: the first entry comes from the open,
    // only "convert" from the load.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"refresh-cleared", "convert"}));
    EXPECT_EQ(services.shownTexts, QStringList{QStringLiteral("Welcome")});
    EXPECT_EQ(load.GetFailedPages(), (std::vector<int>{2, 5}));
}

// Two failed saves of the same book with the same error. The first names the lost picture, the
// second falls back to the general message, although a new dialog object is used each time.
TEST_F(ProjectProgressDialogTest, AFailedSaveNamesTheMissingPictureOfTheSavedBookOnce)
{
    messages.m_messages.insert(kMsgDefinitionPictureMissingSaveBook, QStringLiteral("The picture %s is missing."));
    const QString gone = QStringLiteral("/nowhere/gone.jpg");
    AddMissingPicture(gone);
    CProject other; // another book, as if active: it is not asked
    project->saveStyle = QVXSAVESTYLE_COPIED;
    {
        CDialogProgressProject dialog(&frame, &ui);
        dialog.SetWorker(Scripted({{2}}, 1));
        EXPECT_EQ(Run(dialog, kProjectModeSave), IDCANCEL);
    }
    // The text naming the picture takes the place of box 40007, so no numbered box may appear as
    // well.
    ASSERT_EQ(ui.m_texts.size(), 1);
    EXPECT_TRUE(ui.m_texts.first().contains(gone));
    EXPECT_TRUE(ui.ShownNumbers().empty());
    // The failed save must leave the style at 3, even though Run passed 1 as the previous style.
    EXPECT_EQ(project->saveStyle, 3);
    EXPECT_EQ(other.saveStyle, 1);

    CDialogProgressProject again(&frame, &ui);
    again.SetWorker(Scripted({{2}}, 1));
    EXPECT_EQ(Run(again, kProjectModeSave), IDCANCEL);
    // Still the single text from the first save, now joined by the numbered box.
    EXPECT_EQ(ui.m_texts.size(), 1);
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{40007});
}

// A worker that reports position 100, then is held by the pause flag while
// asked, and ends as the run flag says.
CDialogProgressProject::Worker Cancellable(std::atomic<bool>& held, std::atomic<bool>& resumed)
{
    // Both flags are captured by reference, so the caller must declare them before the dialog and
    // keep them alive until the worker has ended.
    return [&held, &resumed](const std::shared_ptr<TQVXProjectThreadParam>& job) {
        job->Post(kProjectProgressPosition, 100);
        EXPECT_TRUE(WaitUntil([&] { return job->IsPaused(); }));
        // Set only once the pause has been seen, which tells the message box hook that the worker
        // has reached the hold.
        held = true;
        job->WaitWhilePaused();
        resumed = true;
        // Read after the pause is over, so the answer has already taken effect. After No the flag
        // is still set and the job reports done; after Yes it is zero and the job reports
        // cancelled.
        job->Post(job->project->projectWorkerRunning.load() ? kProjectProgressDone : kProjectProgressCancelled);
        return 0;
    };
}

TEST_F(ProjectProgressDialogTest, CancelAsksAndYesEndsTheJob)
{
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        CAskingUi caseUi;
        std::atomic<bool> held{false};
        std::atomic<bool> resumed{false};
        // Runs while the question is open. It waits for the worker to reach the hold, then checks
        // that it has not gone on before an answer is given.
        caseUi.duringBox = [&](int) {
            EXPECT_TRUE(WaitUntil([&] { return held.load(); }));
            EXPECT_FALSE(resumed.load());
        };
        caseUi.m_answers = {answer};
        CDialogProgressProject dialog(&frame, &caseUi);
        dialog.SetWorker(Cancellable(held, resumed));
        // DoModal blocks, so the click is queued beforehand and happens once the dialog's event
        // loop is running.
        QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click(); });
        EXPECT_EQ(Run(dialog, kProjectModeSave), answer == IDYES ? IDCANCEL : IDOK);
        EXPECT_EQ(caseUi.ShownNumbers(), std::vector<int>{22326});
        EXPECT_TRUE(resumed.load());
    }
}

// The job finishes while the user is still being asked. The finished result wins over the Yes that
// follows.
TEST_F(ProjectProgressDialogTest, AFinalReportDuringTheQuestionEndsTheDialog)
{
    std::atomic<bool> posted{false};
    ui.m_answers = {IDYES};
    CDialogProgressProject dialog(&frame, &ui);
    dialog.SetWorker([&](const std::shared_ptr<TQVXProjectThreadParam>& job) {
        EXPECT_TRUE(WaitUntil([&] { return job->IsPaused(); }));
        job->Post(kProjectProgressDone);
        posted = true;
        return 0;
    });
    ui.duringBox = [&](int) {
        EXPECT_TRUE(WaitUntil([&] { return posted.load(); }));
        // Delivers the queued done report while the box is still open. Without it the Yes could be
        // handled first and the order under test would not occur.
        QCoreApplication::processEvents();
    };
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click(); });
    EXPECT_EQ(Run(dialog, kProjectModeSave), IDOK);
    // The late Yes must not clear the run flag, since the job had already finished.
    EXPECT_EQ(project->projectWorkerRunning.load(), 1);
}

TEST_F(ProjectProgressDialogTest, EscapeDoesNothingAndTheCloseBoxAsksEvenAtTheEnd)
{
    std::atomic<bool> release{false};
    ui.m_answers = {IDNO};
    CDialogProgressProject dialog(&frame, &ui);
    dialog.SetWorker([&](const std::shared_ptr<TQVXProjectThreadParam>& job) {
        job->Post(kProjectProgressPosition, 1000);
        EXPECT_TRUE(WaitUntil([&] { return release.load(); }));
        job->Post(kProjectProgressDone);
        return 0;
    });
    // All steps run inside the dialog's event loop, and the worker stays blocked until release is
    // set. The dialog therefore cannot end by itself while visibility is being checked.
    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(ui.ShownNumbers().empty());
        EXPECT_TRUE(WaitUntil([&] { return dialog.findChild<QProgressBar*>()->value() == 1000; }));
        dialog.close();
        // The close box asked and the scripted answer was No, so the dialog must still be there.
        EXPECT_TRUE(dialog.isVisible());
        release = true;
    });
    EXPECT_EQ(Run(dialog, kProjectModeSave), IDOK);
    // Exactly one question: the close box asked and Escape did not.
    EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{22326});
}

// A position is not a final report, so the dialog has to notice the worker's return itself.
// Otherwise DoModal would go on waiting for a report that never comes.
TEST_F(ProjectProgressDialogTest, AWorkerReturningWithoutAReportEndsTheDialog)
{
    CDialogProgressProject dialog(&frame, &ui);
    dialog.SetWorker([](const std::shared_ptr<TQVXProjectThreadParam>& job) {
        job->Post(kProjectProgressPosition, 400);
        return -1;
    });
    EXPECT_EQ(Run(dialog, kProjectModeLoadAllPages), IDCANCEL);
    EXPECT_TRUE(ui.ShownNumbers().empty());
}

} // namespace
