// The order PDF of a 24-page book, one 12-megapixel photo page and two text
// masks per page, written by the PDF writer from the rendered page JPEGs and
// mask files (every object, the forms, the compressed masks, the MD5 stamp
// and the copy to the output path), against decoding and re-encoding the same
// 24 JPEGs with libjpeg alone in the same run. The page renders themselves
// are the project's and are not part of either side. Target: the PDF at most
// twice the libjpeg pass.

#include "BenchMain.h"

#include "project/pdf/CPdfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr int kPages = 24;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
// A text mask of 3 x 0.5 inches at 800 dpi.
constexpr int kMaskWidth = 2400;
constexpr int kMaskHeight = 400;

struct SBook {
    SBook()
    {
        QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
        for (int y = 0; y < kPhotoHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < kPhotoWidth; ++x)
                line[x] = qRgb((x * 255) / kPhotoWidth, (y * 255) / kPhotoHeight, ((x ^ y) & 0xFF));
        }
        for (int i = 0; i < kPages; ++i) {
            const QString path = dir.filePath(QStringLiteral("PDF_page%1.jpg").arg(i));
            photo.save(path, "JPEG", 90);
            jpegs.push_back(path);
        }
        QByteArray mask(((kMaskWidth + 7) / 8) * kMaskHeight, '\0');
        for (int i = 0; i < mask.size(); i += 37)
            mask[i] = char(0xF0);
        for (int i = 0; i < kPages * 2; ++i) {
            const QString path = dir.filePath(QStringLiteral("PDF_page_Text%1.textdata").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(mask);
            masks.push_back(path);
        }
        // Any bytes do as the profile for the writer: it embeds them.
        icc = dir.filePath(QStringLiteral("profile.icc"));
        QFile profile(icc);
        profile.open(QIODevice::WriteOnly);
        profile.write(QByteArray(3144, 'p'));
    }

    QTemporaryDir dir;
    std::vector<QString> jpegs;
    std::vector<QString> masks;
    QString icc;
};

SBook& Book()
{
    static SBook book;
    return book;
}

void BM_OrderPdf(benchmark::State& state)
{
    SBook& book = Book();
    for (auto _ : state) {
        CPdfWriter writer;
        writer.workFolder = book.dir.path();
        writer.pageCount = kPages + 1;
        writer.imageCount = kPages;
        for (int i = 0; i < kPages; ++i) {
            CPageInfo info;
            info.width = 841.89;
            info.height = 595.28;
            writer.pages.push_back(info);
            writer.pageLabels << QStringLiteral("Page %1").arg(i + 1);
            writer.imprintableFlags.push_back(1);
        }
        writer.textMaskCount = kPages * 2;
        writer.iccProfilePath = book.icc;
        TQVXOrderFormFont font;
        font.id = QStringLiteral("F1");
        font.name = QStringLiteral("Helvetica");
        font.subtype = QStringLiteral("Type1");
        writer.fonts.push_back(font);
        writer.fontObjectCount = 1;
        if (!writer.BeginDocument()) {
            state.SkipWithError("begin failed");
            return;
        }
        writer.WriteContentStream("BT /F0 12 Tf 72 760 Td (Order) Tj ET\r");
        writer.WriteMetadata({QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>")});
        int mask = 0;
        for (int i = 0; i < kPages; ++i) {
            QByteArray content = "q 841.89 0 0 595.28  0.00 0.00 cm /Im" + QByteArray::number(i + 1) + " Do Q\r";
            for (int k = 0; k < 2; ++k)
                content += "q 0.00 0.00 0.00 rg 216.00 0 0 36.00 72.00 500.00 cm /Text" +
                           QByteArray::number(++mask) + " Do Q\r";
            content += "q 1 0 0 1 0 0 cm /Imprintable" + QByteArray::number(i + 1) + " Do Q\r";
            writer.WritePageContent(content);
        }
        for (int i = 0; i < kPages; ++i)
            writer.WritePageImage(book.jpegs[size_t(i)], kPhotoWidth, kPhotoHeight);
        writer.graphicsStateName = 0;
        for (int i = 0; i < kPages; ++i) {
            writer.BeginForm();
            writer.DrawRectangle(0, 0, 8.5, 8.5, 3, QString(), 0, 100, 0, 100, 595.28);
            writer.DrawLine(420, 0, 420, 10, QStringLiteral("3,2"), 0, 100, 595.28);
            writer.WriteImprintableForm(i);
        }
        for (const QString& path : book.masks)
            writer.WriteImageMask(path, kMaskWidth, kMaskHeight);
        writer.WriteCrossReference();
        std::array<std::uint8_t, 16> digest{};
        writer.ComputeChecksum(digest);
        writer.WriteChecksum(digest);
        QFile::remove(book.dir.filePath(QStringLiteral("book.pdf")));
        if (!writer.CopyToFile(book.dir.filePath(QStringLiteral("book.pdf")), false))
            state.SkipWithError("copy failed");
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

// Decodes one JPEG file and encodes it again into memory with libjpeg.
void Recode(const QString& path)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return;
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
}

void BM_LibjpegRecode(benchmark::State& state)
{
    SBook& book = Book();
    for (auto _ : state) {
        for (const QString& path : book.jpegs)
            Recode(path);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

BENCHMARK(BM_OrderPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegRecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv);
}
