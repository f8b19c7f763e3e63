#include "frame/CMainFrame.h"

#include "dialogs/project/CDialogPreviewImage.h"
#include "ui/CQVXThumbnailWnd.h"

// Space on a folder pane's thumbnail: the photos of that list full screen.
void CMainFrame::ShowImagePreview(CQVXThumbnailWnd* list)
{
    CDialogPreviewImage dialog(this);
    dialog.SetThumbnailSource(list, 0);
    dialog.DoModal();
}
