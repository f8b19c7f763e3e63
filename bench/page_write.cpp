// The page writer with embedded pictures against the Base64 encoding it
// cannot avoid: one page with eight 12-megapixel JPEG photos written in the
// container's form (save style 1, mode 0) into memory with its checksum,
// and the same eight files encoded alone. The writer's time over the
// encoding's should stay at most 1.5.

#include "BenchMain.h"
#include "BenchPhoto.h"

#include "foundation/SaveStyle.h"
#include "project/CProject.h"
#include "project/PageXmlFormat.h"

#include "foundation/Base64AndDigests.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "shared/Sha256Context.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPhotos = 8;

// Gradients, shapes and grain, so the encoder writes a photo-sized file.
QByteArray MakePhotoJpeg(quint32 seed)
{
    const QImage image = MakeBenchPhoto(kWidth, kHeight, {{0, QColor(40, 90, 170)}, {1, QColor(230, 180, 120)}},
                                        seed, 300);
    return EncodeBenchJpeg(image, 92);
}

struct SPhotos {
    QTemporaryDir dir;
    QStringList paths;

    SPhotos()
    {
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(MakePhotoJpeg(quint32(i + 1)));
            paths.append(path);
        }
    }
};

SPhotos& Photos()
{
    static SPhotos photos;
    return photos;
}

void BM_EncodeFilesAlone(benchmark::State& state)
{
    const QStringList& paths = Photos().paths;
    for (auto _ : state) {
        for (const QString& path : paths) {
            QStringList parts;
            EncodeFileToBase64Lines(path, parts, GetBase64PieceLength());
            benchmark::DoNotOptimize(parts);
        }
    }
}
BENCHMARK(BM_EncodeFilesAlone)->Unit(benchmark::kMillisecond);

void BM_WritePageEmbedded(benchmark::State& state)
{
    const QStringList& paths = Photos().paths;
    CProject project;
    project.saveStyle = QVXSAVESTYLE_INSIDE;
    CQVXLayerManager page;
    for (int i = 0; i < kPhotos; ++i) {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = CKD_RectW(i * 10000, 0, i * 10000 + 9000, 9000);
        box->hasImage = 1;
        box->path = paths[i];
        box->originalPath = paths[i];
        page.AddObject(std::move(box));
    }
    for (auto _ : state) {
        QBuffer body;
        body.open(QIODevice::WriteOnly);
        Sha256Context context;
        BeginPageXmlChecksum(context);
        const bool written = project.WriteObjectElements(context, body, page, PAGEXML_CONTAINER, QStringLiteral("Book"),
                                                         QString(), QStringLiteral("p01"), 0, 0);
        if (!written)
            state.SkipWithError("the page was not written");
        benchmark::DoNotOptimize(Sha256FinalHex(context));
    }
}
BENCHMARK(BM_WritePageEmbedded)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    CBenchEnvironment environment;
    QGuiApplication app(argc, argv);
    Photos();
    return RunRegisteredBenchmarks(argc, argv, {{"BM_WritePageEmbedded", "BM_EncodeFilesAlone", 1.5}});
}
