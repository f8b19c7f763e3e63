/*
 * Shows the modal book preview, with its images prepared from the start page before it opens.
 */
#include "frame/CFrameOutputPrompts.h"

#include "dialogs/project/CDialogPreview.h"

void CFrameOutputPrompts::RunPreview(CProject& book, int startPage, const CQVXPreViewOverLap* overlap)
{
    CDialogPreview dialog(m_parent);
    dialog.PrepareImages(&book, startPage, overlap);
    dialog.DoModal();
}
