/*
 * Asks the photo lists in the side panes to paint again. A pane or list that does not exist is
 * passed over.
 */
#include "frame/FrameUseMarks.h"

#include "frame/CFrameFolderPanes.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CMainFrame.h"
#include "panes/CFolderPane.h"
#include "panes/COrganizerPane.h"
#include "panes/CQVXOrganizerThumbnailWnd.h"
#include "panes/CQVXSelvaroThumbWnd.h"
#include "panes/CSelvaroFolderPane.h"
#include "ui/CQVXFileThumbnailWnd.h"

#include <QAbstractScrollArea>

namespace {

void Repaint(QAbstractScrollArea* list)
{
    // A scroll area shows its content on the viewport, so the update has to go there. It only
    // schedules the painting, so several calls in a row can end in one repaint.
    if (list)
        list->viewport()->update();
}

} // namespace

void RedrawUseMarkLists(const CMainFrame& frame)
{
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        if (CFolderPane* pane = frame.FolderPanes().GetFolderPaneAt(i))
            Repaint(pane->GetFileList());
    if (COrganizerPane* pane = CFramePhotoPanes::OrganizerPaneOf(frame))
        Repaint(pane->GetOrganizerList());
    if (CSelvaroFolderPane* pane = CFramePhotoPanes::SelvaroPaneOf(frame))
        Repaint(pane->GetSelvaroList());
}
