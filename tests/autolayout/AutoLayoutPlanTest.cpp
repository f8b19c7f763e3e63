/*
 * Checks which boxes and page marks the layout engine leaves on the pages of a book. The first
 * tests assign layout sets or drop single layouts; the next plan the book, where the number of
 * photos in the host's pool decides the page count. The organizer tests hand over planned box
 * counts and photos, and expect a layout first and free boxes for the rest. Box files differ in
 * their number of boxes, so a page's box count tells which file was used. Page count options are
 * loaded before a plan.
 */
#include "AutoLayoutEngineFixture.h"

#include "autolayout/CQVXLayoutset.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include "support/TestImages.h"

#include <QDir>

namespace {

// Photo sizes pass through the page's resolution: equal to a few units.
void ExpectRectNear(const CKD_RectW& actual, const CKD_RectW& expected)
{
    // Each edge is checked by itself, so a failure names the edge that is off.
    EXPECT_NEAR(actual.left, expected.left, 0.01);
    EXPECT_NEAR(actual.top, expected.top, 0.01);
    EXPECT_NEAR(actual.right, expected.right, 0.01);
    EXPECT_NEAR(actual.bottom, expected.bottom, 0.01);
}

TQVXLayoutItem Item(const char* id, const QString& layoutFile, const char* matching = "", int noRepeat = 0)
{
    // The members are filled by position, and the struct has the matching mode before the layout
    // file while this function takes it after. Both are strings, so swapping them would still
    // compile.
    return TQVXLayoutItem{QString::fromLatin1(id), QString::fromLatin1(matching), layoutFile, noRepeat};
}

CQVXLayoutset SetOf(std::vector<TQVXLayoutItem> items)
{
    CQVXLayoutset set;
    set.name = QStringLiteral("Test set");
    set.items = std::move(items);
    return set;
}

} // namespace

TEST_F(AutoLayoutEngineTest, RulesMatchPageNamesAndRotate)
{
    // Each kind of page has a file with one box and a file with two, so the box count shows which
    // rule served the page.
    const QString pageOne = WriteBoxFile(APPFOLDER_TEMPLATE, "p1.txt", RowBoxFileText("page-boxes", "a", 1));
    const QString pageTwo = WriteBoxFile(APPFOLDER_TEMPLATE, "p2.txt", RowBoxFileText("page-boxes", "a", 2));
    const QString spreadOne = WriteBoxFile(APPFOLDER_TEMPLATE, "s1.txt", RowBoxFileText("spread-left", "left", 1));
    const QString spreadTwo = WriteBoxFile(APPFOLDER_TEMPLATE, "s2.txt", RowBoxFileText("spread-left", "left", 2));

    // Without the word part, a rule id must equal the page's name in any letter case; with it, the
    // id only has to occur in the name, case included. In the second case both page and pa occur
    // in the name of a single page, so these pages get 1, 2 and 1 boxes, while spread contains
    // neither and stays empty.
    const struct {
        const char* what;
        std::vector<TQVXLayoutItem> items;
        std::vector<size_t> boxes; // cover, spread, spread, page, page, page
    } cases[] = {
        {"exact rules ignore case; spreads take the spread rule",
         {Item("PAGE", pageOne), Item("spread", spreadTwo)},
         {0, 2, 2, 1, 1, 1}},
        {"part rules take turns", {Item("page", pageOne, "part"), Item("pa", pageTwo, "part")}, {0, 0, 0, 1, 2, 1}},
        {"part matching keeps case", {Item("Page", pageOne, "part")}, {0, 0, 0, 0, 0, 0}},
        {"a no-repeat spread rule serves one spread, the next takes the next rule",
         {Item("spread", spreadOne, "", 1), Item("spread", spreadTwo)},
         {0, 1, 2, 0, 0, 0}},
        {"a no-repeat spread rule alone leaves the second spread empty",
         {Item("spread", spreadOne, "", 1)},
         {0, 1, 0, 0, 0, 0}},
        {"a no-repeat rule of single pages stays in rotation", {Item("page", pageTwo, "", 1)}, {0, 0, 0, 2, 2, 2}},
        {"a part rule inside the word spread serves spreads too",
         {Item("read", spreadOne, "part")},
         {0, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new book, because assigning a set leaves the boxes already on a page
        // where they are.
        ASSERT_TRUE(CreateAutoBook("AL", "28"));
        engine.AssignLayoutSet(SetOf(c.items));
        std::vector<size_t> counts;
        for (int page = 0; page < 6; ++page)
            counts.push_back(Boxes(page).size());
        EXPECT_EQ(counts, c.boxes);
    }

    // The boxes of a layout: empty, in location order, not movable, area 0.
    const auto boxes = Boxes(kFirstSpread);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->hasImage, 0);
    EXPECT_EQ(boxes[0]->templateBox->movable, 0);
    EXPECT_EQ(boxes[0]->templateBox->sequenceNumber, 0);
    EXPECT_EQ(boxes[0]->templateBox->areaNumber, 0);
    EXPECT_EQ(boxes[0]->rect, CKD_RectW(0, 0, 100000, 100000));
}

TEST_F(AutoLayoutEngineTest, LayoutPathsResolveBelowTheDataRootOnly)
{
    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    WriteFixtureFile(root + u'/', QStringLiteral("layouts/two.txt"), RowBoxFileText("page-boxes", "a", 2));
    // This file exists beside the data root with three boxes, so the 0 expected for its path means
    // that the path is refused, not that the file is missing.
    WriteFixtureFile(QDir(root).absoluteFilePath(QStringLiteral("..")) + u'/', QStringLiteral("x.txt"),
                     RowBoxFileText("page-boxes", "a", 3));
    const QString absolute = WriteBoxFile(APPFOLDER_TEMPLATE, "p1.txt", RowBoxFileText("page-boxes", "a", 1));
    AddBox(kFirstPage + 4, CKD_RectW(10000, 10000, 20000, 20000));

    const QString paths[] = {"layouts/two.txt", "../x.txt", "layouts/missing.txt", absolute, "layouts/two.txt"};
    // Five rules with the same id are taken in turn, so each page gets the path at its own place
    // in the list. A path that gives no layout still uses up its turn.
    std::vector<TQVXLayoutItem> items;
    for (const QString& path : paths)
        items.push_back(Item("page", path));
    engine.AssignLayoutSet(SetOf(items));

    std::vector<size_t> counts;
    for (int page = kFirstPage; page < kFirstPage + 5; ++page)
        counts.push_back(Boxes(page).size());
    // The last page kept its own box beside the layout's two.
    EXPECT_EQ(counts, (std::vector<size_t>{2, 0, 0, 1, 3}));
}

TEST_F(AutoLayoutEngineTest, ALayoutDroppedOnAnAreaSetReplacesTheBoxesCentredInIt)
{
    // The centre decides, not the overlap. The centres lie at 140000, 100000 and 30000. The right
    // set begins at 100000 and its edge counts as inside, so the first two boxes are replaced and
    // the third stays.
    AddBox(kFirstSpread, CKD_RectW(120000, 20000, 160000, 60000)); // inside the right set
    AddBox(kFirstSpread, CKD_RectW(90000, 20000, 110000, 60000));  // centre on its left edge
    AddBox(kFirstSpread, CKD_RectW(20000, 20000, 40000, 60000));   // left set
    CQVXLayoutBox layout;
    ASSERT_TRUE(layout.LoadFromFile(
        WriteBoxFile(APPFOLDER_TEMPLATE, "r3.txt", RowBoxFileText("spread-right", "right", 3))));

    EXPECT_TRUE(engine.ApplyLayoutToArea(kFirstSpread, &layout, 1));
    const auto boxes = Boxes(kFirstSpread);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0]->rect, CKD_RectW(20000, 20000, 40000, 60000));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CQVX_LayerObject_Box& box = *boxes[size_t(i) + 1];
        EXPECT_GE(box.rect.left, 100000.0);
        // Numbering starts at 0 within the area, although another box is already on the spread.
        EXPECT_EQ(box.templateBox->sequenceNumber, i);
        EXPECT_EQ(box.templateBox->areaNumber, 1);
        EXPECT_EQ(box.templateBox->movable, 0);
    }
    // One drop gives one refresh and one description update, however many boxes it replaces.
    EXPECT_EQ(host.cellRefreshes, 1);
    EXPECT_EQ(host.descriptionUpdates, 1);
    EXPECT_TRUE(engine.IsLayoutSetModified());

    // Areas -1 and 2 do not exist on this spread, and a page index equal to the page count is one
    // past the end.
    EXPECT_FALSE(engine.ApplyLayoutToArea(kFirstSpread, &layout, -1));
    EXPECT_FALSE(engine.ApplyLayoutToArea(kFirstSpread, &layout, 2));
    EXPECT_FALSE(engine.ApplyLayoutToArea(Book().GetPageCount(), &layout, 0));
}

TEST_F(AutoLayoutEngineTest, AFullPageKeepsTheBoxesAddedBeforeTheRefusal)
{
    CQVXLayoutBox pageLayout;
    ASSERT_TRUE(pageLayout.LoadFromFile(
        WriteBoxFile(APPFOLDER_TEMPLATE, "p3.txt", RowBoxFileText("page-boxes", "a", 3))));
    CQVXLayoutBox spreadLayout;
    ASSERT_TRUE(spreadLayout.LoadFromFile(
        WriteBoxFile(APPFOLDER_TEMPLATE, "r3.txt", RowBoxFileText("spread-right", "right", 3))));

    // 253 shapes: the third box would be the 256th object.
    ChangePage(kFirstPage, [](CQVXLayerManager& state) {
        // Rectangles count as objects but not as pictures, so only the object limit is reached:
        // 253 + 2 = 255, and the next box is refused. A failed assertion here leaves the lambda
        // only, not the test.
        for (int i = 0; i < 253; ++i)
            ASSERT_GE(state.AddObject(std::make_unique<CQVX_LayerObject_Rectangle>()), 0);
    });
    // 98 boxes beside the right set: the third box would be the 101st picture.
    ChangePage(kFirstSpread, [](CQVXLayerManager& state) {
        // These boxes are centred at 1500, in the left half, so a drop on the right set does not
        // remove them and 98 + 2 = 100 pictures remain.
        for (int i = 0; i < 98; ++i)
            ASSERT_GE(state.AddObject(MakeBox(CKD_RectW(1000, 1000, 2000, 2000))), 0);
    });

    // A false result does not mean an unchanged page: the boxes added before the limit was met are
    // not taken back.
    EXPECT_FALSE(engine.ApplyLayoutToArea(kFirstPage, &pageLayout, 0));
    EXPECT_EQ(Page(kFirstPage).GetObjectCount(), 255);
    EXPECT_EQ(Boxes(kFirstPage).size(), 2u);
    EXPECT_FALSE(engine.ApplyLayoutToArea(kFirstSpread, &spreadLayout, 1));
    EXPECT_EQ(Boxes(kFirstSpread).size(), 100u);
    EXPECT_FALSE(engine.ApplyLayoutToPage(kSecondSpread, &pageLayout)); // no set of that id
    EXPECT_EQ(host.cellRefreshes, 0);
}

TEST_F(AutoLayoutEngineTest, PlanChoosesTheSmallestPageCountThatHoldsThePhotos)
{
    const QString cover = WriteBoxFile(APPFOLDER_TEMPLATE, "c2.txt", RowBoxFileText("cover-boxes", "a", 2));
    const QString spread = WriteBoxFile(APPFOLDER_TEMPLATE, "s2.txt", RowBoxFileText("spread-left", "left", 2));
    const QString page = WriteBoxFile(APPFOLDER_TEMPLATE, "p2.txt", RowBoxFileText("page-boxes", "a", 2));
    engine.AssignLayoutSet(SetOf({Item("cover", cover), Item("spread", spread), Item("page", page)}));
    ASSERT_TRUE(engine.LoadPageCountOptions());
    ASSERT_EQ(engine.GetPageCountOptions().size(), 3u);

    // Every page holds two photos here, so 20, 24 and 28 pages hold 40, 48 and 56. Forty photos
    // just fit the first option and 41 need the second. For 70 no option is large enough, and the
    // last one is taken.
    const struct {
        int photos;
        int chosen;
        int pagesInUse;
    } cases[] = {{30, 0, 20}, {40, 0, 20}, {41, 1, 24}, {50, 2, 28}, {70, 2, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photos);
        host.poolPaths.clear();
        for (int i = 0; i < c.photos; ++i)
            host.poolPaths << QStringLiteral("/photos/%1.jpg").arg(i);
        // Starting from the last option shows that the plan itself moves to a smaller one when
        // that suffices.
        engine.SetChosenPageCount(2);
        engine.PlanBook();
        EXPECT_EQ(engine.GetChosenPageCount(), c.chosen);
        for (int p = 0; p < Book().GetPageCount(); ++p) {
            SCOPED_TRACE(p);
            const bool inUse = p < c.pagesInUse;
            EXPECT_EQ(Page(p).layout.automatic, inUse ? 1 : 0);
            const char* reference = !inUse ? "" : p == 0 ? "Cover" : p < kFirstPage ? "Spread" : "Page";
            EXPECT_EQ(Page(p).layout.text, QString::fromLatin1(reference));
        }
    }
    // The result is the reverse of the flag passed in: 0 for an automatic page and 1 for one that
    // is not. This holds even for an index one past the last page.
    EXPECT_EQ(engine.SetPageTemplate(Book().GetPageCount(), true, QString()), 0);
    EXPECT_EQ(engine.SetPageTemplate(Book().GetPageCount(), false, QString()), 1);
    EXPECT_EQ(engine.SetPageTemplate(kFirstPage, false, QStringLiteral("x")), 1);
    EXPECT_EQ(engine.SetPageTemplate(kFirstPage, true, QStringLiteral("x")), 0);
}

TEST_F(AutoLayoutEngineTest, ARepeatedPageCountIsSkippedAndTheLastOptionIsTheFallback)
{
    // The index has to be written before the options are loaded. Options 1 and 4 repeat the page
    // count of the option before them.
    WriteBookIndex(AutoLayoutIndexXml({"20", "20", "24", "28", "28"}));
    const QString page = WriteBoxFile(APPFOLDER_TEMPLATE, "p2.txt", RowBoxFileText("page-boxes", "a", 2));
    engine.AssignLayoutSet(SetOf({Item("page", page)}));
    ASSERT_TRUE(engine.LoadPageCountOptions());

    // Pages hold 2 photos each, spreads and cover none: 17, 21, 25 pages.
    const struct {
        int photos;
        int chosen;
    } cases[] = {{34, 0}, {42, 2}, {50, 3}, {51, 4}};
    // The five options hold 34, 34, 42, 50 and 50 photos. For 42 the choice is index 2, as the
    // repeat at 1 is no larger; 51 fits none, so the last index, 4, is taken although it has the
    // same page count as 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photos);
        host.poolPaths = QStringList();
        for (int i = 0; i < c.photos; ++i)
            host.poolPaths << QStringLiteral("/photos/%1.jpg").arg(i);
        engine.SetChosenPageCount(0);
        engine.PlanBook();
        EXPECT_EQ(engine.GetChosenPageCount(), c.chosen);
    }
}

TEST_F(AutoLayoutEngineTest, TooManyPhotosForABookOfFewerPagesKeepItsOwnPageCount)
{
    // A book made with 24 pages cannot become the 28-page option.
    ASSERT_TRUE(CreateAutoBook("AL", "24"));
    const QString page = WriteBoxFile(APPFOLDER_TEMPLATE, "p2.txt", RowBoxFileText("page-boxes", "a", 2));
    engine.AssignLayoutSet(SetOf({Item("page", page)}));
    ASSERT_TRUE(engine.LoadPageCountOptions());
    for (int i = 0; i < 100; ++i)
        host.poolPaths << QStringLiteral("/photos/%1.jpg").arg(i);
    // The plan starts from the 28 pages that this book cannot have and must come down to option 1,
    // its own 24, with every page marked.
    engine.SetChosenPageCount(2);
    engine.PlanBook();
    EXPECT_EQ(engine.GetChosenPageCount(), 1);
    for (int p = 0; p < Book().GetPageCount(); ++p)
        EXPECT_EQ(Page(p).layout.automatic, 1) << p;
}

TEST_F(AutoLayoutEngineTest, PagesBeyondTheSpecsCountOfANameAreNotInUse)
{
    // The spec has three pages for this size, so the fourth page of the book lies outside it. The
    // plan still marks the first three.
    ASSERT_TRUE(CreateAutoBook("CV", "4"));
    ASSERT_TRUE(engine.LoadPageCountOptions());
    engine.SetChosenPageCount(0);
    engine.PlanBook();
    EXPECT_EQ(engine.GetChosenPageCount(), 0);
    std::vector<int> marks;
    for (int p = 0; p < Book().GetPageCount(); ++p)
        marks.push_back(Page(p).layout.automatic);
    EXPECT_EQ(marks, (std::vector<int>{1, 1, 1, 0}));
}

TEST_F(AutoLayoutEngineTest, PageTemplatesFollowTheSpecPageByPage)
{
    // A spec shorter than the book is handled differently by the two calls: ApplyBookPageTemplates
    // marks no page at all, while PlanBook in the test before marks those the spec has.
    const struct {
        const char* what;
        const char* size;
        const char* pages;
        QString specFile;
        std::vector<int> marks;
        QStringList references;
    } cases[] = {
        {"a spec of as many pages", "CV", "3", {}, {1, 1, 1}, {"Cover", "Cover", "Cover"}},
        {"a spec of fewer pages", "CV", "4", {}, {0, 0, 0, 0}, {"", "", "", ""}},
        // Without variable pages the plan is the same walk and keeps the option.
        {"a spec without variable pages", "A4", "4", definitionSet.specFile, {1, 1, 1, 1},
         {"Cover", "Pages 1-2", "Page 3", "Page 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CreateAutoBook(c.size, c.pages, c.specFile));
        ASSERT_TRUE(engine.LoadPageCountOptions());
        engine.SetChosenPageCount(0);
        // Marks and references are cleared first, so what is read afterwards was set by the call
        // being tested.
        for (int p = 0; p < Book().GetPageCount(); ++p)
            engine.SetPageTemplate(p, false, QString());
        if (c.specFile.isEmpty())
            engine.ApplyBookPageTemplates();
        else
            engine.PlanBook();
        std::vector<int> marks;
        QStringList references;
        for (int p = 0; p < Book().GetPageCount(); ++p) {
            marks.push_back(Page(p).layout.automatic);
            references << Page(p).layout.text;
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(references, c.references);
        EXPECT_EQ(engine.GetChosenPageCount(), 0);
    }

    // After a page move only the references of the pages the spec has follow
    // their position.
    ASSERT_TRUE(CreateAutoBook("CV", "4"));
    ASSERT_TRUE(engine.LoadPageCountOptions());
    // Page 1 is set to not automatic to show that the refresh rewrites its reference but leaves
    // its mark alone.
    for (int p = 0; p < 4; ++p)
        engine.SetPageTemplate(p, p != 1, QStringLiteral("old"));
    engine.RefreshPageTemplateRefs();
    QStringList references;
    std::vector<int> marks;
    for (int p = 0; p < 4; ++p) {
        marks.push_back(Page(p).layout.automatic);
        references << Page(p).layout.text;
    }
    EXPECT_EQ(marks, (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(references, (QStringList{"Cover", "Cover", "Cover", "old"}));
}

// ----- Organizer hand-over -------------------------------------------------

class AutoLayoutOrganizerTest : public AutoLayoutEngineTest {
protected:
    void SetUp() override
    {
        // gtest calls only the overriding SetUp, so the base fixture has to be prepared from here
        // before its engine is used.
        AutoLayoutEngineTest::SetUp();
        // Layouts for single pages are only in the first folder and layouts for spreads only in
        // the second, one of them in a subfolder. The tests rely on this split, for example where
        // a search for a spread in the first folder must fail.
        WriteBoxFile(APPFOLDER_TEMPLATEAL, "p3.txt", RowBoxFileText("page-boxes", "a", 3));
        WriteBoxFile(APPFOLDER_TEMPLATEAL, "p4.txt", RowBoxFileText("page-boxes", "a", 4));
        WriteBoxFile(APPFOLDER_TEMPLATE, "sub/s2.txt", RowBoxFileText("spread-left", "left", 2));
        WriteBoxFile(APPFOLDER_TEMPLATE, "s4.txt", RowBoxFileText("spread-left", "left", 4));
        engine.SetMode(AUTOLAYOUTMODE_ORGANIZER);
    }

    // Photo i is (100 + 10 i) x 100 pixels, so a box tells which photo sized it.
    QStringList WritePhotos(int count, const QString& prefix = QStringLiteral("photo"))
    {
        QStringList photos;
        for (int i = 0; i < count; ++i) {
            const QString path = FixturePath(QStringLiteral("photos/%1%2.jpg").arg(prefix).arg(i));
            // An ASSERT cannot be used here, because it returns without a value and this function
            // has to return the list.
            EXPECT_TRUE(WriteTestJpeg(path, 100 + 10 * i, 100));
            photos << path;
        }
        return photos;
    }
};

TEST_F(AutoLayoutOrganizerTest, EveryPageEndsWithItsPlannedBoxes)
{
    // A spread with two boxes of its own and a page with none, five photos each.
    AddBox(kFirstSpread, CKD_RectW(10000, 10000, 20000, 20000));
    AddBox(kFirstSpread, CKD_RectW(30000, 10000, 40000, 20000));
    // The counts go by page: cover 0, first spread 5, second spread 0, first page 5. The photos
    // follow in the same order, so 0 to 4 belong to the spread and 5 to 9 to the page.
    engine.SetOrganizerHandOver({0, 5, 0, 5}, WritePhotos(10));
    // Boxes already present count towards the plan. The page lacks five and gets the four-box
    // layout and one free box. The spread lacks three, so the four-box layout is too large, and it
    // gets the two-box one and a free box.
    engine.AddLayoutsForMissingBoxes();

    // The page: the four-box layout, then a free box from its fifth photo.
    auto boxes = Boxes(kFirstPage);
    ASSERT_EQ(boxes.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes[size_t(i)]->templateBox->movable, 0);
    const CQVX_LayerObject_Box& free = *boxes[4];
    ExpectRectNear(free.rect, CKD_RectW(0, 0, 19000, 10000)); // photo 9: 190 x 100 px
    EXPECT_EQ(free.templateBox->movable, 1);
    EXPECT_EQ(free.templateBox->sequenceNumber, 4);
    // The photo only lends its size to the free box, which stays without an image or a path.
    EXPECT_EQ(free.hasImage, 0);
    EXPECT_TRUE(free.originalPath.isEmpty());

    // The spread: its two boxes, the two-box layout and one free box from its
    // own last photo.
    boxes = Boxes(kFirstSpread);
    ASSERT_EQ(boxes.size(), 5u);
    ExpectRectNear(boxes[4]->rect, CKD_RectW(0, 0, 14000, 10000)); // photo 4: 140 x 100 px
    EXPECT_EQ(Boxes(kSecondSpread).size(), 0u);
    EXPECT_EQ(Boxes(kCoverPage).size(), 0u);

    // Nothing is missing any more.
    QString path;
    int count = 0;
    EXPECT_FALSE(engine.FindLayoutForBoxCount(APPFOLDER_TEMPLATEAL, kFirstPage, path, count));
    EXPECT_TRUE(path.isEmpty());
}

TEST_F(AutoLayoutOrganizerTest, FindingALayoutCarriesTheBestCandidate)
{
    engine.SetOrganizerHandOver({0, 3, 0, 4}, QStringList());
    QString path;
    int count = 0;
    EXPECT_TRUE(engine.FindLayoutForBoxCount(APPFOLDER_TEMPLATEAL, kFirstPage, path, count));
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(path.endsWith(QLatin1String("/p4.txt")));

    // No spread layout in the first folder; the second has one below the
    // count, while a carried candidate of the same count comes first.
    path.clear();
    // Path and count carry the best candidate from one search into the next, so both are reset
    // before a search that is to start afresh.
    count = 0;
    EXPECT_FALSE(engine.FindLayoutForBoxCount(APPFOLDER_TEMPLATEAL, kFirstSpread, path, count));
    EXPECT_TRUE(engine.FindLayoutForBoxCount(APPFOLDER_TEMPLATE, kFirstSpread, path, count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(path.endsWith(QLatin1String("/sub/s2.txt")));
    // The count is still 2 from the search before, so the two-box file only ties and does not
    // replace this path. The result is true because a candidate exists.
    path = QStringLiteral("/carried.txt");
    EXPECT_TRUE(engine.FindLayoutForBoxCount(APPFOLDER_TEMPLATE, kFirstSpread, path, count));
    EXPECT_EQ(path, QStringLiteral("/carried.txt"));
    // No boxes are planned for the cover, so the search fails even with a candidate carried in.
    EXPECT_FALSE(engine.FindLayoutForBoxCount(APPFOLDER_TEMPLATE, kCoverPage, path, count));
}

TEST_F(AutoLayoutOrganizerTest, UnusablePhotosAreReportedAndSkipped)
{
    // The file is a valid JPEG, so it is not its content that gets it refused.
    const QString hidden = FixturePath(QStringLiteral("photos/._hidden.jpg"));
    ASSERT_TRUE(WriteTestJpeg(hidden, 100, 100));
    const QStringList photos = WritePhotos(1);
    POINT position{5000, 6000};
    engine.AddBoxesForPhotos(kFirstPage, position, {hidden, FixturePath(QStringLiteral("photos/gone.jpg")), photos[0]});

    // Comparing the whole list shows that only the hidden file is reported; the file that does not
    // exist is passed over without a message.
    EXPECT_EQ(ui.m_texts, QStringList{QStringLiteral("Cannot place ") + hidden});
    const auto boxes = Boxes(kFirstPage);
    ASSERT_EQ(boxes.size(), 1u);
    // The unreadable photo moved nothing; the third photo is the second step.
    ExpectRectNear(boxes[0]->rect, CKD_RectW(25000, 26000, 35000, 36000));
    // The number matches the photo's index in the list, not the count of boxes made: it is 2
    // although this is the only box on the page.
    EXPECT_EQ(boxes[0]->templateBox->sequenceNumber, 2);
    // The caller's position is changed by the call and ends at the left edge of the box placed
    // last.
    EXPECT_EQ(position.x, 25000);
}

TEST_F(AutoLayoutOrganizerTest, AutomaticAdjustmentFitsLargePhotosToThePage)
{
    const QString tall = FixturePath(QStringLiteral("photos/tall.jpg"));
    const QString wide = FixturePath(QStringLiteral("photos/wide.jpg"));
    ASSERT_TRUE(WriteTestJpeg(tall, 100, 2000));
    ASSERT_TRUE(WriteTestJpeg(wide, 3000, 100));
    // At 100 units a pixel the tall photo measures 10000 x 200000. The page is 100000 high, so
    // adjusting halves both sides to 5000 x 100000; without it the box reaches beyond the page.
    const struct {
        bool adjust;
        const QString& photo;
        CKD_RectW expected;
    } cases[] = {
        {true, tall, CKD_RectW(0, 0, 5000, 100000)},
        {false, tall, CKD_RectW(0, 0, 10000, 200000)},
        {true, wide, CKD_RectW(0, 0, 100000, 10000)},
        {false, wide, CKD_RectW(0, 0, 300000, 10000)},
    };
    int page = kFirstPage;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photo.toStdString() + (c.adjust ? " adjusted" : " as it is"));
        host.autoAdjust = c.adjust;
        POINT position{0, 0};
        engine.AddBoxesForPhotos(page, position, {c.photo});
        const auto boxes = Boxes(page++);
        ASSERT_EQ(boxes.size(), 1u);
        ExpectRectNear(boxes[0]->rect, c.expected);
        // The natural rectangle keeps the full width of the photo, 10000 or 300000, whether or not
        // the box was adjusted.
        EXPECT_NEAR(boxes[0]->naturalImageRect.Width(), c.photo == tall ? 10000.0 : 300000.0, 0.01);
    }
}
