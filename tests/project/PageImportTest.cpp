// The parallel page import: page XML files of a saved book become new states
// of the pages of a fresh project of the same book.

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/CQVXXmlThreadWnd.h"
#include "project/PageDataImport.h"
#include "project/PageXmlFormat.h"
#include "project/TQVXProjectThreadParam.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/CQVXFilterData.h"

#include "support/FakeProjectProgress.h"
#include "support/HeldDecoderServices.h"
#include "support/PageXmlDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <tuple>

namespace {

class PageImportTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        ForwardLoadingState();
        services.SetLoadingState(28, false);
        model.loadingSaveStyle = QVXSAVESTYLE_INSIDE;
        project->saveStyle = QVXSAVESTYLE_INSIDE;
        project->formatVersion = 28;
    }

    // A picture box showing a new JPEG of its own, and optionally a board.
    void AddPicture(int page, const QString& board = QString())
    {
        // The counter runs over all pages, so no two pictures share a file: four pages and one
        // more picture on page 1 give p0_0, p1_1, p2_2, p3_3 and p1_4.
        const QString image = FixturePath(QStringLiteral("photos/p%1_%2.jpg").arg(page).arg(m_pictures++));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(image).absolutePath()));
        ASSERT_TRUE(WriteTestJpeg(image, 24, 16, Qt::green));
        ChangePage(page, [&](CQVXLayerManager& state) {
            if (!board.isEmpty()) {
                state.board.originalPath = board;
                state.board.path = board;
            }
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(1000, 1000, 21000, 11000);
            box->path = image;
            box->originalPath = image;
            box->hasImage = 1;
            box->colorTone = std::make_unique<CQVXFilterData>();
            state.AddObject(std::move(box));
        });
    }

    // A picture box showing a photo large enough that the import reads its
    // text from the file rather than from the page's tree; its bytes.
    QByteArray AddLargePicture(int page)
    {
        const QString path = FixturePath(QStringLiteral("photos/large%1.jpg").arg(page));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage noise(320, 240, QImage::Format_RGB32);
        // A fixed seed makes the same noise in every run. Noise hardly compresses, so at quality
        // 100 the small image still becomes a large file.
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        EXPECT_TRUE(noise.save(path, "JPG", 100));
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            // The box lies below the one from AddPicture, which ends at 11000, so a page can hold
            // both.
            box->rect = CKD_RectW(1000, 12000, 21000, 22000);
            box->path = path;
            box->originalPath = path;
            box->hasImage = 1;
            state.AddObject(std::move(box));
        });
        // The bytes on disk are returned, since a decoded copy has to equal the file and not
        // merely look like it.
        return ReadTestFile(path);
    }

    // The container page documents of every page, as files to import.
    QStringList WritePages()
    {
        // The position in the list is the page number: the import gives file 1 to page 1, which
        // the tests with a damaged second file rely on.
        QStringList paths;
        for (int page = 0; page < project->GetPageCount(); ++page) {
            auto copy = project->GetPageHistory(page)->GetCurrent(false);
            QByteArray document;
            // The container form is the one that gets imported; Documents uses the work-copy form
            // to compare projects.
            EXPECT_TRUE(WritePageDocument(*project, page, static_cast<CQVXLayerManager&>(*copy), PAGEXML_CONTAINER,
                                          QString(), QStringLiteral("Book"), GetAppFolderPath(APPFOLDER_CACHE),
                                          document));
            paths.append(WriteFixtureFile(QStringLiteral("import/PageData_%1.xml").arg(page), document));
        }
        return paths;
    }

    // The page documents of the project as they would be written now.
    std::vector<QByteArray> Documents()
    {
        std::vector<QByteArray> documents;
        for (int page = 0; page < project->GetPageCount(); ++page) {
            QByteArray document;
            EXPECT_TRUE(project->BuildPageDocument(page, PAGEXML_WORKCOPY, document));
            documents.push_back(document);
        }
        return documents;
    }

    void StartOver(IProjectServices* roles = nullptr)
    {
        // The old project is kept until the function ends, so it is destroyed after the new book
        // has been created.
        auto old = std::move(project);
        ASSERT_TRUE(CreateBook(FourPageBook(), roles));
        project->formatVersion = 28;
        // The import takes this flag as its permission to go on; clearing it while it runs is how
        // a test cancels.
        project->projectWorkerRunning = 1;
    }

    int Import(const QStringList& paths, TQVXProjectThreadParam* param = nullptr, int start = 250,
               int processors = 8)
    {
        // Every call gets a window of its own, so no file count or thread carries over from one
        // import to the next. The default of eight processors means four decoders.
        CQVXXmlThreadWnd window;
        return ImportPageDataFiles(&window, project.get(), &paths, param, start, 1000, QString(), processors);
    }

    // A path with this ending still points at a picture's base64 text; once a page is finished,
    // the path leads to the decoded image. Other objects are skipped by the cast.
    static bool AnyPathEndsWithBase64(const CKD_LayerManager& state)
    {
        for (int i = 0; i < state.GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state.GetObjectAt(i));
            if (box && box->path.endsWith(QStringLiteral(".base64"), Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    int m_pictures = 0;
};

TEST(PageImportNames, OlderBdpBooksRenameTheirCoversOneStep)
{
    // Size a3q moves 10, 20 and 30 up by ten, while a4 turns 40 into 20 and 60 into 40. A name
    // moves once, so cover10 becomes cover20 and does not run on to cover30. Version 9, other book
    // types and other names leave it alone, and case does not matter.
    const struct {
        const char* name;
        const char* bookType;
        const char* size;
        int version;
        const char* expected;
    } cases[] = {
        {"cover10", "bdp", "a3q", 8, "cover20"}, {"COVER10", "BDP", "A3Q", 8, "cover20"},
        {"cover10", "bdp", "a3q", 9, "cover10"}, {"cover20", "bdp", "a3q", 8, "cover30"},
        {"cover30", "bdp", "a3q", 8, "cover40"}, {"cover40", "bdp", "a4", 8, "cover20"},
        {"cover60", "bdp", "a4", 8, "cover40"},  {"cover10", "bdp", "a4", 8, "cover10"},
        {"cover10", "photo", "a3q", 8, "cover10"}, {"page", "bdp", "a3q", 8, "page"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapLegacyCoverName(QString::fromLatin1(c.name), QString::fromLatin1(c.bookType),
                                     QString::fromLatin1(c.size), c.version),
                  QString::fromLatin1(c.expected))
            << c.name << " " << c.bookType << " " << c.size << " " << c.version;
    }
}

TEST_F(PageImportTest, NothingToImportFails)
{
    const QStringList none;
    CQVXXmlThreadWnd window;
    EXPECT_EQ(ImportPageDataFiles(&window, project.get(), &none, nullptr, 0, 1000, QString(), 2), kPageImportFailed);
    const QStringList one{FixturePath(QStringLiteral("missing.xml"))};
    // Without a project or a list the import has to return its failure code before using either
    // pointer.
    EXPECT_EQ(ImportPageDataFiles(&window, nullptr, &one, nullptr, 0, 1000, QString(), 2), kPageImportFailed);
    EXPECT_EQ(ImportPageDataFiles(&window, project.get(), nullptr, nullptr, 0, 1000, QString(), 2), kPageImportFailed);
    // A missing file stops the import before any thread starts.
    EXPECT_EQ(ImportPageDataFiles(&window, project.get(), &one, nullptr, 0, 1000, QString(), 2), kPageImportFailed);
    // Nothing was handed to the window, as the failures came before any work was given out.
    EXPECT_EQ(window.GetFileCount(), 0);
}

TEST_F(PageImportTest, EveryPageComesBackWithItsPicturesDecoded)
{
    for (int page = 0; page < project->GetPageCount(); ++page)
        AddPicture(page);
    AddPicture(1);
    const std::vector<QByteArray> saved = Documents();
    const QStringList paths = WritePages();
    StartOver();

    auto param = std::make_shared<TQVXProjectThreadParam>();
    CFakeProjectProgress dialog;
    param->SetReceiver(&dialog);
    // One decoder: the pages finish one after the other.
    ASSERT_EQ(Import(paths, param.get(), 250, 1), kPageImportDone);
    // The positions may reach the dialog after the import has returned, so the test waits for all
    // four before comparing.
    ASSERT_TRUE(WaitUntil([&] { return dialog.positions.size() >= 4; }));
    // The range from 250 to 1000 is shared by four pages at 187.5 each. The fractions are dropped:
    // 437.5 becomes 437 and 812.5 becomes 812.
    EXPECT_EQ(dialog.positions, (std::vector<int>{437, 625, 812, 1000}));

    const std::vector<QByteArray> opened = Documents();
    for (int page = 0; page < project->GetPageCount(); ++page) {
        CQVXLayerManagerList* history = project->GetPageHistory(page);
        // The fresh page's state stays in the history and the imported one is added behind it.
        ASSERT_EQ(history->GetStateCount(), 2) << page;
        // The older state is checked too, not just the current one.
        for (int i = 0; i < history->GetStateCount(); ++i)
            EXPECT_FALSE(AnyPathEndsWithBase64(*history->GetState(i))) << page;
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(project->GetCurrentState(page)->GetObjectAt(0));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(QFileInfo(box->path).isFile()) << box->path.toStdString();
        // The base64 text is a work file and has to be gone once the picture is decoded.
        EXPECT_FALSE(QFileInfo(box->path + QStringLiteral(".base64")).exists());
        EXPECT_EQ(opened[size_t(page)].size() > 0, true);
    }
    EXPECT_EQ(project->GetCurrentState(1)->GetObjectCount(), 2);
}

TEST_F(PageImportTest, AFailedFileLeavesOnlyItsPageUnchanged)
{
    for (int page = 0; page < project->GetPageCount(); ++page)
        AddPicture(page);
    QStringList paths = WritePages();
    const struct {
        const char* what;
        std::function<void(QStringList&)> damage;
    } cases[] = {
        // reader 200: the checksum no longer matches
        {"checksum", [](QStringList& files) {
             QByteArray bytes = ReadTestFile(files[1]);
             // The added space leaves the XML well formed but is not followed by a new stamp, so
             // the checksum is what fails.
             bytes.replace("<object-set>", "<object-set> ");
             WriteTestFile(files[1], bytes);
         }},
        // reader 300: a document without its page element, with a valid checksum
        {"parse", [](QStringList& files) {
             files[1] = WriteFixtureFile(QStringLiteral("import/bad.xml"),
                                         MakeChecksummedXml("<QuentarisZuzav version=\"1.0\" checksum=\"\"/>\n"));
         }},
        // builder 200: the page of another white base
        {"white base", [](QStringList& files) { files[1] = files[0]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        QStringList damaged = paths;
        // The damage may overwrite a file in place, so each case works on copies and paths stays
        // usable for the next one.
        for (int i = 0; i < damaged.size(); ++i) {
            const QString copy = FixturePath(QStringLiteral("import/copy_%1.xml").arg(i));
            // QFile::copy does not overwrite, so the copy of the previous case has to go first.
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(paths[i], copy));
            damaged[i] = copy;
        }
        c.damage(damaged);
        // One bad page makes the whole result a failure although the other three are imported;
        // unreadPages tells which one it was.
        EXPECT_EQ(Import(damaged), kPageImportFailed);
        EXPECT_EQ(project->unreadPages, std::vector<int>{1});
        // The bad page keeps its one empty state, so no half-built state was added to its history.
        EXPECT_EQ(project->GetPageHistory(1)->GetStateCount(), 1);
        EXPECT_EQ(project->GetCurrentState(1)->GetObjectCount(), 0);
        for (int page : {0, 2, 3}) {
            EXPECT_EQ(project->GetPageHistory(page)->GetStateCount(), 2) << page;
            EXPECT_EQ(project->GetCurrentState(page)->GetObjectCount(), 1) << page;
        }
    }
}

TEST_F(PageImportTest, PagesSharingABackgroundShareOneTile)
{
    const QString board = FixturePath(QStringLiteral("boards/board.jpg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(board).absolutePath()));
    ASSERT_TRUE(WriteTestJpeg(board, 32, 32, Qt::blue));
    AddPicture(2, board);
    AddPicture(3, board);
    const QStringList paths = WritePages();
    StartOver();
    ASSERT_EQ(Import(paths), kPageImportDone);
    // Two pages name the same board file, and the project ends up with one mount for both.
    EXPECT_EQ(project->mounts.size(), 1u);
    EXPECT_FALSE(project->GetCurrentState(2)->board.originalPath.isEmpty());
}

TEST_F(PageImportTest, ACancelWaitsForTheRunningDecoderAndSkipsTheRest)
{
    for (int page = 0; page < project->GetPageCount(); ++page)
        AddPicture(page);
    const QStringList paths = WritePages();
    CHeldDecoderServices held;
    // The project gets services that hold the decoder until they are released, which gives the
    // test a moment at which decoding is certain to be running.
    StartOver(&held);
    CDecoderHoldSettings& hold = held.hold;
    auto param = std::make_shared<TQVXProjectThreadParam>();
    // Written by the import thread and read by this one while both run, so it is atomic. The plain
    // result is read after the join.
    std::atomic<bool> returned{false};
    int result = -1;
    std::thread import([&] {
        // With one decoder, the pictures of the other pages are still waiting when the first is
        // held.
        result = Import(paths, param.get(), 0, 1);
        returned = true;
    });
    // An EXPECT and not an ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which ends the program.
    EXPECT_TRUE(hold.WaitForDecoder());
    project->projectWorkerRunning = 0;
    // Read before the release, because the import may return at any moment after it.
    const bool returnedWhileDecoding = returned.load();
    hold.Release();
    import.join();

    EXPECT_FALSE(returnedWhileDecoding);
    EXPECT_EQ(result, kPageImportCancelled);
    // The first page was built; its pictures were not pointed at the decoded
    // files, since a cancelled import does no post-processing.
    EXPECT_TRUE(AnyPathEndsWithBase64(*project->GetCurrentState(0)));
    EXPECT_TRUE(project->mounts.empty());
}

// Pages read side by side name their pictures as one reader after the other
// would: pictures stored under one name (as a hand-made file may have them)
// get names of their own in page order, also when the first page, with the
// largest photo, is read last; and each decoded file holds its photo's bytes.
TEST_F(PageImportTest, PagesReadSideBySideNameTheirPicturesInPageOrder)
{
    // Both files are called same.jpg, in folders of their own, so the two photos clash by name
    // once they are decoded into one folder.
    const QString large = FixturePath(QStringLiteral("photos/large/same.jpg"));
    const QString small = FixturePath(QStringLiteral("photos/small/same.jpg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(large).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(small).absolutePath()));
    QImage noise(1200, 900, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        // RGB32 stores a pixel in four bytes with the top byte at FF, so a row can be filled as
        // 32-bit values.
        auto* row = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            row[x] = random.generate() | 0xFF000000u;
    }
    ASSERT_TRUE(noise.save(large, "JPG", 100));
    ASSERT_TRUE(WriteTestJpeg(small, 24, 16, Qt::red));
    std::vector<QByteArray> bytes;
    for (int page = 0; page < project->GetPageCount(); ++page) {
        // The first page has the photo that takes longest to read, so with several threads the
        // later pages tend to be ready before it.
        const QString photo = page == 0 ? large : small;
        bytes.push_back(ReadTestFile(photo));
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(1000, 1000, 21000, 11000);
            box->path = photo;
            box->originalPath = photo;
            box->hasImage = 1;
            state.AddObject(std::move(box));
        });
    }
    const QStringList paths = WritePages();
    for (const QString& path : paths) {
        // Gives every JPEG in the document the same stored name. The space before name keeps the
        // pattern from matching the end of a longer attribute name.
        QByteArray document = QString::fromUtf8(ReadTestFile(path))
                                  .replace(QRegularExpression(QStringLiteral(R"( name="[^"]*\.jpg")")),
                                           QStringLiteral(" name=\"same.jpg\""))
                                  .toUtf8();
        // The text has changed, so without a new stamp the page would be refused for its checksum.
        ASSERT_TRUE(StampXmlChecksum(document));
        WriteTestFile(path, document);
    }

    const auto importedPictures = [&](int processors) {
        // Decoded files of an earlier run would still occupy the names, and this run would start
        // at a higher number.
        QDir(GetAppFolderPath(APPFOLDER_CACHE_IMAGE)).removeRecursively();
        StartOver();
        EXPECT_EQ(Import(paths, nullptr, 250, processors), kPageImportDone);
        QStringList pictures;
        for (int page = 0; page < project->GetPageCount(); ++page) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(project->GetCurrentState(page)->GetObjectAt(0));
            const QString path = box ? box->path : QString();
            // The name alone does not prove that the right photo is behind it, so the bytes are
            // compared as well.
            EXPECT_EQ(ReadTestFile(path), bytes[size_t(page)]) << page;
            pictures << QFileInfo(path).fileName();
        }
        return pictures.join(QStringLiteral(", ")).toStdString();
    };
    // The run with one processor sets the order that the parallel runs have to match. The first
    // page keeps the bare name, and numbering starts at 2.
    const std::string oneByOne = importedPictures(1);
    EXPECT_EQ(oneByOne, "same.jpg, same (2).jpg, same (3).jpg, same (4).jpg");
    // The order in which threads finish varies, so one matching run would say little.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(importedPictures(8), oneByOne);
}

// Page XML read from the sections of one book file gives what the same
// pages give from files of their own: the same pages, the same decoded
// pictures, and a damaged section fails only its page.
TEST_F(PageImportTest, PagesReadFromABookFileComeBackAsFromTheirOwnFiles)
{
    for (int page = 0; page < project->GetPageCount(); ++page)
        AddPicture(page);
    AddPicture(1);
    const QByteArray large = AddLargePicture(3);
    ASSERT_GT(large.size(), 100 * 1024);
    const QStringList paths = WritePages();
    QByteArray book = "front of the book";
    std::vector<TQVXPageSection> sections;
    for (const QString& path : paths) {
        const QByteArray page = ReadTestFile(path);
        sections.push_back({book.size(), page.size()});
        book += page + "between the pages";
    }
    const QString bookPath = WriteFixtureFile(QStringLiteral("import/Book.qv2"), book);

    struct SImported {
        int result = -1;
        std::vector<QByteArray> documents;
        std::vector<QByteArray> pictures;
    };
    const auto imported = [&](const std::function<int()>& import) {
        QDir(GetAppFolderPath(APPFOLDER_CACHE_IMAGE)).removeRecursively();
        StartOver();
        SImported got;
        got.result = import();
        got.documents = Documents();
        for (int page = 0; page < project->GetPageCount(); ++page) {
            const CKD_LayerManager& state = *project->GetCurrentState(page);
            for (int i = 0; i < state.GetObjectCount(); ++i)
                if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state.GetObjectAt(i)))
                    got.pictures.push_back(ReadTestFile(box->path));
        }
        return got;
    };
    const auto fromSections = [&](const QString& file, const std::vector<TQVXPageSection>& pages) {
        return [&, file, pages] {
            CQVXXmlThreadWnd window;
            return ImportPageDataSections(&window, project.get(), file, pages, nullptr, 250, QString(), 8);
        };
    };

    const SImported files = imported([&] { return Import(paths); });
    ASSERT_EQ(files.result, kPageImportDone);
    ASSERT_EQ(files.pictures.size(), 6u);
    EXPECT_EQ(files.pictures.back(), large);
    const SImported inBook = imported(fromSections(bookPath, sections));
    EXPECT_EQ(inBook.result, kPageImportDone);
    EXPECT_EQ(inBook.documents, files.documents);
    EXPECT_EQ(inBook.pictures, files.pictures);

    // A damaged page fails alone, also the one whose large picture was
    // being decoded while its checksum was not known yet: nothing of it stays
    // in the image cache.
    const auto damagedAt = [&](int page) {
        QByteArray damaged = book;
        damaged[sections[size_t(page)].offset + sections[size_t(page)].length / 2] ^= 1;
        return WriteFixtureFile(QStringLiteral("import/Damaged%1.qv2").arg(page), damaged);
    };
    std::vector<TQVXPageSection> beyondTheEnd = sections;
    beyondTheEnd[1].length = book.size();
    for (const auto& [what, file, pages, failed] :
         {std::tuple{"damaged", damagedAt(1), sections, 1}, std::tuple{"beyond the end", bookPath, beyondTheEnd, 1},
          std::tuple{"damaged in its large picture", damagedAt(3), sections, 3}}) {
        SCOPED_TRACE(what);
        const SImported broken = imported(fromSections(file, pages));
        EXPECT_EQ(broken.result, kPageImportFailed);
        EXPECT_EQ(project->GetPageHistory(failed)->GetStateCount(), 1);
        QStringList shown;
        for (int page = 0; page < project->GetPageCount(); ++page) {
            if (page == failed)
                continue;
            EXPECT_EQ(broken.documents[size_t(page)], files.documents[size_t(page)]) << page;
            const CKD_LayerManager& state = *project->GetCurrentState(page);
            for (int i = 0; i < state.GetObjectCount(); ++i)
                if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state.GetObjectAt(i)))
                    shown << QFileInfo(box->path).fileName();
        }
        QStringList cached = QDir(GetAppFolderPath(APPFOLDER_CACHE_IMAGE)).entryList(QDir::Files);
        shown.sort();
        cached.sort();
        EXPECT_EQ(cached, shown);
    }
}

} // namespace
