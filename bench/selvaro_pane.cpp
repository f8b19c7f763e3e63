// The Selvaro folder pane's Reload over a photo list of 300 generated
// 2400 x 1600 JPEGs in 6 folders, until the last thumbnail has arrived,
// against decoding the same files as quick thumbnails on one thread
// (LoadImageFileToDib, mode 1). The pane's run includes making the items,
// the grouped sort and the turned pictures; it should stay within 1.3 times
// the plain decoding. items_per_second is photos per second.

#include "BenchMain.h"

#include "panes/CQVXSelvaroThumbWnd.h"
#include "panes/CSelvaroFolderPane.h"

#include "definitions/TQVXSelvaroPhotoList.h"
#include "foundation/ImageFileChecks.h"

#include "support/FakeFoundationServices.h"
#include "support/FakePaneHost.h"
#include "support/FakeSelvaroPaneFrame.h"
#include "support/FakeThumbnailListHost.h"
#include "support/FakeUiServices.h"
#include "shared/CKD_DibBuffer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Writes a set of JPEG files once, then times two ways of loading them: a real folder pane in a
// shown window, with fake hosts around it, and a plain loop over the paths. TPhotoSet offers the
// same files in two forms, as the folder list that the pane reads through its frame and as flat
// paths for the loop. The pane needs the event loop to run while it loads, so its benchmark pumps
// events until the loader stops.
constexpr int kFolders = 6;
constexpr int kPerFolder = 50;

struct TPhotoSet {
    QTemporaryDir dir;
    TQVXSelvaroPhotoList list;
    QStringList paths;

    TPhotoSet()
    {
        QImage image(2400, 1600, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 2400, 1600);
        gradient.setColorAt(0, QColor(30, 90, 160));
        gradient.setColorAt(1, QColor(220, 180, 90));
        painter.fillRect(image.rect(), gradient);
        // The fixed seed gives the same picture, and so the same decoding work, in every run.
        QRandomGenerator random(11);
        for (int i = 0; i < 300; ++i) {
            painter.setBrush(QColor::fromRgb(random.generate()));
            painter.drawEllipse(random.bounded(2400), random.bounded(1600), 40 + random.bounded(200),
                                40 + random.bounded(200));
        }
        // Painting has to end before the image is saved below.
        painter.end();
        for (int f = 0; f < kFolders; ++f) {
            auto folder = std::make_unique<CSelvaroFolderList>();
            folder->name = QStringLiteral("Folder %1").arg(f);
            const QString path = dir.path() + QStringLiteral("/f%1").arg(f);
            QDir().mkpath(path);
            for (int i = 0; i < kPerFolder; ++i) {
                const QString file = path + QStringLiteral("/photo%1.jpg").arg(i);
                image.save(file, "JPEG", 85);
                // The numbers cycle with lengths 6, 5 and 4, which together repeat only after 60,
                // so no two photos of a folder share all three. i = 7 gives 1, 3 and 270.
                folder->images.push_back(CSelvaroImageFile{file, i % 6, 1 + i % 5, double(90 * (i % 4))});
                paths.append(file);
            }
            // Ownership goes to the list and folder is empty afterwards, so its images are added
            // before this.
            list.AppendFolder(std::move(folder));
        }
    }
};

TPhotoSet& Photos()
{
    // Made on the first call, which both benchmarks make before their timed loop, and kept to the
    // end of the program; the temporary folder and its files go with it.
    static TPhotoSet set;
    return set;
}

void BM_SelvaroPaneReload(benchmark::State& state)
{
    TPhotoSet& photos = Photos();
    CFakeFoundationServices messages;
    CFakePaneHost paneHost;
    CFakeThumbnailListHost listHost;
    CFakeUiServices ui;
    CFakeSelvaroPaneFrame frame;
    frame.m_list = &photos.list;
    // Declared after the fake hosts and the frame, so that it is destroyed first and takes its
    // child pane along while the objects behind the roles still exist.
    QMainWindow main;
    main.resize(900, 700);
    const TPaneRolesRef roles = std::make_shared<TPaneRoles>(
        TPaneRoles{.host = &paneHost, .lists = &listHost, .ui = &ui, .selvaro = &frame});
    auto* pane = new CSelvaroFolderPane(402, 0, QStringLiteral("Selvaro"), 50, roles, &main);
    main.addDockWidget(Qt::LeftDockWidgetArea, pane);
    main.show();
    for (auto _ : state) {
        pane->Reload();
        // Each call handles pending events for at most 5 ms and then looks at the loader again.
        while (pane->IsLoaderRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Handles what was still queued when the loader stopped, so that it counts towards this
        // round and not the next.
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * photos.paths.size());
}

void BM_QuickDecodeOneThread(benchmark::State& state)
{
    TPhotoSet& photos = Photos();
    for (auto _ : state) {
        for (const QString& path : photos.paths)
            benchmark::DoNotOptimize(LoadImageFileToDib(path, 1, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * photos.paths.size());
}

} // namespace

// Wall-clock time for both, as the main thread's processor time would leave out loading done on
// other threads.
BENCHMARK(BM_SelvaroPaneReload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuickDecodeOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    CBenchEnvironment environment(CBenchEnvironment::kSharedUserRoot);
    QApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv, {{"BM_SelvaroPaneReload", "BM_QuickDecodeOneThread", 1.3}});
}
