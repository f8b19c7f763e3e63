// Opening a book file against the work it cannot avoid: the 100-page book of
// save style 1 of the save benchmark (one embedded 12-megapixel JPEG photo per
// page), saved once with its page thumbnails and opened by the open worker
// (container checks, page XML, parallel import, Base64 decoders, thumbnails),
// against reading the file's bytes from disk in 1 MB blocks, as `cat` does:
// the open's time over the read's should stay at most 2. For a look at the
// parts, the same file also goes through a plain loop that decodes every
// Base64 picture to a file and every page thumbnail with libjpeg. The floor
// of what the open must leave behind: the decoded pictures, already in
// memory, written to their files in the image cache by one thread a
// processor.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "project/CProject.h"
#include "project/ProjectContainer.h"
#include "project/ProjectOpenThread.h"
#include "project/ProjectSaveThread.h"
#include "project/TQVXProjectThreadParam.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"

#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPages = 100;
// Distinct photos made; the pages take copies of them in turn.
constexpr int kDistinctPhotos = 4;

QByteArray SpecXml()
{
    QByteArray documents;
    for (int i = 1; i <= kPages; ++i)
        documents += QStringLiteral("  <document file=\"inner\" iofilename=\"p%1\" pdftitle=\"Page %1\">Page %1</document>\n")
                         .arg(i, 3, 10, QLatin1Char('0'))
                         .toUtf8();
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<bookspec checksum="">
 <page-set booktype="PHOTO" size="A4" page="100">
)" + documents
           + R"( </page-set>
 <files>
  <datafile id="inner" filepath="inner.xml">
   <whitebase width="2480" height="3508" dpi="300" origin-x="59" origin-y="59"/>
   <name>Page</name>
   <finish-area x="59" y="59" width="2362" height="3390"/>
   <fill-area x="0" y="0" width="2480" height="3508"/>
   <pdf-pagesize width="2480" height="3508" offset-x="0" offset-y="0"/>
  </datafile>
 </files>
</bookspec>
)";
}

const QByteArray kIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo book</booktype-item></booktype>
 <size><size-set booktype="PHOTO"><size-item val="A4">A4</size-item></size-set></size>
 <page><page-set><page-item val="100">100</page-item></page-set></page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="srgb" filepath="color/sRGB.icc">sRGB</colorspace-item></colorspace-set></colorspace>
 <spec filepath="bench/bookspec.xml"/>
 <orderform filepath="bench/orderform.xml"/>
 <ui filepath="bench/ui.xml"/>
 <xmlfmt filepath="bench/xmlfmt.xml"/>
</bookindex>
)";

const QByteArray kOrderForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<orderform checksum="">
 <file name="order.pdf"><file-param>PHOTO</file-param></file>
</orderform>
)";

const QByteArray kOptionForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<form checksum=""><area width="400" height="300"/></form>
)";

const QByteArray kStreamFormat = R"(<?xml version="1.0" encoding="UTF-8"?>
<xmlfmt checksum=""><stream><item>first</item><param>one</param></stream></xmlfmt>
)";

bool WriteStamped(const QString& path, QByteArray bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return StampXmlChecksum(bytes) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The book saved once; every run opens it into a new project.
struct SBook {
    CFakeModelServices model;
    CFakeProjectServices services;
    QTemporaryDir dir;
    QString path;
    QString error;

    SBook()
    {
        const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT) + QStringLiteral("/bench/");
        if (!WriteStamped(root + QStringLiteral("bookspec.xml"), SpecXml())
            || !WriteStamped(root + QStringLiteral("index.xml"), kIndex)
            || !WriteStamped(root + QStringLiteral("orderform.xml"), kOrderForm)
            || !WriteStamped(root + QStringLiteral("ui.xml"), kOptionForm)
            || !WriteStamped(root + QStringLiteral("xmlfmt.xml"), kStreamFormat)) {
            error = QStringLiteral("the definitions were not written");
            return;
        }
        services.bookIndexPath = QStringLiteral("bench/index.xml");
        services.onSetLoadingState = [this](int version, bool asTemplate) {
            model.loadingFormatVersion = version;
            model.loadingTemplate = asTemplate;
        };
        services.onSetLoadingSaveStyle = [this](int style) { model.loadingSaveStyle = style; };
        model.activeSaveStyle = 1;
        // The base picture every book's frame set is drawn from.
        const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
        QDir().mkpath(borders);
        QImage base(16, 16, QImage::Format_ARGB32);
        base.fill(Qt::white);
        base.save(borders + QStringLiteral("/BASE.png"));

        QStringList photos;
        for (int i = 0; i < kDistinctPhotos; ++i) {
            const QImage image = MakeBenchPhoto(kWidth, kHeight, {{0, QColor(60, 110, 160)}, {1, QColor(220, 170, 110)}},
                                                quint32(i + 1), 300);
            photos << dir.filePath(QStringLiteral("distinct%1.jpg").arg(i));
            QFile file(photos.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(EncodeBenchJpeg(image, 92)) <= 0) {
                error = QStringLiteral("the photos were not written");
                return;
            }
        }

        CProject project;
        const TQVXXMLValue bookType{QStringLiteral("PHOTO"), QStringLiteral("Photo book"), 1, 0, 1, 0};
        if (!project.CreateProject(root, QStringLiteral("bookspec.xml"), QStringLiteral("orderform.xml"),
                                   QStringLiteral("ui.xml"), QStringLiteral("xmlfmt.xml"), bookType,
                                   TQVXXMLValue{QStringLiteral("A4"), QStringLiteral("A4")},
                                   TQVXXMLValue{QStringLiteral("100"), QStringLiteral("100")},
                                   TQVXXMLValue{QStringLiteral("matte"), QStringLiteral("Matte")},
                                   TQVXColorSpace{QStringLiteral("srgb"), QStringLiteral("color/sRGB.icc"),
                                                  QStringLiteral("sRGB")})) {
            error = QStringLiteral("the book was not made: ") + project.lastErrorText;
            return;
        }
        for (int page = 0; page < kPages; ++page) {
            const QString photo = dir.filePath(QStringLiteral("photo%1.jpg").arg(page, 3, 10, QLatin1Char('0')));
            QFile::copy(photos[page % kDistinctPhotos], photo);
            CQVXLayerManagerList* history = project.GetPageHistory(page);
            std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
            auto* state = static_cast<CQVXLayerManager*>(copy.get());
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, 9000, 9000);
            box->hasImage = 1;
            box->path = photo;
            box->originalPath = photo;
            state->AddObject(std::move(box));
            history->Push(*state);
            project.RefreshPageThumbnail(page);
        }
        path = dir.filePath(QStringLiteral("Book.qv2"));
        project.saveStyle = 1;
        project.projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = &project;
        param->mode = kProjectModeSaveAs;
        param->filePath = path;
        param->previousStyle = 1;
        if (SaveProjectThreadProc(param) != 0)
            error = QStringLiteral("the book was not saved");
    }
};

SBook* g_book = nullptr;

QByteArray PlainDecode(const char* in, qsizetype length)
{
    static const auto table = [] {
        constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::array<int, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = i;
        return t;
    }();
    QByteArray out;
    out.reserve(length / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const int value = table[static_cast<unsigned char>(in[i])];
        if (value < 0)
            continue;
        buffer = (buffer << 6) | unsigned(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.append(char((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Hands the Base64 text of every picture part in the page XML to `sink`.
template <class Sink>
void ForEachPictureText(const QByteArray& xml, Sink sink)
{
    for (qsizetype at = xml.indexOf("<value_"); at >= 0; at = xml.indexOf("<value_", at)) {
        const qsizetype start = xml.indexOf('>', at) + 1;
        const qsizetype end = xml.indexOf("</value_", start);
        if (start <= 0 || end < 0)
            break;
        sink(xml.constData() + start, end - start);
        at = end;
    }
}

// Decodes the JPEG bytes to RGB rows; false when libjpeg cannot.
bool DecodeJpeg(const QByteArray& bytes, std::vector<unsigned char>& pixels)
{
    if (bytes.isEmpty())
        return false;
    jpeg_decompress_struct in{};
    jpeg_error_mgr errors{};
    in.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&in, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&in);
        return false;
    }
    in.out_color_space = JCS_RGB;
    jpeg_start_decompress(&in);
    const size_t stride = size_t(in.output_width) * size_t(in.output_components);
    pixels.resize(stride * in.output_height);
    while (in.output_scanline < in.output_height) {
        unsigned char* row = pixels.data() + stride * in.output_scanline;
        jpeg_read_scanlines(&in, &row, 1);
    }
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    return true;
}

void BM_PlainReadAndDecodeLoop(benchmark::State& state)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    QTemporaryDir out;
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        QFile file(g_book->path);
        TQVXContainerFront front;
        TQVXContainerSections sections;
        if (!file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front)
            || !LocateContainerSections(front, file.size(), &sections)) {
            state.SkipWithError("the file could not be read");
            break;
        }
        int pictures = 0;
        for (size_t page = 0; page < front.pages.size(); ++page) {
            file.seek(sections.thumbnailOffsets[page]);
            DecodeJpeg(file.read(qint64(front.pages[page].thumbnailLength)), pixels);
            file.seek(sections.pageXmlOffsets[page]);
            const QByteArray xml = file.read(qint64(front.pages[page].xmlLength));
            QFile picture(out.filePath(QStringLiteral("picture%1.jpg").arg(pictures++)));
            if (!picture.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                state.SkipWithError("a picture could not be written");
                return;
            }
            ForEachPictureText(xml, [&](const char* text, qsizetype length) {
                picture.write(PlainDecode(text, length));
            });
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PlainReadAndDecodeLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every Base64 picture of the book, decoded once.
const std::vector<QByteArray>& DecodedPictures()
{
    static const std::vector<QByteArray> pictures = [] {
        std::vector<QByteArray> decoded;
        QFile file(g_book->path);
        TQVXContainerFront front;
        TQVXContainerSections sections;
        if (!file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front)
            || !LocateContainerSections(front, file.size(), &sections))
            return decoded;
        for (size_t page = 0; page < front.pages.size(); ++page) {
            file.seek(sections.pageXmlOffsets[page]);
            const QByteArray xml = file.read(qint64(front.pages[page].xmlLength));
            ForEachPictureText(xml, [&](const char* text, qsizetype length) {
                decoded.push_back(PlainDecode(text, length));
            });
        }
        return decoded;
    }();
    return pictures;
}

void BM_WriteDecodedPictures(benchmark::State& state)
{
    if (!g_book->error.isEmpty() || DecodedPictures().empty()) {
        state.SkipWithError("the pictures could not be decoded");
        return;
    }
    const std::vector<QByteArray>& pictures = DecodedPictures();
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE) + QStringLiteral("/floor");
    const int processors = int(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        QDir().mkpath(folder);
        std::atomic<size_t> next{0};
        std::atomic<bool> failed{false};
        std::vector<std::thread> writers;
        for (int k = 0; k < processors; ++k)
            writers.emplace_back([&] {
                for (size_t i; (i = next.fetch_add(1)) < pictures.size();) {
                    QFile file(folder + QStringLiteral("/picture%1.jpg").arg(i));
                    if (!file.open(QIODevice::WriteOnly) || file.write(pictures[i]) != pictures[i].size())
                        failed = true;
                }
            });
        for (std::thread& writer : writers)
            writer.join();
        if (failed) {
            state.SkipWithError("a picture could not be written");
            break;
        }
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteDecodedPictures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadFileBytes(benchmark::State& state)
{
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        std::FILE* file = std::fopen(QFile::encodeName(g_book->path).constData(), "rb");
        if (file == nullptr) {
            state.SkipWithError("the file could not be read");
            break;
        }
        size_t total = 0;
        for (size_t got; (got = std::fread(block.data(), 1, block.size(), file)) > 0;)
            total += got;
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenBookFile(benchmark::State& state)
{
    if (!g_book->error.isEmpty()) {
        state.SkipWithError(g_book->error.toStdString().c_str());
        return;
    }
    const int processors = int(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        CProject project;
        project.projectWorkerRunning = 1;
        auto param = std::make_shared<TQVXProjectThreadParam>();
        param->project = &project;
        param->mode = kProjectModeOpen;
        param->filePath = g_book->path;
        if (OpenProjectThreadProc(param, processors) != 0 || project.GetPageCount() != kPages) {
            const QString why = QStringLiteral("the book was not opened (error %1, %2 pages) %3")
                                    .arg(param->errorCode.load())
                                    .arg(project.GetPageCount())
                                    .arg(project.lastErrorText);
            state.SkipWithError(why.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        // What the open decoded goes, as the next open of the program finds it.
        QDir(GetAppFolderPath(APPFOLDER_CACHE_IMAGE)).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBookFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    SBook book;
    g_book = &book;
    return RunRegisteredBenchmarks(argc, argv,
                                   {{"BM_OpenBookFile", "BM_ReadFileBytes", 2},
                                    {"BM_OpenBookFile", "BM_WriteDecodedPictures"},
                                    {"BM_OpenBookFile", "BM_PlainReadAndDecodeLoop"}});
}
