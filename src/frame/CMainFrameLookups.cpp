// CMainFrame: the lookups other windows make of the page being edited and of
// the organizer pane's data.

#include "frame/CMainFrame.h"

#include "editor/CDocumentWnd.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "frame/IFrameOrganizerPane.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The page window the frame's MDI area holds as its current child, also
// while another top-level window (the organizer) has the focus.
const CDocumentWnd* CurrentPageWindow(const QMdiArea* area)
{
    const QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    return sub ? dynamic_cast<const CDocumentWnd*>(sub->widget()) : nullptr;
}

} // namespace

QString CMainFrame::GetActivePageName() const
{
    const CDocumentWnd* window = CurrentPageWindow(m_mdiArea);
    return window ? window->GetPageName() : QString();
}

CKD_ThumbnailDataManager* CMainFrame::GetActivePageThumbData() const
{
    const CDocumentWnd* window = CurrentPageWindow(m_mdiArea);
    const CProject* book = GetProject();
    if (!window || !book || !m_organizerPane)
        return nullptr;
    const int index = m_organizerPane->FindPageInCombo(window->GetPageName());
    if (index < 0 || size_t(index) >= book->pageOrganizerLists.size())
        return nullptr;
    return book->pageOrganizerLists[size_t(index)].get();
}

double CMainFrame::GetOrganizerImageAngle(const QString& path) const
{
    CKD_ThumbnailDataManager* list = m_organizerPane ? m_organizerPane->GetThumbnailList() : nullptr;
    if (!list || list->GetCount() == 0)
        return 0.0;
    double angle = 0.0;
    m_organizerPane->LockList();
    for (int i = 0; i < list->GetCount(); ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(list->GetAt(i));
        if (!item)
            continue;
        // A photo placed from its project copy is found by the copy too.
        if (item->m_path.compare(path, Qt::CaseInsensitive) == 0
            || (!item->m_workingCopy.isEmpty() && item->m_workingCopy.compare(path, Qt::CaseInsensitive) == 0)) {
            angle = item->m_rotation;
            break;
        }
    }
    m_organizerPane->UnlockList();
    return angle;
}
