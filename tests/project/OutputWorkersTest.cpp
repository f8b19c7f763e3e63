// The JPEG output and the proof synchronisation on the four-page test book.

#include "foundation/ProgramMessages.h"
#include "project/JpegOutputThread.h"
#include "project/PdfOutputThread.h"
#include "project/ProofSyncThread.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"

#include "support/FakeBookQueueClient.h"
#include "support/ProjectFixture.h"
#include "support/TestImages.h"
#include "support/TestWait.h"
#include "support/TiffFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The dialog: progress values, final results and status texts by kind.
class CRecordingDialog : public CAppMessageObject {
public:
    // Keeps only the one message number given here, so one class serves both output dialogs: the
    // JPEG fixture listens for WM_QVX_OUTPUTPROGRESS and the proof fixture for
    // WM_QVX_PROOFPROGRESS.
    explicit CRecordingDialog(UINT message) : m_message(message) {}
    // Sorts a message by wParam: 0 carries a progress value in lParam, 5 and 6 carry a pointer to
    // a QString, and any other value is the final result of a run. A text is stored with its kind
    // in front, as in "5:Page 1 of 2". That builds a new string, so the sender's QString need not
    // outlive the call.
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != m_message)
            return 0;
        if (wParam == 0)
            progress.push_back(int(lParam));
        else if (wParam == 5 || wParam == 6)
            texts << QString::number(wParam) + u':' + *reinterpret_cast<const QString*>(lParam);
        else
            results.push_back(int(wParam));
        return 0;
    }
    std::vector<int> progress;
    // Both Run methods wait for this to become non-empty. A test that runs a worker twice must
    // clear it in between, or the second wait ends on the first run's result.
    std::vector<int> results;
    QStringList texts;

private:
    UINT m_message;
};

// Runs the two JPEG workers on a three-page book and a temporary folder. Run starts the output
// that takes its file names from the book, RunPages the export that gets one title for each page;
// both return the worker's own result, while the dialog keeps what was posted to it.
class JpegOutputTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        // A three-page book.
        project->pages.pop_back();
        // The workers read this as the permission to go on. Tests set it to 0 before a run to have
        // the run cancelled.
        project->outputRunning = 1;
    }

    // The worker gets a thread of its own while the test waits for the final result to reach the
    // dialog. The wait is checked with EXPECT, not ASSERT, so that a timeout still reaches the
    // join: a std::thread destroyed while joinable ends the program. The result is read only after
    // the join, which makes the worker's write to it visible here.
    int Run()
    {
        auto job = std::make_shared<TPdfOutputJob>();
        job->dialog = &dialog;
        // The job holds plain pointers to the project and the dialog. Both belong to the fixture
        // and outlive the worker, which is joined before this method returns.
        job->project = project.get();
        job->outputPath = dir.path();
        int result = -1;
        std::thread worker([&] { result = OutputJpegThread(job); });
        EXPECT_TRUE(WaitUntil([&] { return !dialog.results.empty(); }, 120000));
        worker.join();
        return result;
    }

    // Titles are matched to pages by position, and the names of the pages that could not be
    // written come back in failed. The folder goes in with the titles, so the job's outputPath
    // stays unset. The worker is waited for and joined as in Run.
    int RunPages(const QStringList& titles, QStringList* failed)
    {
        auto job = std::make_shared<TPdfOutputJob>();
        job->dialog = &dialog;
        job->project = project.get();
        int result = -1;
        std::thread worker([&] { result = ExportPagesJpegThread(job, {dir.path(), titles, false}, failed); });
        EXPECT_TRUE(WaitUntil([&] { return !dialog.results.empty(); }, 120000));
        worker.join();
        return result;
    }

    // Hidden files too: a page's temporary file must not stay.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    // Shared by successive runs of one test, so the progress and results of an earlier run stay
    // until the test clears them.
    CRecordingDialog dialog{WM_QVX_OUTPUTPROGRESS};
};

// Runs the proof synchronisation against a fake queue client that records its calls and uploads.
// SetUp gives the book a mix of pages with one, two and no proof areas, so that tests can tell
// which pages get chosen and which are passed over.
class ProofSyncTest : public CProjectTest {
protected:
    // The base SetUp must run first, because the lines after it change the project it leaves
    // behind. No pages are chosen here, so without a call to Choose the update flags and proof
    // areas decide what is sent.
    void SetUp() override
    {
        CProjectTest::SetUp();
        // The worker's status texts are checked word for word, so the messages they are built from
        // are put in here. The two numbers are the page's place in the run and the count of pages
        // in the run, not page numbers of the book.
        messages.m_messages.insert(kMsgProofPageCount, QStringLiteral("Page %d of %d"));
        messages.m_messages.insert(kMsgProofRendering, QStringLiteral("Rendering"));
        messages.m_messages.insert(kMsgProofSending, QStringLiteral("Sending"));
        // The inner pages (2 and 3) get one proof area; the cover has two,
        // the spread none.
        CPageWhiteBase* inner = project->bookSpec.GetPageWhiteBase(2);
        ASSERT_NE(inner, nullptr);
        inner->proofAreas.push_back(TQVXProofArea{CKD_RectW(0, 0, 1240, 1754), QStringLiteral("top")});
        project->proofRunning = 1;
        job->dialog = &dialog;
        job->project = project.get();
        job->client = &client;
        job->pauseMilliseconds = 0;
        // The cover has two areas, so the job names the one to send: x from 2600 to 5200 over the
        // full height of 3508, the right half of a cover image of 5200 by 3508.
        job->areas = {TQVXSelectProofArea{QStringLiteral("COVER"), CKD_RectW(2600, 0, 5200, 3508)}};
    }

    // Works as the JPEG fixture's Run does: the wait ends with the final result in the dialog, and
    // the join comes before the result is read. A timeout is recorded but still leads to the join.
    int Run()
    {
        int result = -1;
        std::thread worker([&] { result = ProofSyncThread(job); });
        EXPECT_TRUE(WaitUntil([&] { return !dialog.results.empty(); }, 120000));
        worker.join();
        WaitUntil([] { return true; });
        return result;
    }

    // Sets the list together with the mark that makes it count. A list without pagesChosen is
    // ignored, as the cases of PageChoiceRules show.
    void Choose(std::vector<int> pages)
    {
        job->pagesChosen = true;
        job->pages = std::move(pages);
    }

    CFakeBookQueueClient client;
    CRecordingDialog dialog{WM_QVX_PROOFPROGRESS};
    // Declared after the client and the dialog, so it is destroyed before them: the job holds
    // plain pointers to both.
    std::shared_ptr<TProofSyncJob> job = std::make_shared<TProofSyncJob>();
};

TEST_F(JpegOutputTest, WritesEveryPageUnderItsLabel)
{
    EXPECT_EQ(Run(), 0);
    // The value is posted before each page is drawn, in steps of a third of 1000 in whole numbers:
    // 0, 333, 666. The end is told by the final result, not by a progress value of 1000.
    EXPECT_EQ(dialog.progress, (std::vector<int>{0, 333, 666}));
    // A finished run returns 0 but posts 1 to the dialog. For a failed or a cancelled run the two
    // numbers are the same, 2 and 3.
    EXPECT_EQ(dialog.results, std::vector<int>{1});
    // The spread has no io file name and takes its page name.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("Pages 1-2.jpg"), QStringLiteral("cover.jpg"),
                                    QStringLiteral("p03.jpg")}));
    const QImage cover(dir.filePath(QStringLiteral("cover.jpg")));
    EXPECT_EQ(cover.size(), QSize(5200, 3508));
}

TEST_F(JpegOutputTest, AllPagesAtTheExportSizePassOverPagesNotWrittenAndACancelLeavesNothing)
{
    // The width of 248 is checked on the written file below, which shows that this export takes
    // its size from the services and not from the full page size.
    services.jpegLowQualitySize = TQVXRenderSize{248, 351, 1};
    // A folder in the place of the third page's file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("third.jpg")));
    QStringList failed;
    // Two pages fail in different ways: the second has an empty title and so no file name, and the
    // third finds a folder where its file should go. Neither ends the run, which still returns 0
    // and lists both pages by their page names.
    EXPECT_EQ(RunPages({QStringLiteral("first"), QString(), QStringLiteral("third")}, &failed), 0);
    EXPECT_EQ(dialog.results, std::vector<int>{1});
    // This export posts after each page, and pages that were not written count too. Each step is
    // 1000 / 3 = 333, so three pages end at 999.
    EXPECT_EQ(dialog.progress, (std::vector<int>{333, 666, 999}));
    EXPECT_EQ(failed, (QStringList{project->bookSpec.GetPageName(1), project->bookSpec.GetPageName(2)}));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("first.jpg")});
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("first.jpg"))).width(), 248);

    dialog.results.clear();
    // The file of the first run is removed so that an empty folder listing proves the cancelled
    // run wrote nothing. The folder third.jpg may stay, because Files lists files only.
    QFile::remove(dir.filePath(QStringLiteral("first.jpg")));
    project->outputRunning = 0;
    EXPECT_EQ(RunPages({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("x")}, &failed), 3);
    EXPECT_EQ(dialog.results, std::vector<int>{3});
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(JpegOutputTest, AFailedPageEndsTheRunAndCancelStopsIt)
{
    // A page without its history cannot be drawn. The cover comes before it and is already written
    // when the run ends with 2, so its file stays.
    project->pages[1].reset();
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(dialog.results, std::vector<int>{2});
    EXPECT_EQ(Files(), QStringList{QStringLiteral("cover.jpg")});

    dialog.results.clear();
    dialog.progress.clear();
    // The missing page is still missing, yet the result is 3 and not 2: the cancel is seen before
    // any page is tried, and even the first progress value of 0 is not posted.
    project->outputRunning = 0;
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(dialog.results, std::vector<int>{3});
    EXPECT_TRUE(dialog.progress.empty());
    // Nothing of the cancelled run is left; what an earlier run wrote stays.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("cover.jpg")});
}

TEST_F(JpegOutputTest, APageImageWhosePhotosAreLoadedAheadIsThePageImageDrawnInOneGo)
{
    // Two photos of fine stripes over a filled rectangle: a photo decoded at
    // another size shows.
    QTemporaryDir photos;
    const QString first = photos.filePath(QStringLiteral("first.jpg"));
    const QString second = photos.filePath(QStringLiteral("second.jpg"));
    // Cells two pixels wide and three high alternate between two colours: x / 2 + y / 3 is 0 at
    // (0, 0), 1 at (2, 0) and 1 again at (0, 3). Detail this fine changes visibly when the photo
    // is scaled by another path, which is what the byte comparison relies on.
    const auto writeStripes = [](const QString& path, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, (x / 2 + y / 3) % 2 ? qRgb(40, 90, 200) : qRgb(220, 160, 40));
        return image.save(path, "JPG", 95);
    };
    // One photo is large and the other, at 120 by 90 pixels, is small but goes into the larger of
    // the two boxes, so both scaling down and scaling up are covered.
    ASSERT_TRUE(writeStripes(first, 1800, 1200));
    ASSERT_TRUE(writeStripes(second, 120, 90));
    ChangePage(0, [&](CQVXLayerManager& state) {
        auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
        rectangle->rect = CKD_RectW(10000, 10000, 200000, 280000);
        rectangle->fillEnabled = 1;
        rectangle->fillColor = 0xFFE8DCC8;
        state.AddObject(std::move(rectangle));
        const CKD_RectW rects[] = {CKD_RectW(20000, 20000, 100000, 80000), CKD_RectW(60000, 120000, 190000, 260000)};
        for (int k = 0; k < 2; ++k) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = rects[k];
            box->naturalImageRect = CKD_RectW(0, 0, rects[k].Width(), rects[k].Height());
            box->hasImage = 1;
            box->path = box->originalPath = k == 0 ? first : second;
            state.AddObject(std::move(box));
        }
    });
    // A file that cannot be opened gives an empty array. Two missing files would therefore compare
    // as equal, which is why the reference is checked to be non-empty before it is compared with
    // anything.
    const auto bytes = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    int width = 0;
    int height = 0;
    // The reference: the page drawn in one call, with its photos loaded on the way. The width and
    // height it returns are the measure for the block size and the reported size of the image made
    // in parts.
    ASSERT_EQ(project->RenderPageImageForOutput(0, dir.filePath(QStringLiteral("whole.jpg")), nullptr, &width, &height,
                                                false, nullptr),
              1);
    const QByteArray whole = bytes(QStringLiteral("whole.jpg"));
    ASSERT_FALSE(whole.isEmpty());

    // Each photo loaded ahead, on threads of their own or one of them left to the drawing.
    for (const std::vector<int>& loaded : {std::vector<int>{0, 1}, std::vector<int>{1}, std::vector<int>{}}) {
        SCOPED_TRACE(loaded.size());
        // The three sets of loaded photos differ in size, so each run writes a file of its own:
        // parts2.jpg, parts1.jpg and parts0.jpg.
        const QString name = QStringLiteral("parts%1.jpg").arg(loaded.size());
        std::unique_ptr<COutputPageImage> image = project->BeginPageImageForOutput(0, dir.filePath(name), false);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->PictureCount(), 2);
        std::vector<std::thread> loaders;
        // The index is captured by value because k changes with each turn of the loop, while the
        // image is shared by reference. The threads must be joined before the image is measured or
        // written.
        for (const int k : loaded)
            loaders.emplace_back([&image, k] { image->LoadPicture(k); });
        for (std::thread& loader : loaders)
            loader.join();
        int partsWidth = 0;
        int partsHeight = 0;
        // Starts as true so that the false expected below can only come from Write: the page holds
        // a rectangle and two photos but no text.
        bool hasTexts = true;
        // The page's block, and its two photos until it is drawn.
        EXPECT_EQ(image->BlockBytes(), 4LL * width * height);
        // This holds for the run with nothing loaded as well, so a photo is counted before it has
        // been read. The block itself takes four bytes for each pixel of the page.
        EXPECT_GT(image->DrawingBytes(), image->BlockBytes());
        int drawn = 0;
        // Write draws the page, loading the photos that were left to it, and then writes the file.
        // The callback must come exactly once, whatever number of photos was loaded ahead.
        EXPECT_EQ(image->Write(nullptr, &partsWidth, &partsHeight, &hasTexts, [&] { ++drawn; }), 1);
        EXPECT_EQ(drawn, 1);
        EXPECT_EQ(QSize(partsWidth, partsHeight), QSize(width, height));
        EXPECT_FALSE(hasTexts);
        EXPECT_EQ(bytes(name), whole);
    }

    // The JPEG export in parts writes the file the export of the page writes.
    ASSERT_TRUE(project->ExportPageAsJpeg(0, dir.filePath(QStringLiteral("exported.jpg")), true));
    std::unique_ptr<COutputPageImage> exported =
        project->BeginPageJpegExport(0, dir.filePath(QStringLiteral("exportedParts.jpg")), true);
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->PictureCount(), 2);
    // Only the second photo is loaded ahead and the first is left to Write. Write also accepts
    // null for the size and text results and for the callback.
    exported->LoadPicture(1);
    EXPECT_EQ(exported->Write(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
    // Without this check the comparison below would also pass if neither file could be read.
    EXPECT_FALSE(bytes(QStringLiteral("exported.jpg")).isEmpty());
    EXPECT_EQ(bytes(QStringLiteral("exportedParts.jpg")), bytes(QStringLiteral("exported.jpg")));
}

TEST_F(JpegOutputTest, APhotoThatShowsInPartIsDecodedInPartAndDrawsAsTheWholeDoes)
{
    // A speckled photo: a part drawn a pixel off, or with its edge smoothed
    // where it shows, differs from the whole.
    constexpr int kWidth = 1600;
    constexpr int kHeight = 1200;
    QImage speckled(kWidth, kHeight, QImage::Format_RGB32);
    // Neighbouring pixels differ strongly: (1, 0) is 37, 1, 29 and (2, 0) is 74, 4, 58. The three
    // channels follow different formulas, so a shift along either axis changes the picture nearly
    // everywhere.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            speckled.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + y * 53) % 256, ((x ^ y) * 29) % 256));
    QTemporaryDir photos;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = photos.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    const QByteArray jpeg = EncodeTestJpeg(speckled, {});
    const QString upright = write(QStringLiteral("upright.jpg"), jpeg);
    // Tag 274 is the TIFF orientation, and the value 6 asks for a quarter turn. Both files carry
    // the same encoded picture, so this record is the only thing that can keep the turned photo
    // from being decoded in part.
    const QString turned = write(QStringLiteral("turned.jpg"),
                                 InsertExifIntoJpeg(jpeg, BuildTiffFixture(false, {TiffShort(274, {6})}, {}, {})));

    const CKD_RectW inPage(30000, 40000, 120000, 110000);
    // Each case sets up one box and says whether its photo may be decoded in part. The first three
    // show a section of an upright photo and may; a photo shown whole, a turned box, a shadow or
    // an Exif turn leads to the whole picture.
    const struct {
        const char* name;
        QString path;
        CKD_RectW rect;
        double magnification;
        CKD_PointW offset;
        double angle;
        bool shadow;
        int keyLine;
        bool inPart;
        // The whole picture held where no part is: the least of the
        // decoder's eighths covering the box for a photo it decodes in parts.
        QSize held;
    } cases[] = {
        {"enlarged and moved", upright, inPage, 2.3, {-37123, -21011}, 0, false, 0, true, {}},
        {"past the page's corner, with a key line", upright, CKD_RectW(151013, 231007, 262000, 333000), 1.7,
         {-5003, -7001}, 0, false, 700, true, {}},
        {"a narrow strip of it", upright, CKD_RectW(40337, 150251, 61163, 280419), 3.1, {-12345, -67891}, 0, false,
         0, true, {}},
        {"shown whole", upright, inPage, 1.0, {0, 0}, 0, false, 0, false, {1200, 900}},
        {"turned box", upright, inPage, 2.3, {-37123, -21011}, 10, false, 0, false, {kWidth, kHeight}},
        {"shadowed box", upright, inPage, 2.3, {-37123, -21011}, 0, true, 0, false, {kWidth, kHeight}},
        {"photo turned by its Exif record", turned, inPage, 2.3, {-37123, -21011}, 0, false, 0, false,
         {kWidth, kHeight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChangePage(0, [&](CQVXLayerManager& state) {
            // The cases share page 0, so the box of the case before must go first. Index 0 is
            // removed each time because the remaining objects move down.
            while (state.GetObjectCount() > 0)
                state.RemoveObject(0);
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = c.rect;
            box->naturalImageRect = CKD_RectW(0, 0, kWidth * 100.0, kHeight * 100.0);
            box->magnificationX = box->magnificationY = c.magnification;
            box->imageOffsetX = c.offset.x;
            box->imageOffsetY = c.offset.y;
            box->angle = c.angle;
            box->keyLineWidth = c.keyLine;
            // The shadow's distance, diffusion and colour are set in each case, but only this
            // switch makes them count, so the shadowed case differs from the first one in nothing
            // else.
            box->dropShadow.enable = c.shadow ? 1 : 0;
            box->dropShadow.distance = 10;
            box->dropShadow.diffusion = 8;
            box->dropShadow.color = 0x80000000;
            box->hasImage = 1;
            box->path = box->originalPath = c.path;
            state.AddObject(std::move(box));
        });
        // The whole photo, loaded as the page is drawn.
        const QString wholePath = dir.filePath(QStringLiteral("whole.jpg"));
        int width = 0;
        int height = 0;
        ASSERT_EQ(project->RenderPageImageForOutput(0, wholePath, nullptr, &width, &height, false, nullptr), 1);
        // The photo loaded ahead.
        const QString partPath = dir.filePath(QStringLiteral("part.jpg"));
        std::unique_ptr<COutputPageImage> image = project->BeginPageImageForOutput(0, partPath, false);
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->PictureCount(), 1);
        image->LoadPicture(0);
        // Must be read after LoadPicture, when the size of the decoded photo is known, and before
        // Write, because the photos count only until the page is drawn. Taking off the page's
        // block leaves the bytes of the one photo.
        const long long held = image->DrawingBytes() - image->BlockBytes();
        ASSERT_EQ(image->Write(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
        // What the budget counts is what the photo holds: a part of it, or all.
        const long long whole = 4LL * kWidth * kHeight;
        // The whole photo takes 4 * 1600 * 1200 = 7,680,000 bytes, and a part must stay below
        // three quarters of that, 5,760,000. The photo shown whole holds 1200 by 900, six eighths
        // of its size, or 4,320,000 bytes; that is less than the limit too, so only the exact size
        // tells this case from a part.
        if (c.inPart)
            EXPECT_LT(held, whole * 3 / 4);
        else
            EXPECT_EQ(held, 4LL * c.held.width() * c.held.height());

        const QImage expected(wholePath);
        const QImage drawn(partPath);
        ASSERT_FALSE(expected.isNull());
        // The sizes must agree before the loop below, which reads both images with the width and
        // height of the expected one.
        ASSERT_EQ(drawn.size(), expected.size());
        int differs = 0;
        for (int y = 0; y < expected.height(); ++y) {
            // A row can be read as QRgb because Qt loads a colour JPEG into a format of 32 bits
            // for each pixel.
            const auto* a = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            for (int x = 0; x < expected.width(); ++x)
                differs = std::max({differs, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
        }
        // The largest difference over all pixels and channels is kept, so a failure tells how far
        // the two images are apart. Both files go through the same JPEG encoding, so equal
        // drawings leave a difference of exactly 0.
        EXPECT_EQ(differs, 0);
    }
}

TEST_F(JpegOutputTest, AllPagesDrawnSideBySideAreThePagesWrittenOneByOne)
{
    services.jpegLowQualitySize = TQVXRenderSize{248, 351, 1};
    // Each page its own colour, so that a page written under another's name shows.
    const COLORREF colours[] = {0xFF2040C0, 0xFF20C040, 0xFFC04020};
    for (int page = 0; page < 3; ++page) {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto rectangle = std::make_unique<CQVX_LayerObject_Rectangle>();
            rectangle->rect = CKD_RectW(20000, 20000, 150000, 150000);
            rectangle->fillEnabled = 1;
            rectangle->fillColor = colours[page];
            state.AddObject(std::move(rectangle));
        });
    }
    // The reference files get a folder of their own, so that they do not turn up in the listing of
    // the folder the export writes to.
    QTemporaryDir alone;
    QList<QByteArray> expected;
    for (int page = 0; page < 3; ++page) {
        const QString path = alone.filePath(QString::number(page) + QStringLiteral(".jpg"));
        // The last argument matches the false that RunPages passes with its titles. The comparison
        // is byte for byte, so both must export in the same way.
        ASSERT_TRUE(project->ExportPageAsJpeg(page, path, false));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        expected << file.readAll();
    }
    const auto bytes = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // Two pages of one title: the later page's picture keeps the name.
    const struct {
        QStringList titles;
        QStringList files;
        // For each file in the sorted listing, the page whose picture it must hold. In the second
        // case page 0 and page 1 both go to same.jpg and page 1 must win, however the drawing of
        // the two overlaps in time; c.jpg sorts first and holds page 2.
        QList<int> pages;
    } cases[] = {
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")},
         {0, 1, 2}},
        {{QStringLiteral("same"), QStringLiteral("same"), QStringLiteral("c")},
         {QStringLiteral("c.jpg"), QStringLiteral("same.jpg")},
         {2, 1}},
    };
    for (const auto& run : cases) {
        // Files of the run before would spoil the listing, and its result would end the next wait
        // at once.
        for (const QString& file : Files())
            QFile::remove(dir.filePath(file));
        dialog.results.clear();
        QStringList failed;
        EXPECT_EQ(RunPages(run.titles, &failed), 0);
        EXPECT_TRUE(failed.isEmpty()) << failed.join(u',').toStdString();
        ASSERT_EQ(Files(), run.files);
        for (int i = 0; i < run.files.size(); ++i)
            EXPECT_EQ(bytes(run.files[i]), expected[run.pages[i]]) << run.files[i].toStdString();
    }
}

TEST_F(ProofSyncTest, ANewQueueIsMadeAndTwoChosenPagesAreSent)
{
    Choose({0, 2});
    project->proofUpdateFlags = {1, 1, 1, 1};
    project->proofTimes.assign(4, QDateTime());
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(dialog.results, std::vector<int>{1});
    // Two pages with two steps each, making the image and sending it, give steps of 1000 / 4 =
    // 250. The second 1000 closes the run after the queue has been updated and read back.
    EXPECT_EQ(dialog.progress, (std::vector<int>{250, 500, 750, 1000, 1000}));
    EXPECT_EQ(project->bookQueueId, QStringLiteral("BQ1"));
    // The project had no queue id, so a queue is made after the system and account calls and
    // before the first page. The queue itself is updated once, after the last page.
    EXPECT_EQ(client.calls, (QStringList{QStringLiteral("GetSystemInfo"), QStringLiteral("GetAccountInfo"),
                                         QStringLiteral("NewBookQueue"), QStringLiteral("UpdatePage"),
                                         QStringLiteral("UpdatePage"), QStringLiteral("UpdateBookQueue"),
                                         QStringLiteral("GetBookQueueInfo")}));
    ASSERT_EQ(client.uploads.size(), 2u);
    EXPECT_EQ(client.uploads[0].bookQueueId, QStringLiteral("BQ1"));
    EXPECT_EQ(client.uploads[0].pageNumber, 0);
    EXPECT_EQ(client.uploads[0].pageTitle, QStringLiteral("Cover"));
    EXPECT_EQ(client.uploads[0].fileName, QStringLiteral("cover.jpg"));
    EXPECT_EQ(client.uploads[1].pageNumber, 2);
    EXPECT_EQ(client.uploads[1].fileName, QStringLiteral("p03.jpg"));
    // The cover's chosen area is its right half: fitted into 200 x 200.
    const QImage cover(client.uploads[0].imagePath);
    // The area of 2600 by 3508 is scaled by 200 / 3508, which gives 148.2 by 200: the height meets
    // the limit and the width follows.
    EXPECT_EQ(cover.width(), 148);
    EXPECT_EQ(cover.height(), 200);
    // Only the flags of the two pages sent are cleared. Page 1 and page 3 were flagged but not
    // chosen, and they stay due for a later run.
    EXPECT_EQ(project->proofUpdateFlags, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(project->proofNumbers[2], 2);
    EXPECT_TRUE(project->proofTimes[2].isValid());
    EXPECT_FALSE(project->proofTimes[1].isValid());
    EXPECT_EQ(dialog.texts.first(), QStringLiteral("5:Page 1 of 2"));
    EXPECT_TRUE(dialog.texts.contains(QStringLiteral("6:Sending")));
}

TEST_F(ProofSyncTest, MovedPagesAreSortedFirst)
{
    project->bookQueueId = QStringLiteral("BQ9");
    project->proofUpdateFlags = {0, 0, 0, 0};
    // The first two pages have changed places since they were sent. The client is given these old
    // numbers to sort by, and afterwards each page's number is its present position again.
    project->proofNumbers = {1, 0, 2, 3};
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(client.sortedQueue, QStringLiteral("BQ9"));
    EXPECT_EQ(client.sortedNumbers, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(project->proofNumbers, (std::vector<int>{0, 1, 2, 3}));
    // After a sort with nothing flagged no page is sent.
    EXPECT_TRUE(client.uploads.empty());
    EXPECT_EQ(dialog.progress, std::vector<int>{1000});
    EXPECT_EQ(dialog.results, std::vector<int>{1});
}

TEST_F(ProofSyncTest, PageChoiceRules)
{
    struct Case {
        const char* name;
        bool chosen;
        std::vector<int> flags;
        bool sorted;
        std::vector<int> pages;
    };
    // The rules in order of rank: a list from the dialog wins even when all pages are flagged,
    // then come the flagged pages, then all pages with a proof area, which leaves out the spread
    // at index 1. The last fallback does not apply when the run has just sorted the queue.
    const std::vector<Case> cases = {
        {"the dialog's list", true, {1, 1, 1, 1}, false, {3}},
        {"flagged pages", false, {0, 1, 0, 1}, false, {1, 3}},
        {"pages with proof areas", false, {0, 0, 0, 0}, false, {0, 2, 3}},
        {"nothing after a sort", false, {0, 0, 0, 0}, true, {}},
    };
    for (const Case& c : cases) {
        job->pagesChosen = c.chosen;
        // The list is set in each case and must have no effect unless pagesChosen is set.
        job->pages = {3};
        project->proofUpdateFlags = c.flags;
        EXPECT_EQ(ChooseProofPages(*job, c.sorted), c.pages) << c.name;
    }
}

TEST_F(ProofSyncTest, APageWithoutProofAreaIsSkipped)
{
    project->bookQueueId = QStringLiteral("BQ2");
    project->proofUpdateFlags = {0, 1, 1, 0};
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(client.uploads.size(), 1u);
    EXPECT_EQ(client.uploads[0].pageNumber, 2);
    // The spread was flagged but has no area to send, so its flag stays set, while that of page 2
    // is cleared.
    EXPECT_EQ(project->proofUpdateFlags, (std::vector<int>{0, 1, 0, 0}));
    // Both flagged pages count for the step of 1000 / 4 = 250, but the page passed over posts
    // nothing, so the value jumps from 500 to the closing 1000.
    EXPECT_EQ(dialog.progress, (std::vector<int>{250, 500, 1000}));
    EXPECT_EQ(dialog.results, std::vector<int>{1});
}

TEST_F(ProofSyncTest, CancelFailuresAndImageFailures)
{
    // Cancelled after the first upload: that page stays sent.
    Choose({2, 3});
    // The cancel comes while the first page is being sent. That upload is still recorded in the
    // project; page 3 is not sent and the queue is not updated.
    client.onUpdatePage = [this](const TBookQueuePage&) { project->proofRunning = 0; };
    EXPECT_EQ(Run(), 4);
    EXPECT_EQ(dialog.results, std::vector<int>{4});
    EXPECT_EQ(client.uploads.size(), 1u);
    EXPECT_EQ(project->proofNumbers[2], 2);
    EXPECT_FALSE(client.calls.contains(QStringLiteral("UpdateBookQueue")));

    struct Case {
        const char* failing;
        int result;
    };
    for (const Case& c : {Case{"GetSystemInfo", 2}, Case{"GetAccountInfo", 2}, Case{"NewBookQueue", 2},
                          Case{"UpdatePage", 2}, Case{"UpdateBookQueue", 2}, Case{"GetBookQueueInfo", 2}}) {
        CFakeBookQueueClient failingClient;
        failingClient.failing.insert(QString::fromLatin1(c.failing));
        job->client = &failingClient;
        // With a queue id left from an earlier run no new queue would be made, and the case for
        // NewBookQueue would not reach its failing call. The running mark must be set again as
        // well, since the cancelled run left it at 0.
        project->bookQueueId.clear();
        project->proofRunning = 1;
        dialog.results.clear();
        EXPECT_EQ(Run(), c.result) << c.failing;
        EXPECT_EQ(dialog.results, std::vector<int>{c.result}) << c.failing;
        // The failing client lives only for this turn of the loop, so the job must point at the
        // fixture's client again before it is destroyed.
        job->client = &client;
    }

    // A page without history cannot be made into an image.
    client.onUpdatePage = nullptr;
    // The callback that cancels has to be gone and the mark set again; otherwise the run would end
    // with 4 for a cancel and not with 3 for an image that could not be made.
    project->proofRunning = 1;
    project->pages[3].reset();
    dialog.results.clear();
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(dialog.results, std::vector<int>{3});
}

} // namespace
