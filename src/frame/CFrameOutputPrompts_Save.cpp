// CFrameOutputPrompts: the page-template, box and guide-line save dialogs
// for the active page, each starting in the folder its pane shows.

#include "frame/CFrameOutputPrompts.h"

#include "dialogs/project/CDialogOutputBox.h"
#include "dialogs/project/CDialogOutputGuideLine.h"
#include "dialogs/project/CDialogOutputPageTemplate.h"
#include "editor/CQVXImageWnd.h"
#include "foundation/AppFolders.h"
#include "frame/CMainFrame.h"
#include "model/CQVXLayerManager.h"
#include "panes/CBoxPane.h"
#include "panes/CGuideLinePane.h"
#include "panes/CPageTemplatePane.h"
#include "ui/UiServices.h"

#include <QDockWidget>

namespace {

// The folder the pane of that type shows; empty (the dialog's root) without
// a main frame or pane.
template <class TPane>
QString PaneFolder(QWidget* frame)
{
    if (!frame)
        return QString();
    // The first matching pane among the frame's direct children decides; further panes of the same
    // type are not asked.
    for (QDockWidget* dock : frame->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* pane = dynamic_cast<TPane*>(dock))
            return pane->GetCurrentFolder();
    return QString();
}

} // namespace

// The dialog only collects path, title and option, which are copied out on OK; on Cancel the
// output stays as it was.
bool CFrameOutputPrompts::AskPageTemplateOutput(CQVXLayerManagerList&, CQVXLayerManager& state,
                                                TPageTemplateOutput* output)
{
    CDialogOutputPageTemplate dialog(state.GetPageSpec(), &state, GetAppFolderPath(APPFOLDER_PAGETPL), m_parent);
    dialog.SetStartFolder(PaneFolder<CPageTemplatePane>(m_parent));
    if (dialog.DoModal() != IDOK)
        return false;
    output->path = dialog.m_strFilePath;
    output->title = dialog.m_strTemplateName;
    output->check = dialog.m_nTemplateOption;
    return true;
}

// True does not always mean that a box was saved: a cancelled dialog also answers true if folders
// were changed in it, since the box list on disk may then differ from what a pane shows.
bool CFrameOutputPrompts::RunOutputBox(CQVXLayerManagerList&, CQVXLayerManager& state)
{
    CDialogOutputBox dialog(state.GetPageSpec(), &state, GetAppFolderPath(APPFOLDER_TEMPLATE), m_boxLibrary,
                            m_parent);
    dialog.SetStartFolder(PaneFolder<CBoxPane>(m_parent));
    const bool saved = dialog.DoModal() == IDOK;
    return saved || dialog.FoldersChanged();
}

// The caller's guide set is passed by address and not copied here, so it must stay alive while the
// dialog is open. The return value follows the same rule as for the box output.
bool CFrameOutputPrompts::RunOutputGuideLine(CQVXLayerManagerList&, CQVXLayerManager& state,
                                             TQVXGuideLineSet& guides)
{
    CDialogOutputGuideLine dialog(state.GetPageSpec(), &state, &guides, GetAppFolderPath(APPFOLDER_GUIDELINE),
                                  m_parent);
    dialog.SetStartFolder(PaneFolder<CGuideLinePane>(m_parent));
    // The ruler unit comes from the active page view, which only a main frame can supply. With
    // another parent, a null one or no active view, the dialog keeps its own unit.
    const auto* frame = dynamic_cast<const CMainFrame*>(m_parent);
    if (const CQVXImageWnd* view = frame ? frame->GetActiveEditView() : nullptr)
        dialog.SetPageUnit(view->GetRulerUnit());
    const bool saved = dialog.DoModal() == IDOK;
    return saved || dialog.FoldersChanged();
}
