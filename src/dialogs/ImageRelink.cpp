#include "dialogs/ImageRelink.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/IDialogFrame.h"

#include "foundation/FoundationServices.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"
#include "shared/ImageFileLoad.h"
#include "shared/ShellFileOperations.h"
#include "ui/UiServices.h"

#include <algorithm>
#include <memory>

namespace {

// Only "/" counts as a separator; a path without one gives an empty folder.
QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

void Show(IUiServices* ui, const QString& text, UINT type)
{
    if (ui)
        ui->ShowMessageText(text, type);
}

// Without a UI the answer is IDCANCEL, so no question counts as agreed and only the clicked box is
// relinked.
int Ask(IUiServices* ui, int number, UINT type)
{
    return ui ? ui->ShowMessage(number, type) : IDCANCEL;
}

} // namespace

int CheckRelinkFile(const QString& path)
{
    int width = 0;
    int height = 0;
    if (!GetImagePixelSize(path, &width, &height, true))
        return kMsgFolderPictureCannotRead;
    if (!IsNotDotUnderscoreFile(path))
        return kMsgFilesWhoseNamesBegin;
    if (!IsSupportedImageFile(path))
        return kMsgDefinitionUnusablePhoto;
    return 0;
}

QStringList FindRelinkCandidates(const QString& folder, const QStringList& missingNames)
{
    static const QStringList patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.tiff"),
                                         QStringLiteral("*.tif"), QStringLiteral("*.png"), QStringLiteral("*.bmp")};
    QStringList files;
    ListFilesInFolder(folder, files, patterns, true, false);
    // The listing order is the file system's; a fixed order keeps the
    // replacement of a name the same every time.
    std::sort(files.begin(), files.end());
    // Extensions are dropped on both sides of the comparison, so a missing "a.tif" can be matched
    // by "A.jpg". If "a.png" is there too, both become candidates.
    QStringList titles;
    for (const QString& name : missingNames)
        titles << RemoveFileExtension(name);
    QStringList candidates;
    for (const QString& file : files) {
        if (candidates.contains(file) || !titles.contains(GetFileTitleFromPath(file), Qt::CaseInsensitive))
            continue;
        // Runs after the name match, so files that match no missing name are not examined at all.
        if (CheckRelinkFile(file) != 0)
            continue;
        candidates << file;
    }
    return candidates;
}

TQVXRelinkResult RelinkMissingImages(CProject& project, const TQVXRelinkRequest& request, IDialogFrame& frame,
                                     IUiServices* ui, const std::function<void(int)>& progress)
{
    TQVXRelinkResult result;
    const QString& chosen = request.chosenPath;
    // Checked once here: the relink of each page would refuse it again.
    if (const int refusal = CheckRelinkFile(chosen); refusal != 0) {
        const QString argument = refusal == kMsgFolderPictureCannotRead ? GetFileTitleFromPath(chosen) : chosen;
        Show(ui, FormatText(GetFoundationMessageText(refusal), {argument}), MB_OK);
        result.refused = true;
        return result;
    }

    QStringList candidates;
    if (project.CountMissingLinkedImages() >= 2) {
        candidates = FindRelinkCandidates(FolderOf(chosen), request.missingNames);
        candidates.removeAll(chosen);
        if (!candidates.isEmpty()) {
            if (request.clickedName != GetFileTitleFromPath(chosen)) {
                const QString clickedTitle = RemoveFileExtension(request.clickedName);
                candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                                [&](const QString& c) {
                                                    return GetFileTitleFromPath(c).compare(
                                                               clickedTitle, Qt::CaseInsensitive) == 0;
                                                }),
                                 candidates.end());
            }
            if (Ask(ui, kMsgRelinkOtherMissingPicturesFiles, MB_YESNO) == IDYES)
                result.relinkOthers = true;
            else
                candidates.clear();
        }
    }
    candidates << chosen;

    const int pageCount = project.GetPageCount();
    const int step = pageCount > 0 ? 1000 / pageCount : 0;
    int position = 0;
    for (int page = 0; page < pageCount; ++page) {
        CQVXLayerManagerList* history = project.GetPageHistory(page);
        const QString pageName = project.bookSpec.GetPageName(page);
        auto state = std::make_unique<CQVXLayerManager>();
        bool changed = false;
        for (int i = 0; history && i < candidates.size(); ++i) {
            const QString& candidate = candidates[i];
            int count = 0;
            if (result.relinkOthers) {
                const QString oldName = candidate == chosen ? request.clickedName : GetFileTitleFromPath(candidate);
                if (history->RelinkImage(state.get(), candidate, oldName, i == 0, &count, nullptr))
                    changed = true;
            } else if (candidate == chosen && pageName.compare(request.clickedPage, Qt::CaseInsensitive) == 0) {
                if (history->RelinkImage(state.get(), chosen, request.clickedName, true, &count, &request.clickedBox))
                    changed = true;
            }
            result.total += count;
        }
        if (changed) {
            history->Push(*state);
            frame.ReloadPageWindow(pageName);
        }
        position = std::min(1000, position + step);
        if (progress)
            progress(position);
    }

    QStringList folders;
    for (const QString& candidate : candidates) {
        const QString folder = FolderOf(candidate);
        if (!folders.contains(folder))
            folders << folder;
    }
    project.WatchFolders(folders);
    for (int page = 0; page < pageCount; ++page)
        frame.PostViewChanged(page);
    if (result.relinkOthers)
        Show(ui,
             FormatText(
                 GetFoundationMessageText(CountMessage(result.total, kMsgRelink1BoxRelinked, kMsgRelinkBoxesRelinked)),
                 {result.total}),
             MB_OK);
    result.candidates = candidates;
    return result;
}
