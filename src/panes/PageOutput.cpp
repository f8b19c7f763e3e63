/*
 * Does the file and page-state work behind page output: finds name clashes in a folder, exports
 * pages as JPEG files, picks the page-data extension and strips template-fixed objects from a
 * page. The export writes the pages into a temporary folder first and copies to the target last,
 * so a page that fails leaves the target as it was.
 */
#include "panes/PageOutput.h"

#include "foundation/FolderOperations.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"
#include "project/CProject.h"
#include "project/PageFileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace PageOutput {

QStringList ExistingFiles(const QString& folder, const QStringList& names, const QString& extension)
{
    QStringList existing;
    const QDir dir(folder);
    for (const QString& name : names) {
        const QString file = name + u'.' + extension;
        if (QFileInfo::exists(dir.filePath(file)))
            existing.append(file);
    }
    return existing;
}

bool ExportJpegs(CProject& project, const std::vector<int>& pages, const QString& target, bool highQuality,
                 const QString& workFolder, const std::function<void()>& step)
{
    // QTemporaryDir does not create missing parent folders, so the work folder has to exist first.
    if (!QDir().mkpath(workFolder))
        return false;
    // A folder of its own: two exports never share one, and the folder goes
    // with this object whatever happens below.
    QTemporaryDir scratch(QDir(workFolder).filePath(QStringLiteral("OutPutJpeg-XXXXXX")));
    if (!scratch.isValid())
        return false;
    // The names run parallel to the pages: index i picks both the page and its file name.
    const QStringList names = PageFileNames(project.bookSpec, pages);
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString path = QDir(scratch.path()).filePath(names.at(qsizetype(i)) + QStringLiteral(".jpg"));
        if (!project.ExportPageAsJpeg(pages[i], path, highQuality))
            return false;
        if (step)
            step();
    }
    return QDir().mkpath(target) && CopyFolderRecursive(scratch.path(), target);
}

QString PageDataExtension(int saveStyle)
{
    switch (saveStyle) {
    case 2: return QStringLiteral("qvpagep");
    case 3: return QStringLiteral("qvpagel");
    default: return QStringLiteral("qvpage");
    }
}

void RemoveTemplateFixedObjects(CProject& project, int page)
{
    CQVXLayerManagerList* history = project.GetPageHistory(page);
    auto* state = history && history->GetStateCount() > 0
        ? dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex()))
        : nullptr;
    if (!state)
        return;
    // Going from the last object down keeps the unvisited indexes valid: removing index 4 shifts
    // only objects above it, which were already checked.
    for (int i = state->GetObjectCount() - 1; i >= 0; --i) {
        CKD_LayerObjBase* object = state->GetObjectAt(i);
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
        const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(object);
        // A nonzero description marks a box or text as template-fixed; objects of other kinds
        // stay.
        if (!(box && box->description != 0) && !(text && text->description != 0))
            continue;
        // Groups drop their reference before the object leaves the state, so none keeps pointing
        // at a removed member.
        for (int g = 0; g < state->GetGroupCount(); ++g)
            if (CQVXGroupObject* group = state->GetGroupAt(g))
                group->ReplaceMember(object, nullptr);
        state->RemoveObject(i);
    }
    // Set even when no object was removed.
    state->status.modified = 1;
}

} // namespace PageOutput
