#include "project/JpegOutputThread.h"

#include "project/CProject.h"
#include "project/ParallelPages.h"
#include "project/PdfOutputThread.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"

#include <QFile>
#include <QTemporaryFile>
#include <QStringList>

#include <algorithm>
#include <mutex>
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
        const QString path = project.outputFilePath + u'/' + project.bookSpec.GetPageLabel(i) + QStringLiteral(".jpg");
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
    const auto running = [&] { return !OutputStopped(project); };

    // The pages are drawn side by side, each into a file named apart from
    // every page file; they take their names afterwards, in page order, so a
    // name two pages share ends with the later page as before.
    std::vector<QString> parts(size_t(std::max(n, 0)));
    std::mutex progress; // keeps the posted values in order
    int handled = 0;
    RunPagesInParallel(n, GetOutputPageThreads(), running, [&](int i) {
        if (!pages.titles.value(i).isEmpty()) {
            QTemporaryFile part(pages.folder + QStringLiteral("/.page-XXXXXX.jpg"));
            part.setAutoRemove(false);
            if (part.open()) {
                const QString partPath = part.fileName();
                part.close();
                if (project.ExportPageAsJpeg(i, partPath, pages.highQuality))
                    parts[size_t(i)] = partPath;
                else
                    QFile::remove(partPath);
            }
        }
        std::lock_guard lock(progress);
        ++handled;
        post(0, LPARAM(handled * (1000 / std::max(n, 1))));
    });
    if (handled < n) {
        for (const QString& part : parts)
            if (!part.isEmpty())
                QFile::remove(part);
        post(3, 0);
        return 3;
    }

    QStringList passedOver;
    for (int i = 0; i < n; ++i) {
        const QString& part = parts[size_t(i)];
        const QString path = pages.folder + u'/' + pages.titles.value(i) + QStringLiteral(".jpg");
        const bool saved =
            !part.isEmpty() && (!QFile::exists(path) || QFile::remove(path)) && QFile::rename(part, path);
        if (!saved) {
            if (!part.isEmpty())
                QFile::remove(part);
            passedOver.append(project.bookSpec.GetPageName(i));
        }
    }
    if (failed)
        *failed = passedOver;
    post(1, 0);
    return 0;
}
