// CFrameSideWindowCommands: the lookups the page views and panes make of the
// organizer pane's data.

#include "frame/CFrameSideWindowCommands.h"

#include "foundation/CQVXOrgThumbnailData.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IFrameOrganizerPane.h"
#include "frame/IFramePageWindowList.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"

// The page's name is turned into its position in the organizer's page combo, and the same position
// picks the list in the project, so the two must keep one order. The caller only borrows the list.
CKD_ThumbnailDataManager* CFrameSideWindowCommands::GetActivePageThumbData() const
{
    const QString page = m_pages.GetActivePageName();
    const CProject* book = m_book.GetProject();
    if (page.isEmpty() || !book || !m_organizerPane)
        return nullptr;
    const int index = m_organizerPane->FindPageInCombo(page);
    // An index past the project's lists gives null too: with three lists, 3 is refused.
    if (index < 0 || size_t(index) >= book->pageOrganizerLists.size())
        return nullptr;
    return book->pageOrganizerLists[size_t(index)].get();
}

double CFrameSideWindowCommands::GetOrganizerImageAngle(const QString& path) const
{
    CKD_ThumbnailDataManager* list = m_organizerPane ? m_organizerPane->GetThumbnailList() : nullptr;
    if (!list || list->GetCount() == 0)
        return 0.0;
    // 0.0 also stands for no match, so a caller cannot tell an unknown photo from an unturned one.
    double angle = 0.0;
    m_organizerPane->LockList();
    for (int i = 0; i < list->GetCount(); ++i) {
        const auto* item = dynamic_cast<const CQVXOrgThumbnailData*>(list->GetAt(i));
        if (!item)
            continue;
        // A photo placed from its project copy is found by the copy too.
        if (item->m_path.compare(path, Qt::CaseInsensitive) == 0
            || (!item->m_workingCopy.isEmpty() && item->m_workingCopy.compare(path, Qt::CaseInsensitive) == 0)) {
            // Leaves by break and not by return, so that the unlock below is reached.
            angle = item->m_rotation;
            break;
        }
    }
    m_organizerPane->UnlockList();
    return angle;
}
