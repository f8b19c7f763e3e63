// The removal dialog of a conversion over the book's pages of one kind.

#include "frame/CFrameConvertPrompts.h"

#include "dialogs/CDialogDeletePage.h"
#include "frame/CMainFrame.h"
#include "organizer/CQVXOrgDelPageScrollWnd.h"
#include "panes/CQVXPageDelThumbnailWnd.h"
#include "ui/UiServices.h"

#include <QApplication>

#include <algorithm>

namespace {

// Runs the choice over the list; the chosen pages in book order.
bool RunRemovalChoice(CDialogDeletePage& dialog, std::vector<WORD>* pages)
{
    if (dialog.DoModal() != IDOK)
        return false;
    pages->clear();
    for (int page : dialog.m_arrResult)
        pages->push_back(WORD(page));
    std::sort(pages->begin(), pages->end());
    return true;
}

} // namespace

bool CFrameConvertPrompts::AskPagesToRemove(CProject& book, const QString& pageKind, int count, bool fromOrganizer,
                                            std::vector<WORD>* pages)
{
    if (!pages)
        return false;
    IUiServices* ui = m_frame ? m_frame->GetEditUi() : nullptr;
    if (fromOrganizer) {
        // While the organizer runs, the pages show as its strip of page cells.
        CQVXOrgDelPageScrollWnd list;
        CDialogOrgDeletePage dialog(&book, pageKind, count, true, &list, ui, QApplication::activeWindow());
        return RunRemovalChoice(dialog, pages);
    }
    CQVXPageDelThumbnailWnd list;
    CDialogDeletePage dialog(&book, pageKind, count, true, &list, ui, QApplication::activeWindow());
    return RunRemovalChoice(dialog, pages);
}
