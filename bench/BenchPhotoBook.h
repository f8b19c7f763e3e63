#pragma once
// A book of A4 pages at 300 dpi, each filled by one 12-megapixel photo, made
// through the page model as the editor makes it, for the output workers'
// benchmarks; and their reference: decoding each photo once and encoding it
// again with libjpeg, the work no output of such a book can skip.
//
// The photos are made once per run (four distinct ones, copied to one file a
// page); the book's colour space is sRGB, as in the demo books.

#include "BenchPhoto.h"
#include "BenchRatio.h"

#include "foundation/AppFolders.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"

#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <jpeglib.h>
#include <lcms2.h>
#include <memory>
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

// The book with its services: the page model's and the project's roles are
// the test fakes, answering with the book's sRGB colour space.
struct SBenchPhotoBook {
    CFakeModelServices model;
    CFakeProjectServices services;
    CProject project;

    explicit SBenchPhotoBook(int pages)
    {
        // The folders the program makes at its start.
        QDir().mkpath(GetAppFolderPath(APPFOLDER_CACHE_IMAGE));
        // Two files, as the program's own sRGB profile and the book's: every
        // photo goes through the colour conversion as in the program.
        model.srgbProfile = WriteProfile(QStringLiteral("photo-srgb.icc"));
        model.colorSpaceProfile = WriteProfile(QStringLiteral("book-srgb.icc"));
        project.colorSpace.filePath = QStringLiteral("color/book-srgb.icc");

        auto base = std::make_unique<CPageWhiteBase>();
        base->name = QStringLiteral("inner");
        base->dpi = 300;
        base->pageWidth = 210000.0; // thousandths of a millimetre
        base->pageHeight = 297000.0;
        base->finishArea = CKD_RectW(3000, 3000, 207000, 294000);
        base->pdfPageRect = CKD_RectW(0, 0, 2480, 3508);
        CPageWhiteBase* page = base.get();
        project.bookSpec.whiteBases[base->name] = std::move(base);

        const QStringList& photos = BenchLargePhotoFiles(pages);
        for (int p = 0; p < pages; ++p) {
            project.bookSpec.pageList.push_back(page);
            project.bookSpec.pageNames.append(QStringLiteral("Page %1").arg(p + 1));
            project.bookSpec.pdfTitles.append(QStringLiteral("Page %1").arg(p + 1));
            CQVXLayerManager state;
            state.SetPageSpec(page);
            state.internalSize.width = page->pageWidth;
            state.internalSize.height = page->pageHeight;
            state.SetPageSize(page->pageWidth, page->pageHeight);
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, page->pageWidth, page->pageHeight);
            box->hasImage = 1;
            box->path = photos[p];
            box->originalPath = box->path;
            state.AddObject(std::move(box));
            auto history = std::make_unique<CQVXLayerManagerList>();
            history->Push(state);
            project.pages.push_back(std::move(history));
        }
    }

private:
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

// Decodes one JPEG file and encodes it again into memory with libjpeg, at
// its own size and quality 90.
inline bool RecodeBenchJpeg(const QString& path)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct in{};
    jpeg_error_mgr inErrors{};
    in.err = jpeg_std_error(&inErrors);
    jpeg_create_decompress(&in);
    jpeg_stdio_src(&in, file);
    jpeg_read_header(&in, TRUE);
    jpeg_start_decompress(&in);

    jpeg_compress_struct out{};
    jpeg_error_mgr outErrors{};
    out.err = jpeg_std_error(&outErrors);
    jpeg_create_compress(&out);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &buffer, &size);
    out.image_width = in.output_width;
    out.image_height = in.output_height;
    out.input_components = in.output_components;
    out.in_color_space = in.out_color_space;
    jpeg_set_defaults(&out);
    jpeg_set_quality(&out, 90, TRUE);
    jpeg_start_compress(&out, TRUE);

    std::vector<JSAMPLE> row(size_t(in.output_width) * size_t(in.output_components));
    JSAMPROW rows[1] = {row.data()};
    while (in.output_scanline < in.output_height) {
        jpeg_read_scanlines(&in, rows, 1);
        jpeg_write_scanlines(&out, rows, 1);
    }
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    std::fclose(file);
    std::free(buffer);
    return size > 0;
}

// The reference pass: every photo of the book decoded and encoded once.
inline bool RecodeBenchPhotos(const QStringList& paths)
{
    bool all = true;
    for (const QString& path : paths)
        all = RecodeBenchJpeg(path) && all;
    return all;
}

// Times one run of an output worker of the book (`output` answers whether it
// wrote everything) against the reference pass over the book's photos.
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
        [&] { written = RecodeBenchPhotos(BenchLargePhotoFiles(pages)) && written; });
    if (!written)
        state.SkipWithError("an output file or a reference photo was not written");
    state.SetItemsProcessed(state.iterations() * pages);
}
