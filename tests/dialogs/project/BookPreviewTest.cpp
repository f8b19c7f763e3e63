// The book preview on the four-page test book (white bases "cover",
// "spread", "inner" twice) with preview areas on the cover and the spread:
// page-list geometry and hits, the page bar's state and navigation over
// loaded pages, the overlap groups and their cut files, the work files and
// what closing deletes.

#include "dialogs/project/CDialogPreview.h"
#include "dialogs/project/CDialogPreviewPageControl.h"
#include "dialogs/project/CDialogPreviewRules.h"
#include "dialogs/project/CDialogPreviewTypeControl.h"
#include "dialogs/project/CQVXIconStretchTextBtn.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"

#include "definitions/CQVXPreViewOverLap.h"
#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "platform/AppMessage.h"
#include "platform/Geometry.h"
#include "project/CProject.h"
#include "shared/widgets/CKD_ImageWndMsgData.h"
#include "ui/CQVXIconButton.h"

#include "support/FakeUiServices.h"
#include "support/TestImages.h"
#include "support/ProjectFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The cover's area 1 and the spread's area 1, pixels at 300 dpi.
const CKD_RectW kCoverArea(118, 118, 2600, 3390);
const CKD_RectW kSpreadArea(59, 59, 2480, 3449);

// The fourth field of each document starts empty; the preparation puts the path of the cut file
// there. File names are taken as given, so a test can choose a spelling that differs in case.
std::unique_ptr<CQVXPreViewOverLapPage> Group(std::initializer_list<std::pair<const char*, int>> documents)
{
    auto group = std::make_unique<CQVXPreViewOverLapPage>();
    for (const auto& [file, area] : documents)
        group->documents.push_back(
            TQVXPreviewDocument{QString::fromLatin1(file), area, QStringLiteral("Doc ") + file, QString()});
    return group;
}

// Records whether the actual-size JPEG existed when message kMsgShowingPageRealSize was shown.
class COrderUiServices : public CFakeUiServices {
public:
    int ShowMessage(int number, UINT type) override
    {
        if (watched)
            fileExistedAtMessage = QFileInfo::exists(*watched);
        return CFakeUiServices::ShowMessage(number, type);
    }
    // A pointer rather than a copy: the path is read when the message comes, and the dialog may
    // fill it in after the test has set this.
    const QString* watched = nullptr;
    // Starts as true so that a message that never came makes the test fail rather than pass.
    bool fileExistedAtMessage = true;
};

class BookPreviewTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateBook());
        WhiteBase(0).previewAreas.push_back(TQVPreViewOverLap{1, kCoverArea});
        WhiteBase(1).previewAreas.push_back(TQVPreViewOverLap{1, kSpreadArea});
        // The inner base gets an area too, so that a group naming it is dropped for matching two
        // pages and not for lacking an area.
        WhiteBase(2).previewAreas.push_back(TQVPreViewOverLap{1, kSpreadArea});
    }

    CPageWhiteBase& WhiteBase(int page) { return *project->bookSpec.GetPageWhiteBase(page); }

    // The screen size is set before the images are prepared, because the finished pictures are
    // fitted to it. The dialog comes back unshown, which is enough for looking at groups, files
    // and thumbnails; tests that need the views use Open or show it themselves.
    std::unique_ptr<CDialogPreview> Prepare(int page = 0, const CQVXPreViewOverLap* overlap = nullptr)
    {
        auto dialog = std::make_unique<CDialogPreview>();
        dialog->SetScreenSize(QSize(1200, 800));
        dialog->PrepareImages(project.get(), page, overlap);
        return dialog;
    }

    std::unique_ptr<CDialogPreview> Open(int page = 0, const CQVXPreViewOverLap* overlap = nullptr)
    {
        auto dialog = Prepare(page, overlap);
        dialog->resize(1200, 800);
        dialog->show();
        return dialog;
    }

    // The record lives on this stack frame and its address travels in the message, so the message
    // has to be handled before the function returns; a queued one would arrive with a dead
    // pointer.
    static void Notify(CDialogPreview& dialog, UINT code, POINT point)
    {
        CKD_ImageWndMsgData record;
        record.clientPoint = point;
        SendAppMessage(&dialog, WM_QVX_PREVIEWNOTIFY, code, LPARAM(&record));
    }

    QString Folder() const { return GetAppFolderPath(APPFOLDER_PREVIEW) + u'/'; }

    CFakeUiServices ui;
};

TEST(PreviewRulesTest, PageCellsFollowTheGridAndTheCaptionRule)
{
    // A margin of 40 across and 30 down leaves 760 x 570 for the grid. Index 9 of 10 pages is row
    // 2, column 1, so its cell starts at 190, 380 and is 180 x 180 inside the 5-pixel border. The
    // 2:1 page becomes 180 x 90, is centred 45 below the border's top and spans 430 to 520. With a
    // caption of 100 the bottom alone moves, to 420. Index 4 in the 4-page case is the fifth cell
    // and is placed by the same grid.
    const struct {
        int pages;
        int columns;
        int captionHeight;
        int index;
        RECT area;
        RECT page;
    } cases[] = {
        // 1 page: 2 columns, 1 row; a cell of 380 x 570 less 5 on each side;
        // the 2:1 page centred in it.
        {1, 2, 20, 0, {5, 192, 375, 377}, {5, 192, 375, 377}},
        // 3 pages: 2 columns, 2 rows of 285.
        {3, 2, 20, 2, {5, 335, 375, 520}, {5, 335, 375, 520}},
        // 4 pages: 3 columns of 253.
        {4, 3, 20, 4, {258, 367, 500, 488}, {258, 367, 501, 488}},
        // 10 pages: 4 columns, 3 rows, cells of 190 x 190.
        {10, 4, 20, 9, {195, 430, 375, 520}, {195, 430, 375, 520}},
        // The caption no longer fits below the area: both lose its height.
        {10, 4, 100, 9, {195, 430, 375, 420}, {195, 430, 375, 420}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, caption " << c.captionHeight);
        TPreviewCellInput input;
        input.client = RECT{0, 0, 800, 600};
        input.pageCount = c.pages;
        input.pageWidth = 2000;
        input.pageHeight = 1000;
        input.area = CKD_RectW(0, 0, 2000, 1000);
        input.captionHeight = c.captionHeight;
        EXPECT_EQ(PreviewColumnCount(c.pages), c.columns);
        const RECT area = GetPreviewPageCellRect(input, c.index, true);
        const RECT page = GetPreviewPageCellRect(input, c.index, false);
        EXPECT_EQ(area.left, c.area.left);
        EXPECT_EQ(area.top, c.area.top);
        EXPECT_EQ(area.right, c.area.right);
        EXPECT_EQ(area.bottom, c.area.bottom);
        EXPECT_EQ(page.left, c.page.left);
        EXPECT_EQ(page.top, c.page.top);
        EXPECT_EQ(page.right, c.page.right);
        EXPECT_EQ(page.bottom, c.page.bottom);
    }
    // An input with no page count or page size set gives an empty rectangle, which a caller can
    // test for before using it.
    TPreviewCellInput none;
    none.client = RECT{0, 0, 800, 600};
    EXPECT_TRUE(IsRectEmpty(GetPreviewPageCellRect(none, 0, true)));
}

TEST(PreviewRulesTest, PageStateAndNavigationOverLoadedPages)
{
    // In loaded, 1 is a loaded page, 0 one not loaded and -1 a missing page state. The state is 0
    // with a page only ahead, 1 with pages on both sides, 2 with one only behind and 3 with
    // neither; a target of -1 means there is nowhere to go. For {1, -1, 1} at page 2 even the last
    // page is 0, since nothing beyond the gap is reached.
    const struct {
        std::vector<int> loaded;
        int current;
        int state;
        int first, previous, next, last;
    } cases[] = {
        {{1}, 0, 3, 0, -1, -1, 0},
        {{1, 1, 1}, 0, 0, 0, -1, 1, 2},
        {{1, 1, 1}, 1, 1, 0, 0, 2, 2},
        {{1, 1, 1}, 2, 2, 0, 1, -1, 2},
        // Unloaded pages are skipped.
        {{0, 1, 0, 1, 0}, 1, 0, 1, -1, 3, 3},
        {{0, 1, 0, 1, 0}, 3, 2, 1, 1, -1, 3},
        {{1, 0, 0}, 0, 3, 0, -1, -1, 0},
        // A missing page state ends each scan.
        {{1, -1, 1}, 0, 3, 0, -1, -1, 0},
        {{1, -1, 1}, 2, 3, 0, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << " of " << c.loaded.size());
        EXPECT_EQ(PreviewPageState(c.loaded, c.current), c.state);
        // These command numbers mean first, previous, next and last, and the dialog tests below
        // send the same ones to OnCommand.
        EXPECT_EQ(PreviewNavigationTarget(c.loaded, c.current, 1038), c.first);
        EXPECT_EQ(PreviewNavigationTarget(c.loaded, c.current, 1036), c.previous);
        EXPECT_EQ(PreviewNavigationTarget(c.loaded, c.current, 1051), c.next);
        EXPECT_EQ(PreviewNavigationTarget(c.loaded, c.current, 1082), c.last);
    }
}

TEST(PreviewRulesTest, WorkFileNamesStayInTheFolder)
{
    // Slash, backslash, line break and each dot of ".." become underscores, so these captions name
    // a file in the folder itself. ".." at index 1 gives two underscores plus the separator before
    // 0001. Page indexes have four digits, area numbers are not padded.
    EXPECT_EQ(PreviewPageImagePath("/w/", "Page 3", 2, false), "/w/Page 3_0002_Image.jpg");
    EXPECT_EQ(PreviewPageImagePath("/w/", "a/b", 0, true), "/w/a_b_0000_Real.jpg");
    EXPECT_EQ(PreviewPageImagePath("/w/", "..", 1, false), "/w/___0001_Image.jpg");
    EXPECT_EQ(PreviewOverlapPath("/w/", "c\\d\n", 7), "/w/c_d__7_OverLap.jpg");
}

TEST_F(BookPreviewTest, APageListClickHitsByAreaRectangleEdgesIncluded)
{
    auto dialog = Open();
    dialog->OnCommand(1089);
    ASSERT_EQ(dialog->GetView(), PREVIEWVIEW_PAGELIST);
    const RECT area = dialog->GetPageCellRect(3, true);
    ASSERT_FALSE(IsRectEmpty(area));
    // One pixel past the lower right corner misses, the corner itself hits. PtInRect leaves the
    // right and bottom edges out, so it can't stand in for this hit rule.
    Notify(*dialog, WM_LBUTTONDOWN, POINT{area.right + 1, area.bottom + 1});
    EXPECT_EQ(dialog->GetView(), PREVIEWVIEW_PAGELIST) << "outside every area";
    Notify(*dialog, WM_LBUTTONDOWN, POINT{area.right, area.bottom});
    EXPECT_EQ(dialog->GetView(), PREVIEWVIEW_FINISHED);
    EXPECT_EQ(dialog->GetCurrentPage(), 3);
}

TEST_F(BookPreviewTest, NavigationSkipsUnloadedPagesAndAPartlyLoadedBookHasNoPageList)
{
    ChangePage(1, [](CQVXLayerManager& state) { state.status.pageLoad = 0; });
    ChangePage(2, [](CQVXLayerManager& state) { state.status.pageLoad = 0; });
    project->saveStyle = QVXSAVESTYLE_PAGE_SET;
    project->allPagesLoaded = 0;
    CQVXPreViewOverLap overlap;
    // This group would be kept in a fully loaded book, so the disabled overlap button below comes
    // from the partial loading and not from a lack of groups.
    overlap.pages.push_back(Group({{"cover", 1}, {"spread", 1}}));
    auto dialog = Open(0, &overlap);
    EXPECT_FALSE(dialog->GetTypeBar()->GetButton(1089)->isEnabled());
    EXPECT_FALSE(dialog->GetTypeBar()->GetButton(1364)->isEnabled());
    EXPECT_TRUE(dialog->GetTypeBar()->GetButton(1091)->isEnabled());
    dialog->OnCommand(1051);
    EXPECT_EQ(dialog->GetCurrentPage(), 3);
    EXPECT_FALSE(dialog->GetPageBar()->GetButton(1051)->isEnabled());
    EXPECT_TRUE(dialog->GetPageBar()->GetButton(1036)->isEnabled());
    dialog->OnCommand(1051);
    EXPECT_EQ(dialog->GetCurrentPage(), 3) << "no page after the last";
    dialog->OnCommand(1036);
    EXPECT_EQ(dialog->GetCurrentPage(), 0);
    EXPECT_EQ(dialog->GetPageBar()->GetCaption(), "Cover");
}

TEST_F(BookPreviewTest, OverlapGroupsAreKeptWhenEveryDocumentFindsOneArea)
{
    // File names match without regard to case but keep their spelling. Of the five entries the
    // first and the last survive, so kept groups are numbered anew: group 1 is the entry at index
    // 4. A null entry is skipped.
    CQVXPreViewOverLap overlap;
    overlap.pages.push_back(Group({{"cover", 1}, {"SPREAD", 1}}));                // kept
    overlap.pages.push_back(Group({{"inner", 1}}));                               // two pages are "inner"
    overlap.pages.push_back(Group({{"cover", 9}}));                               // no such area
    overlap.pages.push_back(nullptr);
    overlap.pages.push_back(Group({{"spread", 1}, {"cover", 1}, {"Cover", 1}})); // three, kept
    auto dialog = Prepare(0, &overlap);
    ASSERT_EQ(dialog->GetOverlapGroupCount(), 2);
    EXPECT_EQ(dialog->GetOverlapGroup(0)->documents[1].file, "SPREAD");
    EXPECT_EQ(dialog->GetOverlapGroup(1)->documents.size(), 3u);

    // The cut holds the cover's area in screen pixels (96 per inch).
    const QString cover = Folder() + "cover_1_OverLap.jpg";
    ASSERT_TRUE(QFileInfo::exists(cover));
    const QSize cut = QImageReader(cover).size();
    // 2600 pixels at 300 dpi are 2600 * 96 / 300 = 832, and 118 become 37.76, rounded to 38; the
    // cut is 794 x 1047.
    EXPECT_EQ(cut, QSize(832 - 38, 1085 - 38));
    EXPECT_TRUE(dialog->GetTypeBar()->m_nOverlapAllowed);

    // A group of three draws nothing but the texts: the view stays black inside.
    dialog->resize(1200, 800);
    dialog->show();
    dialog->OnCommand(1364);
    // In the overlap view the navigation commands move between groups instead of pages.
    dialog->OnCommand(1082);
    EXPECT_EQ(dialog->GetCurrentGroup(), 1);
    EXPECT_FALSE(dialog->GetPageBar()->GetButton(1051)->isEnabled());
    QImage view(1200, 800, QImage::Format_ARGB32);
    {
        QPainter painter(&view);
        dialog->DrawOverlapView(painter);
    }
    EXPECT_EQ(view.pixelColor(600, 400), QColor(Qt::black));
    dialog->OnCommand(1038);
    // Cleared to black so that a coloured pixel can only come from the second drawing.
    view.fill(Qt::black);
    {
        QPainter painter(&view);
        dialog->DrawOverlapView(painter);
    }
    EXPECT_NE(view.pixelColor(600, 400), QColor(Qt::black)) << "two documents are drawn";
}

TEST_F(BookPreviewTest, AnOverlapAreaThatFailsToRenderStillCounts)
{
    // A name longer than a file name may be: the render cannot be written.
    const QString longName = QString(300, u'x');
    // The base and the document get the same long name, so the area is still found and the group
    // kept; the write is what fails.
    WhiteBase(1).name = longName;
    CQVXPreViewOverLap overlap;
    overlap.pages.push_back(Group({{"cover", 1}, {"spread", 1}}));
    overlap.pages.back()->documents.back().file = longName;
    auto dialog = Prepare(0, &overlap);
    ASSERT_EQ(dialog->GetOverlapGroupCount(), 1);
    const TQVXPreviewDocument& failed = dialog->GetOverlapGroup(0)->documents.back();
    // The path is noted even though no file was written, so code that reads the cut must cope with
    // a missing file. The other document's cut is still made.
    EXPECT_FALSE(failed.extra.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(failed.extra));
    EXPECT_TRUE(QFileInfo::exists(dialog->GetOverlapGroup(0)->documents.front().extra));
}

TEST_F(BookPreviewTest, WithoutAKeptGroupTheOverlapViewIsOff)
{
    CQVXPreViewOverLap overlap;
    overlap.pages.push_back(Group({{"cover", 9}}));
    // The group names an area the cover lacks and is dropped, which leaves the overlap view as
    // unavailable as with no overlap data.
    EXPECT_FALSE(Prepare(0, &overlap)->GetTypeBar()->m_nOverlapAllowed);
    EXPECT_FALSE(Prepare(0, nullptr)->GetTypeBar()->m_nOverlapAllowed);
    auto dialog = Open(0, nullptr);
    EXPECT_FALSE(dialog->GetTypeBar()->GetButton(1364)->isEnabled());
    EXPECT_TRUE(dialog->GetTypeBar()->GetButton(1089)->isEnabled());
}

TEST_F(BookPreviewTest, PagesOfOneCaptionGetTwoFilesAndNoCaptionLeavesTheFolder)
{
    project->bookSpec.pageNames[0] = QStringLiteral("a/b");
    project->bookSpec.pageNames[2] = QStringLiteral("Same");
    project->bookSpec.pageNames[3] = QStringLiteral("Same");
    auto dialog = Open(2);
    dialog->OnCommand(1051);
    // A reference, so the path of page 0 is read below as it stands after the dialog has moved
    // there. Pages 2 and 3 share a caption, and the index in the name keeps their files apart,
    // 0002 and 0003.
    const QStringList& paths = dialog->GetFinishedPaths();
    EXPECT_NE(paths[2], paths[3]);
    EXPECT_TRUE(QFileInfo::exists(paths[2]));
    EXPECT_TRUE(QFileInfo::exists(paths[3]));
    dialog->OnCommand(1038);
    EXPECT_EQ(paths[0], Folder() + "a_b_0000_Image.jpg");
    EXPECT_TRUE(QFileInfo::exists(paths[0]));
    EXPECT_EQ(QFileInfo(paths[0]).absolutePath() + u'/', Folder());
}

TEST_F(BookPreviewTest, TheFinishedImageFitsTheScreenAndActualSizeComesAfterItsMessage)
{
    COrderUiServices order; // installed over the fixture's fake
    auto dialog = Open(1);
    const QSize finished = QImageReader(dialog->GetFinishedPaths()[1]).size();
    // The spread's shape touches the height first: 4960 x 3508 scaled to 800 high is about 1131
    // wide.
    EXPECT_TRUE(finished.width() == 1200 || finished.height() == 800) << finished.width() << "x" << finished.height();
    order.watched = &dialog->GetActualPaths()[1];
    dialog->OnCommand(1091);
    ASSERT_EQ(order.m_shown.size(), 1);
    EXPECT_EQ(order.m_shown.front().first, 30004);
    EXPECT_FALSE(order.fileExistedAtMessage);
    EXPECT_EQ(dialog->GetView(), PREVIEWVIEW_ACTUALSIZE);
    // The spread is 4960 x 3508 pixels at 300 dpi: 1587 x 1123 on this screen.
    EXPECT_EQ(QImageReader(dialog->GetActualPaths()[1]).size(), QSize(1587, 1123));
}

TEST_F(BookPreviewTest, ClosingDeletesThePageImagesAndKeepsTheOverlapImages)
{
    CQVXPreViewOverLap overlap;
    overlap.pages.push_back(Group({{"cover", 1}, {"spread", 1}}));
    auto dialog = Prepare(0, &overlap);
    QStringList written;
    // The timer fires once DoModal runs its event loop, so the commands reach the dialog while it
    // is modal. The paths are copied before the close: two finished pages and one actual-size
    // page.
    QTimer::singleShot(0, dialog.get(), [&] {
        dialog->OnCommand(1051);
        dialog->OnCommand(1091);
        written = dialog->GetFinishedPaths().mid(0, 2) + dialog->GetActualPaths().mid(1, 1);
        for (const QString& path : written)
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        dialog->GetTypeBar()->GetButton(1083)->click();
    });
    EXPECT_EQ(dialog->DoModal(), IDOK);
    ASSERT_EQ(written.size(), 3);
    for (const QString& path : written)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // Overlap cuts outlast the dialog; the next preparation, which empties the folder, removes
    // them.
    EXPECT_TRUE(QFileInfo::exists(Folder() + "cover_1_OverLap.jpg"));
    EXPECT_TRUE(QFileInfo::exists(Folder() + "spread_1_OverLap.jpg"));
}

TEST_F(BookPreviewTest, ThePreparationEmptiesTheFolderAndPagesGetThumbnails)
{
    WriteTestJpeg(Folder() + "stale.jpg", 4, 4);
    auto dialog = Prepare();
    EXPECT_FALSE(QFileInfo::exists(Folder() + "stale.jpg"));
    ASSERT_EQ(dialog->GetCaptions().size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(dialog->GetPagePicture(i), nullptr) << i;
}

TEST_F(BookPreviewTest, TheBarsHideWhenTheTimerFiresAndShowOnAMouseMove)
{
    auto dialog = Open();
    EXPECT_TRUE(dialog->GetPageBar()->isVisible());
    dialog->OnBarTimer();
    EXPECT_FALSE(dialog->GetPageBar()->isVisible());
    EXPECT_FALSE(dialog->GetTypeBar()->isVisible());
    Notify(*dialog, WM_MOUSEMOVE, POINT{10, 10});
    EXPECT_TRUE(dialog->GetPageBar()->isVisible());
    EXPECT_TRUE(dialog->GetTypeBar()->isVisible());
    dialog->OnBarTimer();
    // A mouse-move message can arrive without the cursor having moved, so the point must differ
    // from the last one to count; otherwise the bars could come back right after hiding.
    Notify(*dialog, WM_MOUSEMOVE, POINT{10, 10});
    EXPECT_FALSE(dialog->GetTypeBar()->isVisible()) << "the same point is no move";
    dialog->OnCommand(1089);
    dialog->OnBarTimer();
    Notify(*dialog, WM_MOUSEMOVE, POINT{20, 10});
    EXPECT_FALSE(dialog->GetPageBar()->isVisible()) << "the page list has no page bar";
    EXPECT_TRUE(dialog->GetTypeBar()->isVisible());
}

} // namespace
