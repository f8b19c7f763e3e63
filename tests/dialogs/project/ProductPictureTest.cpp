/*
 * Exercises the product picture of the project creation page against a fake picture server and
 * real files in the product-image folder. The argument of TinyJpeg comes back as the shown width,
 * so a width tells which picture is on display: 4 is the default stored by SetUp, 6 and 8 are book
 * type pictures. The page tests choose a row of the book type list, let the page's job run out,
 * and then compare width, download count or stored bytes. The server object is shared between test
 * and page, so a test can change its pictures or speed while the page is open.
 */
#include "ProductFixture.h"

#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CQVXProductCascade.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QFile>

namespace {

using ProductPictureL = CQVXProductCascade;

class ProductPictureTest : public CProductTest {
protected:
    void SetUp() override
    {
        StorePicture("default", TinyJpeg(4));
        server = std::make_shared<SFakePictureServer>();
        pageServices.server = server;
    }

    std::unique_ptr<CDialogProjectCreater> MakePage()
    {
        // OnInitDialog already leads to a picture job, so callers that count downloads must let
        // that job end before they act.
        auto page = std::make_unique<CDialogProjectCreater>(dataRoot, "bookindex.xml");
        page->OnInitDialog();
        return page;
    }

    // Waits until the page's job reported and its picture shows.
    static void WaitForPicture(CDialogProjectCreater& page)
    {
        // A timeout is only recorded as a failure; the test goes on with whatever is on show.
        EXPECT_TRUE(WaitUntil([&] { return !page.GetPicture().IsRunning(); }));
    }

    static QByteArray Stored(const QString& code)
    {
        QFile file(QDir(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE)).filePath(code + ".jpg"));
        // An absent file and one that cannot be opened both give an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<SFakePictureServer> server;
};

TEST_F(ProductPictureTest, StoredCopyIsDownloadedOnlyWhenItDiffers)
{
    const QByteArray fresh = TinyJpeg(6);
    server->SetPicture("PHOTO", fresh);
    struct Case {
        const char* trace;
        QByteArray stored; // empty: none stored
        int downloads;
    };
    // With width 9 stored and width 6 served, one download replaces the file; with equal bytes the
    // stored file is shown and nothing is downloaded.
    const Case cases[] = {{"missing", {}, 1}, {"differs", TinyJpeg(9), 1}, {"matches", fresh, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // A finished case leaves the fresh picture behind, so each case starts by removing it and
        // does not depend on the order of the table.
        QFile::remove(QDir(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE)).filePath("PHOTO.jpg"));
        if (!c.stored.isEmpty())
            StorePicture("PHOTO", c.stored);
        auto page = MakePage();
        WaitForPicture(*page);
        // Reset only after the opening job has ended, so the count covers the choice below and
        // nothing else.
        server->downloads = 0;
        Choose(page->GetList(ProductPictureL::BookType), 1);
        WaitForPicture(*page);
        QCoreApplication::processEvents();
        EXPECT_EQ(server->downloads, c.downloads);
        EXPECT_EQ(Stored("PHOTO"), fresh);
        EXPECT_EQ(ShownWidth(page->GetPictureWindow()), 6);
    }
}

TEST_F(ProductPictureTest, OfflineShowsStoredThenDefaultThenThePrevious)
{
    // Must come before MakePage, so that the page is built without a server.
    pageServices.server.reset();
    StorePicture("PHOTO", TinyJpeg(6));
    auto page = MakePage();
    WaitForPicture(*page);
    EXPECT_EQ(ShownWidth(page->GetPictureWindow()), 4); // nothing chosen: default
    Choose(page->GetList(ProductPictureL::BookType), 1);
    WaitForPicture(*page);
    EXPECT_EQ(ShownWidth(page->GetPictureWindow()), 6); // stored, unchecked
    Choose(page->GetList(ProductPictureL::BookType), 2); // CARD: none stored
    WaitForPicture(*page);
    EXPECT_EQ(ShownWidth(page->GetPictureWindow()), 4);
    // CARD now has neither a file of its own nor the default. PHOTO is chosen again first so that
    // 6 is on show; a kept 4 could not be told from a fallback to the default.
    QFile::remove(QDir(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE)).filePath("default.jpg"));
    Choose(page->GetList(ProductPictureL::BookType), 1);
    WaitForPicture(*page);
    Choose(page->GetList(ProductPictureL::BookType), 2);
    WaitForPicture(*page);
    EXPECT_EQ(ShownWidth(page->GetPictureWindow()), 6); // the previous stays
}

TEST_F(ProductPictureTest, UnreadableStoredFileNeitherDownloadsNorHangs)
{
    server->SetPicture("PHOTO", TinyJpeg(6));
    // A folder in the picture's place: it exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(QDir(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE)).filePath("PHOTO.jpg")));
    auto page = MakePage();
    Choose(page->GetList(ProductPictureL::BookType), 1);
    WaitForPicture(*page);
    // A second choice after the unreadable one shows that the page still starts and finishes new
    // jobs.
    Choose(page->GetList(ProductPictureL::BookType), 2);
    WaitForPicture(*page);
    EXPECT_EQ(server->downloads, 0);
    EXPECT_EQ(ShownWidth(page->GetPictureWindow()), 4);
}

TEST_F(ProductPictureTest, QuickChangesShowTheLastAndClosingDuringADownloadReturns)
{
    server->SetPicture("PHOTO", TinyJpeg(6));
    server->SetPicture("CARD", TinyJpeg(8));
    auto page = MakePage();
    WaitForPicture(*page);
    Choose(page->GetList(ProductPictureL::BookType), 1);
    // Chosen without waiting, so the PHOTO job may still be under way; only the width of CARD, 8,
    // may remain.
    Choose(page->GetList(ProductPictureL::BookType), 2);
    WaitForPicture(*page);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownWidth(page->GetPictureWindow()), 8);

    QFile::remove(QDir(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE)).filePath("PHOTO.jpg"));
    server->slow = true;
    // Earlier downloads may have set this mark; cleared, it can only be set by the transfer that
    // starts next.
    server->downloadStarted = false;
    Choose(page->GetList(ProductPictureL::BookType), 1);
    ASSERT_TRUE(WaitUntil([&] { return bool(server->downloadStarted); }));
    page.reset(); // the stop ends the transfer; no thread outlives the page
    server->slow = false;
    QCoreApplication::processEvents(); // the late report finds nothing
    EXPECT_TRUE(Stored("PHOTO").isEmpty());
}

TEST_F(ProductPictureTest, CodeThatNamesNoFileFetchesNothing)
{
    EXPECT_TRUE(CQVXProductPicture::PicturePath("../x").isEmpty());
    EXPECT_TRUE(CQVXProductPicture::PicturePath("a/b").isEmpty());
    EXPECT_FALSE(CQVXProductPicture::PicturePath("PHOTO").isEmpty());
    // The server does offer a picture under this code, so zero list calls come from the refusal of
    // the code and not from a missing picture.
    server->SetPicture("../x", TinyJpeg(6));
    // Declared before the picture that is given its address, so it is destroyed after it.
    CKD_ImageWndOrg window;
    CQVXProductPicture picture(&window);
    picture.SetBookTypeChosen(true);
    picture.StartProductPicture("../x");
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !picture.IsRunning();
    }));
    EXPECT_EQ(server->listCalls, 0);
    EXPECT_EQ(ShownWidth(&window), 4);
}

} // namespace
