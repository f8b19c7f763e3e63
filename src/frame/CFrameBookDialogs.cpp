#include "frame/CFrameBookDialogs.h"

#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "project/CProject.h"

#include <QDialog>

std::unique_ptr<CProject> CFrameBookDialogs::AskNewProject(const QString& dataRoot)
{
    CDialogProjectCreaterTab dialog(dataRoot, m_bookIndexPath, 0, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeProject();
}
