#include "project/JpegOutputThread.h"

#include "project/CProject.h"
#include "project/ParallelPages.h"
#include "project/PdfOutputThread.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// A cancel check: held there while the pause channel says so.
bool OutputStopped(CProject& project)
{
    project.outputPause.AtCheck();
    return project.outputRunning.load() == 0;
}

// Whole pixels at the page's own resolution.
constexpr int kImageFileUnit = 3;

} // namespace

int OutputJpegThread(std::shared_ptr<TPdfOutputJob> job)
{
    if (!job || !job->project)
        return 1;
    CProject& project = *job->project;
    const auto post = [&](WPARAM kind, LPARAM value) {
        PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, kind, value);
    };
    const int n = project.GetPageCount();
    if (n < 1) {
        post(1, 0);
        return 0;
    }
    // A cancelled run takes back what it wrote: a half-delivered book in the
    // folder would pass for a finished one.
    QStringList written;
    const auto cancelled = [&] {
        for (const QString& path : written)
            QFile::remove(path);
        post(3, 0);
        return 3;
    };
    for (int i = 0; i < n; ++i) {
        if (OutputStopped(project))
            return cancelled();
        // The safe label: two pages without an io file name keep their own
        // names, and no label leaves the output folder.
        const QString path = job->outputPath + u'/' + project.bookSpec.GetPageLabel(i) + QStringLiteral(".jpg");
        CQVXLayerManagerList* history = project.GetPageHistory(i);
        std::unique_ptr<CQVXLayerManager> copy = history ? history->CreateRenderCopy(nullptr, true) : nullptr;
        bool saved = false;
        if (copy) {
            copy->SetZoom(100.0, 100.0, 0);
            saved = copy->SaveAsImageFile(path, kImageFileUnit);
        }
        copy.reset();
        if (!saved) {
            post(2, 0);
            return 2;
        }
        written.append(path);
        if (OutputStopped(project))
            return cancelled();
        post(0, LPARAM(i * (1000 / n)));
    }
    post(1, 0);
    return 0;
}

int ExportPagesJpegThread(std::shared_ptr<TPdfOutputJob> job, const TPageJpegExport& pages, QStringList* failed)
{
    if (!job || !job->project)
        return 1;
    CProject& project = *job->project;
    const auto post = [&](WPARAM kind, LPARAM value) {
        PostAppMessage(job->dialog.data(), WM_QVX_OUTPUTPROGRESS, kind, value);
    };
    const int n = project.GetPageCount();
    // The pages are drawn side by side ahead of the run into a hidden folder
    // beside the page files, and take their names one after another in page
    // order, as one by one: a name two pages share ends with the later page.
    // The folder and what is left in it go with the run.
    QTemporaryDir drawnPages(pages.folder + QStringLiteral("/.pages-XXXXXX"));
    std::vector<QString> parts(size_t(std::max(n, 0)));
    // Each page's photos are loaded as parts of their own that every helper
    // takes from, within the outputs' budget of bytes.
    std::vector<std::unique_ptr<COutputPageImage>> drawings(size_t(std::max(n, 0)));
    std::vector<QString> drawnPaths(size_t(std::max(n, 0)));
    const auto begin = [&](int i) {
        if (pages.titles.value(i).isEmpty() || !drawnPages.isValid())
            return TPageParts{};
        drawnPaths[size_t(i)] = drawnPages.filePath(QString::number(i) + QStringLiteral(".jpg"));
        drawings[size_t(i)] = project.BeginPageJpegExport(i, drawnPaths[size_t(i)], pages.highQuality);
        const COutputPageImage* drawing = drawings[size_t(i)].get();
        return drawing ? TPageParts{drawing->PictureCount(), drawing->DrawingBytes()} : TPageParts{};
    };
    const auto loadPicture = [&](int i, int k) { drawings[size_t(i)]->LoadPicture(k); };
    const auto draw = [&](int i, const TGiveBackBytes& giveBack) {
        std::unique_ptr<COutputPageImage> drawing = std::move(drawings[size_t(i)]);
        if (!drawing)
            return;
        // Once drawn, the page holds its block alone while it is encoded.
        const int written = drawing->Write(nullptr, nullptr, nullptr, nullptr, [&] {
            giveBack(drawing->DrawingBytes() - drawing->BlockBytes());
        });
        if (written & 1)
            parts[size_t(i)] = drawnPaths[size_t(i)];
    };
    QStringList written;
    QStringList passedOver;
    const auto take = [&](int i) {
        if (OutputStopped(project))
            return false;
        const QString& part = parts[size_t(i)];
        const QString path = pages.folder + u'/' + pages.titles.value(i) + QStringLiteral(".jpg");
        const bool saved =
            !part.isEmpty() && (!QFile::exists(path) || QFile::remove(path)) && QFile::rename(part, path);
        if (saved)
            written.append(path);
        else
            passedOver.append(project.bookSpec.GetPageName(i));
        post(0, LPARAM((i + 1) * (1000 / std::max(n, 1))));
        return true;
    };
    // The drawing threads stop at a cancel; the run's own checks stay one a page.
    const int threads = GetOutputPageThreads();
    if (!RunPagePartsAhead(
            n, threads, threads, GetOutputPageBudgetBytes(), [&] { return project.outputRunning.load() != 0; }, begin,
            loadPicture, draw, take)) {
        for (const QString& path : written)
            QFile::remove(path);
        post(3, 0);
        return 3;
    }
    if (failed)
        *failed = passedOver;
    post(1, 0);
    return 0;
}
