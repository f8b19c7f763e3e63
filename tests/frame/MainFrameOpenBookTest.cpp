// The open operation of the open commands, on a fake of the frame's book
// and window: the kinds it refuses, the stop at the save question, a failed
// load that gives the previous work folder and book back, a book saved by
// the project's writer opened and attached once, the history rules and a
// history entry whose file is gone; on a real frame, the first page window
// of a book opened from the history.

#include "foundation/SaveStyle.h"
#include "ui/ProgramCommands.h"
#include "frame/CFrameOpenCommands.h"
#include "frame/CFrameProjectCommands.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CFrameCommandTable.h"
#include "frame/CFrameBookState.h"

#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/FolderOperations.h"
#include "foundation/NumberedFiles.h"
#include "frame/CPageWindowSet.h"
#include "frame/CProjectSession.h"
#include "frame/OpenBookRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/DemoCatalogue.h"
#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameBookDialogs.h"
#include "support/FakeFrameBookWindow.h"
#include "support/FakeFrameBookHistory.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/ProjectFixture.h"
#include "support/ProjectSaveRun.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>


namespace {

// Leaves a file whose presence later tells a work folder that was kept or given back from one that
// was cleared or built anew.
void MainFrameOpenBookWriteMarker(const QString& folder)
{
    // An ASSERT in a helper returns from the helper alone: the test is marked failed, but its
    // caller goes on. mkpath also succeeds on a folder that exists, so loops may write the marker
    // again.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile marker(folder + QStringLiteral("/marker.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("marker");
}

// A missing folder and a missing file both read as false, so a false result does not show that the
// folder itself is there.
bool MainFrameOpenBookHasMarker(const QString& folder) { return QFileInfo(folder + QStringLiteral("/marker.txt")).isFile(); }

// The open commands on a fake of the frame's book and window; the book
// session's questions are the commands' questions, as on the frame.
class FrameOpenBookTest : public ::testing::Test, public CProjectFixture {
protected:
    // Both work folders are removed first, so what a test finds in them was put there by that
    // test.
    void SetUp() override
    {
        ASSERT_TRUE(InstallDemoCatalogue());
        services.bookIndexPath = DemoBookIndexPath();
        // The two loading hooks copy what is reported through the services into the model's
        // loading fields. They capture this, so they hold good for as long as the fixture lives.
        services.onSetLoadingState = [this](int version, bool asTemplate) {
            model.loadingFormatVersion = version;
            model.loadingTemplate = asTemplate;
        };
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        services.onSetLoadingSaveStyle = [this](int style) { model.loadingSaveStyle = style; };
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_CACHE));
        DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_OLDCACHE));
        m_folder = FixturePath(QStringLiteral("books"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_commands.SetBookRoles(m_bookDialogs, m_history, m_questions);
        m_commands.Register(m_table);
    }

    // A demo book written by the project's save worker.
    QString SaveBook(const QString& name, int style = 1)
    {
        // The book is built in the fixture's project member and exists just for the length of the
        // save.
        project = MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT));
        const QString path = QDir(m_folder).filePath(name);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. After a failed save the path is still returned, and the test fails here as well
        // as where it opens the file.
        EXPECT_EQ(RunProjectSave(*project, path, style, style, kProjectModeSaveAs).Result(), kProjectProgressDone);
        // The saved book is released before the path is handed out, so a later open has to get its
        // pages from the file.
        project.reset();
        return path;
    }

    // An open book the frame holds before the test opens another.
    CProject* AttachPrevious()
    {
        // release() gives up ownership before the attach. The returned pointer is for comparing
        // with GetProject() and for preparing the attached book; the caller must not delete it.
        CProject* previous = MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT)).release();
        m_window.AttachProject(previous);
        return previous;
    }

    QString m_folder;
    // The order of these members matters: the window is built on the state, the questions refer
    // into the window, and the commands take both. Moving one above what it is built from would
    // hand over an object not yet constructed.
    CFrameBookState m_state;
    CFakeFrameBookWindow m_window{m_state};
    // A reference to the window's own questions, not a second fake: an answer scripted here is the
    // one that the book session gets too.
    CFakeFrameQuestions& m_questions = m_window.m_questions;
    CFakeFrameBookDialogs m_bookDialogs;
    CFakeFrameBookHistory m_history;
    // The one fake window fills three parameters of the commands, so whatever they ask of any of
    // these roles is recorded in one place.
    CFrameOpenCommands m_commands{m_window, m_window, m_window, m_state};
    CFrameCommandTable m_table;
};

// The same commands as the frame routes them.
class MainFrameOpenBookTest : public FrameOpenBookTest {
protected:
    // The base set-up runs first, so the catalogue is installed and the work folders are cleared
    // before the frame is created.
    void SetUp() override
    {
        FrameOpenBookTest::SetUp();
        ASSERT_TRUE(m_frame.Create());
        // The frame gets the same questions, book dialogs and history as the base fixture's
        // commands, so a test scripts and checks them in the same way for both.
        m_frame.Groups().SetProjectRoles(m_app, m_questions, m_dialogs, m_save);
        m_frame.Groups().SetBookDialogs(m_bookDialogs, m_history, m_questions);
    }

    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameAppServices m_app;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    // Declared last, so the frame is destroyed before the fakes it was given.
    CMainFrame m_frame{m_options, m_folders};
};

// The three paths stand for three reasons to refuse: no path at all, a book's extension without a
// file, and a file that exists but is no book.
TEST_F(FrameOpenBookTest, MissingPathsAndOtherKindsAreRefusedSilently)
{
    const QString work = GetAppFolderPath(APPFOLDER_CACHE);
    const QString notBook = QDir(m_folder).filePath(QStringLiteral("notes.txt"));
    {
        // The inner scope closes the file, so its text is on disk before the open looks at it.
        QFile file(notBook);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text");
    }
    for (const QString& path : {QString(), QDir(m_folder).filePath(QStringLiteral("gone.qv2")), notBook}) {
        SCOPED_TRACE(path.toStdString());
        MainFrameOpenBookWriteMarker(work);
        EXPECT_EQ(m_commands.OpenProjectFile(path), 0);
        EXPECT_TRUE(MainFrameOpenBookHasMarker(work));
        EXPECT_TRUE(m_bookDialogs.m_loads.isEmpty());
        EXPECT_TRUE(m_questions.m_shown.isEmpty());
        // The loading flag was not even raised: the refusal comes before the work folder is set
        // aside and before the load starts.
        EXPECT_EQ(m_history.m_loadingSet, 0);
    }
}

TEST_F(FrameOpenBookTest, StopAtTheSaveQuestionKeepsTheBookAndItsChanges)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    CProject* previous = AttachPrevious();
    // Without a change there is no save question, and the scripted Cancel would have nothing to
    // answer.
    m_state.MarkChanged();
    m_questions.m_answers = {IDCANCEL};

    EXPECT_EQ(m_commands.OpenProjectFile(path), 0);

    EXPECT_EQ(m_window.GetProject(), previous);
    EXPECT_TRUE(m_state.IsChanged());
    // Cancel ends the open before the loader is asked for anything.
    EXPECT_TRUE(m_bookDialogs.m_loads.isEmpty());
}

TEST_F(FrameOpenBookTest, AFailedLoadGivesTheWorkFolderAndTheBookBack)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    // Codes 1 and -1 lead to a message from the commands, 40001 and 40000. For 40021 and 40020
    // they stay silent, since a second message would repeat what the user has been told.
    const struct {
        int code;
        int message; // 0: none (the window named it)
    } cases[] = {{1, 40001}, {-1, 40000}, {40021, 0}, {40020, 0}};
    // Attached once for all the rounds, so each failure must leave the book fit for the next open.
    CProject* previous = AttachPrevious();
    const QString work = GetAppFolderPath(APPFOLDER_CACHE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        MainFrameOpenBookWriteMarker(work);
        m_questions.m_shown.clear();
        TProjectLoadResult failed;
        failed.resultCode = c.code;
        // The file itself is a good book, so the open gets as far as the load, and the failure
        // comes from the scripted result alone.
        m_bookDialogs.m_scriptedLoad = failed;

        EXPECT_EQ(m_commands.OpenProjectFile(path), 0);

        if (c.message) {
            ASSERT_EQ(m_questions.m_shown.size(), 1);
            EXPECT_EQ(m_questions.m_shown.front().first, c.message);
        } else {
            EXPECT_TRUE(m_questions.m_shown.isEmpty());
        }
        EXPECT_EQ(m_window.GetProject(), previous);
        EXPECT_TRUE(MainFrameOpenBookHasMarker(work));
        // The marker in the work folder and the absence of the old one together show that the
        // folder set aside was moved back, not left behind as a second copy.
        EXPECT_FALSE(QFileInfo::exists(GetAppFolderPath(APPFOLDER_OLDCACHE)));
        EXPECT_EQ(m_history.m_loading, 0);
        // A path enters the history after a successful open; a failed one leaves the list empty.
        EXPECT_TRUE(m_history.m_history.isEmpty());
    }
}

TEST_F(FrameOpenBookTest, ASavedBookOpensAttachedOnceWithItsFirstPage)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    AttachPrevious();
    MainFrameOpenBookWriteMarker(GetAppFolderPath(APPFOLDER_CACHE));

    ASSERT_EQ(m_commands.OpenProjectFile(path), 1);

    CProject* book = m_window.GetProject();
    ASSERT_NE(book, nullptr);
    // The cover is page 0 and the product's 24 pages follow it, which makes 25.
    EXPECT_EQ(book->GetPageCount(), 25);
    EXPECT_EQ(book->projectFilePath, path);
    EXPECT_EQ(m_commands.GetProjectFileFormat(), 1);
    EXPECT_EQ(m_history.m_history, QStringList{path});
    // Raised once and lowered again: the count shows that the flag was used, the value that it was
    // not left up.
    EXPECT_EQ(m_history.m_loadingSet, 1);
    EXPECT_EQ(m_history.m_loading, 0);
    EXPECT_FALSE(m_state.IsChanged());
    // The previous work folder went with the attach.
    EXPECT_FALSE(QFileInfo::exists(GetAppFolderPath(APPFOLDER_OLDCACHE)));

    // The same path again keeps one history entry.
    ASSERT_EQ(m_commands.OpenProjectFile(path), 1);
    // The second open runs over the book from the first, with the same file as its source.
    EXPECT_EQ(m_history.m_history, QStringList{path});
}

TEST_F(FrameOpenBookTest, IncompletePagesAreToldAfterTheBookOpened)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    // Both codes count as opened: the call returns 1 and the book is attached. Code 3 adds message
    // 40000, code 0 adds nothing.
    for (const int code : {0, 3}) {
        SCOPED_TRACE(code);
        m_questions.m_shown.clear();
        m_bookDialogs.m_importResultOverride = code;
        ASSERT_EQ(m_commands.OpenProjectFile(path), 1);
        EXPECT_NE(m_window.GetProject(), nullptr);
        if (code == 3) {
            ASSERT_EQ(m_questions.m_shown.size(), 1);
            EXPECT_EQ(m_questions.m_shown.front().first, 40000);
        } else {
            EXPECT_TRUE(m_questions.m_shown.isEmpty());
        }
    }
    // Pages the import could not read are named before anything is saved.
    m_questions.m_shown.clear();
    // The pages are given out of order, 3 before 1, while the expected text names page 1 first:
    // the names follow page order, joined by a comma and a space.
    m_bookDialogs.m_unreadPagesOverride = {3, 1};
    ASSERT_EQ(m_commands.OpenProjectFile(path), 1);
    const CProject* book = m_window.GetProject();
    ASSERT_NE(book, nullptr);
    // The result override of 3 is not taken back here, yet one message is expected: the one that
    // names the pages stands in place of the general 40000.
    ASSERT_EQ(m_questions.m_shown.size(), 1);
    EXPECT_EQ(m_questions.m_shown.front().first, 40022);
    EXPECT_EQ(m_questions.m_shown.front().second,
              book->bookSpec.GetPageName(1) + QStringLiteral(", ") + book->bookSpec.GetPageName(3));
}

TEST_F(FrameOpenBookTest, AHistoryEntryWhoseFileIsGoneChangesNothing)
{
    const QString gone = QDir(m_folder).filePath(QStringLiteral("gone.qv2"));
    m_history.m_history = {gone};
    CProject* previous = AttachPrevious();
    MainFrameOpenBookWriteMarker(GetAppFolderPath(APPFOLDER_CACHE));

    // Run returns true because the command was handled, which says nothing about whether a book
    // was opened.
    ASSERT_TRUE(m_table.Run(ID_QVX_HISTORY_FIRST));

    EXPECT_EQ(m_window.GetProject(), previous);
    // The dead entry stays in the list, and no message is shown for it.
    EXPECT_EQ(m_history.m_history, QStringList{gone});
    EXPECT_TRUE(m_questions.m_shown.isEmpty());
    EXPECT_TRUE(MainFrameOpenBookHasMarker(GetAppFolderPath(APPFOLDER_CACHE)));
    // The empty-list item does nothing.
    EXPECT_TRUE(m_table.Run(ID_QVX_HISTORY_EMPTY));
    EXPECT_EQ(m_window.GetProject(), previous);
}

TEST(OpenBookRules, HistoryKeepsTenEntriesInFirstOpenedOrder)
{
    QStringList ten;
    // The entries run from /b/0.qv2, the oldest, to /b/9.qv2. Adding /b/new.qv2 drops /b/0.qv2 and
    // appends the new path, so ten remain; adding /b/5.qv2 again drops /b/0.qv2 too and leaves
    // nine.
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("/b/%1.qv2").arg(i));
    const struct {
        QStringList before;
        QString path;
        QStringList after;
    } cases[] = {
        {{}, "/b/a.qv2", {"/b/a.qv2"}},
        {{"/b/a.qv2"}, "/b/a.qv2", {"/b/a.qv2"}},
        // Paths are compared exactly.
        {{"/b/a.qv2"}, "/b/A.qv2", {"/b/a.qv2", "/b/A.qv2"}},
        {ten, "/b/new.qv2", ten.mid(1) + QStringList{"/b/new.qv2"}},
        // Full with the path present: the oldest goes, nothing is added.
        {ten, "/b/5.qv2", ten.mid(1)},
    };
    // A path already listed keeps its place: opening a book again does not move it to the end.
    for (const auto& c : cases)
        EXPECT_EQ(OpenBookRules::AddToHistory(c.before, c.path), c.after) << c.path.toStdString();
}

TEST(OpenBookRules, OnlyBookKindsAreRead)
{
    // Four of these share the bit 0x10, for example 0x810 = 0x800 + 0x10, so further bits beside
    // it do not matter; 0x4000 is accepted without it.
    for (unsigned kind : {0x10u, 0x810u, 0x410u, 0x310u, 0x4000u})
        EXPECT_TRUE(OpenBookRules::IsBookKind(kind)) << kind;
    // None of these has 0x10 or 0x4000 set; 0x1020, for instance, is 0x1000 + 0x20.
    for (unsigned kind : {0u, 0x20u, 0x1020u, 0x8000u, 0x10000u})
        EXPECT_FALSE(OpenBookRules::IsBookKind(kind)) << kind;
}

TEST_F(FrameOpenBookTest, TheOrganizersPhotoListComesBackWithTheBookInEverySaveStyle)
{
    QStringList photos;
    for (const char* name : {"photos/one.jpg", "photos/two.jpg"}) {
        photos << FixturePath(QString::fromLatin1(name));
        ASSERT_TRUE(WriteTestJpeg(photos.back(), 32, 24));
    }
    // Each save style goes with its own file extension, and the last one is written into a folder
    // of its own.
    const struct {
        int style;
        const char* name;
    } cases[] = {{1, "org.qv2"}, {2, "org.qv2p"}, {3, "org.qv2l"}, {4, "org/org.qv2m"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Built here and not through SaveBook, because the photo list has to be in the book before
        // it is written.
        project = MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT));
        auto list = std::make_unique<CKD_ThumbnailDataManager>();
        // The loop works on a copy of each path, so the list compared at the end stays as it was
        // built.
        for (QString photo : photos)
            list->Add(std::shared_ptr<CQVXOrgThumbnailData>(CreateOrgThumbnailData(photo)));
        project->organizerThumbnails = std::move(list);
        const QString path = QDir(m_folder).filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_EQ(RunProjectSave(*project, path, c.style, c.style, kProjectModeSaveAs).Result(), kProjectProgressDone);
        // With the saved book gone, the list found after the open can come only from what was
        // written.
        project.reset();

        // From the second round on, this replaces the book of the round before. Nothing marked
        // that one as changed, so no answer is scripted.
        ASSERT_EQ(m_commands.OpenProjectFile(path), 1);
        const CProject* book = m_window.GetProject();
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->organizerThumbnails);
        QStringList listed;
        for (int i = 0; i < book->organizerThumbnails->GetCount(); ++i)
            listed << book->organizerThumbnails->GetAt(i)->m_path;
        // Compares order as well as content: the photos come back in the order they were added.
        EXPECT_EQ(listed, photos);
    }
}

TEST_F(MainFrameOpenBookTest, AHistoryEntryOpensTheBookWithItsFirstPageWindow)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    m_history.m_history = {path};

    // No posted events are delivered before the checks, so the book and its page window must be
    // there when the command returns.
    ASSERT_TRUE(m_frame.RunCommand(ID_QVX_HISTORY_FIRST));

    CProject* book = m_frame.GetProject();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->projectFilePath, path);
    EXPECT_EQ(m_frame.ProjectCommands().GetPageWindows()->GetWindowCount(), 1);
    EXPECT_NE(m_frame.ProjectCommands().FindDocumentWnd(book->bookSpec.GetPageName(0)), nullptr);
    // Loading a book and opening its page window must not count as a change, or the next open
    // would ask to save it.
    EXPECT_FALSE(m_frame.IsBookModified());
}

// A recent book chosen in the automatic layout's menu opens here while that
// window still shows the pages of the book open now: the window closes
// before the book goes, and a window its user keeps open keeps the book.
TEST_F(FrameOpenBookTest, TheAutomaticLayoutClosesBeforeTheBookItShowsGoes)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    CProject* previous = AttachPrevious();
    m_window.m_autoLayoutOpen = true;
    // The fake layout now refuses to close, as if its user had chosen to keep it.
    m_window.m_autoLayoutStays = true;
    EXPECT_EQ(m_commands.OpenProjectFile(path), 0);
    EXPECT_EQ(m_window.GetProject(), previous);
    // Counts the requests to close, so the refused one is included; the successful one below
    // brings it to 2.
    EXPECT_EQ(m_window.m_autoLayoutCloses, 1);

    m_window.m_autoLayoutStays = false;
    ASSERT_EQ(m_commands.OpenProjectFile(path), 1);
    EXPECT_FALSE(m_window.m_autoLayoutOpen);
    EXPECT_EQ(m_window.m_autoLayoutCloses, 2);
    EXPECT_EQ(m_window.GetProject()->projectFilePath, path);
}

// The same for the organizer, whose recent books open here too: kept open
// by its user (No to its question about the photos), it keeps the book.
TEST_F(FrameOpenBookTest, AnOrganizerItsUserKeepsOpenKeepsTheBook)
{
    const QString path = SaveBook(QStringLiteral("book.qv2"));
    CProject* previous = AttachPrevious();
    // 0 stands for an open organizer without changes, -1 for a closed one. It has to be open for
    // its refusal to matter.
    m_window.SetOrganizerModified(0);
    m_window.SetOrganizerStays(true);
    EXPECT_EQ(m_commands.OpenProjectFile(path), 0);
    EXPECT_EQ(m_window.GetProject(), previous);
    // The organizer is still open but now lets itself be closed, and the same open goes through.
    m_window.SetOrganizerStays(false);
    ASSERT_EQ(m_commands.OpenProjectFile(path), 1);
    EXPECT_EQ(m_window.GetProject()->projectFilePath, path);
}

// A new book, an open or a close that stops after the save question was
// answered (a cancelled new book, a load that failed, an organizer its user
// keeps open) leaves the open book whole: the copies its pictures are
// shown from stay, so that it still saves. They go when a book does come.
TEST_F(FrameOpenBookTest, TheBookKeptAfterAnAnsweredQuestionKeepsThePicturesItShows)
{
    const QString other = SaveBook(QStringLiteral("other.qv2"));
    const QString photo = WriteFixtureFile(QStringLiteral("photos/beach.jpg"), "jpeg bytes");
    CFakeFrameAppServices& app = m_window.App();
    // The fake's copies go to the folder where the program keeps its image copies, so a step that
    // clears that folder would really remove them.
    app.m_workFolder = GetImageCopyFolder();
    TProjectLoadResult failed;
    failed.resultCode = 1;
    // Each case answers the save question and then stops for another reason: a cancelled dialog,
    // an organizer that stays or a failed load. Dropping the copies as soon as the question is
    // answered would break all of them.
    const struct {
        const char* name;
        int answer;
        bool organizerStays;
        bool loadFails;
        std::function<void()> step;
    } cases[] = {
        {"new book, No, cancelled", IDNO, false, false, [&] { m_commands.OnNewProject(); }},
        {"new book, Yes, cancelled", IDYES, false, false, [&] { m_commands.OnNewProject(); }},
        {"new book, No, the organizer stays", IDNO, true, false,
         [&] {
             // The dialog yields a book here, so the stop comes from the organizer and not from a
             // cancelled dialog as in the two cases above.
             m_bookDialogs.m_makeBook = &MakeDemoBook;
             m_commands.OnNewProject();
         }},
        {"open, No, the load fails", IDNO, false, true, [&] { m_commands.OpenProjectFile(other); }},
        {"open, Yes, the organizer stays", IDYES, true, false, [&] { m_commands.OpenProjectFile(other); }},
        {"close, No, the organizer stays", IDNO, true, false,
         [&] { m_window.GetProjectSession()->OnCloseProject(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round has a fresh open book, so its picture and history owe nothing to the case
        // before.
        CProject* kept = AttachPrevious();
        kept->projectFilePath = QDir(m_folder).filePath(QStringLiteral("kept.qv2"));
        const QString copy = app.CopyImageToWorkFolder(photo);
        ASSERT_FALSE(copy.isEmpty());
        CQVXLayerManagerList* history = kept->GetPageHistory(0);
        // The state comes back in the caller's ownership, so the box added to it reaches the
        // book's history through the Push below.
        std::unique_ptr<CKD_LayerManager> state = history->GetCurrent(false);
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->hasImage = 1;
        // The box shows the copy and remembers the photo it came from. If the copy were removed,
        // the book would be left with a picture that has no file.
        box->path = copy;
        box->originalPath = photo;
        state->AddObject(std::move(box));
        history->Push(*state);
        // Makes the save question come up, so that the scripted answer is used.
        m_state.MarkChanged();
        m_questions.m_answers = {c.answer};
        m_window.SetOrganizerModified(c.organizerStays ? 0 : -1);
        m_window.SetOrganizerStays(c.organizerStays);
        // Cleared in every round, or the failure scripted for one case would carry over into the
        // next.
        m_bookDialogs.m_scriptedLoad.reset();
        if (c.loadFails)
            m_bookDialogs.m_scriptedLoad = failed;

        c.step();

        EXPECT_EQ(m_window.GetProject(), kept);
        EXPECT_TRUE(QFileInfo::exists(copy));
        EXPECT_EQ(kept->FindMissingImage(), QString());
        // The file alone is not enough: the link from the copy back to its photo must survive too.
        EXPECT_EQ(app.GetOriginalImagePath(copy), photo);
        // Back to a dialog that makes no book, which the cancelled cases rely on.
        m_bookDialogs.m_makeBook = nullptr;
    }

    // A new book that comes replaces the copies of the book that went.
    m_window.SetOrganizerModified(-1);
    m_window.SetOrganizerStays(false);
    const QString copy = app.CopyImageToWorkFolder(photo);
    // Marked as saved, so the new book comes without a question and needs no answer.
    m_state.MarkSaved();
    m_bookDialogs.m_makeBook = &MakeDemoBook;
    m_commands.OnNewProject();
    // The link from the old copy to its photo went with the old book.
    EXPECT_EQ(app.GetOriginalImagePath(copy), QString());
    // The same photo gets a new copy under another path, so the new book does not share a file
    // name with the one that went.
    EXPECT_NE(app.CopyImageToWorkFolder(photo), copy);
}

} // namespace
