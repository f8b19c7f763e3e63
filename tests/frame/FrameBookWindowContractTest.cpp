// The frame's book, window and open roles: the same cases on the frame's
// adapter over a real frame and on the fake the book commands' tests use.

#include "frame/CFrameBookState.h"
#include "frame/CFrameBookWindow.h"
#include "frame/CProjectSession.h"
#include "foundation/AppFolders.h"
#include "frame/IFrameSideWindowState.h"
#include "model/CQVXLayerManagerList.h"
#include "project/CProject.h"

#include "support/FakeFrameBookWindow.h"
#include "support/FrameOverFakes.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The frame's adapter, made as the frame makes its own, once the frame has
// its project roles.
class CRealBookWindow : private CFrameOverFakes {
public:
    CRealBookWindow()
    {
        EXPECT_TRUE(CreateFrame());
    }
    IFrameBookWindow& Book() { return m_adapter; }
    IFrameOpenHost& Open() { return m_adapter; }
    IFramePageWindowList& Pages() { return m_adapter; }
    IFrameSideWindowState& Side() { return m_adapter; }
    bool IsModified() const { return m_frame.IsBookModified(); }

private:
    CFrameBookWindow m_adapter{m_frame};
};

class CFrameBookWindowFakeSubject {
public:
    IFrameBookWindow& Book() { return m_fake; }
    IFrameOpenHost& Open() { return m_fake; }
    IFramePageWindowList& Pages() { return m_fake; }
    IFrameSideWindowState& Side() { return m_fake; }
    bool IsModified() const { return m_state.IsChanged(); }

private:
    CFrameBookState m_state;
    CFakeFrameBookWindow m_fake{m_state};
};

template <class Subject>
class FrameBookWindowContractTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(CreateBook()); }

    std::unique_ptr<Subject> subject = std::make_unique<Subject>();
};

using FrameBookWindowSubjects = ::testing::Types<CRealBookWindow, CFrameBookWindowFakeSubject>;
TYPED_TEST_SUITE(FrameBookWindowContractTest, FrameBookWindowSubjects);

} // namespace

TYPED_TEST(FrameBookWindowContractTest, WithoutABookTheSessionIsEmptyAndNoWindowIsOpen)
{
    IFrameBookWindow& book = this->subject->Book();
    IFrameOpenHost& open = this->subject->Open();
    EXPECT_EQ(book.GetProject(), nullptr);
    ASSERT_NE(open.GetProjectSession(), nullptr);
    EXPECT_EQ(open.GetProjectSession()->GetBook(), nullptr);
    EXPECT_EQ(open.GetOrganizerModified(), -1);
    EXPECT_TRUE(this->subject->Pages().GetOpenPageIndices().empty());
    EXPECT_TRUE(this->subject->Pages().GetActivePageName().isEmpty());
    EXPECT_TRUE(book.CloseAllPageWindows());
    // Without an organizer window its close does nothing.
    open.CloseOrganizerWindow();
    EXPECT_EQ(open.GetOrganizerModified(), -1);
    // Without an automatic-layout window its close does nothing and succeeds.
    EXPECT_TRUE(open.CloseAutoLayoutWindow());
}

TYPED_TEST(FrameBookWindowContractTest, TheAttachedBookIsTheSessionsUntilItIsLetGo)
{
    IFrameBookWindow& book = this->subject->Book();
    CProjectSession* session = this->subject->Open().GetProjectSession();
    ASSERT_NE(session, nullptr);
    CProject* attached = this->project.release();
    book.AttachProject(attached);
    EXPECT_EQ(book.GetProject(), attached);
    EXPECT_EQ(session->GetBook(), attached);
    EXPECT_FALSE(this->subject->IsModified());
    // The same book again changes nothing.
    book.AttachProject(attached);
    EXPECT_EQ(book.GetProject(), attached);

    book.AttachProject(nullptr);
    EXPECT_EQ(book.GetProject(), nullptr);
    EXPECT_EQ(session->GetBook(), nullptr);
}

TYPED_TEST(FrameBookWindowContractTest, APageOfTheBookOpensOnceAndOnlyWithABook)
{
    IFrameBookWindow& book = this->subject->Book();
    const DWORD first[] = {0};
    book.OpenPageWindows(first);
    EXPECT_TRUE(this->subject->Pages().GetOpenPageIndices().empty());

    book.AttachProject(this->project.release());
    // The same page twice and one past the book: one window.
    const DWORD asked[] = {0, 0, 999};
    book.OpenPageWindows(asked);
    EXPECT_EQ(this->subject->Pages().GetOpenPageIndices(), std::vector<DWORD>{0});
    book.OpenPageWindows(first);
    EXPECT_EQ(this->subject->Pages().GetOpenPageIndices(), std::vector<DWORD>{0});
}

TYPED_TEST(FrameBookWindowContractTest, ReloadingThePageWindowsKeepsThemAndTheirHistories)
{
    IFrameBookWindow& book = this->subject->Book();
    book.AttachProject(this->project.release());
    const DWORD first[] = {0};
    book.OpenPageWindows(first);
    CQVXLayerManagerList* history = book.GetProject()->GetPageHistory(0);
    ASSERT_NE(history, nullptr);
    // A step made elsewhere, as the organizer makes one.
    history->Push(*history->GetCurrent(false));
    const int states = history->GetStateCount();
    this->subject->Pages().ReloadPageWindows();
    EXPECT_EQ(this->subject->Pages().GetOpenPageIndices(), std::vector<DWORD>{0});
    EXPECT_EQ(history->GetStateCount(), states);
    EXPECT_TRUE(history->CanUndo());
}

// A new book takes the organizer pane's folder watches away for its dialog
// and gives them back when it is cancelled: each folder comes back once, and
// a taken pane watches nothing until then.
TYPED_TEST(FrameBookWindowContractTest, TheOrganizerPanesWatchesAreTakenAndGivenBack)
{
    IFrameSideWindowState& side = this->subject->Side();
    EXPECT_TRUE(side.TakeOrganizerPaneWatches().isEmpty());
    const QString summer = FixturePath(QStringLiteral("photos/summer"));
    const QString winter = FixturePath(QStringLiteral("photos/winter"));
    ASSERT_TRUE(QDir().mkpath(summer) && QDir().mkpath(winter));
    const QString work = GetAppFolderPath(APPFOLDER_CACHE) + QStringLiteral("/CopyImage");
    ASSERT_TRUE(QDir().mkpath(work));

    side.RestoreOrganizerPaneWatches({summer, QString(), winter, summer, work});
    const QStringList taken = side.TakeOrganizerPaneWatches();
    EXPECT_EQ(taken, (QStringList{summer, winter}));
    EXPECT_TRUE(side.TakeOrganizerPaneWatches().isEmpty()) << "the pane still watches";
    side.RestoreOrganizerPaneWatches(taken);
    EXPECT_EQ(side.TakeOrganizerPaneWatches(), taken);
}
