// The questions about the pictures of the book (uses, linked files, missing
// files, their folders) and the watchers of those folders.

#include "project/CProject.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/AppMessageNumbers.h"
#include "project/IProjectFrame.h"
#include "project/CQVXDirectoryWatcher.h"

#include <QFileInfo>

namespace {

// A picture the book links to: it holds an image and is neither a template's
// description, an illustration nor rasterized.
bool IsLinkedPicture(const CKD_LayerObjBase* object)
{
    // A null object or another object type makes the cast null, so callers may pass GetObjectAt's
    // result directly. A true result also guarantees the box type, on which the static_cast in
    // GetLinkedImagePaths relies.
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
    return box && box->hasImage && !box->description && !box->illustration && !box->rasterization;
}

QString LinkedPath(const CQVX_LayerObject_Box& box)
{
    // For a template image the picture path itself is the link; other boxes are linked through the
    // original path.
    return box.templateImage ? box.path : box.originalPath;
}

// The picture path, else the original path, of the first picture whose
// picture file does not exist; empty when none.
QString FindMissingIn(const CQVXLayerManager& state)
{
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state.GetObjectAt(i));
        // A box with an empty picture path counts as missing too and is then reported by its
        // original path, without testing whether that file exists. If both paths are empty the
        // search goes on.
        if (!box || (!box->path.isEmpty() && QFileInfo::exists(box->path)))
            continue;
        if (!box->path.isEmpty())
            return box->path;
        if (!box->originalPath.isEmpty())
            return box->originalPath;
    }
    return {};
}

} // namespace

int CProject::CountImageUses(const QString& path) const
{
    int count = 0;
    // Entries of `pages` are used without a null check, so the list must not hold empty histories.
    for (const auto& history : pages)
        count += history->CountImageBoxesByPath(path);
    return count;
}

void CProject::GetPageNamesUsingImage(const QString& path, QStringList& names, bool oncePerUse,
                                      std::vector<CKD_RectW>* rects) const
{
    for (int page = 0; page < GetPageCount(); ++page) {
        int count = 0;
        if (!pages[size_t(page)]->FindImageBoxesByPath(path, &count, rects) || count == 0)
            continue;
        const QString name = bookSpec.GetPageName(page);
        // For a page named "5" that uses the picture three times, oncePerUse adds "5" three times,
        // otherwise once. Names are appended, so earlier content of the list stays.
        for (int i = 0; i < (oncePerUse ? count : 1); ++i)
            names << name;
    }
}

// Adds one path per linked box, duplicates and empty paths included. The counting methods build on
// this, so they count boxes and not distinct files.
void CProject::GetLinkedImagePaths(QStringList& paths) const
{
    for (int page = 0; page < GetPageCount(); ++page) {
        const CQVXLayerManager* state = GetCurrentState(page);
        if (!state)
            continue;
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            const CKD_LayerObjBase* object = state->GetObjectAt(i);
            if (IsLinkedPicture(object))
                paths << LinkedPath(static_cast<const CQVX_LayerObject_Box&>(*object));
        }
    }
}

int CProject::CountLinkedImages() const
{
    QStringList paths;
    GetLinkedImagePaths(paths);
    return int(paths.size());
}

int CProject::CountMissingLinkedImages() const
{
    QStringList paths;
    GetLinkedImagePaths(paths);
    int missing = 0;
    for (const QString& path : paths) {
        // An empty path counts as missing, and a lost file shown in three boxes counts three
        // times.
        if (path.isEmpty() || !QFileInfo::exists(path))
            ++missing;
    }
    return missing;
}

QString CProject::FindMissingImage() const
{
    // Pages are searched in order and the first hit ends the search, so an empty result means that
    // no page reported a missing picture.
    for (int page = 0; page < GetPageCount(); ++page) {
        const QString missing = FindMissingImageOnPage(page);
        if (!missing.isEmpty())
            return missing;
    }
    return {};
}

QString CProject::FindMissingImageOnPage(int page) const
{
    const CQVXLayerManager* state = GetCurrentState(page);
    return state ? FindMissingIn(*state) : QString();
}

void CProject::CollectImageFolders(QStringList& folders) const
{
    for (int page = 0; page < GetPageCount(); ++page) {
        const CQVXLayerManager* state = GetCurrentState(page);
        if (!state)
            continue;
        for (int i = 0; i < state->GetObjectCount(); ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
            if (!box)
                continue;
            // Only the forward slash separates folders here. "/a/b.jpg" gives "/a", "/b.jpg" gives
            // "/", and a bare "b.jpg" is skipped.
            const qsizetype slash = box->originalPath.lastIndexOf(u'/');
            if (slash < 0)
                continue;
            // The root folder keeps its separator.
            const QString folder = box->originalPath.left(slash > 0 ? slash : 1);
            // The check runs against the caller's list as well, so a list filled in several calls
            // gains no repeats.
            if (!folders.contains(folder))
                folders << folder;
        }
    }
}

// Only adds watchers: folders already watched are kept, even when they are not in the given list.
void CProject::WatchFolders(const QStringList& folders)
{
    QStringList watched;
    for (const auto& watcher : folderWatchers)
        watched << watcher->GetFolder();
    for (const QString& folder : folders) {
        if (folder.isEmpty() || watched.contains(folder))
            continue;
        std::unique_ptr<CKD_DirectoryWatcher> watcher = std::make_unique<CQVXDirectoryWatcher>();
        watcher->StartWatch(folder, false, ProjectRoles().GetFrame().GetFolderMessageTarget(), WM_QVX_FOLDERCHANGED);
        // Noted at once so that a folder named twice in the same call gets one watcher.
        watched << folder;
        folderWatchers.push_back(std::move(watcher));
    }
}
