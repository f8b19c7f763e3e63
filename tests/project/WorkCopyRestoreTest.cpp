// Pages rebuilt from their working-copy files into a new project of the same
// book, as the recovery after a crash does.

#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"
#include "project/CQVMount.h"
#include "project/CQVXDecoration.h"
#include "project/PageXmlFormat.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CQVXFilterData.h"
#include "shared/DibImage.h"

#include "support/FakeRestoreProgress.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The tests write a project's pages to working-copy files, put a new project in place of the old
// one and rebuild the pages from those files. WorkCopyWriter().Finish() has to succeed before a
// file is read back. The tests on WorkCopyRestoreTest rebuild single pages in a freshly created
// book, whereas those on RestoreTest start from a project without pages and restore the whole book
// in one call. Pages are compared through the document that BuildPageDocument makes for them.
QString WorkFolder() { return GetAppFolderPath(APPFOLDER_PAGEDATA); }
// The page number is padded with zeros to three digits, so page 2 gives 002.tmp.
QString WorkCopyRestorePageFile(int page) { return WorkFolder() + QStringLiteral("/%1.tmp").arg(page, 3, 10, QLatin1Char('0')); }

class WorkCopyRestoreTest : public CProjectTest {
protected:
    // Adds one box to the page. An empty board leaves the page's board as it is, and the default
    // frame kind of -1 with an empty path makes a box without a frame.
    void AddBox(int page, const QString& board, int frameKind = -1, const QString& framePath = QString())
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            if (!board.isEmpty()) {
                state.board.originalPath = board;
                state.board.path = board;
            }
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(1000, 1000, 21000, 11000);
            box->frameKind = frameKind;
            box->framePath = framePath;
            box->frameName = framePath;
            // The neutral tone a read picture box carries.
            box->colorTone = std::make_unique<CQVXFilterData>();
            state.AddObject(std::move(box));
        });
    }

    // A new project of the same book, as the recovery starts from.
    void StartOver()
    {
        // Keeps the former project alive until the new book exists; it is destroyed when this
        // function returns. A failed ASSERT_TRUE leaves only this helper, and the calling test
        // goes on.
        auto old = std::move(project);
        ASSERT_TRUE(CreateBook());
    }

    QByteArray Document(int page)
    {
        QByteArray document;
        // EXPECT_TRUE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(project->BuildPageDocument(page, PAGEXML_WORKCOPY, document));
        return document;
    }
};

TEST_F(WorkCopyRestoreTest, AnotherWhiteBaseLeavesThePageAsItWas)
{
    AddBox(2, QString());
    ASSERT_TRUE(project->SavePageWorkCopy(2));
    ASSERT_TRUE(WorkCopyWriter().Finish());
    StartOver();
    // Taken after StartOver, so it describes page 0 of the new book just before the refused
    // rebuild.
    const QByteArray before = Document(0);
    // The file was written for page 2, whose white base is not that of page 0, so the rebuild must
    // refuse it.
    EXPECT_FALSE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(2), 0, PAGEXML_WORKCOPY));
    EXPECT_EQ(Document(0), before);
    // The refused rebuild adds no state to the page's history, so there is nothing to undo.
    EXPECT_EQ(project->GetPageHistory(0)->GetStateCount(), 1);
    // Two more refusals: a file that was never written, and a page number beyond the end of the
    // book.
    EXPECT_FALSE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(9), 2, PAGEXML_WORKCOPY));
    EXPECT_FALSE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(2), 99, PAGEXML_WORKCOPY));
}

TEST_F(WorkCopyRestoreTest, ObjectsMarkTheBookChangedAndBoardsAreShared)
{
    const QString board = FixturePath(QStringLiteral("board.jpg"));
    ASSERT_TRUE(WriteTestJpeg(board, 16, 16, Qt::blue));
    // Pages 2 and 3 get the same board file, which lets the counts below show whether it is
    // shared.
    AddBox(2, board);
    AddBox(3, board);
    ASSERT_TRUE(project->SaveWorkCopy());
    ASSERT_TRUE(WorkCopyWriter().Finish());
    StartOver();

    // An untouched page comes back without marking the book.
    ASSERT_TRUE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(1), 1, PAGEXML_WORKCOPY));
    EXPECT_EQ(project->restoredWithChanges, 0);

    const QString boards = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    // Counted before the rebuild because the cache folder may already hold files; only the
    // increase matters.
    const int boardFilesBefore = int(QDir(boards).entryList(QDir::Files).size());
    ASSERT_TRUE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(2), 2, PAGEXML_WORKCOPY));
    ASSERT_TRUE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(3), 3, PAGEXML_WORKCOPY));
    EXPECT_EQ(project->restoredWithChanges, 1);
    // Two pages with one board give a single mount and, below, a single new file in the cache.
    EXPECT_EQ(project->mounts.size(), 1u);
    EXPECT_EQ(int(QDir(boards).entryList(QDir::Files).size()), boardFilesBefore + 1);
    // The rebuilt content is the page's only state, so undo cannot lead back to the empty page.
    EXPECT_EQ(project->GetPageHistory(2)->GetStateCount(), 1);
    EXPECT_EQ(project->GetCurrentState(2)->GetObjectCount(), 1);
}

TEST_F(WorkCopyRestoreTest, AMaskDeletedSinceTheCrashLeavesTheBoxWithoutMask)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QString kept = FixturePath(QStringLiteral("masks/kept.png"));
    const QString gone = FixturePath(QStringLiteral("masks/gone.png"));
    ASSERT_TRUE(QDir().mkpath(FixturePath(QStringLiteral("masks"))));
    ASSERT_TRUE(image.save(kept));
    ASSERT_TRUE(image.save(gone));
    // Both masks are added to the project before the working copy is saved, as the boxes below
    // refer to them by path.
    project->AddDecorationPicture(kept, kept, DECORATION_MASK, 0, QImageToDibBuffer(image, 32, 1), 0);
    project->AddDecorationPicture(gone, gone, DECORATION_MASK, 0, QImageToDibBuffer(image, 32, 1), 0);
    AddBox(1, QString(), FRAMEKIND_MASK, kept);
    AddBox(2, QString(), FRAMEKIND_MASK, gone);
    ASSERT_TRUE(project->SaveWorkCopy());
    ASSERT_TRUE(WorkCopyWriter().Finish());
    StartOver();
    // The file is removed only after the working copy was written, so page 2 still refers to a
    // mask that no longer exists.
    ASSERT_TRUE(QFile::remove(gone));

    // The mask set is loaded before the pages whose boxes use it.
    ASSERT_TRUE(project->LoadStencilSet(WorkFolder() + QStringLiteral("/Mask.tmp")));
    ASSERT_TRUE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(1), 1, PAGEXML_WORKCOPY));
    ASSERT_TRUE(project->RebuildPageFromWorkCopy(WorkCopyRestorePageFile(2), 2, PAGEXML_WORKCOPY));
    const auto* withMask = dynamic_cast<const CQVX_LayerObject_Box*>(project->GetCurrentState(1)->GetObjectAt(0));
    const auto* without = dynamic_cast<const CQVX_LayerObject_Box*>(project->GetCurrentState(2)->GetObjectAt(0));
    // The cast gives null when the object is not a box, so both pointers are checked before they
    // are used.
    ASSERT_NE(withMask, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(withMask->frameKind, FRAMEKIND_MASK);
    // Both paths are cleaned first, so a different spelling of the same path does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(withMask->framePath), QDir::cleanPath(kept));
    // The box itself survives; it only falls back to the values of a box without a frame.
    EXPECT_EQ(without->frameKind, -1);
    EXPECT_TRUE(without->framePath.isEmpty());
}

// Sets up what a crash leaves behind: complete working-copy files on disk, loading state from an
// earlier file and a project without pages.
class RestoreTest : public WorkCopyRestoreTest {
protected:
    void SetUp() override
    {
        WorkCopyRestoreTest::SetUp();
        WriteBookIndex();
        ForwardLoadingState();
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::white);
        mask = FixturePath(QStringLiteral("masks/oval.png"));
        ASSERT_TRUE(QDir().mkpath(FixturePath(QStringLiteral("masks"))));
        ASSERT_TRUE(image.save(mask));
        const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
        ASSERT_TRUE(QDir().mkpath(borders));
        ASSERT_TRUE(image.save(QDir(borders).filePath(QStringLiteral("BASE.png"))));
        project->AddDecorationPicture(mask, mask, DECORATION_MASK, 0, QImageToDibBuffer(image, 32, 1), 0);
        // Every page gets a box, so each has something to lose, and page 2 also carries the mask.
        for (int page = 0; page < project->GetPageCount(); ++page)
            AddBox(page, QString(), page == 2 ? FRAMEKIND_MASK : -1, page == 2 ? mask : QString());
        ASSERT_TRUE(project->SaveWorkCopy());
        ASSERT_TRUE(WorkCopyWriter().Finish());
        // The expected documents must be taken here, while the project that was saved still
        // exists.
        for (int page = 0; page < project->GetPageCount(); ++page)
            saved.push_back(Document(page));
        // An earlier open of an old template file left its loading state.
        model.loadingFormatVersion = 10;
        model.loadingTemplate = true;
        // Unlike StartOver, this creates no book, so the restore has to set up the pages itself.
        project = std::make_unique<CProject>();
    }

    // Maps each file name in the work folder to its bytes, so one comparison notices a file that
    // was added, removed or changed.
    QMap<QString, QByteArray> WorkFiles() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(WorkFolder()).entryList(QDir::Files))
            files.insert(name, ReadTestFile(WorkFolder() + u'/' + name));
        return files;
    }

    QString mask;
    // The document of each page as it was saved, indexed by page number.
    std::vector<QByteArray> saved;
    CFakeRestoreProgress progress;
};

TEST_F(RestoreTest, EveryPageComesBackAsSavedWithItsProgress)
{
    ASSERT_EQ(project->RestoreWorkCopy(&progress), 1);
    // Ends the test on a wrong page count, since the loop below indexes saved by page.
    ASSERT_EQ(project->GetPageCount(), int(saved.size()));
    for (int page = 0; page < project->GetPageCount(); ++page)
        EXPECT_EQ(Document(page).toStdString(), saved[size_t(page)].toStdString()) << "page " << page;
    // After three steps of 160 come four steps of 40, as many as the book has pages, which take
    // the position from 480 to 640. The last step ends at 800.
    EXPECT_EQ(progress.positions, (std::vector<int>{160, 320, 480, 520, 560, 600, 640, 800}));
    // SetUp left 10 and true in these two, so the values checked here can only come from the
    // restore.
    EXPECT_EQ(model.loadingFormatVersion, 28);
    EXPECT_FALSE(model.loadingTemplate);
    EXPECT_EQ(project->restoredWithChanges, 1);
}

TEST_F(RestoreTest, ADamagedPageFileStillRestoresTheOthers)
{
    QByteArray bytes = ReadTestFile(WorkCopyRestorePageFile(1));
    // The new word has the same length, so the file keeps its size while every occurrence of the
    // name in it becomes unknown.
    bytes.replace("object", "objekt");
    ASSERT_TRUE(WriteTestFile(WorkCopyRestorePageFile(1), bytes));
    // One unreadable page does not make the whole restore fail: the result is still 1, and page 1
    // exists but has no objects.
    ASSERT_EQ(project->RestoreWorkCopy(&progress), 1);
    EXPECT_EQ(project->GetCurrentState(1)->GetObjectCount(), 0);
    for (int page : {0, 2, 3})
        EXPECT_EQ(Document(page).toStdString(), saved[size_t(page)].toStdString()) << "page " << page;
}

TEST_F(RestoreTest, AProductMissingFromTheIndexRestoresNothingAndKeepsTheFiles)
{
    QByteArray other = OneBookIndexXml();
    // The index now lists another product in place of the book's own, so the restore cannot find
    // what it needs to create the book.
    other.replace("val=\"PHOTO\"", "val=\"NOVEL\"");
    WriteBookIndex(other);
    const QMap<QString, QByteArray> before = WorkFiles();
    EXPECT_EQ(project->RestoreWorkCopy(&progress), 0);
    EXPECT_EQ(project->GetPageCount(), 0);
    // The restore gives up before its first progress report.
    EXPECT_TRUE(progress.positions.empty());
    // The working files are the only copy of the unsaved pages, so a restore that achieved nothing
    // must leave them unchanged.
    EXPECT_EQ(WorkFiles(), before);
}

} // namespace
