/*
 * Exercises a page's undo history: whole page states are pushed as copies, and callers get further
 * copies back for showing, editing or drawing. The history also keeps a picture cache shared by
 * those copies, filled through a replaceable loader that the tests use to count decodes. Edits
 * such as clearing a page or adding objects are committed as new states and reported through the
 * model services, which are faked here. Pages are told apart by the left edge of their first
 * object. The last test makes render copies on worker threads while the main thread goes on
 * copying.
 */
#include "model/CQVXLayerManagerList.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include "support/FakeModelServices.h"
#include "support/IccProfileFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "shared/CKD_DibBuffer.h"

#include <QHash>

#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The path serves as both the shown file and the original; tests that need the two to differ
// change one afterwards. An empty path gives a box without an image.
std::unique_ptr<CQVX_LayerObject_Box> LayerManagerListBox(const QString& path, CKD_RectW rect = CKD_RectW(0, 0, 100, 100))
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = rect;
    box->path = path;
    box->originalPath = path;
    box->hasImage = path.isEmpty() ? 0 : 1;
    box->naturalImageRect = CKD_RectW(0, 0, 40, 30);
    return box;
}

std::unique_ptr<CQVX_LayerObject_Rectangle> LayerManagerListShape(double left)
{
    auto shape = std::make_unique<CQVX_LayerObject_Rectangle>();
    shape->rect = CKD_RectW(left, 0, left + 10, 10);
    return shape;
}

// A page of one rectangle marked by its left edge and boxes of the given files.
std::unique_ptr<CQVXLayerManager> Page(double mark, std::initializer_list<QString> pictures = {})
{
    auto page = std::make_unique<CQVXLayerManager>();
    // The marked rectangle goes in first so that it is object 0, where Mark() looks. The picture
    // boxes follow from index 1 in the order given.
    page->AddObject(LayerManagerListShape(mark));
    for (const QString& path : pictures)
        page->AddObject(LayerManagerListBox(path));
    return page;
}

double Mark(const CKD_LayerManager* page) { return page->GetObjectAt(0)->rect.left; }

// Gives null when the object is not a box. The tests use the result unchecked, so the index has to
// be that of a box.
const CQVX_LayerObject_Box* BoxAt(const CKD_LayerManager* page, int index)
{
    return dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(index));
}

// Decodes every file to a 4 x 2 picture and counts the loads (from any
// thread: a page's photos are decoded side by side); "missing" files fail.
struct CountingLoader {
    QHash<QString, int> loads;
    std::mutex lock;

    CKD_LayerManagerList::PictureLoader Loader()
    {
        // The returned function refers to this counter, so the counter must outlive the history
        // using it. The tests declare it before the history for that reason.
        return [this](const QString& path) -> std::unique_ptr<CKD_DibBuffer> {
            {
                // Counting can insert into the hash, which is not safe from several threads at
                // once. The lock ends with the inner block, so the decoding itself still runs side
                // by side.
                std::lock_guard guard(lock);
                ++loads[path];
            }
            // A failing file has already been counted, so a repeated attempt would show in the
            // counts.
            if (path.contains(QLatin1String("missing")))
                return nullptr;
            auto dib = std::make_unique<CKD_DibBuffer>();
            CreateDibBuffer(dib.get(), 4, 2, 32, 0xFF102030, 0);
            return dib;
        };
    }
};

class PageHistory : public ::testing::Test {
protected:
    CFakeModelServices services;
};

TEST_F(PageHistory, PushLimitUndoAndRedoKeepWholePages)
{
    CQVXLayerManagerList history;
    // With room for 3 states, pushing marks 1 to 4 drops the oldest: 2, 3 and 4 remain and the
    // current index is 2.
    history.SetMaxHistory(3);
    for (double mark : {1, 2, 3, 4}) {
        std::unique_ptr<CQVXLayerManager> page = Page(mark);
        page->AddObject(LayerManagerListShape(50));
        auto group = std::make_unique<CQVXGroupObject>();
        // The group points at objects of this local page, which is gone after the round. The
        // pushed state therefore needs objects of its own and a group that points at them.
        group->members = {page->GetObjectAt(0), page->GetObjectAt(1)};
        page->AddGroup(std::move(group));
        history.Push(*page);
    }
    ASSERT_EQ(history.GetStateCount(), 3);
    EXPECT_EQ(history.GetCurrentIndex(), 2);
    EXPECT_EQ(Mark(history.GetState(0)), 2);

    history.Undo();
    std::unique_ptr<CKD_LayerManager> copy = history.GetCurrent(true);
    auto* page = dynamic_cast<CQVXLayerManager*>(copy.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Mark(page), 3);
    // The copy's group names the copy's own objects.
    ASSERT_EQ(page->GetGroupCount(), 1);
    EXPECT_EQ(page->GetGroupAt(0)->members[0], page->GetObjectAt(0));
    EXPECT_EQ(page->FindGroupOfObject(page->GetObjectAt(1)), 0);

    history.Redo();
    EXPECT_EQ(Mark(history.GetCurrent(false).get()), 4);
    history.Undo();
    // The current state is 3, with 4 still open to redo. Pushing 9 drops 4 and leaves 2, 3 and 9,
    // so the count stays 3 without the limit coming into play.
    history.Push(*Page(9));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetStateCount(), 3);
    EXPECT_EQ(Mark(history.GetCurrent(false).get()), 9);
}

TEST_F(PageHistory, CopiesAreManagedFromTheBookColourSpaceToTheDisplay)
{
    const QString space = FixturePath("space.icc");
    const QString display = FixturePath("display.icc");
    services.srgbProfile = FixturePath("srgb.icc");
    // All three profile files must exist, since a missing one is replaced by the sRGB profile and
    // the two sides could no longer be told apart by path.
    ASSERT_TRUE(WriteWideRgbProfile(space) && WriteSrgbProfile(display) && WriteSrgbProfile(services.srgbProfile));
    services.colorSpaceProfile = space;
    services.monitorProfile = display;

    CQVXLayerManagerList history;
    history.Push(*Page(1));
    std::unique_ptr<CKD_LayerManager> shown = history.GetCurrent(false);
    EXPECT_TRUE(shown->IsColorManagementRequested());
    EXPECT_EQ(shown->GetSourceProfile(), space);
    EXPECT_EQ(shown->GetTargetProfile(), display);

    // Missing files (or no book) fall back to sRGB on each side.
    services.colorSpaceProfile = FixturePath("gone.icc");
    services.monitorProfile.clear();
    // Nothing was pushed in between: the profiles are looked up when a copy is made, so a changed
    // setting reaches the next copy.
    shown = history.GetCurrent(false);
    EXPECT_EQ(shown->GetSourceProfile(), services.srgbProfile);
    EXPECT_EQ(shown->GetTargetProfile(), services.srgbProfile);
}

TEST_F(PageHistory, SharedPicturesAreReleasedAndLoadedAgain)
{
    CountingLoader counter;
    CQVXLayerManagerList history;
    history.SetPictureLoader(counter.Loader());
    history.Push(*Page(1, {"/photos/a.jpg", "/photos/b.jpg"}));

    std::unique_ptr<CKD_LayerManager> shown = history.GetCurrent(true);
    EXPECT_NE(BoxAt(shown.get(), 1)->picture, nullptr);
    EXPECT_NE(BoxAt(shown.get(), 2)->picture, nullptr);
    // A second copy shares the cache: nothing is loaded again.
    shown = history.GetCurrent(true);
    EXPECT_EQ(counter.loads.value("/photos/a.jpg"), 1);
    // The stored state holds no picture, the copy its own.
    EXPECT_EQ(BoxAt(history.GetState(0), 1)->picture, nullptr);

    // The new current state does not show b.jpg, so its picture leaves the cache although an older
    // state still names the file. The picture of a.jpg stays, as it is still in use.
    history.Push(*Page(2, {"/photos/a.jpg"}));
    EXPECT_EQ(history.FindCachedPicture("/photos/b.jpg"), nullptr);
    history.Undo();
    shown = history.GetCurrent(true);
    EXPECT_NE(BoxAt(shown.get(), 2)->picture, nullptr);
    // Going back needs b.jpg again, which costs a second decode, while a.jpg is still at its
    // first.
    EXPECT_EQ(counter.loads.value("/photos/b.jpg"), 2);
    EXPECT_EQ(counter.loads.value("/photos/a.jpg"), 1);

    // A copy without pictures does not touch the cache.
    EXPECT_EQ(BoxAt(history.GetCurrent(false).get(), 2)->picture, nullptr);
    EXPECT_EQ(counter.loads.value("/photos/b.jpg"), 2);
}

TEST_F(PageHistory, ACopyWithPicturesDecodesEachMissingPhotoOnce)
{
    CountingLoader counter;
    CQVXLayerManagerList history;
    history.SetPictureLoader(counter.Loader());
    history.Push(*Page(1, {"/photos/a.jpg"}));
    // This copy is thrown away at once; it is made to get a.jpg into the cache before the next
    // state is pushed.
    ASSERT_NE(history.GetCurrent(true), nullptr);
    // The new page mixes the cases: a cached photo at index 1, b.jpg at 2 and again at 4, c.jpg at
    // 3 and a file that fails at 5.
    history.Push(*Page(2, {"/photos/a.jpg", "/photos/b.jpg", "/photos/c.jpg", "/photos/b.jpg", "/photos/missing.jpg"}));

    std::unique_ptr<CKD_LayerManager> shown = history.GetCurrent(true);
    // The cached photo is not decoded again, the repeated one once.
    EXPECT_EQ(counter.loads.value("/photos/a.jpg"), 1);
    EXPECT_EQ(counter.loads.value("/photos/b.jpg"), 1);
    EXPECT_EQ(counter.loads.value("/photos/c.jpg"), 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(BoxAt(shown.get(), i)->picture, nullptr) << i;
    EXPECT_EQ(BoxAt(shown.get(), 5)->picture, nullptr);
    // A failed decode leaves an entry marked as failed, which differs from a file the cache does
    // not know, for which the lookup gives null.
    ASSERT_NE(history.FindCachedPicture("/photos/missing.jpg"), nullptr);
    EXPECT_TRUE(history.FindCachedPicture("/photos/missing.jpg")->loadFailed);
}

TEST_F(PageHistory, CachedPicturesAreReducedToThePreviewLimitButNeverEnlarged)
{
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // The longer side is held to 640 and the shape is kept: 800 x 600 is scaled by 0.8 to 640 x
    // 480, and the upright photo likewise. A photo already within the limit keeps its size.
    const Case cases[] = {{800, 600, 640, 480}, {600, 800, 480, 640}, {300, 300, 300, 300}, {500, 200, 500, 200}};
    // No loader is set, so the history decodes the test files itself.
    CQVXLayerManagerList history;
    for (const Case& c : cases) {
        const QString photo = FixturePath(QString("photo-%1x%2.jpg").arg(c.width).arg(c.height));
        ASSERT_TRUE(WriteTestJpeg(photo, c.width, c.height));
        const CKD_DibBuffer* picture = history.GetPicture(photo);
        ASSERT_NE(picture, nullptr) << c.width << "x" << c.height;
        EXPECT_EQ(GetDibWidth(picture), c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(GetDibHeight(picture), c.expectedHeight) << c.width << "x" << c.height;
    }
    EXPECT_EQ(history.GetPicture(FixturePath("missing.jpg")), nullptr);
}

TEST_F(PageHistory, AddingObjectsAsOneStateStopsAtThePageLimit)
{
    CQVXLayerManagerList history;
    std::vector<TQVXLayerObjWithIndex> entries;
    // A history without any state has nothing to add to and returns 0; so does an empty list on an
    // existing page, which must not leave a useless undo step either.
    EXPECT_EQ(history.AddObjectsAsState(entries), 0);

    history.Push(CQVXLayerManager());
    EXPECT_EQ(history.AddObjectsAsState(entries), 0);
    EXPECT_EQ(history.GetStateCount(), 1);

    // The entries hold plain pointers to the shapes, so this list has to keep them alive until the
    // call is done.
    std::vector<std::unique_ptr<CQVX_LayerObject_Rectangle>> shapes;
    for (int i = 0; i < 300; ++i) {
        shapes.push_back(LayerManagerListShape(i));
        entries.push_back({i, shapes.back().get()});
    }
    // An entry without an object sits among the first ones. It must be skipped without using up a
    // place: the 255 objects kept are then shapes 0 to 254, and the last has its left edge at 254
    // and not at 253.
    entries.insert(entries.begin() + 5, TQVXLayerObjWithIndex{});
    // The negative result says that not everything fitted, yet the objects that did fit are
    // committed as a new state.
    EXPECT_LT(history.AddObjectsAsState(entries), 0);
    ASSERT_EQ(history.GetStateCount(), 2);
    const auto* state = dynamic_cast<const CQVXLayerManager*>(history.GetState(1));
    EXPECT_EQ(state->GetObjectCount(), 255);
    EXPECT_EQ(state->status.modified, 1);
    EXPECT_EQ(state->GetObjectAt(254)->rect.left, 254);
}

TEST_F(PageHistory, ClearingAPageCommitsAnEmptyStateAndTellsTheFrame)
{
    CQVXLayerManagerList history;
    // With no state there is nothing to clear, so no notice goes out.
    history.ClearPage(3);
    EXPECT_TRUE(services.viewChanges.empty());

    CQVXLayerManager page;
    for (int i = 0; i < 10; ++i)
        page.AddObject(LayerManagerListShape(i * 20));
    for (int g = 0; g < 5; ++g) {
        auto group = std::make_unique<CQVXGroupObject>();
        // Pairs neighbours: group 0 takes objects 0 and 1, group 4 takes objects 8 and 9.
        group->members = {page.GetObjectAt(2 * g), page.GetObjectAt(2 * g + 1)};
        page.AddGroup(std::move(group));
    }
    page.board.path = "/boards/b.png";
    page.board.originalPath = "/boards/b.png";
    page.fillAreas.colors = {0x123456, 0x654321};
    history.Push(page);

    history.ClearPage(3);
    // Clearing adds a state and leaves the old one, so it can be undone.
    ASSERT_EQ(history.GetStateCount(), 2);
    const auto* cleared = dynamic_cast<const CQVXLayerManager*>(history.GetState(1));
    EXPECT_EQ(cleared->GetObjectCount(), 0);
    EXPECT_EQ(cleared->GetGroupCount(), 0);
    EXPECT_TRUE(cleared->board.path.isEmpty());
    EXPECT_TRUE(cleared->board.originalPath.isEmpty());
    for (COLORREF colour : cleared->fillAreas.colors)
        EXPECT_EQ(colour, 0xFFFFFFu);
    // Two notices go out in a fixed order, kind 4 and then kind 2, both with the page index passed
    // to ClearPage.
    ASSERT_EQ(services.viewChanges.size(), 2u);
    EXPECT_EQ(services.viewChanges[0].kind, 4);
    EXPECT_EQ(services.viewChanges[1].kind, 2);
    EXPECT_EQ(services.viewChanges[0].pageIndex, 3);
    EXPECT_EQ(services.viewChanges[1].pageIndex, 3);
}

TEST_F(PageHistory, AHistoryAndTheHistoriesItMakesAskTheRolesItWasMadeWith)
{
    // Installed as it is made; the fixture's services go back in.
    CFakeModelServices given;
    SetModelServices(&services);
    // The limits differ between the two sets of services: the 400 pixel photo comes out 100 wide
    // under this one and would keep its 400 under the fixture's.
    given.previewSizeLimit = 100;
    const QString photo = FixturePath("photo-400x200.jpg");
    ASSERT_TRUE(WriteTestJpeg(photo, 400, 200));

    CQVXLayerManagerList history(given);
    // The history made here gets no services passed by the test; it has to take them over from the
    // one that makes it.
    const std::unique_ptr<CKD_LayerManagerList> made = history.CreateNew();
    for (auto* h : {&history, static_cast<CQVXLayerManagerList*>(made.get())}) {
        EXPECT_EQ(GetDibWidth(h->GetPicture(photo)), 100);
        EXPECT_EQ(GetDibWidth(h->LoadPreviewPicture(photo).get()), 100);
        h->Push(CQVXLayerManager());
        h->ClearPage(0);
    }
    // Two histories with one cleared page each, at two notices per clear, make 4.
    EXPECT_EQ(given.viewChanges.size(), 4u);
    EXPECT_TRUE(services.viewChanges.empty());
}

TEST_F(PageHistory, SelectedObjectsAreAddedOnTopAsANewState)
{
    CQVXLayerManagerList history;
    history.Push(*Page(1, {"/photos/a.jpg"}));
    CKD_LayerSelection selection;
    selection.Set(0);
    selection.Set(1);
    // The page has two objects, so 7 names none and is ignored. Copies of objects 0 and 1 go on
    // top, which makes 4.
    selection.Set(7);
    history.PushSelectionState(2, selection);
    ASSERT_EQ(history.GetStateCount(), 2);
    EXPECT_EQ(history.GetState(1)->GetObjectCount(), 4);
    ASSERT_EQ(services.viewChanges.size(), 1u);
    EXPECT_EQ(services.viewChanges[0].kind, 4);
    EXPECT_EQ(services.viewChanges[0].pageIndex, 2);
}

TEST_F(PageHistory, ImageBoxesAreFoundByTheFileTheyShow)
{
    CQVXLayerManagerList history;
    // Both outputs may be null when just the answer is wanted.
    EXPECT_FALSE(history.FindImageBoxesByPath("/a.jpg", nullptr, nullptr));
    EXPECT_EQ(history.CountImageBoxesByPath("/a.jpg"), 0);

    CQVXLayerManager page;
    page.AddObject(LayerManagerListBox("/a.jpg", CKD_RectW(0, 0, 10, 10)));
    // A template image is known by the generated file, not by its original.
    auto generated = LayerManagerListBox("/work/template.png", CKD_RectW(20, 0, 30, 10));
    generated->originalPath = "/a.jpg";
    generated->templateImage = 1;
    page.AddObject(std::move(generated));
    // A copy in the work folder is known by its original.
    auto copied = LayerManagerListBox("/work/copy-a.jpg", CKD_RectW(40, 0, 50, 10));
    copied->originalPath = "/a.jpg";
    copied->description = 1;
    page.AddObject(std::move(copied));
    // Differs from the searched path in case alone and must not match.
    page.AddObject(LayerManagerListBox("/A.jpg", CKD_RectW(60, 0, 70, 10)));
    history.Push(page);

    int count = 0;
    std::vector<CKD_RectW> rects;
    EXPECT_TRUE(history.FindImageBoxesByPath("/a.jpg", &count, &rects));
    // The plain box and the work folder copy match. The generated template image does not,
    // although its original is the same file, and being a description does not keep the copy out
    // of this search.
    EXPECT_EQ(count, 2);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].left, 0);
    EXPECT_EQ(rects[1].left, 40);
    EXPECT_TRUE(history.FindImageBoxesByPath("/work/template.png", nullptr, nullptr));
    EXPECT_FALSE(history.FindImageBoxesByPath("/work/copy-a.jpg", nullptr, nullptr));
    // Counted by original, description objects left out.
    EXPECT_EQ(history.CountImageBoxesByPath("/a.jpg"), 2);
}

TEST_F(PageHistory, RelinkGivesMissingImagesTheNewFile)
{
    const QString replacement = FixturePath("found/IMG_1.jpg");
    ASSERT_TRUE(WriteTestJpeg(replacement, 40, 30));
    const QString present = FixturePath("here/IMG_1.jpg");
    ASSERT_TRUE(WriteTestJpeg(present, 40, 30));

    CQVXLayerManager page;
    page.AddObject(LayerManagerListBox("/gone/one/IMG_1.jpg", CKD_RectW(0, 0, 10, 10)));
    // Another folder and other case in the name: the search goes by file name without regard to
    // case, so this box is relinked too.
    page.AddObject(LayerManagerListBox("/gone/two/img_1.JPG", CKD_RectW(20, 0, 30, 10)));
    // Has the wanted name, but its file exists, so it is not missing and keeps it.
    page.AddObject(LayerManagerListBox(present, CKD_RectW(40, 0, 50, 10)));
    page.AddObject(LayerManagerListBox("/gone/IMG_2.jpg", CKD_RectW(60, 0, 70, 10)));
    // An autofit box and, below, a description box are passed over although their files are
    // missing and the name fits.
    auto autofit = LayerManagerListBox("/gone/IMG_1.jpg", CKD_RectW(80, 0, 90, 10));
    autofit->templateBox = std::make_unique<CQVXBox>();
    autofit->templateBox->autofit = 1;
    page.AddObject(std::move(autofit));
    auto described = LayerManagerListBox("/gone/IMG_1.jpg", CKD_RectW(100, 0, 110, 10));
    described->description = 1;
    page.AddObject(std::move(described));

    CQVXLayerManagerList history;
    CQVXLayerManager edited;
    int count = -1;
    // Without a state there is no page to work on, so the call fails.
    EXPECT_FALSE(history.RelinkImage(&edited, replacement, "IMG_1.jpg", true, &count, nullptr));
    history.Push(page);

    services.toolMode = 5;
    EXPECT_TRUE(history.RelinkImage(&edited, replacement, "IMG_1.jpg", true, &count, nullptr));
    // Of the six boxes just the first two pass: missing, the right name, neither autofit nor
    // description.
    EXPECT_EQ(count, 2);
    // A relink that succeeds also puts the tool mode back to 0.
    EXPECT_EQ(services.toolMode, 0);
    for (int i : {0, 1}) {
        EXPECT_EQ(BoxAt(&edited, i)->path, replacement);
        EXPECT_EQ(BoxAt(&edited, i)->originalPath, replacement);
    }
    for (int i : {2, 3, 4, 5})
        EXPECT_NE(BoxAt(&edited, i)->originalPath, replacement) << i;

    // With a rectangle only the box at exactly that place.
    const CKD_RectW second(20, 0, 30, 10);
    EXPECT_TRUE(history.RelinkImage(&edited, replacement, "IMG_1.jpg", true, &count, &second));
    EXPECT_EQ(count, 1);
    // The first box shows its old file again: the call starts from the history's state and
    // replaces what was in the output page. The relinked page is not pushed, so the first call
    // left no trace in the history.
    EXPECT_EQ(BoxAt(&edited, 0)->originalPath, "/gone/one/IMG_1.jpg");
    EXPECT_EQ(BoxAt(&edited, 1)->originalPath, replacement);
    EXPECT_TRUE(services.shownTexts.isEmpty());

    // Resource side files are refused once, whatever the number of boxes.
    const QString sideFile = FixturePath("found/._IMG_1.jpg");
    ASSERT_TRUE(WriteTestJpeg(sideFile, 40, 30));
    EXPECT_FALSE(history.RelinkImage(&edited, sideFile, "IMG_1.jpg", true, &count, nullptr));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(services.shownTexts.size(), 1);

    // A new file that cannot be read changes nothing and says so.
    EXPECT_FALSE(history.RelinkImage(&edited, FixturePath("nothing.jpg"), "IMG_1.jpg", true, &count, nullptr));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(services.shownTexts.size(), 2);
}

TEST_F(PageHistory, RenderCopiesTakeNoCachedPicturesAndTheBookColourSpace)
{
    services.srgbProfile = FixturePath("srgb.icc");
    ASSERT_TRUE(WriteSrgbProfile(services.srgbProfile));
    services.colorSpaceProfile = FixturePath("missing-space.icc");
    CountingLoader counter;
    CQVXLayerManagerList history;
    // An empty history has no page to copy and gives null.
    EXPECT_EQ(history.CreateRenderCopy(nullptr, true), nullptr);
    // The counting loader is there to prove a negative: its list must still be empty at the end,
    // as render copies leave the picture cache alone.
    history.SetPictureLoader(counter.Loader());
    history.Push(*Page(1, {"/photos/a.jpg"}));
    services.workFolderCopies.insert("/photos/a.jpg", "/work/a.jpg");

    for (bool output : {true, false}) {
        // The requests are dropped for each round, so the second one cannot pass or fail on the
        // copy asked for in the first.
        services.copyRequests.clear();
        std::unique_ptr<CQVXLayerManager> copy = history.CreateRenderCopy(nullptr, output);
        ASSERT_NE(copy, nullptr);
        // Output draws the files the book is saved with; a screen copy,
        // dropped once drawn, draws the photo where it is and copies nothing.
        EXPECT_EQ(services.copyRequests.size(), output ? 1 : 0);
        EXPECT_EQ(BoxAt(copy.get(), 1)->path, output ? "/work/a.jpg" : "/photos/a.jpg");
        EXPECT_EQ(copy->rendering.isCopy, 1);
        EXPECT_EQ(copy->rendering.forOutput, output ? 1 : 0);
        EXPECT_EQ(copy->rendering.fullSizeBoard, 1);
        EXPECT_EQ(copy->GetZoom(), 1.0);
        // The book's profile file does not exist, so the source falls back to sRGB, and the target
        // does the same.
        EXPECT_EQ(copy->GetSourceProfile(), services.srgbProfile);
        EXPECT_EQ(copy->GetTargetProfile(), services.srgbProfile);
        EXPECT_EQ(BoxAt(copy.get(), 1)->picture, nullptr);
        EXPECT_EQ(copy->GetObjectAt(0)->interpolationMode, 7);
        EXPECT_EQ(copy->GetObjectAt(1)->interpolationMode, 7);
    }
    EXPECT_TRUE(counter.loads.isEmpty());
}

TEST_F(PageHistory, RenderCopiesOnWorkersWhileTheGuiThreadCopies)
{
    CountingLoader counter;
    CQVXLayerManagerList history;
    history.SetPictureLoader(counter.Loader());
    std::unique_ptr<CQVXLayerManager> page = Page(1, {"/photos/a.jpg", "/photos/b.jpg"});
    for (int i = 0; i < 20; ++i)
        page->AddObject(LayerManagerListShape(i));
    history.Push(*page);

    std::atomic<int> copies{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w) {
        // The worker refers to the history and the counter of this test, so it has to be joined
        // before they go out of scope.
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // One marked rectangle, two boxes and 20 more shapes make 23; a copy torn by the
                // other threads would miss the count.
                if (history.CreateRenderCopy(nullptr, true)->GetObjectCount() == 23)
                    ++copies;
            }
        });
    }
    // Even rounds ask for pictures and so use the shared cache, odd ones do not, which mixes both
    // kinds of copying with the workers' render copies.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(BoxAt(history.GetCurrent(i % 2 == 0).get(), 1)->hasImage, 0);
    for (std::thread& worker : workers)
        worker.join();
    // Two workers with 50 copies each. The total is read after the joins, when no thread can still
    // add to it.
    EXPECT_EQ(copies, 100);
}

} // namespace
