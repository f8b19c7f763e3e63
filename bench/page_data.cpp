// A page with eight embedded 12-megapixel JPEG photos exported as a page-data
// file (save style 1) and imported back into the book, against the Base64
// round trip it cannot avoid: the same eight files encoded and decoded with a
// plain loop, timed alternately in the same run. Target: export plus import
// take at most twice the round trip.
// Run from a RelWithDebInfo build; every file goes to a temporary root.

#include "BenchBookFile.h"
#include "BenchMain.h"
#include "BenchPhoto.h"

#include "project/CProject.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"

#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPhotos = 8;

const QByteArray kSpec = R"(<?xml version="1.0" encoding="UTF-8"?>
<bookspec checksum="">
 <page-set booktype="PHOTO" size="A4" page="1">
  <document file="inner" iofilename="p01" pdftitle="Page 1">Page 1</document>
 </page-set>
 <files>
  <datafile id="inner" filepath="inner.xml">
   <whitebase width="2480" height="3508" dpi="300" origin-x="59" origin-y="59"/>
   <name>Page</name>
   <finish-area x="59" y="59" width="2362" height="3390"/>
   <fill-area x="0" y="0" width="2480" height="3508"/>
   <pdf-pagesize width="2480" height="3508" offset-x="0" offset-y="0"/>
  </datafile>
 </files>
 <converts booktype="PHOTO" size="A4">
  <conv booktype="PHOTO" size="ALL" page="ALL" finish="ALL"><conv-rule from="inner" to="inner"/></conv>
 </converts>
</bookspec>
)";

const QByteArray kIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo book</booktype-item></booktype>
 <size><size-set booktype="PHOTO"><size-item val="A4">A4</size-item></size-set></size>
 <page><page-set><page-item val="1">1</page-item></page-set></page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="srgb" filepath="color/sRGB.icc">sRGB</colorspace-item></colorspace-set></colorspace>
 <spec filepath="bench/bookspec.xml"/>
 <orderform filepath="bench/bookspec.xml"/>
 <ui filepath="bench/bookspec.xml"/>
 <xmlfmt filepath="bench/bookspec.xml"/>
</bookindex>
)";

using bench_book::WriteStamped;

struct SBook {
    CFakeModelServices model;
    CFakeProjectServices services;
    QTemporaryDir photos;
    QList<QByteArray> photoBytes;
    CProject project;
    // The page as made, put back after each import.
    std::unique_ptr<CKD_LayerManager> original;
    bool ready = false;

    SBook()
    {
        const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
        if (!WriteStamped(root + QStringLiteral("/bench/bookspec.xml"), kSpec)
            || !WriteStamped(root + QStringLiteral("/bench/index.xml"), kIndex))
            return;
        bench_book::AnswerBookLoading(services, model);

        const TQVXXMLValue bookType{QStringLiteral("PHOTO"), QStringLiteral("Photo book"), 1, 0, 1, 0};
        if (!project.CreateProject(root + QStringLiteral("/bench/"), QStringLiteral("bookspec.xml"), QString(),
                                   QString(), QString(), bookType, TQVXXMLValue{QStringLiteral("A4")},
                                   TQVXXMLValue{QStringLiteral("1")}, TQVXXMLValue{QStringLiteral("matte")},
                                   TQVXColorSpace{QStringLiteral("srgb"), QStringLiteral("color/sRGB.icc")}))
            return;
        CQVXLayerManagerList* history = project.GetPageHistory(0);
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        auto* state = static_cast<CQVXLayerManager*>(copy.get());
        for (int i = 0; i < kPhotos; ++i) {
            const QImage image = MakeBenchPhoto(kWidth, kHeight,
                                                {{0, QColor(40, 90, 170)}, {1, QColor(230, 180, 120)}}, quint32(i + 1), 300);
            const QString path = photos.filePath(QStringLiteral("photo%1.jpg").arg(i));
            image.save(path, "JPG", 92);
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            photoBytes.append(file.readAll());
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(i * 10000, 0, i * 10000 + 9000, 9000);
            box->hasImage = 1;
            box->path = path;
            box->originalPath = path;
            state->AddObject(std::move(box));
        }
        history->Push(*state);
        original = history->GetCurrent(false);
        ready = true;
    }
};

SBook* g_book = nullptr;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

QByteArray PlainEncode(const QByteArray& in)
{
    QByteArray out((in.size() + 2) / 3 * 4, '=');
    const auto* p = reinterpret_cast<const unsigned char*>(in.constData());
    qsizetype o = 0;
    qsizetype i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = kAlphabet[(v >> 6) & 63];
        out[o++] = kAlphabet[v & 63];
    }
    if (i < in.size()) {
        const unsigned v = (p[i] << 16) | (i + 1 < in.size() ? p[i + 1] << 8 : 0);
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        if (i + 1 < in.size())
            out[o++] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

QByteArray PlainDecode(const QByteArray& in)
{
    static const auto table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(kAlphabet[i])] = i;
        return t;
    }();
    QByteArray out;
    out.reserve(in.size() / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : in) {
        const int value = table[static_cast<unsigned char>(c)];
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

void PlainRoundTrip()
{
    for (const QByteArray& bytes : g_book->photoBytes) {
        const QByteArray back = PlainDecode(PlainEncode(bytes));
        benchmark::DoNotOptimize(back.constData());
    }
}

// Each iteration runs the round trip and then the export and import, so both
// see the same load (counters "ratio", "reference_ms").
void BM_ExportAndImportPage(benchmark::State& state)
{
    if (!g_book->ready) {
        state.SkipWithError("the book was not made");
        return;
    }
    const QString target = g_book->photos.filePath(QStringLiteral("out/page.qvpage"));
    const QString imageCache = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    bool done = true;
    TimeAgainstReference(
        state,
        [&] {
            int error = 0;
            done = done && g_book->project.SavePageDataFile(target, 0, 1, &error) == 1
                   && g_book->project.LoadPageDataFile(target, {0}, nullptr, 0, 1000, false, false).isEmpty();
        },
        PlainRoundTrip,
        [&] {
            // The page as made again; what the import decoded goes.
            g_book->project.GetPageHistory(0)->Push(*g_book->original);
            g_book->project.TrimPageUndoHistory(0);
            QDir(imageCache).removeRecursively();
        });
    if (!done)
        state.SkipWithError("the export or the import failed");
}
BENCHMARK(BM_ExportAndImportPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    SBook book;
    g_book = &book;
    return RunRegisteredBenchmarks(argc, argv, {{"BM_ExportAndImportPage", "the plain Base64 round trip of the photos", 2}});
}
