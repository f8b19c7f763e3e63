// Reading the page-template folder into the template list, against what the
// reading cannot avoid: the SHA-256 of every file's header and preview plus
// decoding every preview with QImage, in the same run. The list reads both
// checksums, the record and the preview once at start-up, so it should stay
// within 1.3 times the plain work. 300 templates (a 320 x 240 JPEG preview
// and a small page) are generated into a temporary folder at start-up;
// items_per_second is templates per second.

#include "BenchMain.h"

#include "foundation/SaveStyle.h"
#include "pagedata/PageDataHeader.h"
#include "project/PageTemplateFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTemplateCount = 300;

QTemporaryDir* g_folder = nullptr;

QByteArray PreviewJpeg(int seed)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed % 360, 120, 220));
    QPainter painter(&image);
    painter.fillRect(40 + seed % 50, 30, 120, 90, Qt::darkBlue);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

void WriteTemplates(const QString& folder)
{
    for (int i = 0; i < kTemplateCount; ++i) {
        const QByteArray preview = PreviewJpeg(i);
        const QByteArray digest = QCryptographicHash::hash(preview, QCryptographicHash::Sha256).toHex();
        TPageTemplateFields fields;
        fields.bookType = QStringLiteral("PHOTO");
        fields.size = QStringLiteral("A4");
        fields.page = QStringLiteral("24");
        fields.finish = QStringLiteral("matte");
        fields.colorSpace = QStringLiteral("cmyk");
        fields.whiteBaseName = QStringLiteral("inner");
        QByteArray file = BuildPageDataHeader(QVXSAVESTYLE_PAGE_TEMPLATE, quint64(preview.size()), digest);
        file += preview;
        file += BuildPageTemplateFields(fields);
        file += QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuentarisZuzav version=\"1.0\"/>\n");
        QFile out(QStringLiteral("%1/sub%2/t%3.qvpagetpl").arg(folder).arg(i % 5).arg(i, 3, 10, QLatin1Char('0')));
        QDir().mkpath(QFileInfo(out).absolutePath());
        if (out.open(QIODevice::WriteOnly))
            out.write(file);
    }
}

void BM_LoadTemplateFolder(benchmark::State& state)
{
    for (auto _ : state) {
        CPageTemplateList list;
        LoadTemplateFolder(list, g_folder->path());
        if (list.size() != size_t(kTemplateCount))
            state.SkipWithError("not every template was listed");
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * kTemplateCount);
}

void BM_DigestAndDecode(benchmark::State& state)
{
    QStringList files;
    for (int i = 0; i < kTemplateCount; ++i)
        files << QStringLiteral("%1/sub%2/t%3.qvpagetpl").arg(g_folder->path()).arg(i % 5).arg(i, 3, 10, QLatin1Char('0'));
    for (auto _ : state) {
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray header = file.read(kPageDataHeaderSize);
            benchmark::DoNotOptimize(QCryptographicHash::hash(header, QCryptographicHash::Sha256));
            const QByteArray preview = file.read(qFromLittleEndian<quint64>(header.constData() + 144));
            benchmark::DoNotOptimize(QCryptographicHash::hash(preview, QCryptographicHash::Sha256));
            QImage image;
            image.loadFromData(preview, "JPG");
            benchmark::DoNotOptimize(image.bits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kTemplateCount);
}

} // namespace

BENCHMARK(BM_LoadTemplateFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DigestAndDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    WriteTemplates(folder.path());
    return RunRegisteredBenchmarks(argc, argv, {{"BM_LoadTemplateFolder", "BM_DigestAndDecode", 1.3}});
}
