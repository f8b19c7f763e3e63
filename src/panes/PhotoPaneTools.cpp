#include "panes/PhotoPaneTools.h"

#include "panes/CDockablePaneWithThumb.h"
#include "panes/CDockablePainToolBar.h"
#include "panes/CFolderPane.h"
#include "panes/IPaneHost.h"

#include "dialogs/CQVXFileDialog.h"

#include "ui/CDialogThumbSizeSlider.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/ToolBarStyles.h"
#include "ui/UiServices.h"

#include "foundation/FoundationServices.h"

#include <QComboBox>
#include <QScreen>

namespace PhotoPaneTools {

void SetButtonHidden(CQVXToolBar* bar, UINT command, bool hidden)
{
    if (!bar)
        return;
    if (CQVXToolBarButtonBase* button = bar->FindButtonByCommand(command)) {
        if (hidden)
            button->m_nStyle |= TBBS_HIDDEN;
        else
            button->m_nStyle &= ~UINT(TBBS_HIDDEN);
        bar->UpdateButton(button);
    }
}

QComboBox* ComboOf(CQVXToolBar* bar, UINT command)
{
    auto* button = bar ? dynamic_cast<CQVXToolBarComboBoxButton*>(bar->FindButtonByCommand(command)) : nullptr;
    return button ? qobject_cast<QComboBox*>(button->GetHwnd()) : nullptr;
}

QRect ButtonRect(CQVXToolBar* bar, UINT command)
{
    if (CQVXToolBarButtonBase* b = bar ? bar->FindButtonByCommand(command) : nullptr)
        if (QWidget* w = bar->GetButtonWidget(bar->ButtonToIndex(b)))
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return QRect();
}

QWidget* OpenSizeSlider(CDockablePaneWithThumb* pane, int size, UINT buttonCommand)
{
    const QRect button = ButtonRect(pane->GetToolBar(), buttonCommand);
    auto* slider = new CDialogThumbSizeSlider(pane, size, CDialogThumbSizeSlider::MODE_THUMBSIZE, pane);
    if (!slider->OnInitDialog()) {
        delete slider;
        return nullptr;
    }
    const QRect available = pane->screen() ? pane->screen()->availableGeometry() : QRect();
    slider->setGeometry(CDialogThumbSizeSlider::Placement(button, available, CDialogThumbSizeSlider::MODE_THUMBSIZE));
    slider->show();
    return slider;
}

bool ScaleOfThumbSize(int size, double* scale)
{
    return CFolderPane::ScaleOfThumbSize(size, scale);
}

void OpenWithProgram(int index, const QStringList& files)
{
    if (IPaneHost* host = GetPaneHost())
        host->ConfirmOpenWithApplication();
    const IUiServices* services = GetUiServices();
    const QStringList programs = services ? services->GetOpenWithPrograms() : QStringList();
    if (files.isEmpty() || index < 0 || index >= programs.size())
        return;
    CFolderPane::StartProgramWithFiles(programs.at(index), files);
}

void ChooseProgramAndOpen(QWidget* parent, const QStringList& files)
{
    IPaneHost* host = GetPaneHost();
    if (host)
        host->ConfirmOpenWithApplication();
    const QString program = CQVXFileDialog::ChooseProgramFile(parent, GetFoundationMessageText(1355));
    if (program.isEmpty())
        return;
    if (host)
        host->AddOpenWithProgram(program);
    if (!files.isEmpty())
        CFolderPane::StartProgramWithFiles(program, files);
}

} // namespace PhotoPaneTools
