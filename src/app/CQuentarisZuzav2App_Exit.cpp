// The exit: the service program stops, a completed run writes back what it
// kept and removes its temporary folders, and the crash marker goes.

#include "app/CQuentarisZuzav2App_Start.h"

#include "app/CQuentarisZuzav2App_Parts.h"
#include "app/ExitSettings.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "platform/CWorkCopyWriter.h"

#include <QFileInfo>

int CQuentarisZuzav2App::ExitInstance()
{
    SStart& start = *m_start;
    // No request of the service holds the exit up: the workers that wait for
    // one are joined as their windows go.
    start.serviceConnection.CancelRequests();
    // The main window is gone before the exit, as when it closes itself.
    start.receiver.reset();
    if (start.sideWindows)
        start.sideWindows->DestroyWindows();
    if (start.frame) {
        AttachFrame(nullptr);
        start.frameHooks.SetFrame(nullptr);
        ModelServices().SetEditorFrame(nullptr);
        ProjectServices().SetFrame(nullptr);
        start.frame.reset();
    }

    start.renderClient.StopTextRenderService();
    ModelServices().SetTextRenderClient(nullptr);
    if (start.initComplete)
        SaveSettings();
    // A second instance leaves the profile cache to the instance that uses it.
    if (!start.otherInstance)
        ColourProfiles().Release();

    if (start.initComplete) {
        BoxLibrary().SaveBoxLibrary();
        SaveFolderHistory();
        SaveOpenWithApplications();
        SaveProjectHistory();
        SaveEffectPresetLists();
        WriteExitOptions(m_registry, m_options, start.frameRoles.ReferenceFolderFlag());
        SaveThumbnailSizes();
        ClearStringTable();
    }
    // The work folder only now: after a failed start, or an end that kept
    // a changed book, it holds a book to restore, with its image copies.
    // Nothing written to it is left on its way.
    WorkCopyWriter().Finish();
    if (start.initComplete && !start.keepWorkFolder) {
        m_imageCopies.ClearCopiedImages();
        for (const int folder : {APPFOLDER_CACHE, APPFOLDER_ISLCACHE, APPFOLDER_LAYOUTSETCACHE,
                                 APPFOLDER_BOARD_CACHE}) {
            const QString path = GetAppFolderPath(folder);
            if (!path.isEmpty() && QFileInfo(path).isDir())
                DeleteFolderRecursive(path);
        }
    }
    m_selvaroList.Clear();
    DeleteStartTime();
    // Only now may a SIGTERM end the process outright again.
    start.endRequest.reset();
    return start.exitCode;
}

void CQuentarisZuzav2App::SaveOptionSettings()
{
    WriteExitOptions(m_registry, m_options, m_start->frameRoles.ReferenceFolderFlag());
}
