#include "editor/CQVXOpenWithCommands.h"

#include "dialogs/CQVXFileDialog.h"
#include "editor/CQVXImageWnd.h"
#include "editor/IQVXContextMenuHost.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "editor/IQVXPageViewSettings.h"
#include "model/ImageBoxPictures.h"
#include "platform/OpenWithLauncher.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_LayerPictInfo.h"
#include "shared/ImageFileLoad.h"

#include <set>

namespace {

// Null for a null object, for another type code and for an object of another class, so callers can
// test the result alone.
const CQVX_LayerObject_Box* ImageBoxOf(const CKD_LayerObjBase* object)
{
    return object && object->typeCode == LAYEROBJ_PICTURE ? dynamic_cast<const CQVX_LayerObject_Box*>(object)
                                                           : nullptr;
}

} // namespace

CQVXOpenWithCommands::CQVXOpenWithCommands(CQVXImageWnd& view, const IQVXPageViewSettings& settings,
                                           IQVXContextMenuHost* host, IOpenWithLauncher* launcher)
    : m_view(view), m_settings(settings), m_host(host), m_launcher(launcher)
{
}

bool CQVXOpenWithCommands::OnCmdMsg(UINT command)
{
    // The distance from the first id is the program's place in the host's list: the first id plus
    // 2 starts the third program.
    if (command >= ID_QVX_OPENWITH_FIRST && command <= ID_QVX_OPENWITH_LAST) {
        OnOpenWithProgram(command);
        return true;
    }
    switch (command) {
    case ID_QVX_CHOOSE_PROGRAM: OnChooseProgram(); return true;
    case ID_QVX_LIST_REFRESH: OnRefreshImages(); return true;
    default: return false;
    }
}

bool CQVXOpenWithCommands::OnUpdateCommand(UINT command, TQVXCommandUpdate* update) const
{
    // These get the default state whatever is selected; their handlers cope with an empty
    // selection themselves.
    if ((command >= ID_QVX_OPENWITH_FIRST && command <= ID_QVX_OPENWITH_LAST) || command == ID_QVX_LIST_REFRESH) {
        *update = TQVXCommandUpdate();
        return true;
    }
    if (command == ID_QVX_CHOOSE_PROGRAM) {
        // Just the current object decides here, although the command itself works on the whole
        // selection.
        const CQVXLayerManager* page = m_view.GetWorkingPage();
        const CKD_LayerObjBase* current = page ? page->GetObjectAt(m_view.GetCurrentObjectIndex()) : nullptr;
        *update = {current && current->typeCode == LAYEROBJ_PICTURE};
        return true;
    }
    return false;
}

std::vector<TQVXLayerObjWithIndex> CQVXOpenWithCommands::SelectedObjects() const
{
    // With no working page the list stays empty. OnOpenWithProgram relies on this: its loop uses
    // the page without a null test.
    std::vector<TQVXLayerObjWithIndex> selected;
    if (const CQVXLayerManager* page = m_view.GetWorkingPage())
        page->GetSelectedObjects(m_view.GetSelection(), selected);
    return selected;
}

IOpenWithLauncher& CQVXOpenWithCommands::Launcher() const
{
    return m_launcher ? *m_launcher : DefaultOpenWithLauncher();
}

void CQVXOpenWithCommands::OnOpenWithProgram(UINT id)
{
    if (m_host)
        m_host->ConfirmOpenWithApplication();
    const CQVXLayerManager* page = m_view.GetWorkingPage();
    const std::vector<TQVXLayerObjWithIndex> selected = SelectedObjects();
    // The topmost object comes first; a grouped object brings its whole
    // group, once.
    QStringList paths;
    // With objects 1, 4 and 5 selected and 1 and 5 in one group, 5 brings the group's photos, 4
    // adds its own and 1 is skipped.
    std::set<int> groupsDone;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int group = page->FindGroupOfObject(it->object);
        if (group >= 0) {
            if (!groupsDone.insert(group).second)
                continue;
            std::vector<CKD_LayerObjBase*> members;
            if (const CQVXGroupObject* object = page->GetGroupAt(group))
                object->CollectMembers(members);
            // Members need not be selected themselves; those that are not photo boxes are left
            // out.
            for (const CKD_LayerObjBase* member : members) {
                if (const CQVX_LayerObject_Box* box = ImageBoxOf(member))
                    paths.append(box->path);
            }
        } else if (const CQVX_LayerObject_Box* box = ImageBoxOf(it->object)) {
            paths.append(box->path);
        }
    }
    if (paths.isEmpty() || !m_host)
        return;
    const QStringList programs = m_host->GetOpenWithPrograms();
    // The list is read when the command runs and may be shorter than the id range, so the index is
    // checked against its present size.
    const int index = int(id) - int(ID_QVX_OPENWITH_FIRST);
    if (index < 0 || index >= programs.size())
        return;
    StartOpenWith(Launcher(), programs.at(index), paths);
}

void CQVXOpenWithCommands::OnChooseProgram()
{
    if (m_host)
        m_host->ConfirmOpenWithApplication();
    const QString filter = m_host ? m_host->GetMessageText(kMsgProgramFilter) : QString();
    const QString program = m_prompt ? m_prompt(filter) : CQVXFileDialog::ChooseProgramFile(&m_view, filter);
    if (program.isEmpty())
        return;
    if (m_host)
        m_host->AddOpenWithProgram(program);
    const std::vector<TQVXLayerObjWithIndex> selected = SelectedObjects();
    // Groups are not expanded here: a selected member counts for itself.
    QStringList paths;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (const CQVX_LayerObject_Box* box = ImageBoxOf(it->object))
            paths.append(box->path);
    }
    if (!paths.isEmpty())
        StartOpenWith(Launcher(), program, paths);
}

void CQVXOpenWithCommands::OnRefreshImages()
{
    const CQVXLayerManager* page = m_view.GetWorkingPage();
    CQVXLayerManagerList* history = m_view.Session().GetHistory();
    if (!page || !history)
        return;
    const std::vector<TQVXLayerObjWithIndex> selected = SelectedObjects();
    const int limit = m_settings.GetPreviewSizeLimit();
    for (const TQVXLayerObjWithIndex& entry : selected) {
        // Other kinds are passed over so that every selected box is reloaded.
        const CQVX_LayerObject_Box* box = ImageBoxOf(entry.object);
        if (!box || !box->picture)
            continue;
        auto info = std::make_unique<CKD_LayerPictInfo>();
        info->path = box->path;
        int width = 0;
        int height = 0;
        // An unreadable size is passed on as 0 by 0, and the load is still tried.
        if (!GetImagePixelSize(box->path, &width, &height, true))
            width = height = 0;
        const QSize size = GetPreviewLoadSize(width, height, limit);
        info->picture = LoadImageFileToDib(box->path, 2, size.width(), size.height());
        // The pixels come from the box's path, but the history is given the original path along
        // with them.
        history->ReplacePictureInfo(info, box->originalPath);
    }
    // One reload after the loop: the collected entries point at the page's objects, so the page
    // must not be reloaded while they are in use.
    m_view.Session().Reload();
}
