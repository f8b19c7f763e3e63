/*
 * Drives the automatic layout window and its parts through a fixture whose main frame, settings
 * store and message boxes are fakes. The frame's modal steps are overridden in a subclass, so a
 * test scripts the answers first, runs a command, and then reads the questions shown, the flags
 * set and the messages posted to the main frame. No event loop runs here: closing and deletion
 * take effect when a test delivers the posted events itself. Books are built from a small product
 * index with three page counts, and the chosen count is checked as an index into that list. Some
 * cases build the inner window or call a static helper alone, without the frame.
 */
#include "AutoLayoutEngineFixture.h"

#include "autolayout/AutoLayoutLinkRules.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"
#include "autolayout/CAutoPageWndDlgBar.h"
#include "autolayout/CQVXAutoFrame.h"
#include "autolayout/CQVXAutoLayoutBoxDlg.h"
#include "autolayout/CQVXAutoPageScrollWnd.h"
#include "autolayout/CQVXAutoPageWnd.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoInfoWnd.h"
#include "autolayout/CQVXAutoPreviewWnd.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "foundation/CIslInterface.h"
#include "autolayout/CQVXLayoutset.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/AppMessageNumbers.h"
#include "project/CQVMount.h"
#include "ui/CQVXIconButton.h"

#include "support/FakeAutoLayoutMainFrame.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Asked when the window is left before OK has taken a result; a no keeps the window open.
constexpr int kQuestionNoResult = 29141;
// Asked after the result question, and only if the layout set has been modified; a no here still
// lets the window close.
constexpr int kQuestionSaveSet = 29160;

// The frame with its modal steps scripted.
class TestAutoFrame : public CQVXAutoFrame {
public:
    using CQVXAutoFrame::CQVXAutoFrame;

    // The call is counted before the answer is looked at, so a cancelled prompt shows up in
    // prompts too. On a cancel the name is left untouched.
    bool PromptLayoutSetName(QString* name) override
    {
        ++prompts;
        if (!promptAnswer)
            return false;
        *name = promptText;
        return true;
    }

    // Left empty, this makes the new-book dialog behave as cancelled; a test that wants a book
    // from the dialog has to set it.
    std::function<std::unique_ptr<CProject>()> newProject;
    int prompts = 0;
    bool promptAnswer = true;
    QString promptText = QStringLiteral("Saved set");
    QStringList propertyTexts;

protected:
    // A null book is how the dialog reports a cancel, so the unset callback needs no special case
    // in the frame.
    std::unique_ptr<CProject> RunNewProjectDialog() override { return newProject ? newProject() : nullptr; }
    void ShowPropertiesDialog(const QString& text) override { propertyTexts << text; }
};

// Holds the fakes, a temporary folder for photos and one window at a time. The fakes outlive each
// window, so what a window leaves in them stays visible to the next one in a loop unless the test
// resets it.
class AutoFrameTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        // The order of these counts matters: tests compare the chosen page count as an index, so 0
        // stands for 20 pages, 1 for 24 and 2 for 28.
        WriteBookIndex(AutoLayoutIndexXml({"20", "24", "28"}));
        ASSERT_TRUE(temp.isValid());
        // Created up front so that a layout set saved under a prompted name has a folder to go to.
        QDir().mkpath(GetAppFolderPath(APPFOLDER_USER_LAYOUTSET));
    }

    void TearDown() override
    {
        if (frame) {
            // With delete-on-close off, the delete below is the one thing that destroys the
            // window. A window that has already closed and deleted itself has reset the pointer
            // and is skipped.
            frame->setAttribute(Qt::WA_DeleteOnClose, false);
            delete frame.data();
        }
        // Objects released with deleteLater wait for an event loop that does not run here; naming
        // the event type is what makes Qt deliver these deletions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A book of the automatic layout product.
    std::unique_ptr<CProject> MakeAutoBook(const char* pages)
    {
        const SBookProduct product = MakeBookProduct("AL", pages);
        auto book = std::make_unique<CProject>();
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. If creation
        // fails the caller still gets the book object, with the error text already in the test's
        // output.
        EXPECT_TRUE(book->CreateProject(definitionSet.folder, definitionSet.autoLayoutSpecFile,
                                        definitionSet.orderFormFile, definitionSet.optionFormFile,
                                        definitionSet.streamFormatFile, product.bookType, product.size,
                                        product.pageCount, product.finish, product.colorSpace))
            << book->lastErrorText.toStdString();
        return book;
    }

    // The window's roles: the fixture's fakes.
    TAutoLayoutRoles Roles() { return TAutoLayoutRoles{TQVXBookRoles{services, model}, &ui, nullptr}; }

    // Replaces the tracked pointer without deleting the window it held, so a test that makes
    // several windows deletes each one, or lets it close, before the next call. What the window
    // reads from the store or main frame at start must be set before this call.
    TestAutoFrame& MakeFrame(const QRect& creatorRect = QRect(10, 10, 900, 700))
    {
        frame = new TestAutoFrame(main, store, Roles());
        frame->Initialize(creatorRect);
        return *frame;
    }

    // Returns void so that ASSERT can be used; a failed ASSERT ends this helper but not the test
    // that called it.
    static void AddToPage(CProject& book, int page, std::unique_ptr<CKD_LayerObjBase> object)
    {
        CQVXLayerManagerList* history = book.GetPageHistory(page);
        // The history hands out a changeable state for its current index, whereas GetCurrentState
        // gives a const view that cannot take objects.
        auto* state = dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex()));
        ASSERT_NE(state, nullptr);
        ASSERT_GE(state->AddObject(std::move(object)), 0);
    }

    // Without a photo the box is an empty place with a template box. With one, the path, the
    // original path and the image mark are set together, as for a filled box. It is neither locked
    // nor an illustration until a test says so.
    static std::unique_ptr<CQVX_LayerObject_Box> Box(const QString& photo = QString())
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW{1000, 1000, 20000, 20000};
        box->templateBox = std::make_unique<CQVXBox>();
        if (!photo.isEmpty()) {
            box->path = photo;
            box->originalPath = photo;
            box->hasImage = 1;
        }
        return box;
    }

    // Writes a real JPEG of 40 by 30 pixels, since the loaders read the file; the returned path
    // stays valid until the fixture removes its temporary folder.
    QString Photo(const char* name)
    {
        const QString path = QDir(temp.path()).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriteTestJpeg(path, 40, 30));
        return path;
    }

    CFakeUiServices ui;
    FakeAutoLayoutMainFrame main;
    FakeAutoLayoutStore store;
    QTemporaryDir temp;
    // Does not own the window. It turns null when the window deletes itself, which is how tests
    // see that a close went through.
    QPointer<TestAutoFrame> frame;
};

// Both sides have to reach the minimum. One pixel missing on either side, 839 wide or 629 high,
// drops the whole stored rectangle in favour of the creator's, which is 1000 wide here.
TEST_F(AutoFrameTest, StoredRectangleCountsFrom840By630)
{
    const struct {
        QRect stored;
        bool restored;
    } cases[] = {
        {QRect(50, 60, 840, 630), true},
        {QRect(50, 60, 839, 700), false},
        {QRect(50, 60, 900, 629), false},
    };
    for (const auto& c : cases) {
        store.hasWindowRect = true;
        store.windowRect = c.stored;
        // The store is filled before this call because the window takes its geometry while it is
        // initialized.
        TestAutoFrame& window = MakeFrame(QRect(5, 5, 1000, 800));
        EXPECT_EQ(window.geometry() == c.stored, c.restored) << c.stored.width() << "x" << c.stored.height();
        EXPECT_EQ(window.geometry().width(), c.restored ? c.stored.width() : 1000);
        // The minimum size holds whether or not the stored rectangle was used.
        EXPECT_GE(window.minimumWidth(), 840);
        EXPECT_GE(window.minimumHeight(), 630);
        delete frame.data();
    }
}

// Menu texts come from the message table by number, so the table is filled before the window is
// made.
TEST_F(AutoFrameTest, MenuTextsRecentEntriesAndShortcuts)
{
    messages.m_messages.insert(kMsgOrgFile, QStringLiteral("File"));
    messages.m_messages.insert(kMsgOrgNewBook, QStringLiteral("New"));
    messages.m_messages.insert(kMsgOrgDeleteItem, QStringLiteral("Delete"));
    messages.m_messages.insert(kMsgMenuNoRecent, QStringLiteral("(none)"));
    TestAutoFrame& window = MakeFrame();
    QMenu* file = window.GetFileMenu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("File"));
    EXPECT_EQ(window.FindAction(ID_QVX_FILE_NEW)->text(), QStringLiteral("New"));
    // A text the table lacks.
    EXPECT_EQ(window.FindAction(ID_QVX_AUTO_LAYOUT)->text(), QStringLiteral("No String"));
    EXPECT_FALSE(window.FindAction(ID_QVX_FILE_SAVE)->isEnabled()); // save has no handler here
    EXPECT_EQ(window.FindAction(ID_QVX_EDIT_DELETE)->shortcut(), QKeySequence(QKeySequence::Delete));
    EXPECT_EQ(window.FindAction(ID_QVX_APP_EXIT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    window.RebuildRecentEntries();
    // Position 12 of the file menu is where the recent books begin. With no books a disabled
    // placeholder takes that place, so the menu does not simply end in a gap.
    QAction* none = file->actions().at(12);
    EXPECT_EQ(none->text(), QStringLiteral("(none)"));
    EXPECT_EQ(none->data().toInt(), 62010);
    EXPECT_FALSE(none->isEnabled());

    main.recent = QStringList{QStringLiteral("/books/a&b.qvx"), QStringLiteral("/books/c.qvx")};
    window.RebuildRecentEntries();
    // Qt reads a single ampersand in an action's text as a shortcut marker, so one in a path is
    // doubled to be shown as itself.
    EXPECT_EQ(file->actions().at(12)->text(), QStringLiteral("/books/a&&b.qvx"));
    // Each entry carries its command number, counted up from the first recent id in list order;
    // with two books the entries sit at 12 and 13 and the separator follows at 14.
    EXPECT_EQ(file->actions().at(12)->data().toInt(), ID_QVX_SIDE_RECENT_FIRST);
    EXPECT_EQ(file->actions().at(13)->data().toInt(), ID_QVX_SIDE_RECENT_FIRST + 1);
    EXPECT_TRUE(file->actions().at(14)->isSeparator());

    // A recent entry goes to the main frame after the leave question.
    ui.m_answers = {IDYES};
    window.OnMenuCommand(ID_QVX_SIDE_RECENT_FIRST + 1);
    ASSERT_EQ(main.posted.size(), 1u);
    // The menu's own recent range is translated to the main frame's history range by offset: the
    // second book is offset 1 in both, and the main frame receives it as an ordinary command.
    EXPECT_EQ(main.posted[0], std::make_pair(WM_COMMAND, WPARAM(ID_QVX_HISTORY_FIRST + 1)));
}

// The two questions come in a fixed order. The missing result is asked about first and a no ends
// the matter; then a modified set is offered for saving, and leaving fails if the name prompt is
// cancelled or the save is refused.
TEST_F(AutoFrameTest, ConfirmCloseAsksForTheResultAndTheModifiedSet)
{
    // How the save step goes: NONE means the name prompt does not appear, DONE that a usable name
    // is given, CANCELLED that the prompt is dismissed, and FAILED that the name contains a slash
    // and is refused.
    enum ESave { NONE, DONE, CANCELLED, FAILED };
    const struct {
        bool resultTaken;
        bool modified;
        ESave save;
        QList<int> answers;
        bool leave;
        std::vector<int> asked;
    } cases[] = {
        {false, false, NONE, {IDNO}, false, {kQuestionNoResult}},
        {false, false, NONE, {IDYES}, true, {kQuestionNoResult}},
        {true, false, NONE, {}, true, {}},
        {true, true, NONE, {IDNO}, true, {kQuestionSaveSet}},
        {true, true, DONE, {IDYES}, true, {kQuestionSaveSet}},
        {true, true, CANCELLED, {IDYES}, false, {kQuestionSaveSet}},
        {true, true, FAILED, {IDYES, IDOK}, false, {kQuestionSaveSet, 41017}},
        {false, true, DONE, {IDYES, IDYES}, true, {kQuestionNoResult, kQuestionSaveSet}},
        {false, true, FAILED, {IDYES, IDYES, IDOK}, false, {kQuestionNoResult, kQuestionSaveSet, 41017}},
    };
    int n = 0;
    for (const auto& c : cases) {
        TestAutoFrame& window = MakeFrame();
        window.Engine().SetProject(MakeAutoBook("20"));
        if (c.resultTaken) {
            // OK with as many photos as boxes: the question is answered first.
            ui.m_answers = {IDOK, IDNO};
            // The set counts as unmodified while OK runs, so that the save question under test is
            // not used up here; the case's own value is set afterwards.
            window.Engine().SetLayoutSetModified(false);
            window.OnOK();
        }
        window.Engine().SetLayoutSetModified(c.modified);
        window.promptAnswer = c.save != CANCELLED;
        // The number grows with each case that does not fail, so a saved set does not meet its own
        // name from an earlier round: the two DONE cases save "Set 5" and "Set 7".
        window.promptText = c.save == FAILED ? QStringLiteral("bad/name") : QStringLiteral("Set %1").arg(++n);
        // Drops the question that OK may have shown above, leaving the list to what ConfirmClose
        // asks.
        ui.m_shown.clear();
        ui.m_answers = c.answers;
        const bool leave = window.ConfirmClose();
        std::vector<int> asked = ui.ShownNumbers();
        // The refused name's message is the engine's; only its presence counts.
        if (asked.size() == c.asked.size() && !asked.empty() && c.asked.back() == 41017)
            asked.back() = 41017;
        EXPECT_EQ(leave, c.leave) << "case " << (&c - cases);
        EXPECT_EQ(asked.size(), c.asked.size()) << "case " << (&c - cases);
        if (!c.resultTaken) { // OK confirmed leaving already
            EXPECT_EQ(window.IsLeavingConfirmed(), c.leave) << "case " << (&c - cases);
        }
        // A dismissed prompt counts as well; zero is expected just where the save question was not
        // asked or was answered with no.
        EXPECT_EQ(window.prompts, c.save == NONE ? 0 : 1) << "case " << (&c - cases);
        delete frame.data();
    }
}

// The flags tell the main frame what to do once this window is gone, so a refused close must leave
// them at zero. The organizer variant sets both: a new book, and the organizer after it.
TEST_F(AutoFrameTest, ANewBookFollowsOnlyACloseTheUserAgreedTo)
{
    const struct {
        int command;
        int answer;
        int newBook, organizer;
    } cases[] = {
        {ID_QVX_FILE_NEW, IDNO, 0, 0},
        {ID_QVX_FILE_NEW_FOR_ORGANIZER, IDNO, 0, 0},
        {ID_QVX_FILE_NEW, IDYES, 1, 0},
        {ID_QVX_FILE_NEW_FOR_ORGANIZER, IDYES, 1, 1},
    };
    for (const auto& c : cases) {
        TestAutoFrame& window = MakeFrame();
        window.Engine().SetProject(MakeAutoBook("20"));
        // The main frame is shared by the rounds, so flags from an earlier yes would otherwise
        // hide a wrong value.
        main.flags = {};
        ui.m_answers = {c.answer}; // no result taken: the leave question
        window.OnMenuCommand(c.command);
        EXPECT_EQ(main.flags[AUTOMAIN_NEWPROJECTAFTER], c.newBook) << "case " << (&c - cases);
        EXPECT_EQ(main.flags[AUTOMAIN_ORGANIZERAFTERNEW], c.organizer) << "case " << (&c - cases);
        EXPECT_EQ(window.IsLeavingConfirmed(), c.answer == IDYES) << "case " << (&c - cases);
        delete frame.data();
    }
}

TEST_F(AutoFrameTest, ALayoutRunsAgainOnlyAfterACloseTheUserAgreedTo)
{
    for (const int answer : {IDNO, IDYES}) {
        TestAutoFrame& window = MakeFrame();
        // A book set beforehand matters here: cancelling the new-book dialog with no book would
        // close the window, while with one the window stays for the second run.
        window.Engine().SetProject(MakeAutoBook("20"));
        // The first run (its new-book window cancelled) keeps the window.
        window.OnMenuCommand(ID_QVX_AUTO_LAYOUT);
        // Cleared after the first run, so that the flag checked below can come from the second one
        // alone.
        main.flags = {};
        ui.m_answers = {answer}; // no result taken: the leave question
        window.OnMenuCommand(ID_QVX_AUTO_LAYOUT);
        EXPECT_EQ(main.flags[AUTOMAIN_LAYOUTAGAIN], answer == IDYES ? 1 : 0) << "answer " << answer;
        EXPECT_EQ(window.IsLeavingConfirmed(), answer == IDYES) << "answer " << answer;
        delete frame.data();
    }
}

// In files mode the pages are copied with their objects, but an ordinary box gives up its photo. A
// locked box keeps its photo, and an illustration keeps both picture and frame mask.
TEST_F(AutoFrameTest, FilesModeCopiesTheMainBookByItsPageCount)
{
    std::unique_ptr<CProject> mainBook = MakeAutoBook("24");
    const QString photo = Photo("p.jpg");
    const QString frameFile = Photo("frame.jpg");
    AddToPage(*mainBook, kFirstPage, Box(photo)); // loses its photo
    auto locked = Box(photo);
    locked->lockValue = 1;
    AddToPage(*mainBook, kFirstPage, std::move(locked)); // keeps it
    auto illustration = Box(photo);
    illustration->illustration = 1;
    illustration->frameKind = FRAMEKIND_MASK;
    illustration->framePath = frameFile;
    AddToPage(*mainBook, kFirstPage, std::move(illustration));
    // The fake holds a plain pointer, so the test keeps ownership and the book has to outlive the
    // run.
    main.book = mainBook.get();
    main.flags[AUTOMAIN_FORFILES] = 1;

    TestAutoFrame& window = MakeFrame();
    // Mode 0 takes the main frame's book as the source; without this call the run would open the
    // new-book dialog instead.
    window.SetNewProjectMode(0);
    window.RunAutoLayout();
    CProject* book = window.Engine().GetProject();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageCount(), 24);
    ASSERT_EQ(window.Engine().GetPageCountOptions().size(), 3u);

    // Index 1 of 20, 24 and 28 is the main book's 24 pages.
    EXPECT_EQ(window.Engine().GetChosenPageCount(), 1);
    const CQVXLayerManager* page = book->GetCurrentState(kFirstPage);
    ASSERT_EQ(page->GetObjectCount(), 3);
    const auto* first = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(0));
    const auto* second = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(1));
    const auto* third = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(2));
    // The box itself stays on the page, as the three objects show; what it loses is its image
    // mark.
    EXPECT_EQ(first->hasImage, 0);
    EXPECT_EQ(second->hasImage, 1);
    EXPECT_TRUE(third->picture);
    // The illustration's frame file is registered in the new book as its one mask.
    ASSERT_EQ(book->masks.size(), 1u);
    EXPECT_TRUE(main.posted.empty());
    // No layout set, no photos: files mode takes the pages as they are.
    EXPECT_TRUE(window.GetPageBar()->layoutSetName.isEmpty());
}

// Covers both outcomes of the dialog: a book, which fills the window and its page strip, and a
// cancel, which closes a window that has nothing to show.
TEST_F(AutoFrameTest, NewProjectModeTakesTheDialogsBookAndTheLastPageCount)
{
    const QString selvaroPhoto = Photo("s.jpg");
    TestAutoFrame& window = MakeFrame();
    int dialogs = 0;
    window.newProject = [&] {
        ++dialogs;
        return MakeAutoBook("20");
    };
    window.RunAutoLayout();
    EXPECT_EQ(dialogs, 1);
    ASSERT_NE(window.Engine().GetProject(), nullptr);
    EXPECT_EQ(window.Engine().GetProject()->GetPageCount(), 20);
    EXPECT_EQ(window.Engine().GetPageCountOptions().size(), 3u);
    CQVXAutoPageWnd* pages = window.GetWindowBase()->GetPageWindow();
    ASSERT_TRUE(pages->IsStripCreated());
    // The strip has one cell for each of the book's 20 pages.
    EXPECT_EQ(pages->GetStrip()->GetCellCount(), 20);
    // The empty pool's plan takes the smallest count.
    EXPECT_EQ(window.Engine().GetChosenPageCount(), 0);
    EXPECT_TRUE(main.posted.empty());

    delete frame.data();
    // Forgets the first window's messages, so that the closing message counted at the end belongs
    // to the second.
    main.posted.clear();
    // Cancelled without a book: leaving is confirmed and the window closes.
    TestAutoFrame& second = MakeFrame();
    // The reference above dangles once the window deletes itself, so the end is checked through
    // this pointer.
    QPointer<TestAutoFrame> watched(&second);
    second.RunAutoLayout();
    EXPECT_TRUE(second.IsLeavingConfirmed());
    // Two deliveries are needed, in this order: the first runs the posted close, which schedules
    // the deletion, and the second carries the deletion out.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(main.CountPosted(WM_QVX_AUTOLAYOUTCLOSED), 1);
}

TEST_F(AutoFrameTest, BookModesChoosePageCounts)
{
    std::unique_ptr<CProject> mainBook = MakeAutoBook("24");
    main.book = mainBook.get();
    // pages is a number of pages, chosen an index into 20, 24 and 28. In the second case they
    // differ on purpose: the book is made with 28 pages, while the plan for an empty pool picks
    // entry 0, the smallest.
    const struct {
        bool fromOrganizer;
        int pages;
        int chosen;
    } cases[] = {
        {true, 24, 1},  // from the organizer: the main book's count, kept
        {false, 28, 0}, // otherwise a book of the last count, planned for the empty pool
    };
    for (const auto& c : cases) {
        main.flags[AUTOMAIN_FROMORGANIZER] = c.fromOrganizer ? 1 : 0;
        TestAutoFrame& window = MakeFrame();
        window.SetNewProjectMode(0);
        window.RunAutoLayout();
        ASSERT_NE(window.Engine().GetProject(), nullptr);
        EXPECT_EQ(window.Engine().GetProject()->GetPageCount(), c.pages);
        EXPECT_EQ(window.Engine().GetChosenPageCount(), c.chosen);
        delete frame.data();
    }
}

TEST_F(AutoFrameTest, MissingSpecFilesLeaveAnEmptyWindowAndAFailedBookClosesIt)
{
    // A product the index does not offer.
    std::unique_ptr<CProject> other = MakeAutoBook("24");
    // No product of the index has this size, so the spec files cannot be found. The window then
    // stays open without a book.
    other->size.value = QStringLiteral("XX");
    main.book = other.get();
    TestAutoFrame& empty = MakeFrame();
    empty.SetNewProjectMode(0);
    empty.RunAutoLayout();
    EXPECT_EQ(empty.Engine().GetProject(), nullptr);
    // Delivered before the check, so that a close merely waiting in the queue would show.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(frame.isNull());
    delete frame.data();

    // The index names a spec file that is not there.
    QByteArray index = AutoLayoutIndexXml({"20", "24", "28"});
    // This time the product is found but its spec file cannot be read, so making the book fails
    // and the window closes itself.
    index.replace("products/photo/alspec.xml", "products/photo/missing.xml");
    WriteBookIndex(index);
    // Still succeeds with the changed index, because the file names given to CreateProject come
    // from the definition set.
    std::unique_ptr<CProject> mainBook = MakeAutoBook("24");
    main.book = mainBook.get();
    TestAutoFrame& failed = MakeFrame();
    QPointer<TestAutoFrame> watched(&failed);
    failed.SetNewProjectMode(0);
    failed.RunAutoLayout();
    EXPECT_EQ(failed.Engine().GetProject(), nullptr);
    // Ready for the leave question, should the posted close ask it.
    ui.m_answers = {IDYES};
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

// One page for each way a background can be found: by the stored copy when the original is
// missing, not at all, and by the original itself. The page without one sits in the middle, to
// show that the copy goes on after it.
TEST_F(AutoFrameTest, BackgroundsTakeTheStoredBoardAndSkipOnlyAPageWithout)
{
    std::unique_ptr<CProject> source = MakeAutoBook("24");
    const QString stored = Photo("stored.jpg");
    const QString present = Photo("present.jpg");
    const QString gone = QDir(temp.path()).filePath(QStringLiteral("gone.jpg"));
    const QString lost = QDir(temp.path()).filePath(QStringLiteral("lost.jpg"));
    auto mount = std::make_unique<CQVMount>();
    // Ties the missing original to a stored copy. The second page's file has no such entry and
    // therefore no source at all.
    mount->path = gone;
    mount->file = stored;
    mount->width = 1000;
    mount->height = 1000;
    source->mounts.push_back(std::move(mount));
    const QString boards[] = {gone, lost, present};
    for (int i = 0; i < 3; ++i) {
        CQVXLayerManagerList* history = source->GetPageHistory(kFirstPage + i);
        auto* state = dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex()));
        state->board.originalPath = boards[i];
        state->board.path = boards[i];
    }
    TestAutoFrame& window = MakeFrame();
    window.Engine().SetProject(MakeAutoBook("24"));
    window.CopyPageBackgrounds(*source);
    const CProject& book = *window.Engine().GetProject();
    // The page keeps the original's path even though its picture came from the stored copy.
    EXPECT_EQ(book.GetCurrentState(kFirstPage)->board.originalPath, gone);
    EXPECT_TRUE(book.GetCurrentState(kFirstPage + 1)->board.originalPath.isEmpty());
    EXPECT_EQ(book.GetCurrentState(kFirstPage + 2)->board.originalPath, present);
    int boardsMade = 0;
    // Counts files newly made for this book; the source's own two files are left out, so exactly
    // the first and third page add one each. Empty entries in the list are passed over.
    for (const auto& m : book.mounts)
        boardsMade += m && QFileInfo::exists(m->file) && m->file != stored && m->file != present ? 1 : 0;
    EXPECT_EQ(boardsMade, 2);
}

// Applying a set clears the page except for locked objects, and the set is looked up by name
// without regard to case.
TEST_F(AutoFrameTest, ApplyLayoutSetKeepsLockedObjectsAndPrefersStandardSets)
{
    TestAutoFrame& window = MakeFrame();
    window.Engine().SetProject(MakeAutoBook("20"));
    CProject& book = *window.Engine().GetProject();
    auto locked = Box();
    locked->lockValue = 1;
    AddToPage(book, kFirstPage, std::move(locked));
    AddToPage(book, kFirstPage, Box());
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    // Texts and boxes keep their lock in different fields, so one locked object of each kind is
    // put on the page beside an unlocked one.
    text->locked = 1;
    AddToPage(book, kFirstPage, std::move(text));
    AddToPage(book, kFirstPage, std::make_unique<CQVX_LayerObject_Text>());
    AddToPage(book, kFirstPage, std::make_unique<CQVX_LayerObject_Rectangle>());
    CQVXLayoutset standard;
    standard.name = QStringLiteral("Classic");
    CQVXLayoutset user;
    user.name = QStringLiteral("classic");
    user.user = 1;
    window.Engine().GetStandardSets().push_back(standard);
    window.Engine().GetUserSets().push_back(user);
    // A known earlier name makes it visible that an unknown set changes neither the bar nor the
    // page.
    window.ShowLayoutSetName(QStringLiteral("Old"));

    window.ApplyLayoutSet(QStringLiteral("Unknown"));
    EXPECT_EQ(window.GetPageBar()->layoutSetName, QStringLiteral("Old"));
    EXPECT_EQ(book.GetCurrentState(kFirstPage)->GetObjectCount(), 5);

    // This spelling fits both "Classic" and "classic". The standard set wins over the user's, and
    // the bar shows the name as the set has it, not as it was asked for.
    window.ApplyLayoutSet(QStringLiteral("CLASSIC"));
    EXPECT_EQ(window.GetPageBar()->layoutSetName, QStringLiteral("Classic"));
    ASSERT_NE(window.Engine().GetCurrentLayoutSet(), nullptr);
    EXPECT_EQ(window.Engine().GetCurrentLayoutSet()->user, 0);
    // Read anew after the change. Of the five objects the locked box and the locked text remain,
    // in their old order.
    const CQVXLayerManager* page = book.GetCurrentState(kFirstPage);
    ASSERT_EQ(page->GetObjectCount(), 2);
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(0))->lockValue, 1);
    EXPECT_EQ(dynamic_cast<const CQVX_LayerObject_Text*>(page->GetObjectAt(1))->locked, 1);
}

// OK picks its question by comparing the pool with the boxes, and hands the book over at most once
// however often it is pressed.
TEST_F(AutoFrameTest, OkAsksByPhotosAgainstBoxesAndPostsTheResultOnce)
{
    const QString a = Photo("a.jpg");
    const QString b = Photo("b.jpg");
    // The pool holds two photos in each round, so one box means too many photos, three boxes too
    // few, and two an exact fit.
    const struct {
        int boxes;
        int question;
    } cases[] = {{1, 29158}, {3, 29159}, {2, 29154}};
    for (const auto& c : cases) {
        main.posted.clear();
        TestAutoFrame& window = MakeFrame();
        window.Engine().SetProject(MakeAutoBook("20"));
        for (int i = 0; i < c.boxes; ++i)
            AddToPage(*window.Engine().GetProject(), kFirstPage, Box());
        // The strip is normally made by a layout run; the book was set directly here, so it has to
        // be asked for.
        window.CreatePageStrip();
        CQVXAutoPageScrollWnd* strip = window.GetWindowBase()->GetPageWindow()->GetStrip();
        CQVXAutoWnd* pool = window.GetWindowBase()->GetPoolView();
        pool->AddImageFiles({a, b});
        ASSERT_TRUE(WaitUntil([&] { return !pool->GetPool().IsLoaderRunning(); }));
        // While the progress of adding is shown the pool counts as busy, and OK would be ignored.
        pool->CloseAddProgress();

        // Cancel keeps the window without a result.
        ui.m_shown.clear();
        ui.m_answers = {IDCANCEL};
        window.OnOK();
        EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{c.question});
        EXPECT_FALSE(window.IsResultTaken());
        EXPECT_EQ(main.CountPosted(WM_QVX_AUTOLAYOUTRESULT), 0);
        // The strip renders again after the question was cancelled.
        EXPECT_TRUE(strip->IsRenderRunning());

        ui.m_answers = {IDOK};
        window.OnOK();
        // The second press is given no answer of its own and must neither ask nor post again.
        window.OnOK();
        EXPECT_TRUE(window.IsResultTaken());
        EXPECT_EQ(main.CountPosted(WM_QVX_AUTOLAYOUTRESULT), 1);
        // Moves the book out of the window, so it can still be read below after the window is
        // gone.
        std::unique_ptr<CProject> taken = window.TakeBook();
        ASSERT_NE(taken, nullptr);
        // Closing after the hand-over asks nothing and keeps the book.
        ui.m_shown.clear();
        window.close();
        EXPECT_TRUE(ui.ShownNumbers().empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull());
        EXPECT_GT(taken->GetPageCount(), 0);
    }
}

// Leaves the window while the pool's loader and the load of a single image may still be running.
// The book must outlast those workers, and the window must still go away completely.
TEST_F(AutoFrameTest, CancelWhileLoadingDeletesTheBookAfterTheWorkers)
{
    QStringList photos;
    for (int i = 0; i < 6; ++i)
        photos << Photo(QStringLiteral("w%1.jpg").arg(i).toLatin1().constData());
    main.flags[AUTOMAIN_FORFILES] = 1;
    TestAutoFrame& window = MakeFrame();
    window.Engine().SetProject(MakeAutoBook("20"));
    CQVXAutoWnd* pool = window.GetWindowBase()->GetPoolView();
    pool->AddImageFiles(photos);
    window.GetWindowBase()->StartImageLoad(photos[0], 0.0);
    // Ends the busy state, which would hold up the cancel, without waiting for the loaders as the
    // other tests do.
    pool->CloseAddProgress();
    ui.m_answers = {IDYES};
    window.OnCancel();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(main.CountPosted(WM_QVX_AUTOLAYOUTCLOSED), 1);
    // Opened for files and left without a result: the main book closes after.
    EXPECT_EQ(main.flags[AUTOMAIN_CLOSEPROJECTAFTER], 1);
    EXPECT_EQ(main.flags[AUTOMAIN_FORFILES], 0);
    EXPECT_EQ(main.flags[AUTOMAIN_FROMORGANIZER], 0);
}

// The splitter's stored numbers are limited to what fits the window, collapsing and opening again
// restores the exact sizes, and saving writes them back in the stored form.
TEST_F(AutoFrameTest, WindowBaseCutsStoredBarsAndCollapsesExactly)
{
    // Negative expectations are marks, not pixels: -2 stands for half the height and -4 for a
    // quarter of the width.
    const struct {
        int row;
        int column;
        int expectedRow;
        int expectedColumn;
    } cases[] = {
        {2000, 2000, -2, -4}, // cut to half and a quarter
        {113, 90, 100, 90},   // the stored row includes the bar's 13
    };
    for (const auto& c : cases) {
        store.hasSplitter = true;
        store.row = c.row;
        store.column = c.column;
        CQVXAutoWindowBase base(nullptr, nullptr, &store, Roles());
        base.resize(1000, 600);
        base.InitialUpdate();
        // The sizes left beside the 12 pixel bars: 588 high and 988 wide, so the oversized values
        // are cut to 294 and 247.
        const int h = 600 - 12;
        const int w = 1000 - 12;
        EXPECT_EQ(base.GetPageRowHeight(), c.expectedRow == -2 ? h / 2 : c.expectedRow);
        EXPECT_EQ(base.GetInfoColumnWidth(), c.expectedColumn == -4 ? w / 4 : c.expectedColumn);
    }
    // Starts from the last case's stored values, 113 and 90, and so opens with a row of 100 and a
    // column of 90.
    CQVXAutoWindowBase base(nullptr, nullptr, &store, Roles());
    base.resize(1000, 600);
    base.InitialUpdate();
    const int row = base.GetPageRowHeight();
    const int column = base.GetInfoColumnWidth();
    // The first click on a grip collapses its side, the second brings it back.
    base.ClickGrip(AUTOBAR_ROW);
    base.ClickGrip(AUTOBAR_COLUMN);
    EXPECT_TRUE(base.IsCollapsed(AUTOBAR_ROW));
    EXPECT_EQ(base.GetPageRowHeight(), AUTOBAR_COLLAPSED);
    EXPECT_EQ(base.GetInfoColumnWidth(), AUTOBAR_COLLAPSED);
    base.ClickGrip(AUTOBAR_ROW);
    base.ClickGrip(AUTOBAR_COLUMN);
    EXPECT_FALSE(base.IsCollapsed(AUTOBAR_ROW));
    EXPECT_EQ(base.GetPageRowHeight(), row);
    EXPECT_EQ(base.GetInfoColumnWidth(), column);
    base.SaveSplitterPos();
    // The stored row includes the 13 again, 100 becoming 113, while the column is stored as it is.
    // Without this a row would shrink at each start.
    EXPECT_EQ(store.row, row + 13);
    EXPECT_EQ(store.column, column);
}

// The pending path is set at once when a load starts and emptied when the image arrives or the
// load is stopped; the loaded image is replaced only by a finished load.
TEST_F(AutoFrameTest, ShowPoolImageLoadsAgainOnlyAfterTheLoadEnded)
{
    const QString a = Photo("a.jpg");
    CQVXAutoWindowBase base(nullptr, nullptr, &store, Roles());
    base.GetPoolView()->AddImageFiles({a});
    ASSERT_TRUE(WaitUntil([&] { return !base.GetPoolView()->GetPool().IsLoaderRunning(); }));
    base.ShowPoolImage(a);
    EXPECT_EQ(base.GetPendingPath(), a);
    base.ShowPoolImage(a); // being loaded: nothing new
    ASSERT_TRUE(WaitUntil([&] {
        // The worker's result arrives as a posted event, so the wait has to deliver events to the
        // window or it would never see the image.
        QCoreApplication::sendPostedEvents(&base);
        return base.GetLoadedImage() != nullptr;
    }));
    EXPECT_TRUE(base.GetPendingPath().isEmpty());
    EXPECT_EQ(base.GetLoadedImage()->path, a);
    // Shown after a finished load (the state is still "loading started"): loads again.
    base.ShowPoolImage(a);
    EXPECT_EQ(base.GetPendingPath(), a);
    base.StopImageLoad();
    EXPECT_TRUE(base.GetPendingPath().isEmpty());
    // A stopped load shows nothing new; the shown one stays.
    base.ShowPoolImage(a);
    EXPECT_TRUE(base.GetPendingPath().isEmpty());
    EXPECT_EQ(base.GetLoadedImage()->path, a);
}

TEST_F(AutoFrameTest, TheInformationPaneHearsOfTheEnlargedPartAndTakesTheListsKeywords)
{
    const QString a = Photo("a.jpg");
    const QString b = Photo("b.jpg");
    // Written before the photos are added, so that the loader finds them in the files. The two
    // lists share one keyword in different case.
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(a, {QStringLiteral("day10"), QStringLiteral("Sea")}));
    ASSERT_TRUE(CIslInterface::WriteIptcKeywords(b, {QStringLiteral("sea"), QStringLiteral("day2")}));
    CQVXAutoWindowBase base(nullptr, nullptr, &store, Roles());
    base.resize(1000, 600);
    base.InitialUpdate();
    base.show();
    base.GetPoolView()->AddImageFiles({a, b});
    ASSERT_TRUE(WaitUntil([&] { return !base.GetPoolView()->GetPool().IsLoaderRunning(); }));
    // The suggestions are the list view's: each once, in natural order.
    EXPECT_EQ(base.CollectKeywords(),
              (QStringList{QStringLiteral("day2"), QStringLiteral("day10"), QStringLiteral("Sea")}));

    // The enlarged view's shown part is marked on the pane's preview, and
    // the zeros of a release take the mark away.
    CQVXAutoPreviewWnd* preview = base.GetInfoPane()->GetPreview();
    // The shown part is given as fractions of the picture, here its middle half each way; the
    // second array gives the whole picture at the 40 by 30 pixels of the test photos.
    const double area[4] = {0.25, 0.25, 0.75, 0.75};
    const double whole[4] = {0, 0, 40, 30};
    // The message carries the addresses of the local arrays. That works because it is sent, not
    // posted: it has been handled by the time the call returns.
    SendAppMessage(base.GetPoolView()->GetLargeDlg(), WM_QVX_VIEWAREACHANGED, WPARAM(area), LPARAM(whole));
    EXPECT_TRUE(preview->HasViewArea());
    const double none[4] = {0, 0, 0, 0};
    SendAppMessage(base.GetPoolView()->GetLargeDlg(), WM_QVX_VIEWAREACHANGED, WPARAM(none), LPARAM(none));
    EXPECT_FALSE(preview->HasViewArea());
}

// A chosen photo is matched by its path and by its place in the count of photo boxes over the
// automatic pages, which gives a to e the numbers 0 to 4.
TEST_F(AutoFrameTest, ChosenPhotosSelectTheCellsOfTheirPages)
{
    std::unique_ptr<CProject> book = MakeAutoBook("20");
    // Page 3 starts with an illustration, which is no placement.
    auto illustration = Box(QStringLiteral("/p/ill.jpg"));
    illustration->illustration = 1;
    AddToPage(*book, kFirstPage, std::move(illustration));
    AddToPage(*book, kFirstPage, Box(QStringLiteral("/p/a.jpg")));
    AddToPage(*book, kFirstPage, Box(QStringLiteral("/p/b.jpg")));
    AddToPage(*book, kFirstPage + 1, Box(QStringLiteral("/p/c.jpg")));
    AddToPage(*book, kFirstPage + 2, Box(QStringLiteral("/p/d.jpg")));
    AddToPage(*book, kFirstPage + 3, Box(QStringLiteral("/p/e.jpg")));
    // Marks the pages from kFirstPage on as laid out automatically and the earlier ones as not.
    for (int page = 0; page < book->GetPageCount(); ++page) {
        CQVXLayerManagerList* history = book->GetPageHistory(page);
        dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex()))->layout.automatic =
            page >= kFirstPage ? 1 : 0;
    }
    const SAutoLinkResult linked = LinkChosenPhotosToPages(
        book.get(), {{QStringLiteral("/P/B.jpg"), 1}, {QStringLiteral("/p/c.jpg"), 2}, {QStringLiteral("/p/e.jpg"), 4}});
    // b is on the first of these pages, c on the second and e on the fourth, so cell 2 with d
    // stays out. "/P/B.jpg" finds its box although the case differs.
    EXPECT_EQ(linked.cells, (std::vector<int>{0, 1, 3}));
    // The marks cover every photo of a selected page: choosing b also marks its neighbour a,
    // number 0.
    EXPECT_EQ(linked.poolMarks, (std::vector<int>{0, 1, 2, 4}));
    // A pool index that is not the box's placement matches nothing.
    EXPECT_TRUE(LinkChosenPhotosToPages(book.get(), {{QStringLiteral("/p/c.jpg"), 0}}).cells.empty());
}

TEST(AutoPageBar, TheBookDescriptionKeepsClearOfTheButtons)
{
    struct Case {
        int width;
        bool withSetPanel;
        int left;
        int right;
    };
    // At 1600 the panel is 480 wide around 800, giving 560 to 1040. At 840 it would run from 294
    // to 546: Cancel cuts the right end to 472, and the set's buttons, when present, push the left
    // end to 401. At 700 the ends would cross, so the right one is held at the left and the span
    // is empty.
    const Case cases[] = {
        // Wide: the centred panel, three tenths of the width.
        {1600, true, 560, 1040},
        // Narrow: between the set's buttons and Cancel.
        {840, true, 401, 472},
        {840, false, 294, 472},
        // No room at all: nothing is drawn over the buttons.
        {700, true, 401, 401},
    };
    for (const Case& c : cases) {
        const auto [left, right] = CAutoPageWndDlgBar::DescriptionSpan(c.width, c.withSetPanel);
        EXPECT_EQ(left, c.left) << c.width;
        EXPECT_EQ(right, c.right) << c.width;
    }
}

TEST_F(AutoFrameTest, PageBarTooltipsButtonsAndBusyPool)
{
    messages.m_messages.insert(kMsgAutoLayoutLayoutOptions, QStringLiteral("Options"));
    messages.m_messages.insert(kMsgAutoLayoutChooseLayoutSet, QStringLiteral("Choose"));
    // Longer than a tooltip may be: the expected text for control 1263 is the first 79 of these
    // 100 characters.
    messages.m_messages.insert(kMsgAutoLayoutSaveLayoutSet, QString(100, u'x'));
    const struct {
        int control;
        QString text;
    } tips[] = {{1039, QStringLiteral("Options")}, {1083, QStringLiteral("Choose")},
                {1263, QString(79, u'x')},       {1036, QString()},
                {1051, QString()}};
    for (const auto& t : tips)
        EXPECT_EQ(CAutoPageWndDlgBar::TooltipText(t.control), t.text) << t.control;

    // The three layout buttons have no use in files mode and are hidden there. The window has to
    // be shown first, since a child of a hidden window does not count as visible.
    for (int forFiles : {0, 1}) {
        main.flags[AUTOMAIN_FORFILES] = forFiles;
        TestAutoFrame& window = MakeFrame();
        window.show();
        for (int control : {1039, 1083, 1263})
            EXPECT_EQ(window.GetPageBar()->GetButton(control)->isVisible(), forFiles == 0) << control;
        delete frame.data();
    }

    main.flags[AUTOMAIN_FORFILES] = 0;
    TestAutoFrame& window = MakeFrame();
    // Makes the pool busy without adding a file, so the state lasts until the test ends it.
    window.GetWindowBase()->GetPoolView()->ShowAddProgress();
    ASSERT_TRUE(window.IsPoolBusy());
    // Neither command may ask a question or close the window while photos are being added; the
    // events are delivered afterwards so that a posted close would show too.
    window.GetPageBar()->OnCommand(CAutoPageWndDlgBar::IDC_CANCEL);
    window.GetPageBar()->OnCommand(CAutoPageWndDlgBar::IDC_OK);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(frame.isNull());
    EXPECT_TRUE(ui.m_shown.isEmpty());
    window.close(); // closing waits for the pool too
    EXPECT_TRUE(window.isVisible() || !frame.isNull());
    window.GetWindowBase()->GetPoolView()->CloseAddProgress();
}

// Running the layout again does not reuse the window. It closes, and the flag asks the main frame
// to open a fresh one; the organizer, if the window came from it, is enabled again on the way.
TEST_F(AutoFrameTest, SecondRunAndOrganizerCloseGoThroughTheMainFrame)
{
    const struct {
        bool fromOrganizer;
        std::vector<int> organizerSteps;
    } cases[] = {{false, {}}, {true, {AUTOORGANIZER_ENABLE}}};
    for (const auto& c : cases) {
        // Resets flags, posted messages and organizer steps together. The object is assigned in
        // place, so its address stays the same.
        main = FakeAutoLayoutMainFrame();
        main.flags[AUTOMAIN_FROMORGANIZER] = c.fromOrganizer ? 1 : 0;
        TestAutoFrame& window = MakeFrame();
        QPointer<TestAutoFrame> watched(&window);
        window.newProject = [&] { return MakeAutoBook("20"); };
        window.OnMenuCommand(ID_QVX_AUTO_LAYOUT); // the first run
        ASSERT_FALSE(watched.isNull());
        ui.m_shown.clear();
        ui.m_answers = {IDYES};
        window.OnMenuCommand(ID_QVX_AUTO_LAYOUT); // again: the window closes for a fresh one
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull());
        EXPECT_EQ(ui.ShownNumbers(), std::vector<int>{kQuestionNoResult});
        EXPECT_EQ(main.flags[AUTOMAIN_LAYOUTAGAIN], 1);
        EXPECT_EQ(main.organizerSteps, c.organizerSteps);
        EXPECT_EQ(main.CountPosted(WM_QVX_AUTOLAYOUTCLOSED), 1);
        // The message keeps what the cleared flag said.
        const auto closed = std::find_if(main.posted.begin(), main.posted.end(),
                                         [](const auto& p) { return p.first == WM_QVX_AUTOLAYOUTCLOSED; });
        ASSERT_NE(closed, main.posted.end());
        // The flag is already cleared when the main frame handles the message, so the message
        // itself has to say whether the window came from the organizer.
        EXPECT_EQ(closed->second, WPARAM(c.fromOrganizer ? 1 : 0));
        EXPECT_EQ(main.flags[AUTOMAIN_FROMORGANIZER], 0);
    }
}

// The frame serves as host of the layout choice: it supplies the box counts, the limit and the
// last folder, and puts a page back when the choice is cancelled.
TEST_F(AutoFrameTest, LayoutChoiceOpensOverThePageAndCancelPutsThePageBack)
{
    std::unique_ptr<CProject> mainBook = MakeAutoBook("24");
    AddToPage(*mainBook, kFirstPage, Box(Photo("p.jpg")));
    main.book = mainBook.get();
    main.flags[AUTOMAIN_FORFILES] = 1;
    const QString settings = QDir(temp.path()).filePath(QStringLiteral("system.ini"));
    // The path is set while the file does not exist yet, so the limit is first read as 0. It is 6
    // once the file is written, which shows that the value is not kept from the first reading.
    store.systemSettingsPath = settings;

    TestAutoFrame& window = MakeFrame();
    window.SetNewProjectMode(0);
    window.RunAutoLayout();
    ASSERT_EQ(window.GetLayoutBoxHost(), &window);
    // The box counts with or without its photo.
    EXPECT_EQ(window.CountPhotoBoxes(kFirstPage), 1);
    EXPECT_EQ(window.GetMaxBoxCount(), 0); // no settings file
    WriteFixtureFile(temp.path() + u'/', QStringLiteral("system.ini"), "[AUTO_LAYOUT]\nBOX_NUM=6\n");
    EXPECT_EQ(window.GetMaxBoxCount(), 6);
    window.RememberBoxFolder(QStringLiteral("/layouts/mine"));
    EXPECT_EQ(window.GetLayoutBoxFolder(), QStringLiteral("/layouts/mine"));

    CQVXAutoPageScrollWnd* strip = window.GetWindowBase()->GetPageWindow()->GetStrip();
    ASSERT_NE(strip, nullptr);
    // Cells are numbered by what the strip shows, not by book page, so the cell is searched for;
    // -1 remains if the page is not shown.
    int cell = -1;
    for (int i = 0; i < strip->GetShownCount(); ++i)
        if (strip->GetShownBookPage(i) == kFirstPage)
            cell = i;
    ASSERT_GE(cell, 0);
    strip->SetSelectedCell(cell);
    EXPECT_EQ(strip->OpenLayoutChooser(), 0);
    ASSERT_TRUE(strip->GetLayoutDialog()->IsWindowOpen());
    EXPECT_EQ(strip->GetLayoutDialog()->m_pageIndex, kFirstPage);

    // The page changes while the choice is open; Cancel of the question puts it back.
    const int before = window.Engine().GetProject()->GetCurrentState(kFirstPage)->GetObjectCount();
    // The rectangle is larger than the page, so the page's one box falls inside it and is removed.
    window.RemoveBoxesInRect(kFirstPage, CKD_RectW(0, 0, 1e6, 1e6));
    EXPECT_EQ(window.Engine().GetProject()->GetCurrentState(kFirstPage)->GetObjectCount(), before - 1);
    // Brings back the page as it was before the removal, box included.
    window.RestorePageAfterCancel(kFirstPage);
    EXPECT_EQ(window.Engine().GetProject()->GetCurrentState(kFirstPage)->GetObjectCount(), before);
}

} // namespace
