/*
 * Fills a book's pages from one file per page, in ascending page order, and keeps going past pages
 * that fail. The work runs in three passes: choose the page indices, load each one while noting
 * the outcome, then go over the whole book and clear the load mark where nothing came in.
 * Cancelling works through the project's running flag, which is read between pages, so a page load
 * is not broken off midway.
 */
#include "project/PageSetLoadThread.h"

#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "project/IProjectOpenFrame.h"
#include "project/IProjectPrompts.h"
#include "project/TQVXProjectThreadParam.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The message box's button set: OK alone.
constexpr UINT kOkButtonOnly = 0;

} // namespace

int LoadMultiProjectPagesThreadProc(const std::shared_ptr<TQVXProjectThreadParam>& param)
{
    if (!param || !param->project)
        return -1;
    CProject& project = *param->project;
    const int pageCount = project.bookSpec.GetPageCount();

    std::vector<int> pages;
    if (param->mode == kProjectModeLoadChosenPages) {
        for (int page : param->chosenPages) {
            // Indices outside the book and repeats are dropped: with 5 pages, a choice of 3, 7, 3,
            // 0 leaves 3, 0, sorted below to 0, 3.
            if (page >= 0 && page < pageCount && std::find(pages.begin(), pages.end(), page) == pages.end())
                pages.push_back(page);
        }
        std::sort(pages.begin(), pages.end());
    } else {
        for (int i = 0; i < pageCount; ++i)
            pages.push_back(i);
    }

    const QDir folder = QFileInfo(project.projectFilePath).absoluteDir();
    // Indexed by page number, not by position in the chosen list; the clamp keeps a negative count
    // from turning into a huge size.
    std::vector<bool> loaded(size_t(std::max(pageCount, 0)), false);
    std::vector<int> failed;
    bool cancelled = false;
    int position = 0;
    for (size_t n = 0; n < pages.size(); ++n) {
        const int page = pages[n];
        const QString path =
            folder.filePath(project.bookSpec.GetPageLabel(page) + QStringLiteral(".qvpage"));
        if (!QFileInfo(path).isFile()) {
            failed.push_back(page);
        } else {
            if (project.LoadPageDataFileToPage(page, path))
                loaded[size_t(page)] = true;
            else
                failed.push_back(page);
            // The callback runs before the flag is read, so a cancel it records there takes effect
            // at this page, which still counts as loaded.
            if (param->onCancelCheck)
                param->onCancelCheck();
            if (project.projectWorkerRunning.load() == 0) {
                cancelled = true;
                break;
            }
            position += 1000 / int(n + 1);
            param->Post(kProjectProgressPosition, std::min(position, 1000));
        }
    }

    // Every page whose objects this run did not bring in is marked so, also
    // after a cancel, so that no page looks complete without its objects.
    for (int i = 0; i < pageCount; ++i) {
        if (loaded[size_t(i)])
            continue;
        if (CQVXLayerManagerList* history = project.GetPageHistory(i)) {
            if (auto* state = dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex())))
                state->status.pageLoad = 0;
        }
    }
    // Stored before the cancel return, so the failures found up to then are handed over on both
    // paths.
    param->failedPages = failed;
    if (cancelled) {
        param->Post(kProjectProgressCancelled);
        return -1;
    }
    if (!failed.empty())
        project.ProjectRoles().GetPrompts().ShowMessage(kMsgPageDataUnusable, kOkButtonOnly);

    // Reached with failed pages too; only a cancel skips these steps.
    project.ProjectRoles().GetOpenFrame().ClearProfileCache();
    project.bookOpenMessagePending = project.bookType.message;
    project.conversionAllowed = project.bookType.convert;
    param->Post(kProjectProgressPagesLoaded);
    return 0;
}
