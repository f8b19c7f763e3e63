// The automatic layout's page strip over a working book of the fixture's
// automatic-layout product (20 pages: a cover, two spreads and 17 pages, so
// three page shapes), each page labelled "P<index>": cells, buttons, page
// moves, layouts dropped from the layout choice, the photos of a page,
// scrolling, rendering and the page window's selection.

#include "autolayout/AutoPageStripMessages.h"
#include "autolayout/CQVXAutoLayoutBoxDlg.h"
#include "autolayout/CQVXAutoPageCellWnd.h"
#include "autolayout/CQVXAutoPageScrollWnd.h"
#include "autolayout/CQVXAutoPageWnd.h"
#include "autolayout/CQVXAutoWnd.h"
#include "foundation/ProgramMessages.h"

#include "ui/CQVXOrgPositionButton.h"
#include "ui/UiResources.h"

#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVXThumbPictInfo.h"
#include "model/CQVX_LayerObject_Box.h"
#include "foundation/ThumbDragPayload.h"
#include "shared/CKD_DibBuffer.h"
#include "platform/DragObjectRegistry.h"

#include "AutoLayoutEngineFixture.h"
#include "support/FakeAutoPoolOwner.h"
#include "support/FakeAutoStripOwner.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

#include <gtest/gtest.h>

namespace {

// A white 24-bit picture. Its width serves as a mark: the tests tell by it which picture a cell
// ended up with.
std::unique_ptr<CKD_DibBuffer> MakePicture(int width, int height)
{
    auto dib = std::make_unique<CKD_DibBuffer>();
    CreateDibBuffer(dib.get(), width, height, 24, 0xFFFFFF, 0);
    return dib;
}

// Wraps a picture the way a render function has to return it, flagged as rendered. The caller owns
// the result.
std::unique_ptr<CQVXThumbPictInfo> MakePagePicture(int width, int height)
{
    auto info = std::make_unique<CQVXThumbPictInfo>();
    info->picture = MakePicture(width, height);
    info->rendered = 1;
    return info;
}

// Returns 0 both for a missing cell and for a cell without a picture, so a wait condition can call
// it at any time. Elsewhere 3 marks an old picture, 7 one from a run and 9 one set by the test
// itself.
int PictureWidth(const CQVXAutoPageCellWnd* cell)
{
    return cell && cell->GetPageImage() ? GetDibWidth(cell->GetPageImage()) : 0;
}

// Counts the strip's end-of-run messages as they arrive.
class CRunEndCounter : public QObject {
public:
    // Checks the event type before the cast, since all events of the strip pass through here.
    // Returning false lets the strip still handle the message, so counting does not change its
    // behaviour.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == CAppMessageEvent::EventType()
            && static_cast<CAppMessageEvent*>(event)->message() == WM_QVX_PAGETHUMBSRENDERED)
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace

// Gives each test a marked 20-page book, an owner that records what the strip asks for, and
// helpers to build the strip and drop cells on it. Pages are unmarked or given boxes first and the
// strip is built afterwards, because its shown cells follow from the state of the book.
class AutoPageStripTest : public AutoLayoutEngineTest {
protected:
    void SetUp() override
    {
        messages.m_messages.insert(kMsgDefinitionUnusablePhoto, QStringLiteral("Cannot place %s"));
        messages.m_messages.insert(kMsgAutoLayoutShufflePhotos, QStringLiteral("Shuffle & swap"));
        messages.m_messages.insert(kMsgAutoLayoutApplyLayout, QStringLiteral("Apply the layout"));
        WriteBookIndex(AutoLayoutIndexXml({"20", "24", "28"}));
        ASSERT_TRUE(CreateAutoBook("AL", "20"));
        // The label keeps the book index readable in a cell, which matters once pages are hidden
        // and shown indices no longer match book indices.
        for (int i = 0; i < Book().GetPageCount(); ++i)
            ChangePage(i, [i](CQVXLayerManager& state) { state.layout.pageText = QStringLiteral("P%1").arg(i); });
        owner.book = &Book();
    }

    // Takes a page out of the automatic layout, so its cell is hidden. Later pages then move down
    // one shown index: without page 0, shown cell 2 is book page 3.
    void Unmark(int page)
    {
        ChangePage(page, [](CQVXLayerManager& state) { state.layout.automatic = 0; });
    }

    // The page window with its strip built, wide enough for every cell.
    CQVXAutoPageScrollWnd& MakeStrip(int width = 8000, int height = 150)
    {
        // Replacing the window destroys the previous one, so a strip reference from an earlier
        // call must not be used after this. The window gets its size before the strip is created,
        // since the cells are sized from the strip's height.
        window = std::make_unique<CQVXAutoPageWnd>();
        window->resize(width, height);
        window->show();
        window->CreatePageStrip(&owner, &Book().bookSpec);
        return *window->GetStrip();
    }

    // A drop of shown cell `from` onto a half of shown cell `to`.
    void DropCell(CQVXAutoPageScrollWnd& strip, int from, int to, bool right)
    {
        CQVXAutoPageCellWnd* source = strip.GetShownCell(from);
        CQVXAutoPageCellWnd* target = strip.GetShownCell(to);
        ASSERT_TRUE(source && target);
        std::unique_ptr<QMimeData> data(CreateThumbDragData(source->MakeDragPayload()));
        // Three pixels inside either edge is clearly in one half of the cell; the half decides
        // whether the page goes before or after the target.
        const int x = right ? target->width() - 3 : 3;
        ASSERT_EQ(target->DropData(data.get(), POINT{x, 10}), DROPEFFECT_COPY);
        // The drop only posts its request. Without running the events here, the owner would not
        // have recorded the move yet.
        QCoreApplication::processEvents();
    }

    // Declared before the window, so the window and its strip are destroyed while the owner they
    // point to still exists.
    FakeAutoStripOwner owner;
    std::unique_ptr<CQVXAutoPageWnd> window;
};

TEST_F(AutoPageStripTest, CellSizeItemGeometryAndButtons)
{
    CQVXAutoPageCellWnd cell;
    cell.Setup(QStringLiteral("P1"), QString(), nullptr, WM_QVX_PAGECELLNOTIFY);
    cell.show();
    cell.resize(200, 46);
    // Below a height of 47 no square fits, so the cell keeps its width of 200 and only the 30
    // pixels of its caption. From 47 on the square side is (height - 45) / 2: 125 gives 40, and so
    // a cell of 185 by 125.
    EXPECT_EQ(cell.CalcSize(46).cx, 200);
    EXPECT_EQ(cell.CalcSize(46).cy, 30);
    EXPECT_EQ(cell.CalcSize(-1).cy, 30);
    EXPECT_EQ(cell.CalcSize(47).cx, 4 * 1 + 25);
    EXPECT_EQ(cell.CalcSize(47).cy, 2 * 1 + 45);
    EXPECT_EQ(cell.CalcSize(125).cx, 4 * 40 + 25);
    EXPECT_EQ(cell.CalcSize(125).cy, 2 * 40 + 45);

    // Two rows of 20-pixel squares: four columns for 3 items, five for 9.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QStringList files;
    for (int i = 0; i < 9; ++i) {
        files << temp.filePath(QStringLiteral("%1.jpg").arg(i));
        ASSERT_TRUE(WriteTestJpeg(files.last(), 8, 8));
    }
    // The height is the caption, three gaps of 5 and two squares of 20, which fixes the square
    // side at 20.
    cell.resize(300, 30 + 15 + 40);
    const struct {
        int count;
        int item;
        RECT rect;
    } items[] = {{3, 2, {55, 5, 75, 25}}, {9, 3, {80, 5, 100, 25}}, {9, 5, {5, 30, 25, 50}}, {9, 8, {80, 30, 100, 50}}};
    for (const auto& c : items) {
        cell.SetFileList(files.mid(0, c.count));
        ASSERT_EQ(cell.GetItemCount(), c.count);
        RECT r{};
        cell.GetItemRect(&r, c.item);
        EXPECT_EQ(r.left, c.rect.left) << c.count << " items, item " << c.item;
        EXPECT_EQ(r.top, c.rect.top) << c.count << " items, item " << c.item;
        EXPECT_EQ(r.right, c.rect.right) << c.count << " items, item " << c.item;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.count << " items, item " << c.item;
    }
    // Loading has to end here: the directory is declared after the cell, so the files are deleted
    // before the cell is.
    cell.StopLoading();

    // The buttons in the caption band of a 200 x 100 client area.
    const RECT client{0, 0, 200, 100};
    const RECT layout = CQVXAutoPageCellWnd::LayoutButtonRect(client);
    const RECT shuffle = CQVXAutoPageCellWnd::ShuffleButtonRect(client);
    EXPECT_TRUE(layout.left == 160 && layout.top == 75 && layout.right == 190 && layout.bottom == 95);
    EXPECT_TRUE(shuffle.left == 120 && shuffle.top == 75 && shuffle.right == 150 && shuffle.bottom == 95);
}

TEST_F(AutoPageStripTest, InFilesModeTheLayoutButtonIsGoneButShuffleStays)
{
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    CQVXAutoPageCellWnd* cell = strip.GetShownCell(3);
    ASSERT_NE(cell, nullptr);
    // At this size the buttons have the rectangles 160 to 190 and 120 to 150 across, so the two
    // points below each fall into one of them.
    cell->resize(200, 100);
    const POINT onLayout{165, 80};
    const POINT onShuffle{125, 80};
    EXPECT_TRUE(cell->HitTestLayoutButtonAt(onLayout));
    EXPECT_FALSE(cell->HitTestShuffleButtonAt(onLayout));
    EXPECT_TRUE(cell->HitTestShuffleButtonAt(onShuffle));
    // Names as they are: no mnemonic doubling in Qt tooltips.
    EXPECT_EQ(cell->ButtonToolTipAt(onShuffle), QStringLiteral("Shuffle & swap"));
    EXPECT_EQ(cell->ButtonToolTipAt(onLayout), QStringLiteral("Apply the layout"));
    EXPECT_TRUE(cell->ButtonToolTipAt(POINT{20, 20}).isEmpty());

    // The cell is told nothing about the change. It has to ask the owner for the mode at each
    // query, or the button would still answer here.
    owner.openingMode = AUTOOPEN_FILELIST;
    EXPECT_FALSE(cell->IsLayoutButtonEnabled());
    EXPECT_FALSE(cell->HitTestLayoutButtonAt(onLayout));
    EXPECT_TRUE(cell->ButtonToolTipAt(onLayout).isEmpty());
    EXPECT_TRUE(cell->HitTestShuffleButtonAt(onShuffle));
    EXPECT_EQ(cell->ButtonToolTipAt(onShuffle), QStringLiteral("Shuffle & swap"));
}

TEST_F(AutoPageStripTest, ShuffleAsksForTheBookPageWithTheNextArrangement)
{
    // The cover is left out, so shown cell 0 is book page 1 (with three free
    // boxes and an illustration) and shown cell 1 is book page 2 (none).
    Unmark(0);
    AddBox(1, CKD_RectW(0, 0, 100, 100));
    AddBox(1, CKD_RectW(100, 0, 200, 100));
    AddBox(1, CKD_RectW(200, 0, 300, 100));
    // An illustration box is added to show that it is not counted among the boxes to shuffle.
    ChangePage(1, [](CQVXLayerManager& state) {
        std::unique_ptr<CQVX_LayerObject_Box> box = MakeBox(CKD_RectW(300, 0, 400, 100));
        box->illustration = 1;
        ASSERT_GE(state.AddObject(std::move(box)), 0);
    });
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    ASSERT_EQ(strip.GetShownBookPage(0), 1);
    // Three free boxes have 3 * 2 * 1 = 6 arrangements, so the seventh click starts again at 1.
    // Counting the illustration as a fourth box would carry on to 7. A page without boxes has a
    // single arrangement and stays at 1.
    for (int click = 0; click < 7; ++click)
        strip.GetShownCell(0)->RunShuffleStep();
    for (int click = 0; click < 2; ++click)
        strip.GetShownCell(1)->RunShuffleStep();
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                                    {1, 6}, {1, 1}, {2, 1}, {2, 1}};
    EXPECT_EQ(owner.shuffles, expected);
}

TEST_F(AutoPageStripTest, BuildsCellsForThePagesAndHidesUnmarkedOnes)
{
    Unmark(4);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    // A hidden page keeps its cell, so GetCell counts book pages while GetShownCell counts visible
    // ones. From page 4 on the two differ by one.
    EXPECT_EQ(strip.GetCellCount(), 20);
    EXPECT_EQ(strip.GetShownCount(), 19);
    // Asks whether the cell itself is hidden relative to the strip, whatever the state of the
    // windows around it.
    EXPECT_FALSE(strip.GetCell(4)->isVisibleTo(&strip));
    EXPECT_EQ(strip.GetShownBookPage(4), 5);
    EXPECT_EQ(strip.GetShownLabels().value(4), QStringLiteral("P5"));
    // The caption is compared without regard to case, and the answer is a shown index: page 5 is
    // shown cell 4.
    EXPECT_EQ(strip.FindCellByCaption(QStringLiteral("p5")), 4);
    EXPECT_EQ(strip.GetWhiteBaseNames().size(), 19);

    // All cells fit: page 32767, position 0, cells side by side from 0.
    EXPECT_EQ(strip.GetScroll().page, 32767);
    EXPECT_EQ(strip.GetScroll().pos, 0);
    EXPECT_EQ(strip.GetShownCell(0)->m_home.left, 0);
    EXPECT_EQ(strip.GetShownCell(1)->m_home.left, strip.GetShownCell(0)->m_home.right);
    EXPECT_EQ(strip.GetExtent().right, strip.GetShownCell(18)->m_home.right);

    // Narrower than the cells: the next button ends a cell at the right
    // edge, the previous button starts one at the left edge.
    window->resize(900, 150);
    ASSERT_LT(strip.GetScroll().page, 32767);
    // Measured after the resize, because a cell ends at the edge when its right side less the
    // offset equals this width, give or take a pixel.
    const int client = strip.viewport()->width();
    strip.ScrollNext();
    const int offset = strip.GetScroll().Offset();
    EXPECT_GT(offset, 0);
    bool endsAtEdge = false;
    for (int i = 0; i < strip.GetShownCount(); ++i)
        endsAtEdge = endsAtEdge || std::abs(strip.GetShownCell(i)->m_home.right - offset - client) <= 1;
    EXPECT_TRUE(endsAtEdge) << offset;
    // Goes one step further before stepping back, so the previous button is tried from a position
    // beyond the one just checked.
    strip.ScrollNext();
    strip.ScrollPrevious();
    const int back = strip.GetScroll().Offset();
    bool startsAtEdge = false;
    for (int i = 0; i < strip.GetShownCount(); ++i)
        startsAtEdge = startsAtEdge || std::abs(strip.GetShownCell(i)->m_home.left - back) <= 1;
    EXPECT_TRUE(startsAtEdge) << back;
    // The cells stand at their home less the offset.
    EXPECT_EQ(strip.GetShownCell(1)->x(), strip.GetShownCell(1)->m_home.left - back);
}

TEST_F(AutoPageStripTest, DraggedCellsMoveOnlyAmongEqualShapes)
{
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    CQVXAutoPageCellWnd* page5 = strip.GetShownCell(5);
    // Both payloads are made once and reused for several cells, as in one drag passing over the
    // strip. Cell 3 has the same shape as cells 5 to 7; the cover has a different one.
    std::unique_ptr<QMimeData> page(CreateThumbDragData(strip.GetShownCell(3)->MakeDragPayload()));
    std::unique_ptr<QMimeData> cover(CreateThumbDragData(strip.GetShownCell(0)->MakeDragPayload()));
    const int right = page5->width() - 3;
    // The drag offers copy only, so an allowed move answers copy.
    EXPECT_EQ(page5->DragOverData(page.get(), POINT{right, 10}), DROPEFFECT_COPY);
    // A mark of 1 is the right edge, 0 the left edge and -1 none.
    EXPECT_EQ(page5->m_dropMark, 1);
    // The next cell marks its touching edge: one bar between the two.
    EXPECT_EQ(strip.GetShownCell(6)->m_dropMark, 0);
    // A refused shape must also clear the marks left by the allowed drag before it, on the cell
    // and on its neighbour.
    EXPECT_EQ(page5->DragOverData(cover.get(), POINT{right, 10}), DROPEFFECT_NONE);
    EXPECT_EQ(page5->m_dropMark, -1);
    EXPECT_EQ(strip.GetShownCell(6)->m_dropMark, -1);
    // Its own right half and the next cell's left half change nothing.
    EXPECT_EQ(strip.GetShownCell(3)->DragOverData(page.get(), POINT{right, 10}), DROPEFFECT_NONE);
    EXPECT_EQ(strip.GetShownCell(4)->DragOverData(page.get(), POINT{3, 10}), DROPEFFECT_NONE);
    // Another cell's mark goes when the drag moves on.
    EXPECT_EQ(page5->DragOverData(page.get(), POINT{3, 10}), DROPEFFECT_COPY);
    EXPECT_EQ(strip.GetShownCell(4)->m_dropMark, 1);
    // No leave event is sent between the cells, so the strip itself has to clear the marks around
    // cell 5 before it sets those around cell 7.
    EXPECT_EQ(strip.GetShownCell(7)->DragOverData(page.get(), POINT{3, 10}), DROPEFFECT_COPY);
    EXPECT_EQ(page5->m_dropMark, -1);
    EXPECT_EQ(strip.GetShownCell(4)->m_dropMark, -1);
    EXPECT_EQ(strip.GetShownCell(6)->m_dropMark, 1);
}

TEST_F(AutoPageStripTest, DroppedCellsMoveBookPages)
{
    // Without the cover, shown index k is book page k + 1.
    Unmark(0);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    // A move names the page's old index and its index after the move. Page 3 dropped behind page 6
    // ends at 6. Dropped before page 6 it ends at 5, because taking it out first shifts the later
    // pages down. Dropped before page 2 it ends at 2. The selection follows the page, one lower as
    // a shown index.
    const struct {
        int to;
        bool right;
        std::pair<int, int> move;
    } cases[] = {{5, true, {3, 6}}, {5, false, {3, 5}}, {1, false, {3, 2}}};
    for (const auto& c : cases) {
        owner.moves.clear();
        DropCell(strip, 2, c.to, c.right);
        ASSERT_EQ(owner.moves.size(), 1u) << c.to;
        EXPECT_EQ(owner.moves[0], c.move) << c.to;
        EXPECT_EQ(strip.GetSelectedCell(), c.move.second - 1);
    }
    // A cell dropped on itself is no move.
    owner.moves.clear();
    std::unique_ptr<QMimeData> self(CreateThumbDragData(strip.GetShownCell(2)->MakeDragPayload()));
    EXPECT_EQ(strip.GetShownCell(2)->DropData(self.get(), POINT{3, 10}), DROPEFFECT_NONE);
    // While photos are being added to the pool, dropped cells are ignored.
    FakeAutoPoolOwner poolOwner;
    CQVXAutoWnd pool(&poolOwner, &poolOwner);
    pool.ShowAddProgress();
    owner.poolView = &pool;
    // DropCell still expects the drop to be accepted. What must be missing is the move: the
    // request is ignored when it is handled, not when the cell is released.
    DropCell(strip, 2, 5, true);
    EXPECT_TRUE(owner.moves.empty());
}

TEST_F(AutoPageStripTest, LayoutFromTheChoiceAppliesOnlyToItsPage)
{
    Unmark(0);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    // The choice opens for the selected cell, so shown cell 2 ties it to book page 3.
    strip.SetSelectedCell(2);
    // The choice's window is not made here: found page and place, answer 1.
    EXPECT_EQ(strip.OpenLayoutChooser(), 1);
    ASSERT_NE(strip.GetLayoutDialog(), nullptr);
    EXPECT_EQ(strip.GetLayoutDialog()->m_pageIndex, 3);
    EXPECT_FALSE(strip.GetLayoutDialog()->m_folder.isEmpty());

    CQVXLayoutBox layout;
    layout.path = QStringLiteral("/layouts/three.box");
    QString token;
    {
        // The token names the layout only while this object lives. Its text is copied out so that
        // the same token can be tried again after the scope ends.
        CScopedDragToken registered(&layout);
        token = CDragObjectRegistry::TokenText(registered.Token());
        std::unique_ptr<QMimeData> data(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_BOX, {token, "0"})));
        // Only the cell of the page for which the choice was opened takes the layout; its
        // neighbour refuses both the hover and the drop.
        EXPECT_EQ(strip.GetShownCell(2)->DragOverData(data.get(), POINT{3, 3}), DROPEFFECT_COPY);
        EXPECT_EQ(strip.GetShownCell(3)->DragOverData(data.get(), POINT{3, 3}), DROPEFFECT_NONE);
        EXPECT_EQ(strip.GetShownCell(3)->DropData(data.get(), POINT{3, 3}), DROPEFFECT_NONE);
        EXPECT_EQ(strip.GetShownCell(2)->DropData(data.get(), POINT{3, 3}), DROPEFFECT_COPY);

        // The same bytes from another process, and a payload short of its number.
        QMimeData foreign;
        // A plain data object with identical bytes is refused, so matching content is not enough:
        // the data must be the object made for a drag in this process.
        foreign.setData(QString::fromLatin1(kThumbDragMimeType), data->data(QString::fromLatin1(kThumbDragMimeType)));
        EXPECT_EQ(strip.GetShownCell(2)->DropData(&foreign, POINT{3, 3}), DROPEFFECT_NONE);
        std::unique_ptr<QMimeData> shortData(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_BOX, {token})));
        EXPECT_EQ(strip.GetShownCell(2)->DropData(shortData.get(), POINT{3, 3}), DROPEFFECT_NONE);
    }
    // The token of a layout gone names nothing.
    std::unique_ptr<QMimeData> stale(CreateThumbDragData(MakeThumbDragPayload(THUMBDND_BOX, {token, "0"})));
    EXPECT_EQ(strip.GetShownCell(2)->DropData(stale.get(), POINT{3, 3}), DROPEFFECT_NONE);
    // The events run only now, after all the drops, so a single entry below shows that none of the
    // refused ones posted a request. The token is already gone, so the request cannot depend on it
    // any more.
    QCoreApplication::processEvents();

    ASSERT_EQ(owner.applied.size(), 1u);
    EXPECT_EQ(owner.applied[0].page, 3);
    EXPECT_EQ(owner.applied[0].layoutPath, layout.path);
    EXPECT_EQ(owner.applied[0].number, 0);
    EXPECT_TRUE(strip.GetLayoutDialog()->m_boxDropped);
}

TEST_F(AutoPageStripTest, PhotosOfAPageCountOnlyFilledFreeBoxesOfShownPages)
{
    // A box counts as a photo when it has a path and is not an illustration, so each call adds
    // either a counted or an uncounted box.
    const auto addPhoto = [this](int page, int illustration) {
        ChangePage(page, [illustration](CQVXLayerManager& state) {
            std::unique_ptr<CQVX_LayerObject_Box> box = MakeBox(CKD_RectW(0, 0, 100, 100));
            box->originalPath = QStringLiteral("/photos/a.jpg");
            box->illustration = illustration;
            ASSERT_GE(state.AddObject(std::move(box)), 0);
        });
    };
    // Page 0 is left out; page 1 holds two photos and an illustration; page
    // 2 one photo and an empty box.
    addPhoto(0, 0);
    Unmark(0);
    addPhoto(1, 0);
    addPhoto(1, 1);
    addPhoto(1, 0);
    addPhoto(2, 0);
    AddBox(2, CKD_RectW(100, 0, 200, 100));
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    // The indices run on across the shown pages: page 1 takes 0 and 1, page 2 takes 2. The photo
    // on hidden page 0 uses up no index, and neither do the illustration and the empty box.
    EXPECT_EQ(strip.CollectPagePhotoIndices(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(strip.CollectPagePhotoIndices(1), (std::vector<int>{2}));
    EXPECT_TRUE(strip.CollectPagePhotoIndices(2).empty());
}

TEST_F(AutoPageStripTest, RenderingFillsShownCellsWithTwoJobsAtMost)
{
    // Leaves pages 0 to 4, so shown and book indices agree and the run stays short.
    for (int i = 5; i < Book().GetPageCount(); ++i)
        Unmark(i);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    ASSERT_EQ(strip.GetShownCount(), 5);
    for (int i = 0; i < 5; ++i)
        strip.GetShownCell(i)->SetPageImage(MakePicture(3, 3).get());
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::mutex lock;
    std::set<int> rendered;
    strip.SetRenderSlotCount(2);
    strip.SetRenderFunction([&](CQVXLayerManager& copy, int page) {
        // Keeps the highest number of jobs seen at once. A failed exchange reloads seen with the
        // current maximum, so the loop ends as soon as another job has recorded as much or more.
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // The book's own drawing, so the jobs overlap for real.
        CProject::DrawPageThumbnail(copy);
        {
            // Jobs on different threads insert into the same set, which needs the lock.
            std::lock_guard guard(lock);
            rendered.insert(page);
        }
        --running;
        return MakePagePicture(7, 5);
    });
    CRunEndCounter ends;
    // Installed before the run starts, so an early end message is not missed.
    strip.installEventFilter(&ends);
    // The list names the pages to leave out, not those to draw.
    strip.StartRenderWorker({3});
    ASSERT_TRUE(WaitUntil([&] { return ends.count == 1; }));
    EXPECT_FALSE(strip.IsRenderRunning());
    // Checks only the upper limit; a run whose jobs happen not to overlap passes too.
    EXPECT_LE(most.load(), 2);
    EXPECT_EQ(rendered, (std::set<int>{0, 1, 2, 4}));
    for (int i : {0, 1, 2, 4})
        EXPECT_EQ(PictureWidth(strip.GetShownCell(i)), 7) << i;
    // The skipped page keeps its old picture.
    EXPECT_EQ(PictureWidth(strip.GetShownCell(3)), 3);
}

TEST_F(AutoPageStripTest, StopMidwayPostsTheEndOnceAndLeavesTheRest)
{
    for (int i = 5; i < Book().GetPageCount(); ++i)
        Unmark(i);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    for (int i = 0; i < 5; ++i)
        strip.GetShownCell(i)->SetPageImage(MakePicture(3, 3).get());
    std::atomic<bool> reached{false};
    std::atomic<bool> stopping{false};
    // One slot draws the pages in order, so page 0 is finished when page 1 is held and pages 2 to
    // 4 have not begun.
    strip.SetRenderSlotCount(1);
    strip.SetRenderFunction([&](CQVXLayerManager&, int page) {
        if (page == 1) {
            reached = true;
            // Held until the stop is under way, so the stop falls mid-run.
            while (!stopping)
                std::this_thread::yield();
        }
        return MakePagePicture(7, 5);
    });
    CRunEndCounter ends;
    strip.installEventFilter(&ends);
    strip.StartRenderWorker({});
    // Waits for the picture of page 0 to arrive in its cell as well. Otherwise the stop could
    // overtake it and the check for 7 below would depend on timing.
    ASSERT_TRUE(WaitUntil([&] { return reached && PictureWidth(strip.GetShownCell(0)) == 7; }));
    // StopRenderWorker blocks this thread until the held job returns, so the release has to come
    // from another thread. Releasing earlier would let the run go on before the stop.
    std::thread releaser([&] {
        // The stop flag is raised before the join waits for this job.
        while (!strip.IsRenderStopRequested())
            std::this_thread::yield();
        stopping = true;
    });
    strip.StopRenderWorker();
    releaser.join();
    // Waits for the first end message, then runs the remaining events, so that a second one would
    // be counted too.
    ASSERT_TRUE(WaitUntil([&] { return ends.count >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(PictureWidth(strip.GetShownCell(0)), 7);
    // Page 1 did finish its drawing, but after the stop, so its picture is dropped; the pages
    // after it were never drawn.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(PictureWidth(strip.GetShownCell(i)), 3) << i;
}

TEST_F(AutoPageStripTest, RefreshDrawsOnWorkersFromCopiesAndPutsThePicturesInTheBook)
{
    for (int i = 3; i < Book().GetPageCount(); ++i)
        Unmark(i);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    const std::thread::id window = std::this_thread::get_id();
    std::atomic<bool> onWindowThread{false};
    std::atomic<bool> release{false};
    strip.SetRenderSlotCount(2);
    // The jobs wait for the release, which leaves the test time to look at the empty cells and
    // change the book while the run is under way. The width tells which state was drawn: 7 for the
    // original label, 1 for another.
    strip.SetRenderFunction([&](CQVXLayerManager& copy, int page) {
        if (std::this_thread::get_id() == window)
            onWindowThread = true;
        while (!release)
            std::this_thread::yield();
        // The copy is of the page's state when the refresh ran.
        return MakePagePicture(copy.layout.pageText == QStringLiteral("P%1").arg(page) ? 7 : 1, 5);
    });
    for (int i = 0; i < 3; ++i)
        strip.GetShownCell(i)->SetPageImage(MakePicture(3, 3).get());
    strip.RefreshCells();
    // Each cell shows its white base alone while its page is drawn.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PictureWidth(strip.GetShownCell(i)), 0) << i;
    // A change after the refresh reaches no picture of the run.
    ChangePage(0, [](CQVXLayerManager& state) { state.layout.pageText = QStringLiteral("changed"); });
    release = true;
    ASSERT_TRUE(WaitUntil([&] {
        return PictureWidth(strip.GetShownCell(0)) && PictureWidth(strip.GetShownCell(1))
               && PictureWidth(strip.GetShownCell(2));
    }));
    EXPECT_FALSE(onWindowThread);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PictureWidth(strip.GetShownCell(i)), 7) << i;
        // The page pictures of the book are shared with the render jobs, so they are read under
        // their mutex.
        std::lock_guard guard(Book().PagePictureMutex());
        ASSERT_TRUE(Book().pagePictures[size_t(i)] && Book().pagePictures[size_t(i)]->picture) << i;
        EXPECT_EQ(GetDibWidth(Book().pagePictures[size_t(i)]->picture.get()), 7) << i;
    }
}

TEST_F(AutoPageStripTest, APageDrawnHereDropsTheRunsPictureAndTheStoppedPagesComeLater)
{
    for (int i = 3; i < Book().GetPageCount(); ++i)
        Unmark(i);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    std::atomic<bool> release{false};
    std::atomic<int> drawn{0};
    strip.SetRenderSlotCount(1);
    strip.SetRenderFunction([&](CQVXLayerManager&, int) {
        ++drawn;
        while (!release)
            std::this_thread::yield();
        return MakePagePicture(7, 5);
    });
    strip.StartRenderWorker({});
    // With one slot, a count of 1 means that the job for page 0 has started and is held, with
    // nothing else being drawn.
    ASSERT_TRUE(WaitUntil([&] { return drawn == 1; }));
    // Page 0 gets its picture here while the run still draws it: the run
    // stops (its picture of page 0 is not shown) and the rest follows.
    std::thread releaser([&] {
        while (!strip.IsRenderStopRequested())
            std::this_thread::yield();
        release = true;
    });
    // The new picture is set first and the strip told afterwards; from then on the stopped run
    // must not replace it.
    strip.GetShownCell(0)->SetPageImage(MakePicture(9, 9).get());
    strip.OnPageRenderedHere(0);
    releaser.join();
    ASSERT_TRUE(WaitUntil([&] {
        return PictureWidth(strip.GetShownCell(1)) == 7 && PictureWidth(strip.GetShownCell(2)) == 7
               && !strip.IsRenderRunning();
    }));
    // Lets any message still waiting arrive, so a late picture of page 0 would show up as 7
    // instead of 9.
    QCoreApplication::processEvents();
    EXPECT_EQ(PictureWidth(strip.GetShownCell(0)), 9);
}

TEST_F(AutoPageStripTest, EndOfRunClosesTheProgressWindowOnlyWhenOpen)
{
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    FakeAutoPoolOwner poolOwner;
    CQVXAutoWnd pool(&poolOwner, &poolOwner);
    owner.poolView = &pool;
    // The end of a run is handled directly, without a run. With no progress window open it must
    // neither fail nor open one.
    strip.OnPagesRendered();
    EXPECT_FALSE(pool.IsAddProgressOpen());
    pool.ShowAddProgress();
    ASSERT_TRUE(pool.IsAddProgressOpen());
    strip.OnPagesRendered();
    EXPECT_FALSE(pool.IsAddProgressOpen());
}

TEST_F(AutoPageStripTest, SelectCellsMakesTheFirstCurrentAndShowsTheRestSelected)
{
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    // The first index becomes the current cell, while the others only get the selected state. An
    // empty list clears both, leaving -1 as the current cell.
    window->SelectCells({3, 5});
    EXPECT_EQ(strip.GetSelectedCell(), 3);
    for (int i = 0; i < strip.GetShownCount(); ++i) {
        // The state holds flags, so the selected bit is tested by itself.
        const bool selected = (strip.GetShownCell(i)->m_state & CQVXAutoPageCellWnd::STATE_SELECTED) != 0;
        EXPECT_EQ(selected, i == 3 || i == 5) << i;
    }
    window->SelectCells({});
    EXPECT_EQ(strip.GetSelectedCell(), -1);
    EXPECT_FALSE(strip.GetShownCell(3)->m_state & CQVXAutoPageCellWnd::STATE_SELECTED);
}

TEST_F(AutoPageStripTest, PageWindowKeepsItsButtonsBesideTheStrip)
{
    CQVXAutoPageWnd before;
    before.resize(600, 150);
    before.show();
    EXPECT_FALSE(before.IsStripCreated());
    // Without a strip there is nothing to scroll, and the button is parked beyond the left edge.
    EXPECT_EQ(before.GetPreviousButton()->x(), -25);

    // At 600 pixels the 20 cells do not fit, so the scroll bar appears and takes its height from
    // the strip.
    CQVXAutoPageScrollWnd& strip = MakeStrip(600, 150);
    ASSERT_TRUE(strip.IsScrollBarShown());
    // The strip area (40, 5)-(560, 143), 1 pixel narrower at each side, the
    // bar's 13 pixels under it.
    EXPECT_EQ(strip.geometry(), QRect(41, 5, 518, 138 - 13));
    EXPECT_EQ(window->GetPreviousButton()->geometry(), QRect(15, 15, 20, 113));
    // Mirrors the previous button: 600 - 15 - 20 = 565.
    EXPECT_EQ(window->GetNextButton()->geometry(), QRect(565, 15, 20, 113));

    // The cells' and the buttons' icons are there.
    std::vector<UINT> icons{902, 903};
    for (UINT id = 935; id <= 950; ++id)
        icons.push_back(id);
    for (UINT id : icons)
        EXPECT_FALSE(LoadUiIcon(id, 20, 15).isNull()) << id;
}

TEST_F(AutoPageStripTest, ClicksOnTheButtonsSelectTheCellFirst)
{
    Unmark(0);
    CQVXAutoPageScrollWnd& strip = MakeStrip();
    // Sends a real press and release to the viewport, 3 pixels inside the button's corner, so the
    // cell's own hit test and selection take part. The events run afterwards because the cell
    // reports the click by a posted message.
    const auto click = [](CQVXAutoPageCellWnd* cell, const RECT& button) {
        const QPointF at(button.left + 3, button.top + 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, cell->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cell->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, cell->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(cell->viewport(), &release);
        QCoreApplication::processEvents();
    };
    CQVXAutoPageCellWnd* cell = strip.GetShownCell(4);
    // Taken from cell 4 and used for the other cells too, which relies on their having the same
    // size.
    const RECT client{0, 0, cell->width(), cell->height()};
    click(cell, CQVXAutoPageCellWnd::LayoutButtonRect(client));
    EXPECT_EQ(strip.GetSelectedCell(), 4);
    ASSERT_NE(strip.GetLayoutDialog(), nullptr);
    // With the cover hidden, shown cell 4 is book page 5, and the choice must have opened for the
    // clicked cell, not for an earlier selection.
    EXPECT_EQ(strip.GetLayoutDialog()->m_pageIndex, 5);

    click(strip.GetShownCell(6), CQVXAutoPageCellWnd::ShuffleButtonRect(client));
    EXPECT_EQ(strip.GetSelectedCell(), 6);
    // Shown cell 6 is book page 7, and its first click asks for arrangement 1.
    EXPECT_EQ(owner.shuffles, (std::vector<std::pair<int, int>>{{7, 1}}));

    // In files mode a click there opens nothing.
    owner.openingMode = AUTOOPEN_FILELIST;
    // The click still selects the cell, but the choice keeps page 5 from the first click.
    click(strip.GetShownCell(2), CQVXAutoPageCellWnd::LayoutButtonRect(client));
    EXPECT_EQ(strip.GetSelectedCell(), 2);
    EXPECT_EQ(strip.GetLayoutDialog()->m_pageIndex, 5);
}
