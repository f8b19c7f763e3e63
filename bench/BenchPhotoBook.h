#pragma once
// A book of A4 pages at 300 dpi made through the page model as the editor
// makes it, for the output workers' benchmarks: even pages hold one
// 12-megapixel photo across the whole page (cropped, drawn larger than it
// is), odd pages four photos of about 1090 x 820 pixels, one of them with a
// soft drop shadow, a filled rectangle behind them as a decoration and a
// text. The texts' masks are the fake text-render service's (a blank mask of
// the text's rectangle), since the service renders them in its own process.
//
// The reference is the work no output of such a book can skip: every photo
// decoded once with libjpeg (at the smallest of the decoder's scales in
// eighths still covering its size on the page), its shown part resampled to that size and encoded
// again, on as many threads as the output draws pages.
//
// The photos are made once per run (four distinct ones, copied to one file a
// photo); the book's colour space is sRGB, as in the demo books.

#include "BenchPhoto.h"
#include "BenchRatio.h"

#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/TextMetrics.h"
#include "project/CProject.h"
#include "project/ParallelPages.h"

#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <lcms2.h>
#include <memory>
#include <thread>
#include <vector>

constexpr int kBenchPhotoWidth = 4000;
constexpr int kBenchPhotoHeight = 3000;

// `count` 12-megapixel photo files, made on the first call and kept for the run.
inline const QStringList& BenchLargePhotoFiles(int count)
{
    static const struct SFiles {
        QTemporaryDir dir;
        QStringList paths;
        explicit SFiles(int n)
        {
            constexpr int kDistinct = 4;
            std::vector<QByteArray> photos;
            for (int i = 0; i < kDistinct; ++i)
                photos.push_back(EncodeBenchJpeg(
                    MakeBenchPhoto(kBenchPhotoWidth, kBenchPhotoHeight,
                                   {{0, QColor(60, 110, 160)}, {1, QColor(220, 170, 110)}}, quint32(i + 1), 300),
                    92));
            for (int i = 0; i < n; ++i) {
                const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write(photos[size_t(i % kDistinct)]);
                paths.append(path);
            }
        }
    } files(count);
    return files.paths;
}

// The photos a book of `pages` pages holds: one on even pages, four on odd.
constexpr int BenchBookPhotoCount(int pages) { return (pages + 1) / 2 + pages / 2 * 4; }

// One photo as the page shows it: the part of the photo's pixels in view and
// its size in the page's pixels.
struct SBenchShownPhoto {
    QString path;
    QRectF part; // in the photo's pixels
    QSize size;  // on the page, pixels
};

// The book with its services: the page model's and the project's roles are
// the test fakes, answering with the book's sRGB colour space.
struct SBenchPhotoBook {
    CFakeModelServices model;
    CFakeProjectServices services;
    CProject project;
    std::vector<SBenchShownPhoto> shown;

    explicit SBenchPhotoBook(int pages)
    {
        // The folders the program makes at its start.
        QDir().mkpath(GetAppFolderPath(APPFOLDER_CACHE_IMAGE));
        // Two files, as the program's own sRGB profile and the book's: every
        // photo goes through the colour management as in the program.
        model.srgbProfile = WriteProfile(QStringLiteral("photo-srgb.icc"));
        model.colorSpaceProfile = WriteProfile(QStringLiteral("book-srgb.icc"));
        project.colorSpace.filePath = QStringLiteral("color/book-srgb.icc");
        // The texts' masks, in pixels at 800 dpi, as the service answers.
        model.writeTextMasks = true;
        model.textRenderAnswer = RECT{600, 8400, 6000, 8900};

        auto base = std::make_unique<CPageWhiteBase>();
        base->name = QStringLiteral("inner");
        base->dpi = 300;
        base->pageWidth = 210000.0; // thousandths of a millimetre
        base->pageHeight = 297000.0;
        base->finishArea = CKD_RectW(3000, 3000, 207000, 294000);
        base->pdfPageRect = CKD_RectW(0, 0, 2480, 3508);
        CPageWhiteBase* page = base.get();
        project.bookSpec.whiteBases[base->name] = std::move(base);

        const QStringList& photos = BenchLargePhotoFiles(BenchBookPhotoCount(pages));
        int photo = 0;
        for (int p = 0; p < pages; ++p) {
            project.bookSpec.pageList.push_back(page);
            project.bookSpec.pageNames.append(QStringLiteral("Page %1").arg(p + 1));
            project.bookSpec.pdfTitles.append(QStringLiteral("Page %1").arg(p + 1));
            CQVXLayerManager state;
            state.SetPageSpec(page);
            state.internalSize.width = page->pageWidth;
            state.internalSize.height = page->pageHeight;
            state.SetPageSize(page->pageWidth, page->pageHeight);
            if (p % 2 == 0) {
                // The photo's height fills the page; its middle part shows.
                const double width = page->pageHeight * kBenchPhotoWidth / kBenchPhotoHeight;
                const double left = (page->pageWidth - width) / 2;
                AddPhoto(state, photos[photo++], CKD_RectW(0, 0, page->pageWidth, page->pageHeight),
                         CKD_RectW(left, 0, left + width, page->pageHeight), false);
            } else {
                auto decoration = std::make_unique<CQVX_LayerObject_Rectangle>();
                decoration->rect = CKD_RectW(6000, 6000, 204000, 170000);
                decoration->fillEnabled = 1;
                decoration->fillColor = 0xFFE8DCC8;
                state.AddObject(std::move(decoration));
                constexpr double kBoxWidth = 92000, kBoxHeight = 69000, kMargin = 10000, kGap = 6000;
                for (int k = 0; k < 4; ++k) {
                    const double left = kMargin + (k % 2) * (kBoxWidth + kGap);
                    const double top = kMargin + (k / 2) * (kBoxHeight + kGap);
                    AddPhoto(state, photos[photo++], CKD_RectW(left, top, left + kBoxWidth, top + kBoxHeight),
                             CKD_RectW(0, 0, kBoxWidth, kBoxHeight), k == 1);
                }
                auto text = std::make_unique<CQVX_LayerObject_Text>();
                text->rect = CKD_RectW(20000, 270000, 190000, 285000);
                text->font = GetDefaultGuiFont();
                SetFaceName(text->font, QStringLiteral("DejaVu Sans"));
                text->font.lfHeight = 40;
                text->autoFit = 0;
                text->text = QStringLiteral("Summer by the lake, July 2026");
                state.AddObject(std::move(text));
            }
            auto history = std::make_unique<CQVXLayerManagerList>();
            history->Push(state);
            project.pages.push_back(std::move(history));
        }
    }

private:
    // A photo box; `image` is where the whole photo lies, relative to the box.
    void AddPhoto(CQVXLayerManager& state, const QString& path, const CKD_RectW& rect, const CKD_RectW& image,
                  bool shadow)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = rect;
        box->naturalImageRect = image;
        // The box's image rectangle is `image`: magnified from the box's own
        // size until the photo's aspect reaches it, moved to its place.
        box->magnificationX = box->magnificationY =
            std::max(image.Width() / rect.Width(), image.Height() / rect.Height());
        box->imageOffsetX = image.left;
        box->imageOffsetY = image.top;
        box->hasImage = 1;
        box->path = path;
        box->originalPath = path;
        if (shadow) {
            box->dropShadow.enable = 1;
            box->dropShadow.distance = 10;
            box->dropShadow.angle = -45;
            box->dropShadow.diffusion = 8;
            box->dropShadow.color = 0x80000000;
        }
        // The reference recodes what shows of the photo placed so.
        const CKD_RectW placed = box->GetImageRect(true);
        if (std::abs(placed.left - rect.left - image.left) > 1 || std::abs(placed.top - rect.top - image.top) > 1
            || std::abs(placed.Width() - image.Width()) > 1 || std::abs(placed.Height() - image.Height()) > 1)
            std::fprintf(stderr, "a photo of the book is not placed where the reference takes it\n");
        state.AddObject(std::move(box));

        // What of the photo shows, and at what size at 300 dpi.
        constexpr double kPixelsPerUnit = 300.0 / 25400.0;
        const double sx = kBenchPhotoWidth / image.Width();
        const double sy = kBenchPhotoHeight / image.Height();
        const double visibleLeft = std::max(0.0, -image.left), visibleTop = std::max(0.0, -image.top);
        const double visibleWidth = std::min(rect.Width(), image.right) - visibleLeft;
        const double visibleHeight = std::min(rect.Height(), image.bottom) - visibleTop;
        shown.push_back({path,
                         QRectF((visibleLeft - image.left) * sx, (visibleTop - image.top) * sy, visibleWidth * sx,
                                visibleHeight * sy),
                         QSize(int(std::lround(visibleWidth * kPixelsPerUnit)),
                               int(std::lround(visibleHeight * kPixelsPerUnit)))});
    }

    static QString WriteProfile(const QString& name)
    {
        const QString folder = GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/color");
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsSaveProfileToFile(srgb, QFile::encodeName(path).constData());
        cmsCloseProfile(srgb);
        return path;
    }
};

// Decodes one photo with libjpeg at the smallest of its eighth scales still
// covering its shown size, resamples its shown part to that size and encodes
// it again into memory at quality 90.
inline bool RecodeBenchJpeg(const SBenchShownPhoto& photo)
{
    FILE* file = std::fopen(QFile::encodeName(photo.path).constData(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct in{};
    jpeg_error_mgr inErrors{};
    in.err = jpeg_std_error(&inErrors);
    jpeg_create_decompress(&in);
    jpeg_stdio_src(&in, file);
    jpeg_read_header(&in, TRUE);
    in.out_color_space = JCS_EXT_BGRX;
    // The decoder's scales are eighths: the least of them still covering.
    const double needed = std::max(photo.size.width() / photo.part.width(), photo.size.height() / photo.part.height());
    in.scale_num = 8;
    in.scale_denom = 8;
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        if (needed * 8 <= eighths) {
            in.scale_num = eighths;
            break;
        }
    }
    jpeg_start_decompress(&in);
    QImage decoded(int(in.output_width), int(in.output_height), QImage::Format_RGB32);
    while (in.output_scanline < in.output_height) {
        JSAMPROW row = decoded.scanLine(int(in.output_scanline));
        jpeg_read_scanlines(&in, &row, 1);
    }
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    std::fclose(file);

    const double f = double(in.output_width) / kBenchPhotoWidth;
    const QRect part = QRectF(photo.part.x() * f, photo.part.y() * f, photo.part.width() * f, photo.part.height() * f)
                           .toAlignedRect()
                           .intersected(decoded.rect());
    const QImage resampled =
        decoded.copy(part).scaled(photo.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    jpeg_compress_struct out{};
    jpeg_error_mgr outErrors{};
    out.err = jpeg_std_error(&outErrors);
    jpeg_create_compress(&out);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &buffer, &size);
    out.image_width = JDIMENSION(resampled.width());
    out.image_height = JDIMENSION(resampled.height());
    out.input_components = 4;
    out.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&out);
    jpeg_set_quality(&out, 90, TRUE);
    jpeg_start_compress(&out, TRUE);
    while (out.next_scanline < out.image_height) {
        JSAMPROW row = const_cast<uchar*>(resampled.constScanLine(int(out.next_scanline)));
        jpeg_write_scanlines(&out, &row, 1);
    }
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    std::free(buffer);
    return size > 0;
}

// The reference pass: every photo of the book recoded once, on as many
// threads as the output draws pages.
inline bool RecodeBenchPhotos(const std::vector<SBenchShownPhoto>& photos)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> all{true};
    const auto work = [&] {
        for (size_t i = next++; i < photos.size(); i = next++)
            if (!RecodeBenchJpeg(photos[i]))
                all = false;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < GetOutputPageThreads(); ++i)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    return all;
}

// Times one run of an output worker of the book (`output` answers whether it
// wrote everything) against the reference pass over the book's photos, by the
// wall clock and by the process's CPU time.
template <class Output>
void TimeOutputAgainstRecode(benchmark::State& state, SBenchPhotoBook& book, int pages, Output&& output)
{
    bool written = true;
    TimeAgainstReference(
        state,
        [&] {
            book.project.outputRunning = 1;
            written = output() && written;
        },
        [&] { written = RecodeBenchPhotos(book.shown) && written; }, EBenchClocks::kWallAndCpu);
    if (!written)
        state.SkipWithError("an output file or a reference photo was not written");
    state.SetItemsProcessed(state.iterations() * pages);
}
