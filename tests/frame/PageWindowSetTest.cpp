// The page-window bookkeeping driven without windows: the limit and the
// activation order, pages skipped or only activated, the memory stop, the
// closing reports, re-keying after a reorder and closing all.

#include "frame/CPageWindowSet.h"
#include "platform/CWorkCopyWriter.h"
#include "ui/ProgramCommands.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeFrameAppServices.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakePageWindowHost.h"
#include "support/ProjectFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A book of `count` pages named "P0", "P1", ... whose histories hold
// `states` states each.
std::unique_ptr<CProject> MakeNamedBook(int count, int states = 1)
{
    auto book = std::make_unique<CProject>();
    for (int i = 0; i < count; ++i) {
        auto history = std::make_unique<CQVXLayerManagerList>();
        for (int s = 0; s < states; ++s)
            history->Push(CQVXLayerManager());
        // Histories and names grow in step, so index i means the same page in both.
        book->pages.push_back(std::move(history));
        book->bookSpec.pageNames << QStringLiteral("P%1").arg(i);
    }
    return book;
}

// The set and its fake host refer to each other: the set gets the host in its constructor, and
// SetUp gives the host the set once both exist. m_set comes last because it is built from the
// members above it.
class PageWindowSetTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_set = &m_set; }

    void Open(std::vector<DWORD> pages) { m_set.OnPageWindows(CPageWindowSet::kOpenPages, pages); }
    // Turns the windows back into page numbers, least recently activated first.
    std::vector<int> OrderPages() const
    {
        std::vector<int> pages;
        for (QObject* w : m_set.GetWindowOrder())
            pages.push_back(CFakePageWindowHost::PageOf(w));
        return pages;
    }

    // Eight pages leave some unopened in each test, and three states per history make a reduction
    // to one visible.
    std::unique_ptr<CProject> m_book = MakeNamedBook(8, 3);
    CFakePageWindowHost m_host;
    CFakeFrameAppServices m_app;
    CFakeFrameQuestions m_questions;
    // The book is asked for through m_book at each call, so a test may put another book there
    // after the set was built.
    CPageWindowSet m_set{m_host, m_host, m_app, m_questions, [this] { return m_book.get(); }};
};

TEST_F(PageWindowSetTest, ASeventhPageClosesTheLeastRecentlyActivatedWindow)
{
    Open({0, 1, 2, 3, 4, 5});
    ASSERT_EQ(m_set.GetWindowCount(), 6);
    EXPECT_EQ(OrderPages(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // One reload for the whole list of six new windows, not one for each.
    EXPECT_EQ(m_host.m_calls.count(QStringLiteral("reloadTemplates")), 1);

    // Re-activation moves a window to the end of the order.
    m_set.OnPageActivated(546, 0);
    EXPECT_EQ(OrderPages(), (std::vector<int>{1, 2, 3, 4, 5, 0}));

    m_host.m_calls.clear();
    Open({6});
    // Room is made before the new window is created, so the close has to be the very first call.
    EXPECT_EQ(m_host.m_calls.indexOf(QStringLiteral("close 1")), 0);
    EXPECT_LT(m_host.m_calls.indexOf(QStringLiteral("close 1")), m_host.m_calls.indexOf(QStringLiteral("create 6")));
    EXPECT_EQ(m_set.GetWindowCount(), 6);
    EXPECT_EQ(m_set.FindDocumentWnd(QStringLiteral("P1")), nullptr);
    // From 1, 2, 3, 4, 5, 0 the oldest entry, page 1, drops out and page 6 joins at the end. Page
    // 0 survives because it was activated again.
    EXPECT_EQ(OrderPages(), (std::vector<int>{2, 3, 4, 5, 0, 6}));
    EXPECT_TRUE(m_host.m_calls.contains(QStringLiteral("select 6")));
    EXPECT_TRUE(m_host.m_calls.contains(QStringLiteral("templates 6")));
    EXPECT_TRUE(m_host.m_calls.contains(QStringLiteral("organizer 6")));
}

TEST_F(PageWindowSetTest, OpenPagesAreOnlyActivatedAndUnlistedPagesSkipped)
{
    m_host.m_unlisted = {2};
    // One entry of each sort: 0 is created, 2 is unlisted by the host, the second 0 finds its
    // window open, and 9 lies outside the eight pages.
    Open({0, 2, 0, 9});
    EXPECT_EQ(m_set.GetWindowCount(), 1);
    EXPECT_EQ(m_host.m_calls.count(QStringLiteral("create 0")), 1);
    EXPECT_TRUE(m_host.m_calls.contains(QStringLiteral("activate 0")));
    EXPECT_FALSE(m_host.m_calls.contains(QStringLiteral("create 2")));

    // Nothing was created: the page-template categories are not reloaded.
    m_host.m_calls.clear();
    Open({0});
    EXPECT_EQ(m_host.m_calls, QStringList{QStringLiteral("activate 0")});
}

TEST_F(PageWindowSetTest, AWorkingSetOverTheLimitStopsTheRestOfTheList)
{
    Open({0});
    // Set after page 0 was opened, so the remaining count of one shows that the limit stops new
    // windows and does not close old ones.
    m_app.m_withinLimit = false;
    Open({1, 2});
    EXPECT_EQ(m_set.GetWindowCount(), 1);
    // One question for two refused pages: the first refusal ends the run through the list.
    ASSERT_EQ(m_questions.m_shown.size(), 1);
    EXPECT_EQ(m_questions.m_shown.first().first, 30008);
    EXPECT_TRUE(m_questions.m_shownTypes.first() & kFrameBoxWarning);
}

TEST_F(PageWindowSetTest, ClosingReportsEmptyTheBoxPaneWithTheLastWindow)
{
    Open({0, 1});
    m_host.m_calls.clear();
    // A report without a page, or for a page without a window, changes nothing.
    m_set.OnPageActivated(546, -1);
    m_set.OnPageActivated(16, -1);
    // Page 5 is in the book but has no window.
    m_set.OnPageActivated(16, 5);
    EXPECT_TRUE(m_host.m_calls.isEmpty());
    EXPECT_EQ(m_set.GetWindowCount(), 2);
    EXPECT_EQ(OrderPages(), (std::vector<int>{0, 1}));

    m_set.OnPageActivated(16, 0);
    // Page 1 still has its window at this point; the box pane may be emptied when that one goes as
    // well.
    EXPECT_FALSE(m_host.m_calls.contains(QStringLiteral("clearBoxes")));
    m_set.OnPageActivated(16, 1);
    EXPECT_EQ(m_set.GetWindowCount(), 0);
    EXPECT_TRUE(m_set.GetWindowOrder().empty());
    EXPECT_EQ(m_host.m_calls.count(QStringLiteral("clearBoxes")), 1);
}

TEST_F(PageWindowSetTest, ClosingPagesReducesTheirHistoriesAndDestroysTheirWindows)
{
    Open({0, 1});
    // Page 1 has a window and page 3 has none. Both histories must shrink from three states to
    // one, while page 0, which is not in the list, keeps its three.
    m_set.OnPageWindows(CPageWindowSet::kClosePages, {1, 3});
    EXPECT_TRUE(m_host.m_calls.contains(QStringLiteral("destroy 1")));
    EXPECT_EQ(m_set.FindDocumentWnd(QStringLiteral("P1")), nullptr);
    EXPECT_NE(m_set.FindDocumentWnd(QStringLiteral("P0")), nullptr);
    EXPECT_EQ(m_book->GetPageHistory(1)->GetStateCount(), 1);
    EXPECT_EQ(m_book->GetPageHistory(3)->GetStateCount(), 1);
    EXPECT_EQ(m_book->GetPageHistory(0)->GetStateCount(), 3);
    EXPECT_EQ(OrderPages(), (std::vector<int>{0}));
}

TEST_F(PageWindowSetTest, ReKeyingFindsAWindowUnderItsPagesNewPosition)
{
    // Two pages make the list a plain swap, which reads the same as "old to new" and as "new to
    // old". This test therefore does not tell which of the two the list means.
    m_book = MakeNamedBook(2);
    for (int i = 0; i < 2; ++i) {
        // MakeNamedBook adds no organizer lists; there has to be one for each page if they are to
        // move with the pages.
        m_book->pageOrganizerLists.push_back(std::make_unique<CKD_ThumbnailDataManager>());
    }
    // A plain pointer to recognize the list by after the swap; the book still owns it.
    CKD_ThumbnailDataManager* firstList = m_book->pageOrganizerLists[0].get();
    Open({0});
    QObject* window = m_set.FindDocumentWnd(QStringLiteral("P0"));
    ASSERT_NE(window, nullptr);

    m_set.OnPageWindows(CPageWindowSet::kRekeyPages, {1, 0});
    // The names stay with the positions here, so the window of the former page 0 is now found as
    // P1.
    EXPECT_EQ(m_set.FindDocumentWnd(QStringLiteral("P1")), window);
    EXPECT_EQ(m_set.FindDocumentWnd(QStringLiteral("P0")), nullptr);
    EXPECT_TRUE(m_host.m_calls.contains(QStringLiteral("rebind 0 1")));
    EXPECT_EQ(m_book->pageOrganizerLists[1].get(), firstList);

    // A list that is no permutation of the pages changes nothing.
    struct SCase {
        const char* name;
        std::vector<DWORD> list;
    };
    // For a book of two pages a valid list holds 0 and 1 once each. These three break that by
    // length, by repetition and by range.
    const SCase cases[] = {{"too short", {0}}, {"repeated", {0, 0}}, {"outside", {0, 2}}};
    for (const SCase& c : cases) {
        m_host.m_calls.clear();
        m_set.OnPageWindows(CPageWindowSet::kRekeyPages, c.list);
        // The expected state is the one after the good swap above, since none of the bad lists may
        // undo or repeat it.
        EXPECT_EQ(m_set.FindDocumentWnd(QStringLiteral("P1")), window) << c.name;
        EXPECT_TRUE(m_host.m_calls.isEmpty()) << c.name;
        EXPECT_EQ(m_book->pageOrganizerLists[1].get(), firstList) << c.name;
    }
}

TEST_F(PageWindowSetTest, TheWindowListActivatesOnlyOpenPages)
{
    Open({0, 1});
    m_host.m_calls.clear();
    m_set.OnActivatePageWindow(ID_QVX_PAGE_WINDOW_FIRST + 1);
    // Page 4 exists but has no window, and the next command lies past the end of the range.
    // Neither may reach the host.
    m_set.OnActivatePageWindow(ID_QVX_PAGE_WINDOW_FIRST + 4);
    m_set.OnActivatePageWindow(ID_QVX_PAGE_WINDOW_LAST + 1);
    EXPECT_EQ(m_host.m_calls, QStringList{QStringLiteral("activate 1")});
}

// Needs a book from CProjectFixture, because closing all writes work copies to the page data
// folder.
TEST(PageWindowSetBookTest, ClosingAllWritesEveryWorkCopyAndLeavesOneStatePerHistory)
{
    CProjectFixture fixture;
    ASSERT_TRUE(fixture.CreateBook());
    CProject& book = *fixture.project;
    // Runs over the whole book although two pages are opened below: the files and histories at the
    // end are checked for pages without a window as well.
    for (int page = 0; page < book.GetPageCount(); ++page)
        fixture.ChangePage(page, [](CQVXLayerManager&) {});

    CFakePageWindowHost host;
    CFakeFrameAppServices app;
    CFakeFrameQuestions questions;
    CPageWindowSet set(host, host, app, questions, [&book] { return &book; });
    host.m_set = &set;
    set.OpenPages(std::vector<DWORD>{0, 1});
    host.m_calls.clear();

    EXPECT_TRUE(set.CloseAllPageWindows());
    EXPECT_EQ(set.GetWindowCount(), 0);
    // The closing state has to be over again once the call returns.
    EXPECT_FALSE(set.IsClosingAll());
    EXPECT_EQ(host.m_calls.first(), QStringLiteral("clearTemplates"));
    EXPECT_TRUE(host.m_calls.contains(QStringLiteral("destroy 0")));
    EXPECT_TRUE(host.m_calls.contains(QStringLiteral("destroy 1")));
    // The writer has to be finished before the files are looked for.
    ASSERT_TRUE(WorkCopyWriter().Finish());
    const QString folder = GetAppFolderPath(APPFOLDER_PAGEDATA);
    for (int page = 0; page < book.GetPageCount(); ++page) {
        // The page number is padded to three digits, so page 7 is looked for as 007.tmp.
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/%1.tmp").arg(page, 3, 10, QLatin1Char('0'))))
            << page;
        EXPECT_EQ(book.GetPageHistory(page)->GetStateCount(), 1) << page;
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Slopy.tmp")));
}

} // namespace
