/*
 * Looks up the current book and the organizer pane through the main frame at each call and keeps
 * no pointer to them, so a change of book is seen at once. Without a frame, book or pane, reads
 * give an empty result and writes do nothing.
 */
#include "app/CAppFrameHooks.h"

#include "frame/CFramePhotoPanes.h"
#include "frame/CFrameSideWindowCommands.h"
#include "frame/CMainFrame.h"
#include "panes/COrganizerPane.h"
#include "project/CProject.h"

std::optional<TQVXBookSpecKey> CAppFrameHooks::GetActiveBookKey() const
{
    const CProject* book = m_frame ? m_frame->SideWindowCommands().GetCurrentProject() : nullptr;
    if (!book)
        return std::nullopt;
    // The key is a copy of the book's values; after SetActiveBookFinish it has to be asked for
    // again.
    TQVXBookSpecKey key;
    key.fileId = book->GetFileId();
    key.booktype = book->bookType.value;
    key.size = book->size.value;
    key.page = book->pageCount.value;
    key.finish = book->finish.value;
    key.colorspace = book->colorSpace.value;
    return key;
}

void CAppFrameHooks::SetActiveBookFinish(const QString& value, const QString& text)
{
    if (CProject* book = m_frame ? m_frame->SideWindowCommands().GetCurrentProject() : nullptr) {
        // GetActiveBookKey reports only the value, so value and text must name the same finish.
        book->finish.value = value;
        book->finish.text = text;
    }
}

QString CAppFrameHooks::GetOrganizerOriginalPath(const QString& copyPath) const
{
    const COrganizerPane* pane = m_frame ? CFramePhotoPanes::OrganizerPaneOf(*m_frame) : nullptr;
    return pane ? pane->GetOriginalPath(copyPath) : QString();
}
