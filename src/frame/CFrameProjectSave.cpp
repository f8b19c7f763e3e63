#include "frame/CFrameProjectSave.h"

#include "dialogs/project/CDialogProgressProject.h"
#include "project/CProject.h"
#include "ui/UiServices.h"

bool CFrameProjectSave::RunProjectSave(int mode, CProject& book, const QString& path, int previousStyle)
{
    // A save needs nothing of the frame, so the dialog is given none.
    CDialogProgressProject dialog(nullptr, m_ui, m_parent);
    dialog.SetMode(mode);
    dialog.SetProject(&book);
    dialog.SetPath(path);
    dialog.SetPreviousStyle(previousStyle);
    const bool saved = dialog.DoModal() == IDOK;
    book.projectWorkerRunning.store(0);
    return saved;
}
