/*
 * Exercises an undo history of whole pages: a push adds a state and moves the current index to it,
 * Undo and Redo move that index, and GetCurrent hands out a page of the caller's own. Images are
 * kept apart from the states, in a cache keyed by file path and filled through a loader that the
 * tests supply. The helpers build pages whose first rectangle carries a number, so that a state
 * can be recognised later, and count loads, so that a cache hit can be told from a fresh decode.
 */
#include "shared/CKD_LayerManagerList.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerObject_Pict.h"
#include "shared/CKD_LayerObject_Rectangle.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// A page whose objects are rectangles marked by their left edge, and
// pictures of the given files.
std::unique_ptr<CKD_LayerManager> Page(std::initializer_list<int> marks, std::initializer_list<QString> pictures = {})
{
    // Rectangles go in before pictures. Page({2}, {"a.jpg", "b.jpg"}) therefore has the mark at
    // index 0, a.jpg at 1 and b.jpg at 2, and the indexes given to PictureAt rely on that.
    auto page = std::make_unique<CKD_LayerManager>();
    for (int mark : marks) {
        auto shape = std::make_unique<CKD_LayerObject_Rectangle>();
        shape->rect = CKD_RectW(mark, 0, mark + 10, 10);
        page->AddObject(std::move(shape));
    }
    for (const QString& path : pictures) {
        auto picture = std::make_unique<CKD_LayerObject_Pict>();
        picture->path = path;
        page->AddObject(std::move(picture));
    }
    return page;
}

// Needs a page built with at least one mark; otherwise object 0 is a picture or does not exist.
int Mark(const CKD_LayerManager* page) { return int(page->GetObjectAt(0)->rect.left); }

// Decodes every file to a 2 x 2 picture and counts the loads; "missing" files fail.
struct CountingLoader {
    QHash<QString, int> loads;

    CKD_LayerManagerList::PictureLoader Loader()
    {
        // The closure holds this object's address, so a CountingLoader must outlive the list that
        // uses it and must not be moved. Declared before the history, it is destroyed after it.
        return [this](const QString& path) -> std::unique_ptr<CKD_DibBuffer> {
            // Counted before the failure check, so that failed attempts show up in the totals too.
            ++loads[path];
            if (path.startsWith("missing"))
                return nullptr;
            auto dib = std::make_unique<CKD_DibBuffer>();
            CreateDibBuffer(dib.get(), 2, 2, 32, 0xFF102030, 0);
            return dib;
        };
    }
};

const CKD_LayerObject_Pict* PictureAt(const CKD_LayerManager* page, int index)
{
    return dynamic_cast<const CKD_LayerObject_Pict*>(page->GetObjectAt(index));
}

} // namespace

TEST(LayerManagerList, PushAfterUndoDropsTheRedoTail)
{
    CKD_LayerManagerList history;
    for (int mark : {1, 2, 3})
        history.Push(*Page({mark}));
    history.Undo();
    history.Undo();
    // Two undos leave the index at 0, so this push discards states 2 and 3 and lands at index 1.
    EXPECT_EQ(history.Push(*Page({4})), 1);
    ASSERT_EQ(history.GetStateCount(), 2);
    EXPECT_EQ(Mark(history.GetState(0)), 1);
    EXPECT_EQ(Mark(history.GetState(1)), 4);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(Mark(history.GetCurrent(true).get()), 4);
}

TEST(LayerManagerList, LimitDropsTheOldestState)
{
    struct Case {
        int limit;
        int count;
        int oldest;
    };
    // With a limit of 3 the fourth push removes mark 1, which leaves 2, 3, 4 and a last index of
    // 2. Zero and -1 both mean no limit, so all four states stay.
    const Case cases[] = {{3, 3, 2}, {0, 4, 1}, {-1, 4, 1}};
    for (const Case& c : cases) {
        CKD_LayerManagerList history;
        history.SetMaxHistory(c.limit);
        int index = -1;
        for (int mark : {1, 2, 3, 4})
            index = history.Push(*Page({mark}));
        EXPECT_EQ(history.GetStateCount(), c.count) << c.limit;
        EXPECT_EQ(index, c.count - 1) << c.limit;
        EXPECT_EQ(Mark(history.GetState(0)), c.oldest) << c.limit;
    }
}

TEST(LayerManagerList, UndoAndRedoStopAtTheEnds)
{
    CKD_LayerManagerList history;
    EXPECT_EQ(history.GetCurrent(true), nullptr);
    history.Push(*Page({1}));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // With a single state both calls must leave the index at 0 instead of running on to -1 or 1.
    history.Undo();
    history.Redo();
    EXPECT_EQ(history.GetCurrentIndex(), 0);
    EXPECT_EQ(history.GetAt(1, true), nullptr);
    EXPECT_EQ(history.GetAt(-1, true), nullptr);
}

TEST(LayerManagerList, PicturesAreReleasedOnUndoAndLoadedAgainOnRedo)
{
    CountingLoader counter;
    CKD_LayerManagerList history;
    history.SetPictureLoader(counter.Loader());
    history.Push(*Page({1}, {"a.jpg"}));
    history.Push(*Page({2}, {"a.jpg", "b.jpg"}));

    std::unique_ptr<CKD_LayerManager> shown = history.GetCurrent(true);
    ASSERT_NE(PictureAt(shown.get(), 2)->picture, nullptr);
    EXPECT_EQ(GetDibWidth(PictureAt(shown.get(), 2)->picture.get()), 2);
    EXPECT_EQ(counter.loads.value("b.jpg"), 1);
    // The history's own states never carry images.
    EXPECT_EQ(PictureAt(history.GetState(1), 2)->picture, nullptr);

    history.Undo();
    // b.jpg goes although state 1 still names it: the current state decides what is kept, and
    // state 0 needs a.jpg alone.
    EXPECT_EQ(history.FindCachedPicture("b.jpg"), nullptr);
    EXPECT_NE(history.FindCachedPicture("a.jpg"), nullptr);

    history.Redo();
    shown = history.GetCurrent(true);
    EXPECT_NE(PictureAt(shown.get(), 2)->picture, nullptr);
    EXPECT_EQ(counter.loads.value("b.jpg"), 2);
    EXPECT_EQ(counter.loads.value("a.jpg"), 1);
}

TEST(LayerManagerList, CopyWithoutPicturesLeavesTheCacheAlone)
{
    CountingLoader counter;
    CKD_LayerManagerList history;
    history.SetPictureLoader(counter.Loader());
    history.Push(*Page({1}, {"a.jpg"}));
    const std::unique_ptr<CKD_LayerManager> copy = history.GetCurrent(false);
    EXPECT_EQ(PictureAt(copy.get(), 1)->picture, nullptr);
    EXPECT_EQ(PictureAt(copy.get(), 1)->path, "a.jpg");
    EXPECT_EQ(history.GetCachedPictureCount(), 0);
    EXPECT_TRUE(counter.loads.isEmpty());
}

TEST(LayerManagerList, CacheKeysPathsExactlyAndRetriesFailedLoadsInOneRecord)
{
    CountingLoader counter;
    CKD_LayerManagerList history;
    history.SetPictureLoader(counter.Loader());
    EXPECT_NE(history.GetPicture("a.jpg"), nullptr);
    EXPECT_NE(history.GetPicture("A.jpg"), nullptr);
    EXPECT_NE(history.GetPicture("a.jpg"), nullptr);
    EXPECT_EQ(history.GetCachedPictureCount(), 2);
    EXPECT_EQ(counter.loads.value("a.jpg"), 1);

    EXPECT_EQ(history.GetPicture("missing.jpg"), nullptr);
    // A failed load leaves a record, yet the next request calls the loader again: two loads, but
    // one record on top of those for a.jpg and A.jpg.
    EXPECT_EQ(history.GetPicture("missing.jpg"), nullptr);
    EXPECT_EQ(history.GetCachedPictureCount(), 3);
    EXPECT_EQ(counter.loads.value("missing.jpg"), 2);
    // A record can stand for a failure, so finding one does not mean that there is an image.
    ASSERT_NE(history.FindCachedPicture("missing.jpg"), nullptr);
    EXPECT_TRUE(history.FindCachedPicture("missing.jpg")->loadFailed);
}

TEST(LayerManagerList, AddObjectAsState)
{
    CKD_LayerManagerList history;
    // Of the base type, so that the call binds to this pointer and not to a converted temporary.
    std::unique_ptr<CKD_LayerObjBase> shape = std::make_unique<CKD_LayerObject_Rectangle>();
    // With no current state to extend, the object is refused and stays with the caller; std::move
    // is a cast and empties nothing by itself.
    EXPECT_EQ(history.AddObjectAsState(std::move(shape)), 0);
    EXPECT_NE(shape, nullptr);
    EXPECT_EQ(history.GetStateCount(), 0);

    history.Push(*Page({1}));
    // The new state is a copy of the current one plus the object, so state 0 keeps its single
    // object.
    EXPECT_EQ(history.AddObjectAsState(std::move(shape)), 1);
    EXPECT_EQ(history.GetStateCount(), 2);
    EXPECT_EQ(history.GetState(1)->GetObjectCount(), 2);
    EXPECT_EQ(history.GetState(0)->GetObjectCount(), 1);
}

TEST(LayerManagerList, CopyTakesStatesAndOptionallyPictures)
{
    CountingLoader counter;
    CKD_LayerManagerList history;
    history.SetPictureLoader(counter.Loader());
    history.SetMaxHistory(5);
    history.Push(*Page({1}, {"a.jpg"}));
    history.Push(*Page({2}, {"a.jpg"}));
    history.Undo();
    // Puts one record in the cache; without it the two rounds below could not differ.
    history.GetPicture("a.jpg");

    for (bool withPictures : {false, true}) {
        const std::unique_ptr<CKD_LayerManagerList> copy = history.Clone(withPictures);
        EXPECT_EQ(copy->GetStateCount(), 2);
        EXPECT_EQ(copy->GetCurrentIndex(), 0);
        // The limit of 5 is not taken over: the clone starts with -1, which sets no limit.
        EXPECT_EQ(copy->GetMaxHistory(), -1);
        EXPECT_EQ(copy->GetCachedPictureCount(), withPictures ? 1 : 0);
    }
}
