// The frame's hold on the book: attach and close, the save-changes question
// of the commands and of the frame's close as one decision table, and the
// save commands with scripted dialogs and save outcomes.

#include "foundation/SaveStyle.h"
#include "frame/CFrameBookState.h"
#include "frame/CProjectSession.h"
#include "platform/CWorkCopyWriter.h"

#include "foundation/AppFolders.h"
#include "model/CQVX_LayerObject_Box.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeProjectSessionHost.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A book whose deletions are counted.
class CCountedProject : public CProject {
public:
    // The counter belongs to the caller and is written by the destructor, so the book must be
    // deleted while the counter is still in scope. The fixture's session outlives the locals of a
    // test body, which is why the tests close or replace such a book before they end.
    explicit CCountedProject(int* deleted) : m_deleted(deleted) {}
    ~CCountedProject() override { ++*m_deleted; }

private:
    int* m_deleted;
};

class ProjectSessionTest : public ::testing::Test, public CProjectFixture {
protected:
    // This builds a path and creates no folder. Tests that need something on disk make it
    // themselves, with MakeFileAt or mkpath.
    void SetUp() override { m_folder = GetAppFolderPath(APPFOLDER_USERDATA) + QStringLiteral("/books"); }

    // A new book of the fixture's product, attached, with a file path.
    CProject* AttachBook(const QString& fileName = QStringLiteral("Trip.qv2"))
    {
        // A book that could not be made comes back as null with nothing attached, so callers
        // assert on the pointer before they use it.
        if (!CreateBook())
            return nullptr;
        // The session deletes the book it holds, so the fixture's pointer has to give up ownership
        // here. The returned raw pointer is good until the session closes the book or takes
        // another one.
        CProject* book = project.release();
        // An empty file name leaves the path empty, which makes the book one that was never saved:
        // its first save has to ask for a name.
        book->projectFilePath = fileName.isEmpty() ? QString() : m_folder + u'/' + fileName;
        m_session.AttachProject(book);
        return book;
    }

    // Gives page 0 an image box whose file does not exist, the way an edit would: it takes a copy
    // of the current state, changes the copy and pushes it as a new state. The page needs a
    // current state already, because neither the copy nor the cast is checked.
    void AddMissingPicture(CProject& book)
    {
        CQVXLayerManagerList* history = book.GetPageHistory(0);
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(10000, 10000, 50000, 50000);
        box->hasImage = 1;
        // No test creates gone.jpg, so a save that looks for the book's pictures finds this one
        // missing and has a path to name in its message.
        box->path = m_folder + QStringLiteral("/gone.jpg");
        box->originalPath = box->path;
        state->AddObject(std::move(box));
        history->Push(*state);
    }

    QString m_folder;
    CFrameBookState m_state;
    CFakeProjectSessionHost m_host;
    CFakeFrameQuestions m_questions;
    CFakeFrameProjectDialogs m_dialogs;
    CFakeFrameProjectSave m_save;
    CFakeFrameAppServices m_app;
    // Declared last because it works on the members above: it is constructed after them and
    // destroyed before them, so what it does while going away still finds its host and state.
    CProjectSession m_session{m_host, m_questions, m_dialogs, m_save, m_app, m_state};
};

// Puts a one-byte file at the path, making the parent folders first. Existing content is replaced.
// The result is true when the byte was accepted, and the tests assert on it so that a later "the
// file is gone" cannot pass because the file was never there.
bool MakeFileAt(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1;
}

TEST_F(ProjectSessionTest, AttachingDeletesThePreviousBookOnceAndWritesTheWorkingCopy)
{
    int deleted = 0;
    auto* first = new CCountedProject(&deleted);
    m_session.AttachProject(first);
    // Attaching the book the session already holds must not delete it, or the session would be
    // left with a dangling pointer. The count of 0 below covers both calls.
    m_session.AttachProject(first);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(m_session.GetBook(), first);

    // A file is planted in the old cache folder so that its removal by the attach can be seen.
    const QString oldCache = GetAppFolderPath(APPFOLDER_OLDCACHE);
    ASSERT_TRUE(MakeFileAt(oldCache + QStringLiteral("/Project.tmp")));
    ASSERT_TRUE(CreateBook());
    // Every page goes through ChangePage with an edit that does nothing, so the last check, one
    // state per page, is made on histories that were worked on before the attach.
    for (int page = 0; page < project->GetPageCount(); ++page)
        ChangePage(page, [](CQVXLayerManager&) {});
    CProject* second = project.release();
    // The flag is set and the recorded calls are dropped just before the attach, so the cleared
    // flag and the three host calls below can come from nothing else.
    m_state.MarkChanged();
    m_host.m_calls.clear();
    m_session.AttachProject(second);

    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(m_session.GetBook(), second);
    // The whole list is compared, so the order counts: the page windows close and the panes let go
    // of the old book before the new one is shown.
    EXPECT_EQ(m_host.m_calls,
              (QStringList{QStringLiteral("closeAllUnwritten"), QStringLiteral("emptyPanes"), QStringLiteral("showBook")}));
    EXPECT_FALSE(QFileInfo::exists(oldCache));
    EXPECT_FALSE(m_state.IsChanged());
    // The page files are looked for after Finish() has reported success; a look before that could
    // find the work copy incomplete.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    const QString work = GetAppFolderPath(APPFOLDER_PAGEDATA);
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/Project.tmp")));
    for (int page = 0; page < second->GetPageCount(); ++page) {
        // Page files carry the zero-based page index padded to three digits: page 0 is 000.tmp and
        // page 12 is 012.tmp.
        EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/%1.tmp").arg(page, 3, 10, QLatin1Char('0'))));
        EXPECT_EQ(second->GetPageHistory(page)->GetStateCount(), 1);
    }
}

// Runs the four ways a book can leave the session through one check. A hook in the fake host
// notes, at the moment the panes are emptied, whether the session still gives out the book and
// whether the book has been deleted. The wanted order is: the session forgets the book, the panes
// let go, the book is deleted.
TEST_F(ProjectSessionTest, ThePanesLetGoOfTheBookWhileItIsWholeAndNoLongerTheSessions)
{
    struct TCase {
        const char* name;
        // True for the routes that must close the organizer window before the panes are emptied.
        // For the other two rows the organizer is not checked.
        bool closesOrganizer;
        std::function<void(CProjectSession&)> close;
    };
    const TCase cases[] = {
        {"close the book", true, [](CProjectSession& session) { session.OnCloseProject(); }},
        {"the frame's close", true, [](CProjectSession& session) { session.SettleBookForFrameClose(); }},
        {"the organizer's close", false, [](CProjectSession& session) { session.OnOrganizerProjectClosed(); }},
        {"another book", false, [this](CProjectSession& session) {
             // A failed ASSERT returns from this lambda and not from the test, so the loop would
             // go on and the checks below would report the row.
             ASSERT_TRUE(CreateBook());
             session.AttachProject(project.release());
         }},
    };
    for (const TCase& c : cases) {
        int deleted = 0;
        auto* book = new CCountedProject(&deleted);
        m_session.AttachProject(book);
        // With nothing unsaved no question comes up, so the close runs through without a scripted
        // answer.
        m_state.MarkSaved();
        bool sawBook = true;
        // Stays -1 if the panes are never emptied, becomes 0 if they are emptied while the book
        // exists and 1 if the book was already deleted. One check for 0 therefore catches both
        // failures.
        int deletedThen = -1;
        m_host.m_onEmptyPanes = [&] {
            // The first emptying is the one that counts. A later call in the same close must not
            // overwrite what was noted.
            if (deletedThen >= 0)
                return;
            sawBook = m_session.GetBook() == book;
            deletedThen = deleted;
        };
        m_host.m_calls.clear();
        c.close(m_session);
        // The hook refers to locals of this round, so it is taken out before the close at the end
        // of the loop body and before the locals go.
        m_host.m_onEmptyPanes = nullptr;
        // The organizer window, where the close closes it, goes first too.
        const qsizetype organizer = m_host.m_calls.indexOf(QStringLiteral("closeOrganizer"));
        if (c.closesOrganizer) {
            // indexOf gives -1 for a call that was not made, and -1 would pass the "comes before"
            // check below, so presence is tested first.
            EXPECT_GE(organizer, 0) << c.name;
            EXPECT_LT(organizer, m_host.m_calls.indexOf(QStringLiteral("emptyPanes"))) << c.name;
        }
        EXPECT_EQ(deletedThen, 0) << c.name << ": the panes were emptied after the book went, or never";
        EXPECT_FALSE(sawBook) << c.name << ": the session still gave out the book as the panes let go";
        EXPECT_EQ(deleted, 1) << c.name;
        // After the "another book" row the session still holds the replacement. Closing here
        // starts the next round without a book; after the other rows there is none left to close.
        m_session.OnCloseProject();
    }
}

// The organizer's "Close the book" reaches the session; the organizer then
// asks before it closes, with the event loop running, and its page cells
// repaint from the book: the book must still be there.
TEST_F(ProjectSessionTest, ClosingTheBookClosesTheOrganizerWhileTheBookIsStillThere)
{
    int deleted = 0;
    auto* book = new CCountedProject(&deleted);
    m_session.AttachProject(book);
    m_state.MarkSaved();
    m_host.m_organizerModified = 0;
    int deletedThen = -1;
    CProject* shown = nullptr;
    // Notes the state at the moment the organizer is closed. Unlike the panes, the organizer must
    // still get the book from the session, so both the deletion count and GetBook() are recorded.
    m_host.m_onCloseOrganizer = [&] {
        deletedThen = deleted;
        shown = m_session.GetBook();
    };
    m_session.OnCloseProject();
    m_host.m_onCloseOrganizer = nullptr;
    EXPECT_EQ(deletedThen, 0) << "the organizer closed after the book was deleted";
    EXPECT_EQ(shown, book);
    EXPECT_EQ(deleted, 1);

    // An organizer its user keeps open keeps the book it shows.
    deleted = 0;
    book = new CCountedProject(&deleted);
    m_session.AttachProject(book);
    m_state.MarkSaved();
    // The fake organizer now refuses to close. The command has to stop there, with the book
    // neither deleted nor dropped.
    m_host.m_organizerStays = true;
    m_session.OnCloseProject();
    EXPECT_EQ(m_session.GetBook(), book);
    EXPECT_EQ(deleted, 0);

    // At the frame's close it also keeps the program: the exit stops, the
    // page windows stay open; without a book the same.
    m_host.m_calls.clear();
    // False tells the frame to stay open.
    EXPECT_FALSE(m_session.SettleBookForFrameClose());
    EXPECT_EQ(m_session.GetBook(), book);
    EXPECT_EQ(deleted, 0);
    EXPECT_FALSE(m_host.m_calls.contains(QStringLiteral("closeAllUnwritten"))) << m_host.m_calls.join(u' ').toStdString();
    // The organizer is let go for one close, which removes the book and sets up the checks without
    // one.
    m_host.m_organizerStays = false;
    m_session.OnCloseProject();
    ASSERT_EQ(m_session.GetBook(), nullptr);
    m_host.m_organizerStays = true;
    EXPECT_FALSE(m_session.SettleBookForFrameClose());
    m_host.m_organizerStays = false;
    EXPECT_TRUE(m_session.SettleBookForFrameClose());
}

// An exit chosen inside the automatic layout's window reaches the frame's
// close: the window asks before it closes, after the question about the
// book, and one its user keeps open stops the exit with everything as it
// was; without a book the same.
TEST_F(ProjectSessionTest, TheFramesCloseClosesTheAutomaticLayoutWindowFirstAndOneThatStaysStopsIt)
{
    CProject* book = AttachBook();
    ASSERT_NE(book, nullptr);
    m_state.MarkChanged();
    m_host.m_organizerModified = 0;
    m_host.m_autoLayoutStays = true;
    m_host.m_calls.clear();
    // The question comes first, and "No" lets the close go on to the automatic layout's window,
    // which then refuses.
    m_questions.m_answers = {IDNO};
    EXPECT_FALSE(m_session.SettleBookForFrameClose());
    EXPECT_EQ(m_questions.m_asked, QList<int>{30000});
    // The refusal ends the close at once: the organizer and the page windows are not even asked.
    EXPECT_EQ(m_host.m_calls, QStringList{QStringLiteral("closeAutoLayout")});
    EXPECT_EQ(m_session.GetBook(), book);
    // "No" alone must not clear the flag. The exit was stopped, so the changes are still unsaved
    // and the next close has to ask again.
    EXPECT_TRUE(m_state.IsChanged());

    m_host.m_autoLayoutStays = false;
    m_host.m_calls.clear();
    // The flag is still set, so the question comes again and needs its own scripted answer.
    m_questions.m_answers = {IDNO};
    EXPECT_TRUE(m_session.SettleBookForFrameClose());
    ASSERT_GE(m_host.m_calls.size(), 3);
    // The three windows must close in this order. Calls that follow are left open by this check.
    EXPECT_EQ(m_host.m_calls.mid(0, 3), (QStringList{QStringLiteral("closeAutoLayout"), QStringLiteral("closeOrganizer"),
                                                     QStringLiteral("closeAllUnwritten")}));
    EXPECT_EQ(m_session.GetBook(), nullptr);

    m_host.m_autoLayoutStays = true;
    m_host.m_calls.clear();
    // Without a book there is nothing to ask about, yet the window can still stop the exit.
    EXPECT_FALSE(m_session.SettleBookForFrameClose());
    EXPECT_EQ(m_host.m_calls, QStringList{QStringLiteral("closeAutoLayout")});
}

// The program asked from outside to end asks nothing: a book with changes
// its file lacks goes whole into its work copy for the next start to offer
// back; an unchanged one leaves nothing to offer.
TEST_F(ProjectSessionTest, AnEndWithoutQuestionsKeepsOnlyABookWithUnsavedChanges)
{
    struct SCase {
        const char* name;
        bool changed;
        int organizerModified;
        // Marks a book brought back from its work copy. It counts as unsaved even with a clean
        // flag, because its changes are not in its own file.
        int restored;
        bool kept;
    } cases[] = {
        {"unchanged", false, -1, 0, false},
        {"changed", true, -1, 0, true},
        {"changed in the organizer", false, 1, 0, true},
        {"restored and not saved since", false, -1, 1, true},
    };
    const QString work = GetAppFolderPath(APPFOLDER_PAGEDATA);
    for (const SCase& c : cases) {
        CProject* book = AttachBook();
        ASSERT_NE(book, nullptr) << c.name;
        // Attaching writes a work copy of its own. That write is finished and its folder removed
        // first, so files found below were written by KeepBookForNextStart().
        ASSERT_TRUE(WorkCopyWriter().Finish()) << c.name;
        ASSERT_TRUE(QDir(work).removeRecursively()) << c.name;
        if (c.changed)
            m_state.MarkChanged();
        else
            m_state.MarkSaved();
        m_host.m_organizerModified = c.organizerModified;
        book->restoredFromWorkFolder = c.restored;
        m_host.m_calls.clear();
        m_questions.m_answers.clear();
        m_app.m_copiesCleared = 0;

        EXPECT_EQ(m_session.KeepBookForNextStart(), c.kept) << c.name;
        EXPECT_TRUE(m_questions.m_asked.isEmpty()) << c.name;
        // The page windows are closed for a book that is kept; for an unchanged one the host is
        // not called at all.
        EXPECT_EQ(m_host.m_calls, c.kept ? QStringList{QStringLiteral("closeAll")} : QStringList()) << c.name;
        EXPECT_EQ(QFileInfo::exists(work + QStringLiteral("/Project.tmp")), c.kept) << c.name;
        // The row's "kept" is part of the loop condition, so a book that leaves nothing behind has
        // no page files checked.
        for (int page = 0; c.kept && page < book->GetPageCount(); ++page)
            EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/%1.tmp").arg(page, 3, 10, QLatin1Char('0'))))
                << c.name << " page " << page;
        EXPECT_EQ(m_session.GetBook(), book) << c.name;
        EXPECT_EQ(m_app.m_copiesCleared, 0) << c.name;
        // Flag, organizer and restored mark are all reset before the close, since any of them
        // would bring up the save question with no answer scripted.
        m_state.MarkSaved();
        m_host.m_organizerModified = -1;
        book->restoredFromWorkFolder = 0;
        m_session.OnCloseProject();
    }

    // Without a book: a work copy the start offered, not yet answered,
    // stays; with none there is nothing to keep.
    ASSERT_EQ(m_session.GetBook(), nullptr);
    // The last close left no work copy, so there is nothing to keep. The planted file then turns
    // the answer to true: without a book its presence decides, one byte being enough, and it must
    // be left in place.
    EXPECT_FALSE(m_session.KeepBookForNextStart());
    ASSERT_TRUE(MakeFileAt(work + QStringLiteral("/Project.tmp")));
    EXPECT_TRUE(m_session.KeepBookForNextStart());
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/Project.tmp")));
}

TEST_F(ProjectSessionTest, ClosingWithoutABookStillClearsEverythingOfABook)
{
    // The organizer reports a change, but with no book to save the close must not ask.
    m_host.m_organizerModified = 1;
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    const QString boards = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    // One file in each cache folder makes the folders exist, so the checks below can see them
    // removed whole.
    ASSERT_TRUE(MakeFileAt(cache + QStringLiteral("/a.tmp")));
    ASSERT_TRUE(MakeFileAt(boards + QStringLiteral("/b.jpg")));

    m_session.OnCloseProject();
    EXPECT_TRUE(m_questions.m_asked.isEmpty());
    EXPECT_EQ(m_host.m_calls, (QStringList{QStringLiteral("closeOrganizer"), QStringLiteral("emptyPanes")}));
    EXPECT_EQ(m_app.m_copiesCleared, 1);
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_FALSE(QFileInfo::exists(boards));
}

TEST_F(ProjectSessionTest, CancelAtTheQuestionKeepsTheBookAndAfterACloseNothingNeedsSaving)
{
    CProject* book = AttachBook();
    ASSERT_NE(book, nullptr);
    m_state.MarkChanged();
    m_host.m_calls.clear();
    m_questions.m_answers = {IDCANCEL};
    m_session.OnCloseProject();
    EXPECT_EQ(m_session.GetBook(), book);
    // Cancel is handled before the host is called, so not even the organizer has been closed.
    EXPECT_TRUE(m_host.m_calls.isEmpty());
    EXPECT_TRUE(m_session.CanSave());

    m_questions.m_answers = {IDNO};
    m_session.OnCloseProject();
    EXPECT_EQ(m_session.GetBook(), nullptr);
    // The close command uses "closeAll" for the page windows, where the frame's close uses
    // "closeAllUnwritten".
    EXPECT_EQ(m_host.m_calls.mid(0, 2), (QStringList{QStringLiteral("closeOrganizer"), QStringLiteral("closeAll")}));
    EXPECT_FALSE(m_session.CanSave());
}

// The save-changes question of the commands and of the frame's close.
TEST_F(ProjectSessionTest, SaveChangesDecisions)
{
    // What the fakes are told to do if a save gets that far: the dialog is accepted and the save
    // works, the dialog is cancelled, or the save itself fails. Rows that never save carry Done
    // without using it.
    enum EOutcome { Done, Cancelled, Failed };
    struct SCase {
        const char* name;
        bool named;
        int modified;
        int restored;
        // Gives the book the page-set style with pages not yet loaded, which changes the question
        // from 30000 to 30001.
        bool partialPageSet;
        // A value above 0 is an unsaved change in the organizer, which makes the question come up
        // even when the frame's own flag is clean; -1 reports none.
        int organizerModified;
        QList<int> answers;
        bool missingPicture;
        EOutcome outcome;
        bool goesOn;
        // The exact list of questions, so asking twice fails a row. A restored book with new
        // changes gets 30000 alone; 30024 is for a restored book without them.
        QList<int> asked;
        // Counts the save calls, failed ones included: "yes, save failed" has 1 although the
        // command stops. A cancelled dialog or a missing picture ends things before the save, so
        // those rows have 0.
        int saves;
    };
    // "named": the book was saved once and has its own file.
    const SCase cases[] = {
        {"unchanged", true, 0, 0, false, -1, {}, false, Done, true, {}, 0},
        {"yes, saved to its own file", true, 1, 0, false, -1, {IDYES}, false, Done, true, {30000}, 1},
        {"yes, never saved, named", false, 1, 0, false, -1, {IDYES}, false, Done, true, {30000}, 1},
        {"yes, never saved, dialog cancelled", false, 1, 0, false, -1, {IDYES}, false, Cancelled, false, {30000}, 0},
        {"yes, save failed", true, 1, 0, false, -1, {IDYES}, false, Failed, false, {30000}, 1},
        {"yes, picture missing", true, 1, 0, false, -1, {IDYES}, true, Done, false, {30000}, 0},
        {"no", true, 1, 0, false, -1, {IDNO}, false, Done, true, {30000}, 0},
        {"cancel", true, 1, 0, false, -1, {IDCANCEL}, false, Done, false, {30000}, 0},
        {"yes on a restored book asks once", false, 1, 1, false, -1, {IDYES}, false, Done, true, {30000}, 1},
        {"no on a restored book asks once", false, 1, 1, false, -1, {IDNO}, false, Done, true, {30000}, 0},
        {"cancel on a restored book", false, 1, 1, false, -1, {IDCANCEL}, false, Done, false, {30000}, 0},
        {"restored, unchanged, no", false, 0, 1, false, -1, {IDNO}, false, Done, true, {30024}, 0},
        {"restored, yes, failed", false, 0, 1, false, -1, {IDYES}, false, Failed, false, {30024}, 1},
        {"restored, yes, picture missing", false, 0, 1, false, -1, {IDYES}, true, Done, false, {30024}, 0},
        {"page set not all loaded", true, 1, 0, true, -1, {IDYES}, false, Done, true, {30001}, 1},
        {"the organizer's change counts", true, 0, 0, false, 1, {IDNO}, false, Done, true, {30000}, 0},
    };
    for (const bool frameClose : {false, true}) {
        for (const SCase& c : cases) {
            const std::string name = std::string(c.name) + (frameClose ? " (frame close)" : "");
            // New fakes and a new session for each row, so answers, calls and flags cannot carry
            // over. These locals stand in for the fixture's members of the same kinds.
            CFakeProjectSessionHost host;
            CFakeFrameQuestions questions;
            CFakeFrameProjectDialogs dialogs;
            CFakeFrameProjectSave save;
            CFakeFrameAppServices app;
            CFrameBookState state;
            CProjectSession session(host, questions, dialogs, save, app, state);
            ASSERT_TRUE(CreateBook());
            CProject* book = project.release();
            if (c.named)
                book->projectFilePath = m_folder + QStringLiteral("/Trip.qv2");
            if (c.partialPageSet) {
                book->saveStyle = QVXSAVESTYLE_PAGE_SET;
                book->allPagesLoaded = 0;
            }
            session.AttachProject(book);
            if (c.missingPicture)
                AddMissingPicture(*book);
            // The changed flag is set after the attach, because attaching clears it.
            if (c.modified)
                state.MarkChanged();
            book->restoredFromWorkFolder = c.restored;
            host.m_organizerModified = c.organizerModified;
            questions.m_answers = c.answers;
            dialogs.m_bookOk = c.outcome != Cancelled;
            dialogs.m_bookName = {m_folder + QStringLiteral("/Saved.qv2"), m_folder, 1};
            save.m_succeeds = c.outcome != Failed;

            const bool goesOn = frameClose ? session.SettleBookForFrameClose() : session.AskSaveChanges();
            EXPECT_EQ(goesOn, c.goesOn) << name;
            EXPECT_EQ(questions.m_asked, c.asked) << name;
            EXPECT_EQ(save.m_calls.size(), c.saves) << name;
            // The missing picture is reported as a message with its path, not asked as a question,
            // so it shows up here and not in the list of questions.
            EXPECT_EQ(questions.m_shown.size(), c.missingPicture ? 1 : 0) << name;
            if (c.missingPicture && !questions.m_shown.isEmpty()) {
                EXPECT_EQ(questions.m_shown.first().first, 30010) << name;
                EXPECT_EQ(questions.m_shown.first().second, m_folder + QStringLiteral("/gone.jpg")) << name;
            }
            // The question clears no picture copy: the command that asked
            // may still keep the book.
            EXPECT_EQ(app.m_copiesCleared, 0) << name;
            // The frame's flag takes the organizer's.
            if (c.organizerModified > 0) {
                EXPECT_TRUE(state.IsChanged()) << name;
            }
            // Yes saves as the save command does: a book saved once to its
            // own file without a dialog, a book never saved under a name
            // asked for.
            if (c.named && !save.m_calls.isEmpty()) {
                EXPECT_EQ(save.m_calls.first().mode, 0) << name;
                EXPECT_EQ(save.m_calls.first().path, m_folder + QStringLiteral("/Trip.qv2")) << name;
                EXPECT_TRUE(dialogs.m_bookRequests.isEmpty()) << name;
            } else if (!c.named && c.outcome != Done) {
                // A cancelled dialog and a failed save have both been through the name dialog
                // once.
                EXPECT_EQ(dialogs.m_bookRequests.size(), c.missingPicture ? 0 : 1) << name;
            } else if (c.saves > 0) {
                EXPECT_EQ(dialogs.m_bookRequests.size(), 1) << name;
                EXPECT_EQ(save.m_calls.first().mode, 1) << name;
                EXPECT_EQ(save.m_calls.first().path, m_folder + QStringLiteral("/Saved.qv2")) << name;
            }
            // The frame's close deletes the book only when it goes on.
            if (frameClose) {
                // Compares two truth values: the book is gone exactly when the close goes on.
                EXPECT_EQ(session.GetBook() == nullptr, c.goesOn) << name;
                EXPECT_EQ(host.m_calls.contains(QStringLiteral("closeAllUnwritten")), c.goesOn) << name;
            } else {
                // Asking on behalf of a command leaves the book attached whatever the answer;
                // dropping it is up to the command.
                EXPECT_NE(session.GetBook(), nullptr) << name;
            }
        }
    }
}

TEST_F(ProjectSessionTest, SavingToTheKnownFileAsksNothingAndANewBookAsksForAName)
{
    CProject* book = AttachBook();
    ASSERT_NE(book, nullptr);
    m_state.MarkChanged();
    m_session.OnSaveProject();
    ASSERT_EQ(m_save.m_calls.size(), 1);
    EXPECT_TRUE(m_dialogs.m_bookRequests.isEmpty());
    // Mode 0 goes with the book's own file, mode 1 further down with a name from the dialog.
    EXPECT_EQ(m_save.m_calls[0].mode, 0);
    EXPECT_EQ(m_save.m_calls[0].path, m_folder + QStringLiteral("/Trip.qv2"));
    EXPECT_FALSE(m_state.IsChanged());
    EXPECT_EQ(m_session.lastProjectFolder, m_folder);

    // Clearing the path turns the same book into one never saved, so the second save must open the
    // dialog.
    book->projectFilePath.clear();
    book->restoredFromWorkFolder = 1;
    // The first save has just set this to the book's folder. Another value shows that the dialog
    // really starts from it.
    m_session.lastProjectFolder = QStringLiteral("/last");
    m_dialogs.m_bookName = {m_folder + QStringLiteral("/New.qv2p"), m_folder, 2};
    m_session.OnSaveProject();
    ASSERT_EQ(m_dialogs.m_bookRequests.size(), 1);
    EXPECT_EQ(m_dialogs.m_bookRequests[0].startFolder, QStringLiteral("/last"));
    EXPECT_EQ(m_dialogs.m_bookRequests[0].defaultExtension, QStringLiteral("qv2"));
    ASSERT_EQ(m_save.m_calls.size(), 2);
    EXPECT_EQ(m_save.m_calls[1].mode, 1);
    // The save is told the style the book had before the dialog, 1, while the book itself already
    // carries the chosen style 2.
    EXPECT_EQ(m_save.m_calls[1].previousStyle, 1);
    EXPECT_EQ(book->saveStyle, 2);
    EXPECT_EQ(book->restoredFromWorkFolder, 0);
    EXPECT_FALSE(m_session.CanSave());
}

// A new book's save starts in the folder used last, in this run or the last.
TEST_F(ProjectSessionTest, ANewBooksSaveStartsInTheFolderUsedLast)
{
    CProject* book = AttachBook(QString());
    ASSERT_NE(book, nullptr);
    m_state.MarkChanged();
    // The dialog is cancelled both times, so nothing is saved and the book stays without a name
    // for the second request.
    m_dialogs.m_bookOk = false;
    // The stored folder is used while no folder was used in this run. It stays set for the second
    // request, where lastProjectFolder wins.
    m_session.storedProjectFolder = QStringLiteral("/stored");
    m_session.OnSaveProjectAs();
    m_session.lastProjectFolder = QStringLiteral("/last");
    m_session.OnSaveProjectAs();
    ASSERT_EQ(m_dialogs.m_bookRequests.size(), 2);
    EXPECT_EQ(m_dialogs.m_bookRequests[0].startFolder, QStringLiteral("/stored"));
    EXPECT_EQ(m_dialogs.m_bookRequests[1].startFolder, QStringLiteral("/last"));
}

TEST_F(ProjectSessionTest, AnOrganizerRequestOffersNoPageSetVariant)
{
    CProject* book = AttachBook(QString());
    ASSERT_NE(book, nullptr);
    m_dialogs.m_bookOk = false;
    m_session.organizerRequest = 1;
    m_session.OnSaveProject();
    // The request holds for one save and is cleared even though the dialog was cancelled, so the
    // next save offers the page set again.
    EXPECT_EQ(m_session.organizerRequest, 0);
    m_session.OnSaveProject();
    ASSERT_EQ(m_dialogs.m_bookRequests.size(), 2);
    EXPECT_FALSE(m_dialogs.m_bookRequests[0].filter.contains(QStringLiteral("*.qv2m|")));
    EXPECT_TRUE(m_dialogs.m_bookRequests[0].organizerRequest);
    EXPECT_TRUE(m_dialogs.m_bookRequests[1].filter.contains(QStringLiteral("*.qv2m|")));
    EXPECT_TRUE(m_save.m_calls.isEmpty());
}

TEST_F(ProjectSessionTest, CancelAtThePictureFolderQuestionWritesNothing)
{
    CProject* book = AttachBook(QStringLiteral("Trip.qv2p"));
    ASSERT_NE(book, nullptr);
    book->saveStyle = QVXSAVESTYLE_COPIED;
    // The question depends on a folder named like the book file without its extension: for
    // Trip.qv2p it is Trip, beside it.
    ASSERT_TRUE(QDir().mkpath(m_folder + QStringLiteral("/Trip")));
    m_questions.m_folderOk = false;
    int cancelled = 0;
    // Declining here counts as neither a failure nor a cancel: the result is true and the out
    // value stays 0. That nothing was written shows in the empty list of saves.
    EXPECT_TRUE(m_session.SaveProject(&cancelled, false, false));
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(m_questions.m_asked, QList<int>{21020});
    EXPECT_TRUE(m_save.m_calls.isEmpty());

    // OK with the box checked: saved, and not asked again for this book.
    m_questions.m_folderOk = true;
    m_questions.m_folderCheck = true;
    EXPECT_TRUE(m_session.SaveProject(&cancelled, false, false));
    EXPECT_EQ(m_save.m_calls.size(), 1);
    EXPECT_TRUE(m_session.SaveProject(&cancelled, false, false));
    // The declined save and the confirmed one asked once each, which makes 2. The third save adds
    // no question because the box was checked.
    EXPECT_EQ(m_questions.m_asked.size(), 2);
}

TEST_F(ProjectSessionTest, AFailedSaveKeepsTheChosenStyleAndTheModifiedFlag)
{
    CProject* book = AttachBook(QString());
    ASSERT_NE(book, nullptr);
    m_state.MarkChanged();
    m_save.m_succeeds = false;
    m_dialogs.m_bookName = {m_folder + QStringLiteral("/New.qv2l"), m_folder, 3};
    int cancelled = 0;
    EXPECT_FALSE(m_session.SaveProject(&cancelled, true, true));
    EXPECT_EQ(book->saveStyle, 3);
    EXPECT_TRUE(m_state.IsChanged());
    // The path stays empty after the failure, so the next save asks for a name again, now with
    // style 3 already on the book.
    EXPECT_EQ(book->projectFilePath, QString());
}

TEST_F(ProjectSessionTest, SavingAPageSetUnderANameLoadsAllItsPages)
{
    CProject* book = AttachBook(QStringLiteral("Trip/Trip.qv2m"));
    ASSERT_NE(book, nullptr);
    book->saveStyle = QVXSAVESTYLE_PAGE_SET;
    book->allPagesLoaded = 0;
    book->saveQuestionOff = 1;
    m_dialogs.m_bookName = {m_folder + QStringLiteral("/Again/Again.qv2m"), m_folder + QStringLiteral("/Again"), 4};
    m_session.OnSaveProjectAs();
    ASSERT_EQ(m_dialogs.m_bookRequests.size(), 1);
    // It starts in the folder that holds the book's own folder.
    EXPECT_EQ(m_dialogs.m_bookRequests[0].startFolder, m_folder);
    EXPECT_EQ(m_dialogs.m_bookRequests[0].defaultName, QStringLiteral("Trip.qv2m"));
    ASSERT_EQ(m_save.m_calls.size(), 1);
    EXPECT_EQ(m_save.m_calls[0].mode, 1);
    EXPECT_EQ(book->allPagesLoaded, 1);
    EXPECT_EQ(book->saveQuestionOff, 0);
    // A page set lies in a folder of its own, so the folder remembered is the one above it, cut
    // after the last slash: books/Again becomes books/.
    EXPECT_EQ(m_session.lastProjectFolder, m_folder + u'/');
}

TEST_F(ProjectSessionTest, ATemplateSaveLeavesTheBookAsItWas)
{
    // The book's style has to come back after a failed save as well as after a good one, so both
    // are run.
    for (const bool succeeds : {true, false}) {
        CProject* book = AttachBook(QStringLiteral("Trip.qv2p"));
        ASSERT_NE(book, nullptr);
        book->saveStyle = QVXSAVESTYLE_COPIED;
        m_state.MarkChanged();
        m_save.m_calls.clear();
        m_save.m_succeeds = succeeds;
        m_dialogs.m_templateName = {m_folder + QStringLiteral("/T.qv2template"), QStringLiteral("Summer"), true};
        m_session.OnSaveTemplate();
        ASSERT_EQ(m_save.m_calls.size(), 1);
        EXPECT_EQ(m_save.m_calls[0].mode, 0);
        // The book carries style 5 just for the duration of the call. The style before it, 2, goes
        // along as previousStyle and is back on the book afterwards.
        EXPECT_EQ(m_save.m_calls[0].styleDuringSave, 5);
        EXPECT_EQ(m_save.m_calls[0].previousStyle, 2);
        EXPECT_EQ(m_dialogs.m_templateRequests.last().defaultName, QStringLiteral("Trip"));
        EXPECT_EQ(book->saveStyle, 2);
        EXPECT_EQ(book->projectFilePath, m_folder + QStringLiteral("/Trip.qv2p"));
        // Writing a template does not save the book, so its changes still count as unsaved.
        EXPECT_TRUE(m_state.IsChanged());
        // The title and the check box are the part of the dialog that stays on the book, even when
        // the save fails.
        EXPECT_EQ(book->templateTitle, QStringLiteral("Summer"));
        EXPECT_EQ(book->templateCheck, 1);
    }
}

TEST(ProjectSaveRulesTest, StartFolderExtensionAndLastFolder)
{
    EXPECT_EQ(ProjectSaveRules::StartFolder(QStringLiteral("/books")), QStringLiteral("/books"));
    // Without a last folder: the user's documents folder, made for a new user.
    const QString documents = QDir(qEnvironmentVariable("QVX_USER_ROOT")).absoluteFilePath(QStringLiteral("Documents"));
    // The folder is removed first, so its existence afterwards shows that StartFolder made it.
    QDir(documents).removeRecursively();
    EXPECT_EQ(ProjectSaveRules::StartFolder(QString()), documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
    // Indexed by save style, 0 to 5. Styles 0 and 5 fall back to the plain book extension.
    const char* extensions[] = {"qv2", "qv2", "qv2p", "qv2l", "qv2m", "qv2"};
    for (int style = 0; style <= 5; ++style)
        EXPECT_EQ(ProjectSaveRules::DefaultExtension(style), QString::fromLatin1(extensions[style])) << style;
    // Style 4 drops the book's own folder and keeps the slash. A name without a slash has no
    // folder above it and gives an empty result; another style keeps the folder as it is.
    EXPECT_EQ(ProjectSaveRules::LastProjectFolderAfterSave(4, QStringLiteral("/a/b/Trip")), QStringLiteral("/a/b/"));
    EXPECT_EQ(ProjectSaveRules::LastProjectFolderAfterSave(4, QStringLiteral("Trip")), QString());
    EXPECT_EQ(ProjectSaveRules::LastProjectFolderAfterSave(1, QStringLiteral("/a/b")), QStringLiteral("/a/b"));
}

} // namespace
