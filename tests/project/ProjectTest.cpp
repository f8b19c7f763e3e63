// A new book: its pages, page pictures, guide origins and proof data; what
// Close empties; page pictures rendered for the panes; guide-line lookups.

#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "foundation/SaveStyle.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVXThumbPictInfo.h"

#include "support/ProjectFixture.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFileInfo>

#include <thread>

#include <gtest/gtest.h>

namespace {

using ProjectTest = CProjectTest;

// Follows a book object from creation to closing, and also covers the guide-line lookup, which
// needs no book. The ProjectTest cases start with a four-page book already made, and the fixture's
// fake services supply settings such as the undo limit and record the messages shown. Per-page
// data sits in parallel lists indexed from 0, so one page number reaches a page's history, its
// picture and its guide lines. Rendering fills the page's entry in pagePictures, which the checks
// then read back.
TEST_F(ProjectTest, ANewBookHasOneEmptyPagePerPageOfTheSpec)
{
    CProject& book = *project;
    ASSERT_EQ(book.GetPageCount(), 4);
    // One pixel at 300 dpi is 25400 / 300 = 84.667 internal units, so 118 px gives 9990.67 and 59
    // px gives 4995.33, and the fraction is dropped. Page 0, the cover, has the wider origin.
    const QList<int> origins{9990, 4995, 4995, 4995}; // 118 and 59 px at 300 dpi, truncated
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        const CQVXLayerManagerList* history = book.GetPageHistory(page);
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(history->GetStateCount(), 1);
        EXPECT_EQ(history->GetCurrentIndex(), 0);
        // The undo limit comes from the model services, so a history takes its depth from there
        // and not from a constant of its own.
        EXPECT_EQ(history->GetMaxHistory(), model.undoLimit);
        const CQVXLayerManager* state = book.GetCurrentState(page);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetPageSpec(), book.bookSpec.GetPageWhiteBase(page));
        EXPECT_EQ(state->GetObjectCount(), 0);
        ASSERT_NE(book.pagePictures[size_t(page)], nullptr);
        // The entry exists from the start, but its picture stays null until something renders the
        // page. Code that reads the list must test the picture, not the entry.
        EXPECT_EQ(book.pagePictures[size_t(page)]->picture, nullptr);
        EXPECT_EQ(book.pagePictures[size_t(page)]->whiteBase, book.bookSpec.GetPageWhiteBase(page));
        EXPECT_EQ(book.guideLineSets[size_t(page)]->originX, origins[page]);
        EXPECT_EQ(book.guideLineSets[size_t(page)]->originY, origins[page]);
        EXPECT_TRUE(book.guideLineSets[size_t(page)]->lines.empty());
    }
    // Whole internal units: 2480 px at 300 dpi is 209,973.33.
    EXPECT_DOUBLE_EQ(book.GetCurrentState(2)->GetPageWidth(), 209973);
    EXPECT_EQ(book.proofNumbers, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(book.proofUpdateFlags, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(book.proofTimes.size(), 4u);
    EXPECT_EQ(book.pageOrganizerLists.size(), 4u);
    EXPECT_TRUE(QFileInfo(GetAppFolderPath(APPFOLDER_CACHE_IMAGE)).isDir());
    // Page indexes run from 0 to 3 here. An index just outside gives null instead of failing, so
    // callers have to test the result.
    EXPECT_EQ(book.GetPageHistory(-1), nullptr);
    EXPECT_EQ(book.GetPageHistory(4), nullptr);
    EXPECT_EQ(book.GetCurrentState(4), nullptr);
    EXPECT_EQ(book.allPagesLoaded, 0);
}

TEST_F(ProjectTest, CloseEmptiesThePagesAndKeepsTheBooksDefinition)
{
    project->pageLayoutPaths << QStringLiteral("layout/a.xml");
    project->Close();
    EXPECT_EQ(project->GetPageCount(), 0);
    EXPECT_TRUE(project->pagePictures.empty());
    EXPECT_TRUE(project->guideLineSets.empty());
    EXPECT_TRUE(project->pageOrganizerLists.empty());
    // After Close the two counts differ: the book reports 0 pages while its specification still
    // reports 4. Code that is about to touch page data must go by the book's own count.
    EXPECT_EQ(project->bookSpec.GetPageCount(), 4);
    EXPECT_EQ(project->proofNumbers.size(), 4u);
    EXPECT_EQ(project->GetPageLayoutPath(0), QStringLiteral("layout/a.xml"));
    // Only one path was added, at index 0. Asking past the end of the list gives an empty string,
    // not an error.
    EXPECT_EQ(project->GetPageLayoutPath(1), QString());
}

TEST_F(ProjectTest, CreationFailsWithTheDefinitionsText)
{
    // The file has to go before CreateProject runs, because the specification is read there. The
    // failure comes back as false plus a text in lastErrorText, and the book is left without
    // pages.
    QFile::remove(definitionSet.PathOf(definitionSet.specFile));
    CProject other;
    const SBookProduct product = FourPageBook();
    EXPECT_FALSE(other.CreateProject(definitionSet.folder, definitionSet.specFile, definitionSet.orderFormFile,
                                     definitionSet.optionFormFile, definitionSet.streamFormatFile, product.bookType,
                                     product.size, product.pageCount, product.finish, product.colorSpace));
    EXPECT_TRUE(other.lastErrorText.startsWith(QStringLiteral("Cannot use bookspec.xml")));
    EXPECT_EQ(other.GetPageCount(), 0);
}

TEST_F(ProjectTest, AReplacedFontIsToldOnce)
{
    project->ShowFontReplacedMessage();
    EXPECT_TRUE(services.shownMessages.empty());
    // The flag is what triggers the message. The first call shows it and sets the flag back to 0,
    // so the second call finds nothing to tell and the list holds a single 30005.
    project->fontsReplaced = 1;
    project->ShowFontReplacedMessage();
    project->ShowFontReplacedMessage();
    EXPECT_EQ(services.shownMessages, (std::vector<int>{30005}));
    EXPECT_EQ(project->fontsReplaced, 0);
}

TEST(BookRolesTest, ABookAndItsPageHistoriesAskTheRolesTheyWereMadeWith)
{
    CProjectFixture fixture;
    // These install themselves as they are made; the fixture's go back in, so
    // that a book asking the installed services would ask the fixture's.
    CFakeProjectServices given;
    CFakeModelServices givenModel;
    SetProjectServices(&fixture.services);
    SetModelServices(&fixture.model);
    // Both values are set before the book is made, since creation copies them: the save style into
    // the book and the undo limit into each page history.
    given.currentSaveStyle = QVXSAVESTYLE_COPIED;
    givenModel.undoLimit = 7;

    CProject book(TQVXBookRoles{given, givenModel});
    const SBookProduct product = FourPageBook();
    ASSERT_TRUE(book.CreateProject(fixture.definitionSet.folder, fixture.definitionSet.specFile,
                                   fixture.definitionSet.orderFormFile, fixture.definitionSet.optionFormFile,
                                   fixture.definitionSet.streamFormatFile, product.bookType, product.size,
                                   product.pageCount, product.finish, product.colorSpace));
    EXPECT_EQ(book.saveStyle, 2);
    EXPECT_EQ(book.GetPageHistory(1)->GetMaxHistory(), 7);
    book.fontsReplaced = 1;
    book.ShowFontReplacedMessage();
    // Clearing through the history, not the book, shows that a history reports view changes to the
    // model role it was given.
    book.GetPageHistory(1)->ClearPage(1);

    EXPECT_EQ(given.shownMessages, (std::vector<int>{30005}));
    EXPECT_EQ(givenModel.viewChanges.size(), 2u);
    EXPECT_TRUE(fixture.services.shownMessages.empty());
    EXPECT_TRUE(fixture.model.viewChanges.empty());
}

TEST(ProjectSaveStyleTest, PageSetBooksStartWithEveryPageLoaded)
{
    CProjectFixture fixture;
    // Must come before CreateBook, because the save style is read during creation. With this style
    // allPagesLoaded starts at 1, where the four-page book above starts at 0.
    fixture.services.currentSaveStyle = QVXSAVESTYLE_PAGE_SET;
    ASSERT_TRUE(fixture.CreateBook(SquareBook()));
    EXPECT_EQ(fixture.project->saveStyle, 4);
    EXPECT_EQ(fixture.project->allPagesLoaded, 1);
    EXPECT_EQ(fixture.project->GetPageCount(), 2);
}

TEST_F(ProjectTest, RefreshedPagePicturesKeepThePictureCacheOfAnOpenPage)
{
    const QString photo = QDir(GetAppFolderPath(APPFOLDER_CACHE)).filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(WriteTestJpeg(photo, 64, 48));
    ChangePage(2, [&](CQVXLayerManager& state) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(10000, 10000, 100000, 80000);
        box->path = box->originalPath = photo;
        box->hasImage = 1;
        state.AddObject(std::move(box));
    });
    CQVXLayerManagerList* history = project->GetPageHistory(2);
    struct Case {
        bool windowOpen;
        int cachedPictures;
    };
    // The order matters. The open-window case leaves one cached picture behind, so the
    // closed-window case that follows has to bring the count from 1 down to 0.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.windowOpen);
        // Window titles count pages from 1, so "Page 3" is the window of page index 2.
        services.openPageWindows = c.windowOpen ? QStringList{QStringLiteral("Page 3")} : QStringList{};
        CQVXThumbPictInfo* picture = project->RefreshPageThumbnail(2);
        ASSERT_NE(picture, nullptr);
        // The returned pointer is the book's own entry, not a copy, so the caller must not delete
        // it.
        EXPECT_EQ(picture, project->pagePictures[2].get());
        // Kept as its JPEG, decoded when shown.
        EXPECT_EQ(picture->picture, nullptr);
        EXPECT_EQ(picture->rendered, 1);
        EXPECT_NE(picture->Shown(), nullptr);
        EXPECT_EQ(history->GetCachedPictureCount(), c.cachedPictures);
    }
    EXPECT_EQ(project->RefreshPageThumbnail(4), nullptr);
}

TEST_F(ProjectTest, PagePicturesRenderFromCopiesOnAnyThread)
{
    // Each thread renders a different page, so no two write the same pagePictures entry. All are
    // joined before the entries are read.
    std::vector<std::thread> threads;
    for (int page = 0; page < 4; ++page)
        threads.emplace_back([this, page] { project->RenderPageThumbnail(page, false); });
    for (std::thread& thread : threads)
        thread.join();
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        ASSERT_NE(project->pagePictures[size_t(page)]->picture, nullptr);
        EXPECT_EQ(project->pagePictures[size_t(page)]->rendered, 1);
    }
    // In proportion to the largest page: the cover fills the bound's width.
    EXPECT_NEAR(GetDibWidth(project->pagePictures[0]->picture.get()), 960, 1);
    // All pages share one scale, set by the largest. With the cover 960 pixels wide, an inner page
    // comes out at less than half that width instead of being enlarged to fill the bound.
    EXPECT_LT(GetDibWidth(project->pagePictures[2]->picture.get()), 480);

    // Passing true asks for an entry without a picture. Page 1 was rendered above, yet the result
    // has a null picture and still carries the white base of the specification.
    CQVXThumbPictInfo* empty = project->RenderPageThumbnail(1, true);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->picture, nullptr);
    EXPECT_EQ(empty->whiteBase, project->bookSpec.GetPageWhiteBase(1));
    EXPECT_EQ(project->RenderPageThumbnail(-1, false), nullptr);
}

TEST(GuideLineTest, AGuideLineAtThePointIsFound)
{
    // The first number is the direction, 0 for a vertical line and 1 for a horizontal one, and the
    // second is its position.
    const std::vector<TQVXGuideLine> lines{{0, 1000}, {1, 2000}, {0, 3000}};
    struct Case {
        CKD_PointW point;
        int count;
        bool absent;
    };
    // A point with y 0 asks for a vertical line at its x, and one with x 0 for a horizontal line
    // at its y. Positions match within a small tolerance: 1000.000001 still finds the line at
    // 1000, while 1000.0001 does not. With a count of 2 the line at 3000 is not looked at.
    const Case cases[] = {
        {CKD_PointW(1000, 0), 3, false},
        {CKD_PointW(1000.000001, 0), 3, false},
        {CKD_PointW(1000.0001, 0), 3, true},
        {CKD_PointW(0, 2000), 3, false},
        {CKD_PointW(2000, 0), 3, true},   // a vertical candidate where only a horizontal line is
        {CKD_PointW(1000, 5), 3, true},   // not a vertical candidate
        {CKD_PointW(3000, 0), 2, true},   // beyond the count
        {CKD_PointW(3000, 0), 9, false},  // a count beyond the list stops at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " of " << c.count);
        // The function answers true when no line is found, the reverse of what the test's title
        // suggests.
        EXPECT_EQ(IsGuideLineAbsent(lines, c.count, c.point), c.absent);
    }
}

} // namespace
