#include "project/JpegOutputThread.h"

#include "project/CProject.h"
#include "project/PdfOutputThread.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"

#include <QFile>
#include <QStringList>

namespace {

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
        if (project.outputRunning.load() == 0)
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
        if (project.outputRunning.load() == 0)
            return cancelled();
        post(0, LPARAM(i * (1000 / n)));
    }
    post(1, 0);
    return 0;
}
