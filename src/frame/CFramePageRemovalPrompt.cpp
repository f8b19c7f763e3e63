// The removal dialog of a conversion over the book's pages of one kind.

#include "frame/CFrameConvertPrompts.h"

#include "dialogs/CDialogDeletePage.h"
#include "panes/CQVXPageDelThumbnailWnd.h"
#include "ui/UiServices.h"

#include <QApplication>

#include <algorithm>

bool CFrameConvertPrompts::AskPagesToRemove(CProject& book, const QString& pageKind, int count, bool fromOrganizer,
                                            std::vector<WORD>* pages)
{
    // The organizer's strip of page cells is not part of the program yet.
    if (fromOrganizer || !pages)
        return false;
    CQVXPageDelThumbnailWnd list;
    CDialogDeletePage dialog(&book, pageKind, count, true, &list, QApplication::activeWindow());
    if (dialog.DoModal() != IDOK)
        return false;
    pages->clear();
    for (int page : dialog.m_arrResult)
        pages->push_back(WORD(page));
    std::sort(pages->begin(), pages->end());
    return true;
}
