// New folder tabs (the menu's and the synchronous one) and the box pane's caption.
#include "frame/CMainFrame.h"
#include "frame/CFrameFolderPanes.h"

#include "frame/FrameMenus.h"
#include "frame/FramePanes.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameFolders.h"
#include "frame/IFrameOptions.h"
#include "panes/BoxChoice.h"
#include "panes/CFolderPane.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"

#include <QDockWidget>

namespace {

// A side outside the four gives NoDockWidgetArea, which OpenNewFolderTab replaces with the right
// area.
Qt::DockWidgetArea FolderArea(DWORD side)
{
    switch (side) {
    case PANESIDE_LEFT: return Qt::LeftDockWidgetArea;
    case PANESIDE_RIGHT: return Qt::RightDockWidgetArea;
    case PANESIDE_BOTTOM: return Qt::BottomDockWidgetArea;
    case PANESIDE_TOP: return Qt::TopDockWidgetArea;
    default: return Qt::NoDockWidgetArea;
    }
}

} // namespace

void CMainFrame::AddFolderTab()
{
    OpenNewFolderTab(true);
}

// Follows a plan with three outcomes: another pane opens the tab itself, no pane is free and
// nothing happens, or a free pane is taken out of its old tab group, given a folder and docked,
// tabbed with the target if there is one.
void CMainFrame::OpenNewFolderTab(bool synchronous)
{
    const TNewFolderTabPlan plan = PlanNewFolderTab(m_options.IsPaletteLocked(), m_folderPool->States(), m_folderTabs);
    if (plan.delegateTo >= 0) {
        // A locked group opens its own tab on the Pictures folder.
        CFolderPane* owner = m_folderPanes[size_t(plan.delegateTo)];
        // A sent message is handled before this call returns, so a synchronous caller finds the
        // tab opened; a posted one waits for the event loop. The two ways use different command
        // numbers.
        if (synchronous)
            SendAppMessage(owner, WM_COMMAND, CFolderPane::ID_NEWTAB_FROM_FRAME);
        else
            PostAppMessage(owner, WM_COMMAND, CFolderPane::ID_NEWTAB);
        return;
    }
    if (plan.pane < 0)
        return;
    CFolderPane* pane = m_folderPanes[size_t(plan.pane)];
    CFolderPane* target = plan.target >= 0 ? m_folderPanes[size_t(plan.target)] : nullptr;

    // The free pane may still sit in the tab group it was closed in. Qt
    // names a hidden dock's group only to its shown members.
    QList<QDockWidget*> group;
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        if (dock != pane && !dock->isHidden() && tabifiedDockWidgets(dock).contains(pane)) {
            // Qt's list leaves out the dock it was asked for, so that dock is put in front and the
            // pane taken out. For A, B and the pane, asking A gives B and the pane, and the group
            // becomes A, B.
            group = tabifiedDockWidgets(dock);
            group.removeAll(pane);
            group.prepend(dock);
            break;
        }
    // The size counts the pane itself again: the group A, B is passed as 3. Zero means the pane
    // was in no group.
    const TOldGroupRelease release =
        PlanOldGroupRelease(group.isEmpty() ? 0 : int(group.size()) + 1, target != nullptr, synchronous);
    // removeDockWidget also hides the pane; show() at the end brings it back.
    if (release.hideSelf || release.detachSelf)
        removeDockWidget(pane);
    if (release.hideOther) {
        QDockWidget* other = group.first();
        removeDockWidget(other);
        other->hide();
    }

    const QString pictures = m_folders.GetPicturesFolder();
    if (!pictures.isEmpty())
        pane->SetFolder(pictures);
    SendAppMessage(this, WM_QVX_FOLDERPANEACTIVATED, WPARAM(pane));
    if (target) {
        tabifyDockWidget(target, pane);
    } else {
        const Qt::DockWidgetArea area = FolderArea(m_layout.SideOf(PANEKIND_FOLDER));
        addDockWidget(area == Qt::NoDockWidgetArea ? Qt::RightDockWidgetArea : area, pane);
    }
    pane->show();
    pane->raise();
}

// Only a box pane standing alone gets the counts in its caption; one that shares a tab group is
// left alone.
void CMainFrame::UpdateBoxPaneTitle(int firstCount, int secondCount)
{
    const QList<CDockablePaneWithThumb*> panes = PanesOfKind(PANEKIND_BOX);
    if (panes.isEmpty() || !tabifiedDockWidgets(panes.first()).isEmpty())
        return;
    panes.first()->setWindowTitle(BoxPaneCaption(FrameMessageText(m_options, 101), FrameMessageText(m_options, 405),
                                               firstCount, secondCount));
}
