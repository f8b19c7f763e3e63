// Photos from the folder pane onto a new book's page: by double-click and by
// a drag that ends on the page, fitted to the page and shown.

#include "AcceptanceTest.h"

#include "editor/CQVXImageWnd.h"
#include "model/CQVXLayerManager.h"
#include "panes/CFolderPane.h"

#include "support/TestWait.h"

TEST_F(CAcceptanceTest, APhotoDoubleClickedInTheFolderPaneShowsOnThePage)
{
    StartWithNewBook();
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    CFolderPane& pane = ShowFolder(PhotoFolder());
    const int objects = view->GetWorkingPage()->GetObjectCount();
    const QImage before = ShownImage(view);

    DoubleClickPhoto(pane, PhotoFolder() + QStringLiteral("/land-1.jpg"));
    ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }))
        << "the photo was not placed";
    // Painted without anything else to trigger it, while it is still selected.
    QImage after;
    const bool shown = WaitUntil([&] {
        after = ShownImage(view);
        return ChangedShare(before, after) > 0.01;
    });
    KeepImage(QStringLiteral("placed"), after);
    EXPECT_TRUE(shown) << "the placed photo is not shown";
}

TEST_F(CAcceptanceTest, PhotosDroppedOnThePageFitThePage)
{
    StartWithNewBook();
    ASSERT_TRUE(GivePageWindowRoom());
    CQVXImageWnd* view = ActivePageView();
    ASSERT_NE(view, nullptr);
    ShowFolder(PhotoFolder());
    // The page's working copy is replaced with each change: ask the view each time.
    const double width = view->GetWorkingPage()->GetPageWidth();
    const double height = view->GetWorkingPage()->GetPageHeight();
    const RECT shown = view->GetPageRect();
    const QPoint centre((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);

    for (const char* name : {"land-1.jpg", "port-1.jpg", "exif-6.jpg"}) {
        const int objects = view->GetWorkingPage()->GetObjectCount();
        DropFiles(view, {PhotoFolder() + QLatin1Char('/') + QLatin1String(name)}, centre);
        ASSERT_TRUE(WaitUntil([view, objects] { return view->GetWorkingPage()->GetObjectCount() == objects + 1; }))
            << name << " was not placed";
        const CQVXLayerManager* page = view->GetWorkingPage();
        const CKD_RectW placed = page->GetObjectAt(page->GetObjectCount() - 1)->GetBoundingRect();
        EXPECT_LE(placed.Width(), width + 1e-6) << name;
        EXPECT_LE(placed.Height(), height + 1e-6) << name;
    }
    KeepImage(QStringLiteral("dropped"), view->grab().toImage());
}
