#include "project/PdfOutputThread.h"

#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSettings.h"
#include "project/ParallelPages.h"
#include "project/PdfOutputTexts.h"
#include "project/pdf/CPdfSheetTexts.h"
#include "project/pdf/CPdfWriter.h"
#include "project/pdf/PdfWorkFiles.h"
#include "project/pdf/TPdfImageInfo.h"

#include "definitions/CQVXXmlBezierObj.h"
#include "definitions/CQVXXmlLineObj.h"
#include "definitions/CQVXXmlRectObj.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "foundation/FoundationServices.h"
#include "model/TQVXTextMaskSet.h"
#include "platform/TextFormat.h"
#include "shared/NumericUtils.h"

#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace {

constexpr UINT kOkButtonOnly = 0x0;

// The kind goes to the dialog with the message. kFailed and kCancelled are also the run's return
// value, while kDone is returned as 0.
enum : WPARAM { kProgress = 0, kDone = 1, kFailed = 2, kCancelled = 3 };

struct TPdfTextMask {
    QString path;
    COLORREF colour = 0; // red in bits 0 to 7
    double width = 0.0;  // 1/800 inch
    double height = 0.0;
    double left = 0.0;
    double top = 0.0;
};

// Mask rectangles count 800 units to the inch and PDF counts 72 points, so 400 units become 36
// points.
double MaskPoints(double value) { return value / 800.0 * 72.0; }

// Work files removed one after another on a thread of their own as they are
// handed over; the end waits for the last of them.
class CFileRemoval {
public:
    CFileRemoval() : m_thread([this] { Remove(); }) {}
    ~CFileRemoval()
    {
        {
            std::lock_guard guard(m_lock);
            // Closing does not drop what is queued: Remove leaves its loop once the queue is
            // empty, so the join waits for the removals already handed over.
            m_closed = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    CFileRemoval(const CFileRemoval&) = delete;
    CFileRemoval& operator=(const CFileRemoval&) = delete;

    void Add(const QString& path)
    {
        Add([path] { QFile::remove(path); });
    }
    // Takes other clean-up work too. It runs on the removal thread after all that was added before
    // it, so whatever it captures must live until then.
    void Add(std::function<void()> removal)
    {
        {
            std::lock_guard guard(m_lock);
            m_removals.push_back(std::move(removal));
        }
        m_changed.notify_all();
    }

private:
    void Remove()
    {
        std::unique_lock guard(m_lock);
        for (;;) {
            m_changed.wait(guard, [this] { return m_closed || !m_removals.empty(); });
            // Woken with an empty queue means closed. Testing the queue instead of m_closed lets
            // the remaining entries run first.
            if (m_removals.empty())
                return;
            // Moved out and popped before the lock is let go, so a slow removal does not hold up
            // Add on the writing thread.
            const std::function<void()> removal = std::move(m_removals.front());
            m_removals.pop_front();
            guard.unlock();
            removal();
            guard.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_removals;
    bool m_closed = false;
    std::thread m_thread; // last: starts once the rest is made
};

class CPdfRun {
public:
    // Keeps references to the job and its project. The caller checks both for null and keeps the
    // job alive until Run returns.
    explicit CPdfRun(TPdfOutputJob& job) : m_job(job), m_project(*job.project), m_plain(job.plain) {}
    int Run();

private:
    bool Running() const
    {
        m_project.outputPause.AtCheck();
        return m_project.outputRunning.load() != 0;
    }
    void Post(WPARAM kind, LPARAM value = 0) { PostAppMessage(m_job.dialog.data(), WM_QVX_OUTPUTPROGRESS, kind, value); }
    int End(WPARAM kind)
    {
        if (m_begun)
            m_writer->CloseTemporaryFile();
        m_project.temporaryOutputFile.clear();
        Post(kind);
        return kind == kDone ? 0 : int(kind);
    }
    bool RenderPages();
    void RenderTexts(const std::vector<QString>& jpegs, std::vector<char>& written);
    void BeginFrontEarly();
    void TakeImageEarly(int page);
    void DropEarlyFront();
    int WriteFront(bool posting);
    void FillWriter();
    QByteArray PageContent(int page, int& maskNumber) const;
    void WriteForms();
    void WriteMasks();

    TPdfOutputJob& m_job;
    CProject& m_project;
    int m_plain;
    std::unique_ptr<CPdfWriter> m_writer = std::make_unique<CPdfWriter>();
    QString m_workFolder;
    std::vector<TPdfImageInfo> m_images;
    std::vector<TPdfTextMask> m_masks;
    std::vector<int> m_masksPerPage;
    bool m_begun = false;
    // The text masks compressed on a helper while the pages are written.
    std::vector<QString> m_compressedMasks;
    std::jthread m_compressing;
    // The document's front written while the pages are drawn: its page
    // images as foreseen, and how many of them the document holds.
    bool m_early = false;
    std::vector<TPdfImageInfo> m_foreseen;
    int m_imagesWritten = 0;
};

void CPdfRun::RenderTexts(const std::vector<QString>& jpegs, std::vector<char>& written)
{
    // Every page's texts are rendered by the service before the first page
    // is taken: what the document holds ahead of its page images is then
    // known while the last pages are still drawn.
    // Like the drawing, they stop at a cancel without a check of their own.
    const int n = int(jpegs.size());
    m_masksPerPage.assign(size_t(n), 0);
    for (int i = 0; i < n && m_project.outputRunning.load() != 0; ++i) {
        if (jpegs[size_t(i)].isEmpty())
            continue;
        // The texts have the first half of the pages' share of the
        // progress: they are all rendered before any page is taken.
        Post(kProgress, LPARAM(int(250.0 / n * i)));
        TQVXTextMaskSet texts;
        if (!m_project.WritePageTextsForOutput(i, jpegs[size_t(i)], &texts))
            continue;
        written[size_t(i)] = 1;
        const int count = int(texts.filePaths.size());
        for (int k = 0; k < count; ++k) {
            const RECT r = k < int(texts.rectangles.size()) ? texts.rectangles[size_t(k)] : RECT{0, 0, 0, 0};
            TPdfTextMask mask;
            mask.path = texts.filePaths[k];
            mask.colour = k < int(texts.colors.size()) ? texts.colors[size_t(k)] : 0;
            mask.width = r.right - r.left;
            mask.height = r.bottom - r.top;
            mask.left = r.left;
            mask.top = r.top;
            m_masks.push_back(mask);
        }
        m_masksPerPage[size_t(i)] = count;
    }
}

void CPdfRun::BeginFrontEarly()
{
    // The order PDF's checksum covers the whole file, hashed as it is
    // written: written only after the last page, the page images (most of
    // the file) would be hashed after it. Each page image's size is foreseen
    // from its page, so the front is written now and each image follows as
    // its page is taken; a page whose image turns out otherwise drops this
    // front, and the document is written after the pages as before.
    if (m_plain != 0)
        return;
    const int n = int(m_images.size());
    m_foreseen.assign(size_t(n), TPdfImageInfo());
    for (int i = 0; i < n; ++i) {
        const CPageWhiteBase* base = m_project.bookSpec.GetPageWhiteBase(i);
        const QSize size = m_project.PageImageSizeForOutput(i, false);
        if (!base || base->dpi <= 0 || size.isEmpty())
            return;
        TPdfImageInfo& image = m_foreseen[size_t(i)];
        image.pixelWidth = size.width();
        image.pixelHeight = size.height();
        image.width = size.width() * 72.0 / base->dpi;
        image.height = size.height() * 72.0 / base->dpi;
    }
    const std::vector<TPdfImageInfo> taken = std::exchange(m_images, m_foreseen);
    m_early = true;
    if (WriteFront(false) != 0)
        DropEarlyFront();
    m_images = taken;
}

void CPdfRun::TakeImageEarly(int page)
{
    if (!m_early)
        return;
    const TPdfImageInfo& image = m_images[size_t(page)];
    const TPdfImageInfo& foreseen = m_foreseen[size_t(page)];
    if (page != m_imagesWritten || image.path.isEmpty() || image.width != foreseen.width
        || image.height != foreseen.height) {
        DropEarlyFront();
        return;
    }
    m_writer->WritePageImage(image.path, image.pixelWidth, image.pixelHeight);
    ++m_imagesWritten;
}

void CPdfRun::DropEarlyFront()
{
    if (m_compressing.joinable())
        m_compressing.join();
    if (m_begun)
        m_writer->CloseTemporaryFile();
    m_project.temporaryOutputFile.clear();
    m_writer = std::make_unique<CPdfWriter>();
    m_begun = false;
    m_early = false;
    m_imagesWritten = 0;
}

bool CPdfRun::RenderPages()
{
    const int n = m_project.bookSpec.GetPageCount();
    m_images.assign(size_t(n), TPdfImageInfo());
    // The pages' pictures are drawn side by side ahead of the run; the run
    // then takes each page in order, as one by one: its cancel check, its
    // image record, the image into the document begun early, and progress.
    // Each page's photos are loaded as parts of their own, so the helpers
    // share the last pages' photos instead of one helper a page.
    std::vector<QString> jpegs(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        QString temporary;
        if (!CreateTempFileName(m_workFolder, QStringLiteral("PDF_"), temporary))
            continue;
        const QString jpeg = temporary.left(temporary.size() - 4) + QStringLiteral(".jpg");
        QFile::rename(temporary, jpeg);
        jpegs[size_t(i)] = jpeg;
    }
    std::vector<std::unique_ptr<COutputPageImage>> drawings(static_cast<size_t>(n));
    std::vector<int> results(static_cast<size_t>(n), 0);
    std::vector<char> withTexts(static_cast<size_t>(n), 0);
    std::vector<char> textsWritten(static_cast<size_t>(n), 0);
    std::vector<QSize> sizes(static_cast<size_t>(n));
    const auto begin = [&](int i) {
        const QString& jpeg = jpegs[size_t(i)];
        if (jpeg.isEmpty())
            return TPageParts{};
        drawings[size_t(i)] = m_project.BeginPageImageForOutput(i, jpeg, m_plain != 0);
        const COutputPageImage* drawing = drawings[size_t(i)].get();
        return drawing ? TPageParts{drawing->PictureCount(), drawing->DrawingBytes()} : TPageParts{};
    };
    const auto loadPicture = [&](int i, int k) { drawings[size_t(i)]->LoadPicture(k); };
    const auto draw = [&](int i, const TGiveBackBytes& giveBack) {
        std::unique_ptr<COutputPageImage> drawing = std::move(drawings[size_t(i)]);
        if (jpegs[size_t(i)].isEmpty() || !drawing)
            return;
        bool hasTexts = false;
        int width = 0;
        int height = 0;
        // Once drawn, the page holds its block alone while it is encoded.
        results[size_t(i)] = drawing->Write(nullptr, &width, &height, &hasTexts, [&] {
            giveBack(drawing->DrawingBytes() - drawing->BlockBytes());
        });
        withTexts[size_t(i)] = hasTexts ? 1 : 0;
        sizes[size_t(i)] = QSize(width, height);
    };
    const auto take = [&](int i) {
        if (i == 0) {
            RenderTexts(jpegs, textsWritten);
            if (m_project.outputRunning.load() != 0)
                BeginFrontEarly();
        }
        if (!Running())
            return false;
        const QString& jpeg = jpegs[size_t(i)];
        int result = results[size_t(i)];
        if (!jpeg.isEmpty() && withTexts[size_t(i)]) {
            if (textsWritten[size_t(i)]) {
                result += 16;
            } else {
                TQVXTextMaskSet texts;
                result = m_project.DrawPageTextsIntoImage(i, jpeg, nullptr, &texts, result);
            }
        }
        if (result & 1) {
            const CPageWhiteBase* base = m_project.bookSpec.GetPageWhiteBase(i);
            const int dpi = base ? base->dpi : 0;
            TPdfImageInfo& image = m_images[size_t(i)];
            image.ReadJpeg(jpeg, dpi);
            if (m_plain != 0 && dpi > 0) {
                image.width = sizes[size_t(i)].width() * 72.0 / dpi;
                image.height = sizes[size_t(i)].height() * 72.0 / dpi;
            }
        }
        TakeImageEarly(i);
        Post(kProgress, LPARAM(int(250.0 + 250.0 / n * i)));
        return true;
    };
    // The drawing threads stop at a cancel; the run's own checks stay one a page.
    // The helpers share the parts of the pages the memory budget holds at once.
    const int threads = GetOutputPageThreads();
    return RunPagePartsAhead(n, threads, threads, GetOutputPageBudgetBytes(),
                             [this] { return m_project.outputRunning.load() != 0; }, begin, loadPicture, draw, take);
}

void CPdfRun::FillWriter()
{
    CPdfWriter& writer = *m_writer;
    const int n = m_project.bookSpec.GetPageCount();
    writer.outputPath = m_job.outputPath;
    writer.plain = m_plain;
    writer.workFolder = m_workFolder;
    writer.pageCount = n + (m_plain == 0 ? 1 : 0);
    writer.imageCount = n;
    writer.infoPageWidth = 595.0;
    writer.infoPageHeight = 842.0;
    for (int i = 0; i < n; ++i) {
        const CPageWhiteBase* base = m_project.bookSpec.GetPageWhiteBase(i);
        CPageInfo info;
        if (base && base->dpi > 0) {
            const double f = 72.0 / base->dpi;
            const CKD_RectW& r = base->pdfPageRect;
            info.width = (r.right - r.left) * f;
            info.height = (r.bottom - r.top) * f;
            info.left = r.left * f;
            info.top = r.top * f;
            info.textLeft = info.left;
        }
        writer.pages.push_back(info);
        writer.pageLabels << m_project.bookSpec.pdfTitles.value(i);
        writer.imprintableFlags.push_back(base && !base->pdfShapes.empty() ? 1 : 0);
    }
    writer.iccProfilePath = m_project.GetColorSpaceProfilePath(QString());
    for (const TQVXOrderFormFont& font : m_project.orderForm.fonts) {
        if (font.id.isEmpty())
            break;
        writer.fonts.push_back(font);
        writer.fontObjectCount += font.subtype.compare(QLatin1String("Type0"), Qt::CaseInsensitive) == 0 ? 3 : 1;
    }
    writer.textMaskCount = int(m_masks.size());
    writer.textMasksPerPage = m_masksPerPage;
}

QByteArray CPdfRun::PageContent(int page, int& maskNumber) const
{
    const TPdfImageInfo& image = m_images[size_t(page)];
    const CPageInfo& info = m_writer->pages[size_t(page)];
    QByteArray text = QString::asprintf("q %.2f 0 0 %.2f  %.2f %.2f cm /Im%d Do Q\r", image.width, image.height,
                                           info.left, info.top, page + 1)
                          .toLatin1();
    for (int k = 0; k < m_masksPerPage[size_t(page)]; ++k) {
        const TPdfTextMask& mask = m_masks[size_t(maskNumber)];
        ++maskNumber;
        const double w = MaskPoints(mask.width);
        const double h = MaskPoints(mask.height);
        const double x = MaskPoints(mask.left) + info.textLeft;
        const double y = info.height - MaskPoints(mask.top + mask.height);
        text += QString::asprintf("q %.2f %.2f %.2f rg %.2f 0 0 %.2f %.2f %.2f cm /Text%d Do Q\r",
                                     (mask.colour & 0xFF) / 255.0, ((mask.colour >> 8) & 0xFF) / 255.0,
                                     ((mask.colour >> 16) & 0xFF) / 255.0, w, h, x, y, maskNumber)
                    .toLatin1();
    }
    if (m_writer->imprintableFlags[size_t(page)])
        text += QString::asprintf("q 1 0 0 1 0 0 cm /Imprintable%d Do Q\r", page + 1).toLatin1();
    return text;
}

void CPdfRun::WriteForms()
{
    const int n = int(m_writer->pages.size());
    for (int i = 0; i < n; ++i) {
        m_writer->BeginForm();
        const CPageWhiteBase* base = m_project.bookSpec.GetPageWhiteBase(i);
        if (base) {
            for (const auto& shape : base->pdfShapes)
                DrawPdfShape(*m_writer, *shape, base->dpi, m_writer->pages[size_t(i)].height);
        }
        m_writer->WriteImprintableForm(i);
    }
}

void CPdfRun::WriteMasks()
{
    if (m_compressing.joinable())
        m_compressing.join();
    int failed = 0;
    for (size_t k = 0; k < m_masks.size(); ++k) {
        const TPdfTextMask& mask = m_masks[k];
        // Every planned object is written so the cross-reference holds: a
        // missing mask becomes one that paints nothing.
        if (!QFile::exists(mask.path)) {
            ++failed;
            m_writer->WriteEmptyImageMask();
            continue;
        }
        if (!m_writer->WriteCompressedImageMask(m_compressedMasks[k], int(mask.width), int(mask.height))) {
            ++failed;
            if (m_writer->IsOk())
                m_writer->WriteEmptyImageMask();
        }
    }
    if (failed > 0) {
        const QString text =
            FormatText(u"%s[1:%d]", {GetFoundationMessageText(kMsgTextsNotDrawn), failed});
        GetProjectPrompts().ShowMessageText(text, kOkButtonOnly);
    }
}

// The document up to its page images (0, else the run's end).
int CPdfRun::WriteFront(bool posting)
{
    FillWriter();
    const unsigned codePage = GetProjectSettings().GetPdfCodePage();
    QByteArray information = BuildInformationText(m_project.orderForm.streamOrders, codePage);
    if (m_plain == 0) {
        CPdfSheetTexts sheet(m_writer->fonts, codePage, QSizeF(m_writer->infoPageWidth, m_writer->infoPageHeight));
        information = sheet.Rewrite(information);
        m_writer->embeddedFonts = sheet.Fonts();
    }
    const QStringList metadata = BuildMetadataLines(m_project.streamFormats.streams);
    if (!Running())
        return kCancelled;

    if (posting)
        Post(kProgress, 550);
    m_begun = true;
    if (!m_writer->BeginDocument())
        return kFailed;
    m_project.temporaryOutputFile = m_writer->GetTemporaryPath();
    if (m_plain == 0)
        m_writer->WriteContentStream(information);
    m_writer->WriteMetadata(metadata);

    m_compressedMasks.assign(m_masks.size(), QString());
    m_compressing = std::jthread([this] {
        for (size_t k = 0; k < m_masks.size(); ++k)
            if (QFile::exists(m_masks[k].path))
                m_compressedMasks[k] = CompressMaskFile(m_masks[k].path);
    });

    int maskNumber = 0;
    for (int i = 0; i < int(m_images.size()); ++i)
        m_writer->WritePageContent(PageContent(i, maskNumber));
    return Running() ? 0 : int(kCancelled);
}

int CPdfRun::Run()
{
    const int n = m_project.bookSpec.GetPageCount();
    if (n < 1)
        return End(kFailed);

    QTemporaryDir workFolder(GetAppFolderPath(APPFOLDER_CACHE_IMAGE) + QStringLiteral("/PdfRun-XXXXXX"));
    if (!workFolder.isValid())
        return End(kFailed);
    m_workFolder = workFolder.path();

    const bool rendered = RenderPages();
    // A front written early that lacks pages is dropped.
    if (m_early && m_imagesWritten < n)
        DropEarlyFront();
    if (!rendered)
        return End(kCancelled);
    Post(kProgress, 500);
    if (!m_early) {
        if (const int ended = WriteFront(true); ended != 0)
            return End(WPARAM(ended));
    } else {
        if (!Running())
            return End(kCancelled);
        Post(kProgress, 550);
    }

    Post(kProgress, 600);
    // Each page image is removed once it is in the document. Removing frees
    // its cached pages in the kernel, which takes a while for a large book: a
    // helper does it while the rest of the document is written and hashed
    // (and the run waits for it on every way out).
    CFileRemoval removing;
    for (int i = 0; i < n; ++i) {
        if (!Running())
            return End(kCancelled);
        const TPdfImageInfo& image = m_images[size_t(i)];
        if (i >= m_imagesWritten)
            m_writer->WritePageImage(image.path, image.pixelWidth, image.pixelHeight);
        if (!image.path.isEmpty())
            removing.Add(image.path);
    }

    Post(kProgress, 650);
    Post(kProgress, 700);
    m_writer->graphicsStateName = 0;
    WriteForms();
    if (!Running())
        return End(kCancelled);

    Post(kProgress, 800);
    WriteMasks();
    if (!Running())
        return End(kCancelled);

    Post(kProgress, 900);
    removing.Add([folder = m_workFolder] { DeletePdfWorkFiles(folder); });

    if (!m_writer->IsOk())
        return End(kFailed);
    m_writer->WriteCrossReference();
    bool stamped = false;
    if (m_plain == 0) {
        std::array<std::uint8_t, 16> digest{};
        stamped = m_writer->ComputeChecksum(digest) && m_writer->WriteChecksum(digest);
    } else {
        stamped = m_writer->WriteZeroChecksum();
    }
    if (!m_writer->IsOk() || !stamped)
        return End(kFailed);
    if (!Running())
        return End(kCancelled);
    if (!m_writer->CopyToFile(m_job.outputPath, m_plain == 0))
        return End(kFailed);
    return End(kDone);
}

// The corner where the two edges' free ends meet, with the curve's start on
// one edge and its end on the other.
bool FindCorner(const CQVXXmlBezierObj& path, CKD_PointW& corner)
{
    const auto same = [](const CKD_PointW& a, const CKD_PointW& b) {
        return IsAlmostEqual(a.x, b.x, 5) && IsAlmostEqual(a.y, b.y, 5);
    };
    const CKD_PointW& start = path.arc[0];
    const CKD_PointW& end = path.arc[3];
    const std::array<std::array<CKD_PointW, 2>, 2> edges{
        {{path.firstLine[0], path.firstLine[1]}, {path.secondLine[0], path.secondLine[1]}}};
    // Tries which edge holds the curve's start and which end of each edge touches the curve, 8
    // cases in all. For a curve from (10,0) to (0,10) with edges (0,0)-(10,0) and (0,0)-(0,10), e
    // = 0, s = 1 and t = 1 match, and the corner is (0,0).
    for (int e = 0; e < 2; ++e) {
        const auto& startEdge = edges[size_t(e)];
        const auto& endEdge = edges[size_t(1 - e)];
        for (int s = 0; s < 2; ++s) {
            for (int t = 0; t < 2; ++t) {
                if (same(startEdge[size_t(s)], start) && same(endEdge[size_t(t)], end) &&
                    same(startEdge[size_t(1 - s)], endEdge[size_t(1 - t)])) {
                    corner = startEdge[size_t(1 - s)];
                    return true;
                }
            }
        }
    }
    // The edges do not close the curve into a sector; corner is left as it was.
    return false;
}

} // namespace

// Scales a shape from pixels to points and hands it to the writer. False means nothing was drawn:
// no resolution, a path without a corner, or a type not handled here. WriteForms goes on with the
// next shape in that case.
bool DrawPdfShape(CPdfWriter& writer, const CQVXXmlDrawObjBase& shape, int dpi, double pageHeight)
{
    if (dpi <= 0)
        return false;
    const double f = 72.0 / dpi;
    switch (shape.GetObjectType()) {
    case DRAWOBJ_LINE: {
        const auto& line = static_cast<const CQVXXmlLineObj&>(shape);
        writer.DrawLine(line.start.x * f, line.start.y * f, line.end.x * f, line.end.y * f, line.dash, line.color,
                        line.opacity, pageHeight);
        return true;
    }
    case DRAWOBJ_PATH: {
        const auto& path = static_cast<const CQVXXmlBezierObj&>(shape);
        CKD_PointW corner;
        if (!FindCorner(path, corner))
            return false;
        // The closed outline: curve start, its two control points, curve end, the corner, and back
        // to the start. Six points give the 12 values.
        const std::array<CKD_PointW, 6> points{path.arc[0], path.arc[1], path.arc[2], path.arc[3], corner, path.arc[0]};
        std::array<double, 12> values{};
        for (size_t i = 0; i < 6; ++i) {
            values[i * 2] = points[i].x * f;
            values[i * 2 + 1] = points[i].y * f;
        }
        writer.DrawPath(values, path.dash, path.strokeColor, path.strokeOpacity, path.fillColor, path.fillOpacity,
                        pageHeight);
        return true;
    }
    default: {
        // The other type values are not told apart by number, so the cast itself decides whether
        // this is a rectangle.
        const auto* rect = dynamic_cast<const CQVXXmlRectObj*>(&shape);
        if (!rect)
            return false;
        const RECT& r = rect->rect;
        writer.DrawRectangle(r.left * f, r.top * f, (r.right - r.left) * f, (r.bottom - r.top) * f, rect->kind,
                             rect->dash, rect->strokeColor, rect->strokeOpacity, rect->fillColor, rect->fillOpacity,
                             pageHeight);
        return true;
    }
    }
}

// The job is taken by value, so this thread shares its ownership and the references in CPdfRun
// stay valid until Run returns. A missing job or project gives 1 and posts nothing, unlike a
// failed run, which gives 2.
int OutputPdfThread(std::shared_ptr<TPdfOutputJob> job)
{
    if (!job || !job->project)
        return 1;
    CPdfRun run(*job);
    return run.Run();
}
