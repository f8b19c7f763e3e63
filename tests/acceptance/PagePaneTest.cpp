// The page pane as a user opens one page after another from it: the list
// stays where it was scrolled, so the next thumbnail aimed at is still under
// the pointer.

#include "AcceptanceTest.h"

#include "editor/CQVXImageWnd.h"
#include "frame/CMainFrame.h"
#include "panes/CPagePane.h"
#include "panes/CQVXPageThumbnailWnd.h"

#include "support/TestWait.h"

#include <QDockWidget>
#include <QTest>

TEST_F(CAcceptanceTest, OpeningPagesFromThePagePaneKeepsItsScrollPosition)
{
    StartWithNewBook();
    CPagePane* pane = nullptr;
    for (QDockWidget* dock : Frame().findChildren<QDockWidget*>())
        if (auto* pages = dynamic_cast<CPagePane*>(dock))
            pane = pages;
    ASSERT_NE(pane, nullptr);
    pane->show();
    pane->raise();
    CQVXPageThumbnailWnd* list = pane->GetPageList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([list] { return list->isVisible() && list->GetItemCount() > 4; }));
    // The user scrolls the list down by a row or two.
    list->SetScrollPosition(2);
    const int first = list->GetFirstVisibleIndex();
    ASSERT_GT(first, 0) << "the list cannot scroll";

    for (int step = 0; step < 2; ++step) {
        // The second thumbnail shown, then the one after it.
        const int page = first + 1 + step;
        ASSERT_TRUE(list->IsItemVisible(page)) << page;
        // Where the list shows the item now.
        RECT shown{};
        list->GetItemImageRect(&shown, page);
        const QPoint centre((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        ASSERT_TRUE(WaitUntil([this, page] {
            CQVXImageWnd* view = ActivePageView();
            return view && view->Session().GetPageIndex() == page;
        })) << "page " << page << " did not open";
        QCoreApplication::processEvents();
        EXPECT_EQ(list->GetFirstVisibleIndex(), first) << "opening page " << page << " scrolled the list";
        EXPECT_EQ(list->GetSelectedIndices(), std::vector<int>{page});
    }
}
