// Handing the selected photos to another program and taking their pictures
// back in. The started program runs on its own; what it saves comes into the
// page through the refresh command.

#include "editor/CQVXImageWnd.h"

#include "dialogs/CQVXFileDialog.h"
#include "editor/ContextMenuModel.h"
#include "editor/IQVXContextMenuHost.h"
#include "foundation/ImageFileChecks.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/IModelSettings.h"
#include "model/ImageBoxPictures.h"
#include "platform/OpenWithLauncher.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerPictInfo.h"
#include "shared/ImageFileLoad.h"

#include <set>

namespace {

// The commands collect the paths of the selected image boxes through ImageBoxOf, which gives null
// unless both the type code and the class match, so other objects drop out. The two launching
// commands pass the paths to StartOpenWith, using m_pOpenWithLauncher if set and the default
// launcher otherwise. Refreshing works through m_pHistory: it replaces the stored pictures one by
// one and then reloads from the history once.
const CQVX_LayerObject_Box* ImageBoxOf(const CKD_LayerObjBase* object)
{
    return object && object->typeCode == LAYEROBJ_PICTURE ? dynamic_cast<const CQVX_LayerObject_Box*>(object)
                                                           : nullptr;
}

} // namespace

// The id picks the program by its distance from ID_QVX_OPENWITH_FIRST, so FIRST + 2 is the third
// entry of the host's list. The confirmation comes before any check, so it is made even if nothing
// is started afterwards.
void CQVXImageWnd::OnOpenWithProgram(UINT id)
{
    if (m_pContextMenuHost)
        m_pContextMenuHost->ConfirmOpenWithApplication();
    const CQVXLayerManager* page = Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    // The topmost object comes first; a grouped object brings its whole
    // group, once.
    QStringList paths;
    std::set<int> groupsDone;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int group = page->FindGroupOfObject(it->object);
        if (group >= 0) {
            // Insert reports false for a group already handled, so three selected members of one
            // group add its paths once. Members that are not selected themselves are included.
            if (!groupsDone.insert(group).second)
                continue;
            std::vector<CKD_LayerObjBase*> members;
            if (const CQVXGroupObject* object = page->GetGroupAt(group))
                object->CollectMembers(members);
            for (const CKD_LayerObjBase* member : members) {
                if (const CQVX_LayerObject_Box* box = ImageBoxOf(member))
                    paths.append(box->path);
            }
        } else if (const CQVX_LayerObject_Box* box = ImageBoxOf(it->object)) {
            paths.append(box->path);
        }
    }
    if (paths.isEmpty() || !m_pContextMenuHost)
        return;
    const QStringList programs = m_pContextMenuHost->GetOpenWithPrograms();
    const int index = int(id) - int(ID_QVX_OPENWITH_FIRST);
    // The list is fetched anew here, so an id beyond its present end is dropped instead of
    // indexing past it.
    if (index < 0 || index >= programs.size())
        return;
    StartOpenWith(m_pOpenWithLauncher ? *m_pOpenWithLauncher : DefaultOpenWithLauncher(), programs.at(index), paths);
}

void CQVXImageWnd::OnChooseProgram()
{
    if (m_pContextMenuHost)
        m_pContextMenuHost->ConfirmOpenWithApplication();
    const QString filter = MenuMessage(1355);
    // A prompt set in m_programPrompt takes the place of the file dialog. An empty answer means
    // cancelled, and nothing is remembered or started.
    const QString program =
        m_programPrompt ? m_programPrompt(filter) : CQVXFileDialog::ChooseProgramFile(this, filter);
    if (program.isEmpty())
        return;
    // Remembered before the page and selection are looked at, so the program joins the list even
    // when there is no photo to open.
    if (m_pContextMenuHost)
        m_pContextMenuHost->AddOpenWithProgram(program);
    const CQVXLayerManager* page = Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    // Groups are not expanded here: a selected member counts for itself.
    QStringList paths;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (const CQVX_LayerObject_Box* box = ImageBoxOf(it->object))
            paths.append(box->path);
    }
    if (!paths.isEmpty())
        StartOpenWith(m_pOpenWithLauncher ? *m_pOpenWithLauncher : DefaultOpenWithLauncher(), program, paths);
}

void CQVXImageWnd::OnRefreshImages()
{
    const CQVXLayerManager* page = Page();
    if (!page || !m_pHistory)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_selection, selected);
    const int limit = GetModelSettings().GetPreviewSizeLimit();
    for (const TQVXLayerObjWithIndex& entry : selected) {
        // Other kinds are passed over so that every selected box is reloaded.
        const CQVX_LayerObject_Box* box = ImageBoxOf(entry.object);
        if (!box || !box->picture)
            continue;
        auto info = std::make_unique<CKD_LayerPictInfo>();
        info->path = box->path;
        int width = 0;
        int height = 0;
        // If the size cannot be read, both values go back to 0, so no half-filled result reaches
        // GetPreviewLoadSize.
        if (!GetImagePixelSize(box->path, &width, &height, true))
            width = height = 0;
        const QSize size = GetPreviewLoadSize(width, height, limit);
        info->picture = LoadImageFileToDib(box->path, 2, size.width(), size.height());
        // The pixels are read from box->path, while the history entry to replace is found by
        // originalPath; the two must not be swapped.
        m_pHistory->ReplacePictureInfo(info, box->originalPath);
    }
    // Kept outside the loop: the selected entries hold raw pointers to the page's objects, which a
    // reload may replace. One call covers the whole selection.
    ReloadFromHistory(false, true, true, false, true);
}
