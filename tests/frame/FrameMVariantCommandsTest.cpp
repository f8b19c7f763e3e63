// The M-variant book's guide and page marks, built without a frame: the fake
// host records what the commands ask of the frame.

#include "frame/CFrameMVariantCommands.h"

#include "platform/AppMessageNumbers.h"

#include "support/FakeFrameBookDialogs.h"
#include "support/FakeFrameMVariantHost.h"
#include "support/FakeFrameOpenDialogs.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// Sets the fake book and dialog answers, runs the guide and checks what was posted to the host and
// which pages are marked as not loaded. The commands keep the marks themselves and also pass them
// on to the host, so the tests count both. The book and both dialog fakes are put in place before
// the first command runs.
class FrameMVariantCommandsTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        m_host.m_book = project.get();
        m_commands.SetBookDialogs(m_bookDialogs);
        m_commands.SetOpenDialogs(m_openDialogs);
    }

    // Asks the commands page by page over the fixture's own book, whichever book is attached.
    int MarkedPages() const
    {
        int marked = 0;
        for (int page = 0; page < project->GetPageCount(); ++page)
            marked += m_commands.IsPageNotLoaded(page) ? 1 : 0;
        return marked;
    }

    CFakeFrameMVariantHost m_host;
    CFakeFrameBookDialogs m_bookDialogs;
    CFakeFrameOpenDialogs m_openDialogs;
    CFrameMVariantCommands m_commands{m_host};
};

// Answer 0 requests loading everything, 1 requests the page selection, and -1 posts nothing and
// marks every page. With a converting type the guide is not shown, so the -1 set there has no
// effect.
TEST_F(FrameMVariantCommandsTest, TheGuidesAnswerPostsTheLoadOrMarksEveryPage)
{
    struct Case {
        int convert;
        int answer;
        int guides;
        std::vector<UINT> requests;
        bool allMarked;
    };
    // The cancelled case comes last: the loop clears the host's records, but not the marks the
    // commands keep.
    const Case cases[] = {
        {1, -1, 0, {WM_QVX_MPROJECTOPENALL}, false}, // a converting type loads everything unasked
        {0, 0, 1, {WM_QVX_MPROJECTOPENALL}, false},
        {0, 1, 1, {WM_QVX_MPROJECTSELECTPAGES}, false},
        {0, -1, 1, {}, true}, // cancelled: every page waits for its window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "convert " << c.convert << " answer " << c.answer);
        m_host.m_requests.clear();
        m_openDialogs.m_guides = 0;
        m_openDialogs.m_guideChoice = c.answer;
        project->bookType.convert = c.convert;
        m_commands.OnMProjectGuide();
        EXPECT_EQ(m_openDialogs.m_guides, c.guides);
        EXPECT_EQ(m_host.m_requests, c.requests);
        EXPECT_EQ(MarkedPages(), c.allMarked ? project->GetPageCount() : 0);
        EXPECT_EQ(m_host.m_marks.size(), c.allMarked ? size_t(project->GetPageCount()) : 0u);
        m_host.m_marks.clear();
    }
    // The guide only posts requests; no answer may start a load by itself.
    EXPECT_TRUE(m_bookDialogs.m_loads.isEmpty());
}

// Cancelling the guide marks every page, and the marks last only as long as the same book stays
// attached.
TEST_F(FrameMVariantCommandsTest, MarksBelongToTheirBook)
{
    // A type that does not convert is needed here, or the guide would not ask and nothing would be
    // marked.
    project->bookType.convert = 0;
    m_openDialogs.m_guideChoice = -1;
    m_commands.OnMProjectGuide();
    ASSERT_EQ(MarkedPages(), project->GetPageCount());

    // The same book attached again keeps them; another book drops them.
    m_commands.OnBookAttached(project.get());
    EXPECT_EQ(MarkedPages(), project->GetPageCount());
    CProject other;
    m_commands.OnBookAttached(&other);
    // Still counted over the first book's pages, so 0 means the old marks are gone and not just
    // that the other book has no pages.
    EXPECT_EQ(MarkedPages(), 0);
    // Without a book nothing is asked.
    const int guides = m_openDialogs.m_guides;
    m_host.m_book = nullptr;
    m_commands.OnMProjectGuide();
    EXPECT_EQ(m_openDialogs.m_guides, guides);
}

} // namespace
