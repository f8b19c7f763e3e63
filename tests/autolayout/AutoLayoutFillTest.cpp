// Photo filling, the fill workers, the refresh handlers, captions and key
// lines of the automatic layout engine over a 28-page book whose pages are
// marked and given boxes by each test (the pages are taken as they are, so
// nothing is planned in between).

#include "AutoLayoutEngineFixture.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "autolayout/AutoPoolPhotoSnapshot.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/SaveStyle.h"
#include "model/CQVXBox.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeAutoPoolHost.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QTemporaryDir>

#include <atomic>
#include <utility>
#include <set>

namespace {

constexpr double kTolerance = 1e-3;

struct SBox {
    const char* photo = ""; // source path; empty for an empty box
    int sequence = 0;
    int illustration = 0;
    int description = 0;
    int lock = 0;
    int autofit = 0;
};

class AutoLayoutFillTest : public AutoLayoutEngineTest {
protected:
    void SetUp() override
    {
        AutoLayoutEngineTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        engine.SetMode(AUTOLAYOUTMODE_FILES);
        engine.SetFillThreading(8, Starter());
        for (int page = 0; page < Book().GetPageCount(); ++page)
            ChangePage(page, [](CQVXLayerManager& state) { state.layout.automatic = 0; });
    }

    // A thread starter that counts and refuses the calls listed.
    CQVXAutoLayoutEngine::FillThreadStarter Starter(std::set<int> refused = {})
    {
        return [this, refused](std::function<void()> body, std::thread& thread) {
            const int call = startCalls++;
            if (refused.count(call))
                return false;
            ++threadsStarted;
            thread = std::thread(std::move(body));
            return true;
        };
    }

    // Square boxes side by side (internal unit); the mark as given.
    void SetPage(int page, int mark, std::initializer_list<SBox> boxes)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            state.layout.automatic = mark;
            double left = 10000;
            for (const SBox& spec : boxes) {
                auto box = MakeBox(CKD_RectW(left, 20000, left + 40000, 60000));
                left += 45000;
                box->illustration = spec.illustration;
                box->description = spec.description;
                box->lockValue = spec.lock;
                box->templateBox->sequenceNumber = spec.sequence;
                box->templateBox->autofit = spec.autofit;
                if (*spec.photo) {
                    box->originalPath = QString::fromLatin1(spec.photo);
                    box->path = box->originalPath;
                    box->hasImage = 1;
                }
                ASSERT_GE(state.AddObject(std::move(box)), 0);
            }
        });
    }
    void SetPageBoxes(int page, int mark, int count)
    {
        SetPage(page, mark, {});
        for (int i = 0; i < count; ++i) {
            ChangePage(page, [&](CQVXLayerManager& state) {
                auto box = MakeBox(CKD_RectW(10000 + i * 45000, 20000, 50000 + i * 45000, 60000));
                box->templateBox->sequenceNumber = i;
                ASSERT_GE(state.AddObject(std::move(box)), 0);
            });
        }
    }

    // Photo "name": a JPEG of the size in the test folder; its source path
    // is "src/<name>" there.
    void AddPhoto(const QString& name, int width = 60, int height = 40, double angle = 0.0)
    {
        const QString path = temp.filePath(name + QStringLiteral(".jpg"));
        if (!QFileInfo::exists(path)) {
            ASSERT_TRUE(WriteTestJpeg(path, width, height));
        }
        SAutoPoolPhoto photo;
        photo.imagePath = path;
        photo.sourcePath = Source(name);
        photo.angle = angle;
        auto preview = std::make_unique<CKD_DibBuffer>();
        ASSERT_TRUE(CreateDibBuffer(preview.get(), 6, 4, 32, 0x808080, 0));
        photo.preview = std::move(preview);
        host.photos.push_back(std::move(photo));
    }
    void AddPhotos(int count)
    {
        for (int i = 0; i < count; ++i)
            AddPhoto(QStringLiteral("p%1").arg(i));
    }
    QString Source(const QString& name) const { return temp.filePath(QStringLiteral("src/") + name); }

    // The photo names of the page's image boxes in stacking order ("" empty).
    QStringList Names(int page)
    {
        QStringList names;
        for (const CQVX_LayerObject_Box* box : Boxes(page))
            names << QFileInfo(box->originalPath).fileName();
        return names;
    }
    // Every image box of every page, field by field.
    QStringList Describe()
    {
        QStringList out;
        for (int page = 0; page < Book().GetPageCount(); ++page) {
            for (const CQVX_LayerObject_Box* box : Boxes(page)) {
                out << QStringLiteral("%1 %2 %3 %4 %5x%6 %7 %8,%9 %10")
                           .arg(page)
                           .arg(box->originalPath, box->path)
                           .arg(box->hasImage)
                           .arg(box->naturalImageRect.Width())
                           .arg(box->naturalImageRect.Height())
                           .arg(box->magnificationX)
                           .arg(box->imageOffsetX)
                           .arg(box->imageOffsetY)
                           .arg(box->imageTopAngle);
            }
        }
        return out;
    }
    int StateCount(int page) { return Book().GetPageHistory(page)->GetStateCount(); }

    QTemporaryDir temp;
    int startCalls = 0;
    int threadsStarted = 0;
};

// ----- Filling -------------------------------------------------------------

TEST_F(AutoLayoutFillTest, PhotosRunOverTheMarkedPagesInBoxOrder)
{
    SetPage(3, 1, {{"", 3}, {"", 2}, {"", 1}, {"", 0}});
    SetPageBoxes(4, 0, 4);
    SetPageBoxes(5, 1, 4);
    SetPage(6, 1, {{"", 0}, {"", 1}, {"old.jpg", 2}});
    AddPhotos(10);

    EXPECT_TRUE(engine.FillAllPages());
    EXPECT_EQ(Names(3), (QStringList{"p3", "p2", "p1", "p0"})) << "the lowest sequence takes the first photo";
    EXPECT_EQ(Names(4), (QStringList{"", "", "", ""})) << "an unmarked page takes no photo";
    EXPECT_EQ(Names(5), (QStringList{"p4", "p5", "p6", "p7"}));
    EXPECT_EQ(Names(6), (QStringList{"p8", "p9", ""})) << "a box beyond the pool is emptied";
    EXPECT_EQ(Boxes(6)[2]->hasImage, 0);
    EXPECT_EQ(Boxes(5)[0]->path, temp.filePath("p4.jpg"));
    EXPECT_EQ(host.refreshPosts, 1);
    EXPECT_GE(host.renderStops, 1);
    engine.MarkUnplacedPhotos(engine.CountPlacedPhotos(true));
    EXPECT_EQ(host.unplacedFrom, 10) << "every photo placed";

    ChangePage(6, [](CQVXLayerManager& state) { state.layout.automatic = 0; });
    engine.OnRefill();
    EXPECT_EQ(host.unplacedFrom, 8) << "photos 8 and 9 are marked";
}

TEST_F(AutoLayoutFillTest, ASecondPassKeepsBoxesAndATurnedPhotoReplacesTheContent)
{
    SetPageBoxes(3, 1, 2);
    AddPhotos(2);
    engine.FillAllPages();
    ASSERT_TRUE(Boxes(3)[1]->picture);
    EXPECT_EQ(GetDibWidth(Boxes(3)[1]->picture.get()), 6) << "an unturned photo's preview as it is";
    EXPECT_EQ(std::as_const(Boxes(3)[1]->picture->bits).get(), host.photos[1].preview->bits.get())
        << "the pool's pixels, not a copy of them";
    GetDibRow(Boxes(3)[1]->picture.get(), 0)[0] ^= 0xFF;
    EXPECT_EQ(GetDibPixel(host.photos[1].preview.get(), 0, 0), 0x808080u) << "a write to the box leaves the pool's";
    ChangePage(3, [](CQVXLayerManager& state) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(state.GetObjectAt(0));
        box->imageOffsetX = -1234;
        box->organizerImage = 1;
    });
    const int states = StateCount(3);
    engine.FillAllPages();
    EXPECT_EQ(Boxes(3)[0]->imageOffsetX, -1234) << "the user's crop stays";
    EXPECT_EQ(Boxes(3)[0]->organizerImage, 0) << "the photo is known by its source path again";
    EXPECT_EQ(StateCount(3), states) << "the pass fills the current state";

    host.photos[0].angle = 90;
    engine.FillAllPages();
    const CQVX_LayerObject_Box& box = *Boxes(3)[0];
    EXPECT_EQ(box.imageTopAngle, 90);
    EXPECT_NE(box.imageOffsetX, -1234);
    ASSERT_TRUE(box.picture);
    EXPECT_EQ(GetDibWidth(box.picture.get()), 4) << "the preview is turned back a quarter";
    EXPECT_EQ(GetDibHeight(box.picture.get()), 6);
}

TEST_F(AutoLayoutFillTest, AFitBoxShowsTheWholePhotoAndOthersAreCovered)
{
    SetPage(3, 1, {{"", 0, 0, 0, 0, 1}, {"", 1}});
    AddPhoto(QStringLiteral("wide"), 80, 40);
    AddPhoto(QStringLiteral("wide"), 80, 40);
    host.photos[1].sourcePath = Source(QStringLiteral("wide2"));
    engine.FillAllPages();

    const CQVX_LayerObject_Box& fit = *Boxes(3)[0];
    const CKD_RectW shown = fit.GetImageRect(true);
    EXPECT_NEAR(shown.Width(), fit.rect.Width(), kTolerance);
    EXPECT_NEAR(shown.Height(), fit.rect.Height() / 2, kTolerance);
    EXPECT_NEAR(shown.top - fit.rect.top, fit.rect.bottom - shown.bottom, kTolerance) << "centred";

    const CQVX_LayerObject_Box& cover = *Boxes(3)[1];
    const CKD_RectW covering = cover.GetImageRect(true);
    EXPECT_NEAR(covering.Height(), cover.rect.Height(), kTolerance);
    EXPECT_LE(covering.left, cover.rect.left + kTolerance);
    EXPECT_GE(covering.right, cover.rect.right - kTolerance);
}

TEST_F(AutoLayoutFillTest, AnUnreadablePhotoTakesItsPreviewsOrTheBoxsProportions)
{
    SetPageBoxes(3, 1, 2);
    for (const char* name : {"gone", "gone2"}) {
        SAutoPoolPhoto photo;
        photo.imagePath = temp.filePath(QString::fromLatin1(name) + ".jpg");
        photo.sourcePath = Source(QString::fromLatin1(name));
        host.photos.push_back(std::move(photo));
    }
    auto picture = std::make_unique<CKD_DibBuffer>();
    ASSERT_TRUE(CreateDibBuffer(picture.get(), 6, 4, 32, 0, 0));
    host.photos[0].preview = std::move(picture);
    engine.FillAllPages();
    const CKD_RectW preview = Boxes(3)[0]->naturalImageRect;
    const CKD_RectW none = Boxes(3)[1]->naturalImageRect;
    EXPECT_NEAR(preview.Width() / preview.Height(), 1.5, kTolerance);
    EXPECT_EQ(none, CKD_RectW(0, 0, 40000, 40000)) << "the box's proportions";
    EXPECT_EQ(Boxes(3)[1]->hasImage, 1) << "placed all the same";
}

TEST_F(AutoLayoutFillTest, ThePoolsPixelSizesGiveThePagesTheFilesGive)
{
    FakeAutoPoolHost poolHost;
    CQVXAutoPhotoPool pool(&poolHost);
    const QSize sizes[] = {{120, 80}, {50, 90}, {64, 64}, {200, 40}};
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << temp.filePath(QStringLiteral("s%1.jpg").arg(i));
        ASSERT_TRUE(WriteTestJpeg(files.back(), sizes[i % 4].width(), sizes[i % 4].height()));
    }
    ASSERT_TRUE(pool.AddImageFiles(files));
    ASSERT_TRUE(WaitUntil([&] { return !pool.IsLoaderRunning(); }));
    const std::vector<SAutoPoolPhoto> snapshot = pool.SnapshotPoolPhotos(files);
    ASSERT_EQ(snapshot.size(), 10u);
    ASSERT_EQ(snapshot[1].pixelWidth, 50);
    SetPageBoxes(3, 1, 4);
    SetPage(4, 1, {{"", 0, 0, 0, 0, 1}, {"", 1}, {"", 2}, {"", 3, 0, 0, 0, 1}});
    SetPageBoxes(5, 1, 3);

    struct Case {
        bool poolSizes;
        int processors;
    };
    QStringList first;
    for (const Case c : {Case{false, 1}, Case{true, 1}, Case{true, 2}, Case{true, 5}}) {
        SCOPED_TRACE(testing::Message() << c.poolSizes << " " << c.processors);
        host.photos.clear();
        engine.FillAllPages();
        host.photos = snapshot;
        for (SAutoPoolPhoto& photo : host.photos) {
            if (!c.poolSizes)
                photo.pixelWidth = photo.pixelHeight = 0;
        }
        engine.SetFillThreading(c.processors, Starter());
        engine.FillAllPages();
        if (first.isEmpty())
            first = Describe();
        else
            EXPECT_EQ(Describe(), first);
    }

    // A size the pool read stands for the file: the file is not opened again.
    host.photos.clear();
    engine.FillAllPages();
    host.photos = snapshot;
    host.photos[0].pixelWidth = 300;
    host.photos[0].pixelHeight = 100;
    engine.FillAllPages();
    const CKD_RectW natural = Boxes(3)[0]->naturalImageRect;
    EXPECT_NEAR(natural.Width() / natural.Height(), 3.0, kTolerance);
}

TEST_F(AutoLayoutFillTest, AnEmptyPoolEmptiesOnlyFillableBoxesWithoutWorkers)
{
    SetPage(3, 1, {{"a.jpg", 0}, {"b.jpg", 1, 1}, {"c.jpg", 2, 0, 1}, {"d.jpg", 3, 0, 0, 1}});
    SetPage(7, 0, {{"e.jpg", 0}});
    const int refreshes = host.cellRefreshes;

    engine.FillAllPages();
    EXPECT_EQ(Names(3), (QStringList{"", "b.jpg", "c.jpg", "d.jpg"}));
    EXPECT_EQ(Names(7), QStringList{""}) << "every page, marked or not";
    EXPECT_EQ(threadsStarted, 0);
    EXPECT_EQ(host.refreshPosts, 0);
    EXPECT_EQ(host.cellRefreshes, refreshes + 1) << "the strip is redrawn at once";
}

TEST_F(AutoLayoutFillTest, ArrangementsAreRankedLexicographically)
{
    const int counts[] = {0, 1, 2, 6, 24, 120, 720, 1000};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(CQVXAutoLayoutEngine::ArrangementCount(n), counts[n]) << n;
    EXPECT_EQ(CQVXAutoLayoutEngine::ArrangementCount(12), 1000);

    const std::vector<std::vector<int>> three{{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}};
    for (int rank = 0; rank < 6; ++rank)
        EXPECT_EQ(CQVXAutoLayoutEngine::GetArrangement(3, rank), three[size_t(rank)]) << rank;
    EXPECT_TRUE(CQVXAutoLayoutEngine::GetArrangement(3, 6).empty());

    std::set<std::vector<int>> seven;
    for (int rank = 0; rank < 1000; ++rank)
        seven.insert(CQVXAutoLayoutEngine::GetArrangement(7, rank));
    EXPECT_EQ(seven.size(), 1000u);
    EXPECT_TRUE(CQVXAutoLayoutEngine::GetArrangement(7, 1000).empty());
}

TEST_F(AutoLayoutFillTest, ClicksRearrangeAPageThroughItsArrangements)
{
    SetPageBoxes(3, 1, 1);
    SetPageBoxes(5, 1, 3);
    for (const char* name : {"x", "a", "b", "c"})
        AddPhoto(QString::fromLatin1(name));
    engine.FillAllPages();
    ASSERT_EQ(Names(5), (QStringList{"a", "b", "c"}));

    const QStringList expected[] = {{"a", "c", "b"}, {"b", "a", "c"}, {"b", "c", "a"},
                                    {"c", "a", "b"}, {"c", "b", "a"}, {"a", "b", "c"}};
    for (int click = 1; click <= 6; ++click) {
        EXPECT_EQ(engine.OnShufflePage(5, click), 0);
        EXPECT_EQ(Names(5), expected[click - 1]) << "click " << click;
        EXPECT_EQ(host.Sources().first(), Source("x")) << "the earlier page's photo stays";
    }
    EXPECT_EQ(host.refreshedCells.back(), 5);
    EXPECT_EQ(engine.OnShufflePage(5, 7), 1) << "beyond the arrangements";
    EXPECT_EQ(engine.OnShufflePage(4, 1), 1) << "no fillable box";
}

TEST_F(AutoLayoutFillTest, SevenBoxesCycleThroughAThousandArrangements)
{
    SetPageBoxes(3, 1, 7);
    AddPhotos(7);
    engine.FillAllPages();
    const QStringList start = Names(3);
    std::set<QStringList> seen;
    for (int click = 1; click <= 1000; ++click) {
        ASSERT_EQ(engine.OnShufflePage(3, click), 0);
        seen.insert(Names(3));
    }
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(Names(3), start) << "the thousandth click returns to the first order";
}

TEST_F(AutoLayoutFillTest, APageMovesWithItsPhotos)
{
    struct Case {
        int from;
        int to;
        QStringList pool;
        QStringList pages[3];
    };
    const Case cases[] = {
        {3, 5, {"p2", "p3", "p4", "p5", "p0", "p1"}, {{"p2", "p3"}, {"p4", "p5"}, {"p0", "p1"}}},
        {5, 3, {"p4", "p5", "p0", "p1", "p2", "p3"}, {{"p4", "p5"}, {"p0", "p1"}, {"p2", "p3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ASSERT_TRUE(CreateAutoBook("AL", "28"));
        SetUp();
        for (int page = 3; page <= 5; ++page)
            SetPageBoxes(page, 1, 2);
        AddPhotos(6);
        engine.FillAllPages();

        engine.MovePageWithPhotos(c.from, c.to);
        QStringList pool;
        for (const QString& source : host.Sources())
            pool << QFileInfo(source).fileName();
        EXPECT_EQ(pool, c.pool);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Names(3 + i), c.pages[i]) << "position " << 3 + i;
        EXPECT_EQ(host.unplacedFrom, 6);
        EXPECT_TRUE(engine.IsLayoutSetModified());
        host.photos.clear();
        host.unplacedFrom = -1;
    }

    const QStringList before = host.Sources();
    SetPageBoxes(kCoverPage, 1, 1);
    AddPhotos(7);
    engine.FillAllPages();
    const QStringList pool = host.Sources();
    const QStringList cover = Names(kCoverPage);
    const int stops = host.renderStops;
    host.poolMoves = 0;
    engine.MovePageWithPhotos(kCoverPage, 4);
    EXPECT_EQ(host.Sources(), pool) << "a refused move leaves the pool";
    EXPECT_EQ(Names(kCoverPage), cover);
    EXPECT_EQ(host.renderStops, stops);
    EXPECT_EQ(host.poolMoves, 0);
}

TEST_F(AutoLayoutFillTest, CountsLeaveOutTheMarkedBoxes)
{
    SetPage(3, 1, {{"a.jpg"}, {"", 1, 1}, {"", 2, 0, 1}, {"", 3, 0, 0, 1}, {"", 4, 1, 0, 1}, {""}});
    SetPage(4, 0, {{"b.jpg"}});
    struct Case {
        int mask;
        int count;
    };
    for (const Case c : {Case{0, 6}, Case{BOXEXCLUDE_ILLUSTRATION, 4}, Case{BOXEXCLUDE_TEMPLATEFIXED, 5},
                         Case{BOXEXCLUDE_LOCKED, 4}, Case{7, 2}})
        EXPECT_EQ(engine.CountImageBoxes(3, c.mask), c.count) << "mask " << c.mask;
    EXPECT_EQ(engine.CountImageBoxes(99, 0), 0);
    EXPECT_EQ(engine.CountPlacedPhotos(false), 2) << "fillable boxes of marked pages";
    EXPECT_EQ(engine.CountPlacedPhotos(true), 1);
    EXPECT_EQ(engine.CountPhotoBoxes(3), 4) << "template-fixed boxes count as photo boxes";
}

// ----- Scheduling ----------------------------------------------------------

TEST_F(AutoLayoutFillTest, AnyWorkerCountGivesTheSamePages)
{
    struct Case {
        int processors;
        int workers;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{4, 2}, Case{5, 4}, Case{8, 4}, Case{0, 1}})
        EXPECT_EQ(CQVXAutoLayoutEngine::FillWorkerCountFor(c.processors), c.workers) << c.processors;

    const int counts[] = {3, 1, 4, 2, 4, 3};
    for (int i = 0; i < 6; ++i)
        SetPageBoxes(3 + i, 1, counts[i]);
    SetPageBoxes(9, 0, 2);
    AddPhotos(15);
    QStringList first;
    for (const int processors : {1, 2, 8}) {
        SCOPED_TRACE(processors);
        std::vector<SAutoPoolPhoto> pool = std::move(host.photos);
        host.photos.clear();
        engine.FillAllPages();
        host.photos = std::move(pool);
        threadsStarted = 0;
        // The others wake after the first page: each page is filled by whichever takes it.
        engine.SetFillThreading(processors, Starter(), std::chrono::microseconds(0));
        engine.FillAllPages();
        // The calling thread is one of the workers.
        const int workers = CQVXAutoLayoutEngine::FillWorkerCountFor(processors);
        EXPECT_EQ(threadsStarted, workers - 1);
        // Later passes share the workers the first one started.
        engine.FillAllPages();
        engine.FillAllPages();
        EXPECT_EQ(threadsStarted, workers - 1);
        if (first.isEmpty())
            first = Describe();
        else
            EXPECT_EQ(Describe(), first);
    }
    EXPECT_EQ(Names(8), (QStringList{"p14", "", ""}));
}

TEST_F(AutoLayoutFillTest, WithoutMarkedPagesNoWorkerStarts)
{
    SetPageBoxes(3, 0, 2);
    AddPhotos(2);
    engine.captionOption.captionType = 1;
    engine.FillAllPages();
    EXPECT_EQ(threadsStarted, 0);
    EXPECT_EQ(host.refreshPosts, 1);
    EXPECT_EQ(Names(3), (QStringList{"", ""}));
}

TEST_F(AutoLayoutFillTest, APageWhoseWorkerCannotStartIsStillFilled)
{
    for (int page = 3; page < 9; ++page)
        SetPageBoxes(page, 1, 1);
    AddPhotos(6);
    for (const std::set<int>& refused : {std::set<int>{0}, std::set<int>{0, 1, 2, 3}}) {
        std::vector<SAutoPoolPhoto> pool = std::move(host.photos);
        host.photos.clear();
        engine.FillAllPages();
        host.photos = std::move(pool);
        startCalls = 0;
        engine.SetFillThreading(8, Starter(refused), std::chrono::microseconds(0));
        engine.FillAllPages();
        for (int page = 3; page < 9; ++page)
            EXPECT_EQ(Names(page), QStringList{QStringLiteral("p%1").arg(page - 3)}) << refused.size();
    }
}

TEST_F(AutoLayoutFillTest, FillsWhileThePoolLoaderRuns)
{
    FakeAutoPoolHost poolHost;
    CQVXAutoPhotoPool pool(&poolHost);
    QStringList files;
    for (int i = 0; i < 24; ++i) {
        files << temp.filePath(QStringLiteral("l%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(WriteTestJpeg(files.back(), 120, 80));
    }
    for (int page = 3; page < 9; ++page)
        SetPageBoxes(page, 1, 4);
    host.pool = &pool;
    ASSERT_TRUE(pool.AddImageFiles(files));
    engine.SetFillThreading(8, Starter(), std::chrono::microseconds(0));
    for (int pass = 0; pass < 3; ++pass)
        engine.FillAllPages();
    EXPECT_TRUE(WaitUntil([&] { return !pool.IsLoaderRunning(); }));
    engine.FillAllPages();
    EXPECT_EQ(Boxes(8)[3]->path, files[23]);
    EXPECT_EQ(Boxes(3)[0]->originalPath, files[0]);
    host.pool = nullptr;
}

TEST_F(AutoLayoutFillTest, RefreshAndReplanRestartTheStrip)
{
    SetPageBoxes(3, 1, 1);
    AddPhotos(2);
    EXPECT_EQ(engine.OnRefresh(), 0);
    EXPECT_EQ(host.renderStarts, 1);
    EXPECT_EQ(engine.OnReplan(), 0);
    EXPECT_EQ(Names(3), QStringList{"p0"});
    EXPECT_EQ(host.unplacedFrom, 1);
    EXPECT_GE(host.descriptionUpdates, 1);

    FakeAutoLayoutHost bare;
    CQVXAutoLayoutEngine empty(bare, &ui, services);
    EXPECT_EQ(empty.OnRefresh(), 0);
    EXPECT_EQ(bare.renderStarts, 0) << "nothing to render without a book";
    EXPECT_TRUE(empty.FillAllPages());
}

// ----- Captions and key lines ------------------------------------------------

TEST_F(AutoLayoutFillTest, CaptionsNumberWithTheSignAndClampThePosition)
{
    SetPageBoxes(3, 1, 2);
    AddPhotos(2);
    engine.captionOption.captionType = 3;
    engine.captionOption.sequenceStart = -5;
    engine.captionOption.sequenceFormat = QStringLiteral("No.#");
    engine.captionOption.size = 12;
    engine.FillAllPages();
    QStringList texts;
    std::vector<CKD_RectW> rects;
    const CQVXLayerManager& page = Page(3);
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i))) {
            texts << text->text;
            rects.push_back(text->rect);
        }
    }
    EXPECT_EQ(texts, (QStringList{"No.-5", "No.-4"}));
    EXPECT_TRUE(Boxes(3)[0]->picture) << "the preview outlives the captions' new state";

    engine.captionOption.position = 9;
    engine.PlaceCaptions();
    const CQVXLayerManager& again = Page(3);
    int found = 0;
    for (int i = 0; i < again.GetObjectCount(); ++i) {
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(again.GetObjectAt(i))) {
            EXPECT_NEAR(text->rect.left, rects[size_t(found)].left, kTolerance) << "placed as top left";
            EXPECT_NEAR(text->rect.top, rects[size_t(found)].top, kTolerance);
            ++found;
        }
    }
    EXPECT_EQ(found, 2);
}

TEST_F(AutoLayoutFillTest, AutomaticCaptionSizeStaysWithinTheHeight)
{
    const QString face = QStringLiteral("Arial");
    EXPECT_EQ(engine.CalcAutoCaptionSize(face, QStringLiteral("Sample"), 100000), 400) << "no size reaches it";
    EXPECT_EQ(engine.CalcAutoCaptionSize(face, QStringLiteral("Sample"), 0), 4) << "6 points are too tall";
    const int ten = engine.CalcAutoCaptionSize(face, QStringLiteral("Sample"), 50);
    const int twenty = engine.CalcAutoCaptionSize(face, QStringLiteral("Sample"), 100);
    EXPECT_GT(ten, 6);
    EXPECT_GT(twenty, ten);
    EXPECT_LT(twenty, 400);

    FakeAutoLayoutHost bare;
    CQVXAutoLayoutEngine empty(bare, &ui, services);
    EXPECT_EQ(empty.CalcAutoCaptionSize(face, QStringLiteral("Sample"), 10), 5) << "no page to measure on";
}

TEST_F(AutoLayoutFillTest, KeyLinesFollowTheSwitchExceptOnLockedBoxes)
{
    SetPage(3, 1, {{"a.jpg"}, {"", 1, 1}, {"", 2, 0, 0, 1}});
    SetPage(4, 0, {{"b.jpg"}});
    ChangePage(3, [](CQVXLayerManager& state) {
        dynamic_cast<CQVX_LayerObject_Box*>(state.GetObjectAt(2))->keyLineWidth = 7;
    });
    engine.keyLine = KeyLineData{QStringLiteral("thin"), 0x0000FF, 3};
    engine.keyLineOn = true;
    engine.ApplyKeyLineToAllPages();
    for (const auto& [page, index] : {std::pair{3, 0}, std::pair{3, 1}, std::pair{4, 0}}) {
        const CQVX_LayerObject_Box& box = *Boxes(page)[size_t(index)];
        EXPECT_GT(box.keyLineWidth, 0) << page << "/" << index;
        EXPECT_EQ(box.keyLinePixelWidth, 3000);
        EXPECT_EQ(box.keyLineColor, 0xFF0000FFu);
    }
    EXPECT_EQ(Boxes(3)[2]->keyLineWidth, 7) << "a locked box is refused";
    EXPECT_NE(Boxes(3)[2]->keyLinePixelWidth, 3000);

    engine.keyLineOn = false;
    engine.ApplyKeyLineToAllPages();
    EXPECT_EQ(Boxes(3)[0]->keyLineWidth, 0);
    EXPECT_EQ(Boxes(3)[1]->keyLineWidth, 0);
    EXPECT_EQ(Boxes(4)[0]->keyLineWidth, 0);
    EXPECT_EQ(Boxes(3)[2]->keyLineWidth, 7);
    EXPECT_FALSE(engine.ApplyKeyLineToPage(nullptr));
}

TEST_F(AutoLayoutFillTest, PagePhotosGoBackToTheOrganizer)
{
    AddPhoto(QStringLiteral("one"));
    AddPhoto(QStringLiteral("two"));
    const QString one = temp.filePath("one.jpg");
    const QString two = temp.filePath("two.jpg");
    ChangePage(3, [&](CQVXLayerManager& state) {
        state.layout.automatic = 1;
        for (const auto& [path, angle] : {std::pair{one, 90.0}, std::pair{one, 0.0}, std::pair{two, 0.0}}) {
            auto box = MakeBox(CKD_RectW(10000, 10000, 50000, 50000));
            box->path = path;
            box->originalPath = path;
            box->hasImage = 1;
            box->imageTopAngle = angle;
            state.AddObject(std::move(box));
        }
    });
    Book().saveStyle = QVXSAVESTYLE_LINKED;
    engine.CollectPagePhotosForOrganizer();
    ASSERT_GT(Book().pageOrganizerLists.size(), 3u);
    const CKD_ThumbnailDataManager& list = *Book().pageOrganizerLists[3];
    ASSERT_EQ(list.GetCount(), 2) << "one record per source path";
    const auto* first = dynamic_cast<const CQVXOrgThumbnailData*>(list.GetAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_path, one);
    EXPECT_EQ(first->m_rotation, 90);
    EXPECT_TRUE(first->m_workingCopy.isEmpty()) << "save style 3 keeps no copies";
    ASSERT_TRUE(first->m_picture);
    EXPECT_GT(GetDibHeight(first->m_picture.get()), GetDibWidth(first->m_picture.get())) << "turned";
    ASSERT_TRUE(Book().pageOrganizerLists[4]);
    EXPECT_EQ(Book().pageOrganizerLists[4]->GetCount(), 0);
}

} // namespace
