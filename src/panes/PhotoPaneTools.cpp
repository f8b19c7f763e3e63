/*
 * Finds combo boxes in pane toolbars and starts other programs on a pane's files, reaching the
 * host and the program list through the roles record passed in.
 */
#include "panes/PhotoPaneTools.h"

#include "foundation/ProgramMessages.h"
#include "panes/CDockablePainToolBar.h"
#include "panes/CFolderPane.h"
#include "panes/IPaneHost.h"
#include "panes/TPaneRoles.h"

#include "dialogs/CQVXFileDialog.h"

#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/ToolBarStyles.h"
#include "ui/UiServices.h"

#include "foundation/FoundationServices.h"

#include <QComboBox>

namespace PhotoPaneTools {

QComboBox* ComboOf(CQVXToolBar* bar, UINT command)
{
    // Null comes back for a null bar, for a command that finds no combo button, and for a button
    // whose widget is not a QComboBox.
    auto* button = bar ? dynamic_cast<CQVXToolBarComboBoxButton*>(bar->FindButtonByCommand(command)) : nullptr;
    return button ? qobject_cast<QComboBox*>(button->GetHwnd()) : nullptr;
}

void OpenWithProgram(const TPaneRoles& roles, int index, const QStringList& files)
{
    if (IPaneHost* host = roles.host)
        host->ConfirmOpenWithApplication();
    const IUiServices* services = roles.ui;
    // Read after the notice, so the index is checked against the list as it stands when the
    // program starts. Without the ui role the list is empty and no index passes.
    const QStringList programs = services ? services->GetOpenWithPrograms() : QStringList();
    if (files.isEmpty() || index < 0 || index >= programs.size())
        return;
    CFolderPane::StartProgramWithFiles(programs.at(index), files);
}

void ChooseProgramAndOpen(const TPaneRoles& roles, QWidget* parent, const QStringList& files)
{
    IPaneHost* host = roles.host;
    if (host)
        host->ConfirmOpenWithApplication();
    const QString program = CQVXFileDialog::ChooseProgramFile(parent, GetFoundationMessageText(kMsgProgramFilter));
    if (program.isEmpty())
        return;
    // Reached only after a choice, so cancelling leaves the list alone. The program is added even
    // when there are no files to open.
    if (host)
        host->AddOpenWithProgram(program);
    if (!files.isEmpty())
        CFolderPane::StartProgramWithFiles(program, files);
}

} // namespace PhotoPaneTools
