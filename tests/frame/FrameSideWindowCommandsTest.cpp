// The frame's hand-off to the organizer and the automatic layout, its
// book-type conversion command and its lookups, built from a fake of the
// frame's book and page windows, fake side windows and scripted dialogs over
// books of the two-product definition set.

#include "foundation/SaveStyle.h"
#include "frame/CFrameSideWindowCommands.h"
#include "ui/ProgramCommands.h"

#include "foundation/AppFolders.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/FolderOperations.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFramePageWindowList.h"
#include "frame/CFrameBookState.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeFrameBookWindow.h"
#include "support/FakeFrameConvertDialogs.h"
#include "support/FakeFrameOrganizerPane.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeFrameSideWindows.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Window messages posted to the frame's window, recorded and kept from it.
class CPostedMessages : public QObject {
public:
    // Returning true ends delivery, so a recorded message never reaches the window's own handling.
    // A test that wants it acted on must pass it to the commands itself with Send.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != CAppMessageEvent::EventType())
            return false;
        // The type test above is what makes this static_cast valid, so no other kind of event may
        // get this far.
        const auto* message = static_cast<CAppMessageEvent*>(event);
        // The three values are copied because Qt deletes a posted event once it has been
        // delivered.
        m_posted.push_back({message->message(), message->wParam(), message->lParam()});
        return true;
    }
    struct SPosted {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Entries stand in order of delivery, not of posting. The list grows until a test clears it,
    // so counts run on from one step to the next.
    std::vector<SPosted> m_posted;
};

// Gives the texts of a page's current state in object order and passes over objects of other
// kinds. A page without a state gives an empty list, because the loop condition tests the pointer
// before each use.
QStringList FrameSideWindowCommandsPageTexts(const CProject& book, int page)
{
    QStringList texts;
    const CQVXLayerManager* state = book.GetCurrentState(page);
    for (int i = 0; state && i < state->GetObjectCount(); ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(state->GetObjectAt(i)))
            texts << text->text;
    return texts;
}

// Wires the commands under test to fakes and gives the fake frame a real book. Requests go in
// through Send or the command table. What the commands post comes out in m_posted, and m_frame,
// m_state and the fakes show the effects.
class FrameSideWindowCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    // The pane, the roles, the command table and the message filter are in place before the frame
    // gets its book, so nothing that attaching the book posts to the window can slip past the
    // filter.
    void SetUp() override
    {
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        m_commands.SetRoles(m_convert, m_windows, m_questions);
        m_commands.Register(m_table);
        m_commands.SetOrganizerPane(&m_pane);
        m_frame.m_window.installEventFilter(&m_posted);
        ASSERT_TRUE(CreateBook());
        // release() empties the fixture's own pointer, so the fixture no longer deletes the book.
        // From here on tests reach it through m_book or the frame.
        m_book = project.release();
        m_frame.AttachProject(m_book);
        ASSERT_EQ(m_frame.GetProject(), m_book);
    }

    // Builds a further book of the given product from the same definition set as the fixture's.
    // EXPECT is used because gtest's ASSERT macros cannot return from a function that yields a
    // value, so a failed creation is reported and the book is still handed back.
    std::unique_ptr<CProject> MakeBook(const SBookProduct& product)
    {
        auto book = std::make_unique<CProject>();
        EXPECT_TRUE(book->CreateProject(definitionSet.folder, definitionSet.specFile, definitionSet.orderFormFile,
                                        definitionSet.optionFormFile, definitionSet.streamFormatFile, product.bookType,
                                        product.size, product.pageCount, product.finish, product.colorSpace));
        return book;
    }

    // Adds a text as a new step of the page's history: the current state is copied, the copy gets
    // the object, and the copy is pushed. Earlier texts come along in the copy, so a page with
    // "before" then shows both. A failed ASSERT leaves this helper, not the calling test.
    void AddText(CProject& book, int page, const QString& text)
    {
        CQVXLayerManagerList* history = book.GetPageHistory(page);
        ASSERT_NE(history, nullptr);
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        ASSERT_NE(state, nullptr);
        auto object = std::make_unique<CQVX_LayerObject_Text>();
        object->text = text;
        object->rect = CKD_RectW(100, 100, 2000, 1000);
        state->AddObject(std::move(object));
        // Until this push the text exists only in the local copy, which is freed on return.
        history->Push(*state);
    }

    // Counts recorded messages by number and wParam and ignores lParam. A message still in Qt's
    // queue is not counted, so call Deliver or wait first.
    int Posted(UINT message, WPARAM wParam) const
    {
        int count = 0;
        for (const auto& posted : m_posted.m_posted)
            count += posted.message == message && posted.wParam == wParam ? 1 : 0;
        return count;
    }
    // Empties the frame window's queue at once, without an event loop. It serves that one
    // receiver; events posted to other objects stay queued.
    void Deliver() { QCoreApplication::sendPostedEvents(&m_frame.m_window); }
    // Calls the handler directly, past the queue and the filter, and also checks that the commands
    // claim the message as theirs.
    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        LRESULT result = 0;
        EXPECT_TRUE(m_commands.OnSideWindowMessage(message, wParam, lParam, &result));
    }

    CFakeFrameQuestions m_questions;
    CFakeFrameConvertDialogs m_convert;
    CFakeFrameSideWindows m_windows;
    CFakeFrameOrganizerPane m_pane;
    CFakeOrganizerWindow m_organizer;
    CFakeAutoLayoutWindow m_autoLayout;
    CFrameBookState m_state;
    // Members are built in the order of declaration: the state comes before the frame that takes
    // it, and both come before the commands that take them. Keep this order.
    CFakeFrameBookWindow m_frame{m_state};
    CFrameSideWindowCommands m_commands{m_frame, m_frame, m_state};
    CFrameCommandTable m_table;
    CPostedMessages m_posted;
    // This pointer is not updated when the frame takes over another book, so after a conversion
    // the tests ask m_frame.GetProject() instead.
    CProject* m_book = nullptr; // the spy's
};

// With no window scripted, the fakes have none to give. The commands must then leave the main
// window usable and no page states kept.
TEST_F(FrameSideWindowCommandsTest, WithoutWindowsTheOpenRequestsDoNothing)
{
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    Send(WM_QVX_OPENAUTOLAYOUT, 1, 0);
    Send(WM_QVX_OPENAUTOLAYOUTFILES);
    EXPECT_EQ(m_windows.m_organizersMade, 1);
    // Two, because the plain request and the one for files each ask for an auto layout window.
    EXPECT_EQ(m_windows.m_autoLayoutsMade, 2);
    EXPECT_EQ(m_commands.GetOrganizerWindow(), nullptr);
    EXPECT_EQ(m_commands.GetAutoLayoutWindow(), nullptr);
    EXPECT_TRUE(m_frame.m_window.isEnabled());
    EXPECT_EQ(m_commands.GetKeptPageStateCount(), 0);
}

TEST_F(FrameSideWindowCommandsTest, ASideWindowOpensOnlyOnceTheQuestionThatWaitsIsAnswered)
{
    m_windows.m_organizer = &m_organizer;
    // A box shown while a posted request was on its way, as a worker's
    // result shows one.
    QMessageBox question;
    // show() returns at once where exec() would block, so the box stays up while the test goes on.
    // The check below makes sure that Qt counts it as the active modal widget.
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    Send(WM_QVX_OPENAUTOLAYOUTFILES);
    EXPECT_EQ(m_windows.m_organizersMade, 0);
    EXPECT_EQ(m_windows.m_autoLayoutsMade, 0);
    // The requests come again, and wait again while the box does.
    ASSERT_TRUE(WaitUntil([&] { return Posted(WM_QVX_OPENORGANIZER, 1) == 1 && Posted(WM_QVX_OPENAUTOLAYOUTFILES, 0) == 1; }));
    // The filter kept the repeated request from the window, so the test passes it on by hand. The
    // auto layout request is not passed on and plays no further part.
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    EXPECT_EQ(m_organizer.m_opened, 0);

    question.hide();
    // The recorder was not cleared, so 2 means the first repeat plus the one caused by the Send
    // above.
    ASSERT_TRUE(WaitUntil([&] { return Posted(WM_QVX_OPENORGANIZER, 1) == 2; }));
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    EXPECT_EQ(m_organizer.m_opened, 1);
    EXPECT_EQ(m_commands.GetOrganizerWindow(), &m_organizer);
}

// Follows both outcomes of an organizer session. Opening keeps one state per page; a restore puts
// them back, and a refresh drops them and leaves the pages as the organizer made them.
TEST_F(FrameSideWindowCommandsTest, TheOrganizerKeepsThePageStatesUntilItsOutcomeArrives)
{
    m_windows.m_organizer = &m_organizer;
    AddText(*m_book, 0, QStringLiteral("before"));
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    ASSERT_EQ(m_commands.GetOrganizerWindow(), &m_organizer);
    EXPECT_FALSE(m_frame.m_window.isEnabled());
    // One kept state for each page of the book, not just for the page that has text.
    EXPECT_EQ(m_commands.GetKeptPageStateCount(), m_book->GetPageCount());
    EXPECT_EQ(m_organizer.m_opening.book, m_book);

    // A second request keeps the one window; the organizer changes a page.
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    EXPECT_EQ(m_organizer.m_opened, 1);
    // The page's current state now holds "before" and "organizer", which lets the restore below be
    // told from a refresh.
    AddText(*m_book, 0, QStringLiteral("organizer"));

    // Not applied: the kept states come back as the pages' only states.
    Send(WM_QVX_RESTOREPAGEOBJECTS);
    EXPECT_EQ(FrameSideWindowCommandsPageTexts(*m_book, 0), QStringList{"before"});
    // A single state means that Undo cannot lead back to the pages the organizer had changed.
    EXPECT_EQ(m_book->GetPageHistory(0)->GetStateCount(), 1);
    EXPECT_EQ(m_commands.GetKeptPageStateCount(), 0);
    // Restoring and closing are separate messages; it is after this one that the main window is
    // checked to be enabled again and the organizer forgotten.
    Send(WM_QVX_ORGANIZERCLOSED);
    EXPECT_TRUE(m_frame.m_window.isEnabled());
    EXPECT_EQ(m_commands.GetOrganizerWindow(), nullptr);

    // Applied: the organizer's pages stay and the book is modified.
    Send(WM_QVX_OPENORGANIZER, 0, 0);
    AddText(*m_book, 1, QStringLiteral("kept"));
    // This message stands for the applied outcome: the kept states go without being put back, and
    // the book counts as changed.
    Send(WM_QVX_REFRESHPAGETHUMBS);
    EXPECT_EQ(m_commands.GetKeptPageStateCount(), 0);
    EXPECT_TRUE(m_state.IsChanged());
    EXPECT_EQ(FrameSideWindowCommandsPageTexts(*m_book, 1), QStringList{"kept"});
}

TEST_F(FrameSideWindowCommandsTest, TheOrganizersPagesAppliedStayAStepOfTheirOpenWindowsHistories)
{
    m_windows.m_organizer = &m_organizer;
    // Page 1 has its window open before the organizer starts, which is the case in which its
    // history must survive.
    m_frame.OpenPageWindows(std::vector<DWORD>{1});
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    AddText(*m_book, 1, QStringLiteral("placed"));
    // The count is taken after the placing, so the check below shows that applying neither adds a
    // step nor removes one. At least 2 means there is an earlier state to go back to.
    const int states = m_book->GetPageHistory(1)->GetStateCount();
    ASSERT_GE(states, 2);
    Send(WM_QVX_REFRESHPAGETHUMBS);
    // The open window shows the page again; it is neither closed nor opened
    // anew, so that its Undo still takes the placing back.
    EXPECT_EQ(m_frame.m_reloads, 1);
    EXPECT_EQ(m_frame.m_closeAlls, 0);
    // The one request is the test's own, made before the organizer opened.
    EXPECT_EQ(m_frame.m_pageWindowRequests.size(), 1u);
    EXPECT_EQ(m_book->GetPageHistory(1)->GetStateCount(), states);
    EXPECT_TRUE(m_book->GetPageHistory(1)->CanUndo());
}

TEST_F(FrameSideWindowCommandsTest, TheSideWindowsOpenWithTheirTitleBarsWhereTheMainWindowHasItsOwn)
{
    // Their client areas over the main window's: a window placed by the
    // main window's outer rectangle has its title bar above the screen.
    m_frame.m_window.setGeometry(40, 60, 900, 700);
    m_frame.m_window.show();
    // If the two rectangles were equal, the test could not tell placing by the client area from
    // placing by the outer frame.
    ASSERT_NE(m_frame.m_window.frameGeometry(), m_frame.m_window.geometry());
    m_windows.m_organizer = &m_organizer;
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    EXPECT_EQ(m_organizer.m_rect, m_frame.m_window.geometry());
    Send(WM_QVX_ORGANIZERCLOSED);
    m_windows.m_autoLayout = &m_autoLayout;
    Send(WM_QVX_OPENAUTOLAYOUT, 3);
    EXPECT_EQ(m_autoLayout.m_rect, m_frame.m_window.geometry());
}

// The start flag passes through unless the book was saved from the organizer in a format below 21:
// 20 turns 1 into 0, 21 leaves it. The match runs when the list has photos, the office fits, the
// start flag is set and the request is not from a conversion.
TEST_F(FrameSideWindowCommandsTest, StartFlagAndSelvaroMatchFollowTheBookAndTheRequest)
{
    m_windows.m_organizer = &m_organizer;
    struct Case {
        const char* name;
        int savedFromOrganizer;
        int format;
        int startFlag;
        int fromConversion;
        bool selvaroList;
        bool selvaroOffice;
        int expectedStart;
        int matches;
    };
    const Case cases[] = {
        {"plain", 0, 28, 1, 0, false, true, 1, 0},
        {"saved from the organizer, old container", 1, 20, 1, 0, false, true, 0, 0},
        {"saved from the organizer, container 21", 1, 21, 1, 0, false, true, 1, 0},
        {"Selvaro list and office", 0, 28, 1, 0, true, true, 1, 1},
        {"Selvaro, start flag 0", 0, 28, 0, 0, true, true, 0, 0},
        {"Selvaro, from a conversion", 0, 28, 1, 1, true, true, 1, 0},
        {"Selvaro list, other office", 0, 28, 1, 0, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        // The fake is reset in place, so the pointer in m_windows stays good and the open count
        // starts from 0 for each row.
        m_organizer = CFakeOrganizerWindow();
        m_book->savedFromOrganizer = c.savedFromOrganizer;
        m_book->formatVersion = std::uint8_t(c.format);
        m_windows.m_selvaro = c.selvaroList ? QStringList{"/s/1.jpg", "/s/2.jpg"} : QStringList();
        m_windows.m_selvaroOffice = c.selvaroOffice;
        m_commands.OnOpenOrganizer(c.startFlag, c.fromConversion);
        ASSERT_EQ(m_organizer.m_opened, 1) << c.name;
        EXPECT_EQ(m_organizer.m_opening.startFlag, c.expectedStart) << c.name;
        EXPECT_EQ(m_organizer.m_opening.organizerUsed, c.savedFromOrganizer) << c.name;
        // The photos are added and the view is switched whenever there is a list, even in the rows
        // where no match follows.
        EXPECT_EQ(m_organizer.m_added.size(), c.selvaroList ? 2 : 0) << c.name;
        EXPECT_EQ(m_organizer.m_view, c.selvaroList ? 2 : -1) << c.name;
        EXPECT_EQ(m_organizer.m_selvaroMatches, c.matches) << c.name;
        // Without this the next row would find a window already open, and its request would open
        // nothing.
        Send(WM_QVX_ORGANIZERCLOSED);
    }
}

// The command asks message 29145 first when the book is modified. No leaves the flow flag down and
// posts nothing; Yes raises it and posts the open request.
TEST_F(FrameSideWindowCommandsTest, TheAutoLayoutCommandAsksFirstForAModifiedBook)
{
    m_state.MarkChanged();
    m_questions.m_answersByMessage.insert(29145, IDNO);
    m_state.Lower(EFrameBookFlow::AutoLayoutAsked);
    m_table.Run(ID_QVX_AUTO_LAYOUT);
    // The command posts its request rather than opening the window directly, so the queue must be
    // emptied before the count means anything.
    Deliver();
    EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::AutoLayoutAsked));
    EXPECT_EQ(Posted(WM_QVX_OPENAUTOLAYOUT, 1), 0);

    // Inserting under the same number replaces the earlier No.
    m_questions.m_answersByMessage.insert(29145, IDYES);
    m_table.Run(ID_QVX_SWITCH_TO_AUTO_LAYOUT);
    Deliver();
    EXPECT_TRUE(m_state.IsUp(EFrameBookFlow::AutoLayoutAsked));
    EXPECT_EQ(Posted(WM_QVX_OPENAUTOLAYOUT, 3), 1);

    // Opened from the menu: the book's photo boxes go to the window.
    m_windows.m_autoLayout = &m_autoLayout;
    Send(WM_QVX_OPENAUTOLAYOUT, 3);
    ASSERT_EQ(m_commands.GetAutoLayoutWindow(), &m_autoLayout);
    EXPECT_EQ(m_autoLayout.m_opening.startedFromMenu, 0);
    EXPECT_EQ(m_autoLayout.m_started, 1);
    EXPECT_FALSE(m_frame.m_window.isEnabled());
    // While the auto layout window is open, the current project is that window's book and not the
    // frame's, so it is null until the layout has made one.
    EXPECT_EQ(m_commands.GetCurrentProject(), nullptr) << "the window's own book, none yet";
}

// Each row sets all four flow flags, sends the closed message and checks which follow-ups were
// posted. Nothing queued is posted when the layout came from the organizer; the organizer is
// activated instead.
TEST_F(FrameSideWindowCommandsTest, TheClosedHandlerRunsWhatTheWindowsLeftQueued)
{
    struct Case {
        const char* name;
        int fromOrganizer;
        // The closed window's own word (wParam): its flag is cleared before
        // the message arrives.
        int closedFromOrganizer;
        int newProject;
        int layoutAfterOrganizer;
        int closeAfter;
        int newPosted;
        int layoutPosted;
        int closePosted;
    };
    // A repeated layout takes precedence over closing: with both queued, only the layout is
    // posted. A new book does not hold the close back, so that row expects both.
    const Case cases[] = {
        {"nothing queued", 0, 0, 0, 0, 0, 0, 0, 0},
        {"new book", 0, 0, 1, 0, 0, 1, 0, 0},
        {"layout after the organizer", 0, 0, 0, 1, 1, 0, 1, 0},
        {"close the book", 0, 0, 0, 0, 1, 0, 0, 1},
        {"new book and close", 0, 0, 1, 0, 1, 1, 0, 1},
        {"from the organizer: nothing", 1, 0, 1, 1, 1, 0, 0, 0},
        {"the window came from the organizer", 0, 1, 1, 1, 1, 0, 0, 0},
    };
    m_windows.m_organizer = &m_organizer;
    // The organizer stays open through all rows, so that it could be activated in any of them.
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    for (const Case& c : cases) {
        // Both counters start afresh here, so that what a row finds is its own.
        m_posted.m_posted.clear();
        m_organizer.m_activated = 0;
        m_state.Put(EFrameBookFlow::AutoLayoutFromOrganizer, c.fromOrganizer);
        m_state.Put(EFrameBookFlow::NewBookAfterAutoLayout, c.newProject);
        m_state.Put(EFrameBookFlow::AutoLayoutAgain, c.layoutAfterOrganizer);
        m_state.Put(EFrameBookFlow::CloseBookAfterAutoLayout, c.closeAfter);
        Send(WM_QVX_AUTOLAYOUTCLOSED, WPARAM(c.closedFromOrganizer));
        Deliver();
        EXPECT_EQ(Posted(WM_COMMAND, ID_QVX_FILE_NEW), c.newPosted) << c.name;
        EXPECT_EQ(Posted(WM_COMMAND, ID_QVX_AUTO_LAYOUT), c.layoutPosted) << c.name;
        EXPECT_EQ(Posted(WM_QVX_ORGANIZERPROJECTCLOSED, 0), c.closePosted) << c.name;
        // Either sign alone is enough, the flag still up or the word in the message, and the
        // organizer is then activated once.
        const int organizerBack = c.fromOrganizer | c.closedFromOrganizer;
        EXPECT_EQ(m_organizer.m_activated, organizerBack) << c.name;
        // When the queued work is handled, its flags must come down, or the next closing would run
        // it again.
        if (!organizerBack) {
            EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::NewBookAfterAutoLayout)) << c.name;
            EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::AutoLayoutAgain)) << c.name;
            EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::CloseBookAfterAutoLayout)) << c.name;
        }
    }
}

// Choosing the last offered page count needs no copying: the frame takes over the very book the
// layout window made.
TEST_F(FrameSideWindowCommandsTest, TheLastPageCountTakesTheLayoutBookAsItIs)
{
    m_windows.m_autoLayout = &m_autoLayout;
    Send(WM_QVX_OPENAUTOLAYOUTFILES);
    ASSERT_EQ(m_commands.GetAutoLayoutWindow(), &m_autoLayout);
    m_state.Lower(EFrameBookFlow::AutoLayoutForFiles);
    m_autoLayout.m_book = MakeBook(FourPageBook());
    // The plain pointer is kept for comparison, because the owning pointer in the fake gives the
    // book up when the frame takes it.
    CProject* result = m_autoLayout.m_book.get();
    EXPECT_EQ(m_commands.GetCurrentProject(), result);
    m_autoLayout.m_choices = {"4", "8"};
    // Index 1 of two choices is the last one, which selects the path without a conversion.
    m_autoLayout.m_chosen = 1;

    Send(WM_QVX_AUTOLAYOUTRESULT);
    EXPECT_EQ(m_frame.GetProject(), result);
    EXPECT_EQ(m_commands.GetAutoLayoutWindow(), nullptr);
    EXPECT_EQ(m_autoLayout.m_closed, 1);
    EXPECT_TRUE(m_state.IsChanged());

    // A result that arrives with neither a window nor a book does nothing.
    Send(WM_QVX_AUTOLAYOUTRESULT);
    EXPECT_EQ(m_frame.GetProject(), result);
}

// Any choice but the last leads to a newly made book that receives the layout's pages. Here index
// 0 of "4" and "8" asks for 4 pages.
TEST_F(FrameSideWindowCommandsTest, AnotherPageCountCarriesTheLayoutOntoANewBook)
{
    WriteBookIndex();
    m_windows.m_autoLayout = &m_autoLayout;
    Send(WM_QVX_OPENAUTOLAYOUT, 1);
    ASSERT_EQ(m_commands.GetAutoLayoutWindow(), &m_autoLayout);
    m_autoLayout.m_book = MakeBook(FourPageBook());
    CProject* result = m_autoLayout.m_book.get();
    AddText(*result, 2, QStringLiteral("laid out"));
    m_autoLayout.m_choices = {"4", "8"};
    m_autoLayout.m_chosen = 0;

    Send(WM_QVX_AUTOLAYOUTRESULT);
    CProject* converted = m_frame.GetProject();
    ASSERT_NE(converted, nullptr);
    // The result is compared by address only; the layout's book may already be gone, so do not
    // read through this pointer here.
    EXPECT_NE(converted, result);
    EXPECT_EQ(converted->GetPageCount(), 4);
    EXPECT_EQ(FrameSideWindowCommandsPageTexts(*converted, 2), QStringList{"laid out"});
    // The target is held only while the conversion runs. Once the frame has the book, a pointer
    // left here would be a second claim to it.
    EXPECT_EQ(m_commands.GetConvertTarget(), nullptr);
}

// Pages are compared kind by kind, and a kind with more pages in the old book than in the new one
// brings a question and then a page dialog. Three runs cancel at the second dialog, cancel at the
// question, and go through.
TEST_F(FrameSideWindowCommandsTest, EveryChangedPageKindIsAskedAndCancelLeavesTheBook)
{
    // Old kinds a, a, b, b; the square book's a, b.
    m_book->bookSpec.GetPageWhiteBase(0)->name = QStringLiteral("a");
    m_book->bookSpec.GetPageWhiteBase(1)->name = QStringLiteral("a");
    m_book->bookSpec.GetPageWhiteBase(2)->name = QStringLiteral("b");
    m_book->bookType.convert = 0;
    auto makeTarget = [this] {
        std::unique_ptr<CProject> target = MakeBook(SquareBook());
        // The capital letter is deliberate in effect: the dialog for kind "a" asks about one page,
        // so kinds are matched without regard to case.
        target->bookSpec.GetPageWhiteBase(0)->name = QStringLiteral("A");
        target->bookSpec.GetPageWhiteBase(1)->name = QStringLiteral("b");
        return target;
    };

    // The second kind's page dialog cancelled: nothing changes.
    m_convert.m_book = makeTarget();
    m_convert.m_pageValue = 2;
    // One answer for two dialogs: the first drops page 1, and the second finds no answer left,
    // which counts as cancelled.
    m_convert.m_removeAnswers = {std::vector<WORD>{1}};
    m_questions.m_answersByMessage.insert(9020, IDOK);
    int questions = 0;
    m_questions.m_shown.clear();
    m_convert.m_removals.clear();
    m_commands.OnConvertBook();
    EXPECT_EQ(m_frame.GetProject(), m_book);
    EXPECT_EQ(m_commands.GetConvertTarget(), nullptr);
    ASSERT_EQ(m_convert.m_removals.size(), 2);
    EXPECT_EQ(m_convert.m_removals[0].kind, QStringLiteral("a"));
    // Two old pages of kind "a" face one in the new book, which leaves one to drop.
    EXPECT_EQ(m_convert.m_removals[0].count, 1);
    EXPECT_EQ(m_convert.m_removals[1].kind, QStringLiteral("b"));
    for (const auto& shown : m_questions.m_shown)
        questions += shown.first == 9020 ? 1 : 0;
    // The question comes once per kind, not once per conversion.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(m_questions.m_shownTypes.front(), kFrameBoxWarning | 0x1u) << "OK and Cancel";

    // Cancel at the question itself.
    m_convert.m_book = makeTarget();
    m_questions.m_answersByMessage.insert(9020, IDCANCEL);
    m_convert.m_removals.clear();
    m_commands.OnConvertBook();
    EXPECT_EQ(m_frame.GetProject(), m_book);
    // Cancelling the question ends the command before a page dialog appears.
    EXPECT_TRUE(m_convert.m_removals.isEmpty());

    // Both dialogs answered: the new book replaces the old one.
    m_convert.m_book = makeTarget();
    CProject* target = m_convert.m_book.get();
    m_questions.m_answersByMessage.insert(9020, IDOK);
    // The numbers are pages of the whole book, not places within a kind. Dropping 0 and 3 leaves
    // old pages 1 and 2, which become pages 0 and 1 of the new book.
    m_convert.m_removeAnswers = {std::vector<WORD>{0}, std::vector<WORD>{3}};
    AddText(*m_book, 1, QStringLiteral("second a"));
    AddText(*m_book, 2, QStringLiteral("first b"));
    m_commands.OnConvertBook();
    ASSERT_EQ(m_frame.GetProject(), target);
    EXPECT_EQ(FrameSideWindowCommandsPageTexts(*target, 0), QStringList{"second a"});
    EXPECT_EQ(FrameSideWindowCommandsPageTexts(*target, 1), QStringList{"first b"});
    EXPECT_TRUE(m_state.IsChanged());
    EXPECT_EQ(m_questions.m_shown.back().first, 9015);
}

// The notice that the book was converted is read before the organizer the
// conversion came from opens again: come up while the notice waited, that
// window, modal over the main window, would stand over the notice. The
// reopened organizer still starts while the reopen flag is up.
TEST_F(FrameSideWindowCommandsTest, AConversionFromTheOrganizerReopensItAfterItsNotice)
{
    m_windows.m_organizer = &m_organizer;
    Send(WM_QVX_OPENORGANIZER, 1, 0);
    ASSERT_EQ(m_commands.GetOrganizerWindow(), &m_organizer);
    m_posted.m_posted.clear();
    // Marks the conversion as started from the organizer, which is what makes the command close
    // that window and ask for it again.
    m_organizer.m_converting = 1;
    m_convert.m_book = MakeBook(FourPageBook());
    CProject* target = m_convert.m_book.get();
    // Starts at a value that no count can have, so the check for 0 also fails if the notice never
    // appears.
    int reopensPostedWhileShown = -1;
    bool organizerClosedWhileShown = false;
    m_questions.m_whileShown = [&](int message) {
        if (message != 9015)
            return;
        // Emptying the queue while the notice is up brings any reopening posted too early into the
        // count; left in the queue, it would be missed.
        Deliver();
        reopensPostedWhileShown = Posted(WM_QVX_OPENORGANIZER, 1);
        organizerClosedWhileShown = m_organizer.m_closed == 1 && !m_commands.GetOrganizerWindow();
    };
    m_commands.OnConvertBook();
    ASSERT_EQ(m_frame.GetProject(), target);
    EXPECT_EQ(reopensPostedWhileShown, 0);
    EXPECT_TRUE(organizerClosedWhileShown);
    Deliver();
    ASSERT_EQ(Posted(WM_QVX_OPENORGANIZER, 1), 1);
    EXPECT_TRUE(m_state.IsUp(EFrameBookFlow::OrganizerReopening));

    // The posted reopening, then what the reopened organizer posted as it
    // opened (its own start), then the flag goes.
    m_organizer.m_converting = 0;
    Send(WM_QVX_OPENORGANIZER, 1, 1);
    // The same fake window serves both openings, so the count is 2.
    EXPECT_EQ(m_organizer.m_opened, 2);
    EXPECT_EQ(m_organizer.m_opening.book, target);
    EXPECT_TRUE(m_state.IsUp(EFrameBookFlow::OrganizerReopening));
    // Called without a receiver, this delivers the events posted to all objects of this thread.
    // Deliver would cover the main window alone, and the flag comes down through a posted event.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(m_state.IsUp(EFrameBookFlow::OrganizerReopening));
}

// With no pages left for a kind, message 9021 takes the place of 9020 and names the new book. A
// book type that must convert gets a box with OK alone, yet cancelling the page dialog still keeps
// the old book.
TEST_F(FrameSideWindowCommandsTest, NoPagesLeftAndBookTypesThatMustConvert)
{
    m_book->bookSpec.GetPageWhiteBase(2)->name = QStringLiteral("b");
    m_book->bookType.convert = 1;
    m_convert.m_book = MakeBook(SquareBook());
    m_convert.m_book->bookSpec.GetPageWhiteBase(1)->name = QStringLiteral("b");
    m_convert.m_pageValue = 0;
    m_convert.m_displayName = QStringLiteral("Square book");
    m_commands.OnConvertBook();
    ASSERT_FALSE(m_questions.m_shown.isEmpty());
    EXPECT_EQ(m_questions.m_shown.front().first, 9021);
    EXPECT_EQ(m_questions.m_shown.front().second, QStringLiteral("Square book"));
    EXPECT_EQ(m_questions.m_shownTypes.front(), kFrameBoxWarning | MB_OK) << "OK only";
    EXPECT_EQ(m_frame.GetProject(), m_book) << "the page dialog was cancelled";
}

// A book whose opening has finished gets a message before the conversion dialog: 9023 with OK and
// Cancel, or 9024 with OK alone if its type must convert. A new book gets none.
TEST_F(FrameSideWindowCommandsTest, AnOpenedBookHearsOfItsConversionFirst)
{
    struct Case {
        const char* trace;
        int openFinished, convert, answer;
        std::vector<int> shown;
        int convertAsked;
    };
    // In the last row the scripted Cancel has no effect: 9024 offers no choice, so the conversion
    // dialog is asked for all the same.
    const Case cases[] = {
        {"new book: straight on", 0, 0, IDOK, {}, 1},
        {"opened book: may not fit, OK", 1, 0, IDOK, {9023}, 1},
        {"opened book: may not fit, Cancel", 1, 0, IDCANCEL, {9023}, 0},
        {"opened book of a type that converts", 1, 1, IDCANCEL, {9024}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        m_book->openFinished = c.openFinished;
        m_book->bookType.convert = c.convert;
        m_questions.m_shown.clear();
        m_questions.m_shownTypes.clear();
        m_questions.m_answersByMessage = {{9023, c.answer}, {9024, c.answer}};
        m_convert.m_convertAsked = 0;
        // The conversion dialog itself is refused in every row, so the book stays the same and can
        // serve the next row.
        m_convert.m_convertOk = false;
        m_commands.OnConvertBook();
        std::vector<int> shown;
        for (const auto& message : m_questions.m_shown)
            shown.push_back(message.first);
        EXPECT_EQ(shown, c.shown);
        if (!shown.empty()) {
            EXPECT_EQ(m_questions.m_shownTypes.front(), c.convert ? UINT(MB_OK) : 0x1u);
        }
        EXPECT_EQ(m_convert.m_convertAsked, c.convertAsked);
        EXPECT_EQ(m_frame.GetProject(), m_book);
    }
}

// A copy that fails must leave everything as it was: the frame keeps its book, the cached board
// file stays on disk, the target is dropped, and 9019 is the last message shown.
TEST_F(FrameSideWindowCommandsTest, AFailedCopyKeepsTheBookWithItsBoards)
{
    const QString board = QDir(GetAppFolderPath(APPFOLDER_BOARD_CACHE)).filePath(QStringLiteral("77.jpg"));
    ASSERT_TRUE(WriteTestJpeg(board, 8, 8));
    m_convert.m_book = std::make_unique<CProject>(); // never created: nothing to copy onto
    m_commands.OnConvertBook();
    EXPECT_EQ(m_frame.GetProject(), m_book);
    EXPECT_EQ(m_commands.GetConvertTarget(), nullptr);
    EXPECT_TRUE(QFileInfo(board).isFile());
    ASSERT_FALSE(m_questions.m_shown.isEmpty());
    EXPECT_EQ(m_questions.m_shown.back().first, 9019);
}

TEST_F(FrameSideWindowCommandsTest, LookupsFollowTheActivePageAndTheOrganizerPane)
{
    EXPECT_EQ(m_commands.GetActivePageThumbData(), nullptr) << "no active page window";

    const QString name = m_book->bookSpec.GetPageName(0);
    m_frame.m_activePage = name;
    // Slot 0 stays empty, so a lookup that picked the wrong position would give null instead of
    // the list.
    m_book->pageOrganizerLists.resize(2);
    m_book->pageOrganizerLists[1] = std::make_unique<CKD_ThumbnailDataManager>();
    m_pane.m_pages = {QStringLiteral("other")};
    EXPECT_EQ(m_commands.GetActivePageThumbData(), nullptr) << "the pane does not list the page";
    // The page's position in the pane selects the book's list: found at 1, it gives
    // pageOrganizerLists[1]. The upper-case name shows that letter case is ignored.
    m_pane.m_pages = {QStringLiteral("other"), name.toUpper()};
    EXPECT_EQ(m_commands.GetActivePageThumbData(), m_book->pageOrganizerLists[1].get());

    CKD_ThumbnailDataManager list;
    auto plain = std::make_shared<CQVXOrgThumbnailData>();
    plain->m_path = QStringLiteral("/photos/a.jpg");
    plain->m_rotation = 90;
    auto copied = std::make_shared<CQVXOrgThumbnailData>();
    copied->m_path = QStringLiteral("/photos/b.jpg");
    copied->m_workingCopy = QStringLiteral("/work/b.jpg");
    copied->m_rotation = 270;
    // An empty entry at the front: the lookup has to step over it to reach the photos behind.
    list.Add(nullptr);
    list.Add(plain);
    list.Add(copied);
    EXPECT_EQ(m_commands.GetOrganizerImageAngle(QStringLiteral("/photos/a.jpg")), 0.0) << "no list yet";
    m_pane.m_list = &list;
    EXPECT_EQ(m_commands.GetOrganizerImageAngle(QStringLiteral("/PHOTOS/A.JPG")), 90.0);
    // A photo is also found by its working copy, not just by its original path. The two rotations
    // differ, so the answer shows which entry was hit.
    EXPECT_EQ(m_commands.GetOrganizerImageAngle(QStringLiteral("/work/b.jpg")), 270.0);
    EXPECT_EQ(m_commands.GetOrganizerImageAngle(QStringLiteral("/photos/c.jpg")), 0.0);
    EXPECT_EQ(m_pane.m_locks, m_pane.m_unlocks);
    // Four lookups but three locks: the first had no list and took none. A lookup that finds
    // nothing must still unlock.
    EXPECT_EQ(m_pane.m_locks, 3);
}

// Opening a template hands the frame's own book to the organizer and empties the photo boxes,
// keeping the boxes themselves. Without an organizer window the call fails and the main window
// stays enabled.
TEST_F(FrameSideWindowCommandsTest, ATemplateOpensIntoTheOrganizerWithoutTheUsersPhotos)
{
    EXPECT_FALSE(m_commands.OpenTemplateInOrganizer()) << "no organizer window to make";
    EXPECT_TRUE(m_frame.m_window.isEnabled());

    CQVXLayerManagerList* history = m_book->GetPageHistory(2);
    std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    ASSERT_NE(state, nullptr);
    auto photo = std::make_unique<CQVX_LayerObject_Box>();
    // The box gets real pixels, so that the last check sees a picture removed and not one that was
    // never there.
    photo->picture = std::make_unique<CKD_DibBuffer>();
    ASSERT_TRUE(CreateDibBuffer(photo->picture.get(), 4, 4, 24, 0xFFFFFF, 0));
    photo->path = QStringLiteral("/photos/a.jpg");
    state->AddObject(std::move(photo));
    // As in AddText, the photo becomes part of the book only with this push.
    history->Push(*state);

    m_windows.m_organizer = &m_organizer;
    ASSERT_TRUE(m_commands.OpenTemplateInOrganizer());
    EXPECT_FALSE(m_frame.m_window.isEnabled());
    EXPECT_EQ(m_commands.GetOrganizerWindow(), &m_organizer);
    EXPECT_TRUE(m_state.IsUp(EFrameBookFlow::TemplateInOrganizer));
    EXPECT_EQ(m_organizer.m_opening.templateMode, 1);
    EXPECT_EQ(m_organizer.m_opening.bookSupplied, 1);
    EXPECT_EQ(m_organizer.m_opening.book, m_book);
    // The state is fetched anew from the book, since the copy pushed above would not show what
    // opening the template changed. The photo box is expected as the page's first object.
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(m_book->GetCurrentState(2)->GetObjectAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->picture) << "the user's photo is let go";
}

} // namespace
