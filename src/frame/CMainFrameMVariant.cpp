// CMainFrame: M-variant books, whose pages live in page files beside the
// book file: the guide after the open, the load of every or of the chosen
// pages, and the load of single pages just before their windows open.

#include "frame/CMainFrame.h"

#include "frame/CFramePagePane.h"

#include "foundation/StringFunctions.h"
#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameOpenDialogs.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"
#include "project/TQVXProjectThreadParam.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

#include <algorithm>

namespace {

constexpr int kPageLoadCaption = 22110;
constexpr int kPageLoadText = 22109;
// The bar's range and the end position given to LoadPageDataFile are the same number, so a
// finished load fills the bar exactly.
constexpr int kBarEnd = 1000;

// Passes load positions to the window and pumps after each, so that it repaints while the load
// keeps the thread busy. It holds only a reference: the window must live as long as positions are
// reported.
class CPageLoadBar : public IRestoreProgress {
public:
    explicit CPageLoadBar(CQVXProgressDlg& window) : m_window(window) {}
    void SetRestoreProgress(int position) override
    {
        m_window.m_progress->setValue(position);
        m_window.Pump();
    }

private:
    CQVXProgressDlg& m_window;
};

// Marks only the current state in the page's undo history. A page without a history, or with an
// empty one, is left alone.
void SetStateLoaded(CProject& book, int page, int loaded)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    if (!history || history->GetStateCount() == 0)
        return;
    if (auto* state = dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex())))
        state->pageLoad = loaded;
}

// A page without a current state counts as not loaded.
bool IsStateLoaded(const CProject& book, int page)
{
    const CQVXLayerManager* state = book.GetCurrentState(page);
    return state && state->pageLoad != 0;
}

} // namespace

// Everything without a mark counts as loaded: a page outside the list, and each page of a book
// other than the one the marks were set for.
bool CMainFrame::IsPageNotLoaded(int page) const
{
    const CProject* book = GetProject();
    return book && book == m_notLoadedBook && page >= 0 && size_t(page) < m_pageNotLoaded.size()
        && m_pageNotLoaded[size_t(page)] != 0;
}

// Keeps three things in step: the frame's mark, the page state's pageLoad, which has the opposite
// sense, and the veil in the page list. Change the mark through here only, or they drift apart. It
// always works on the current book.
void CMainFrame::SetPageNotLoaded(int page, bool notLoaded)
{
    CProject* book = GetProject();
    if (!book || page < 0 || page >= book->GetPageCount())
        return;
    // The marks belong to the book they were set for.
    if (m_notLoadedBook != book) {
        m_notLoadedBook = book;
        m_pageNotLoaded.assign(size_t(book->GetPageCount()), 0);
    }
    // Pages added since the marks were made start unmarked, that is, as loaded.
    if (m_pageNotLoaded.size() < size_t(book->GetPageCount()))
        m_pageNotLoaded.resize(size_t(book->GetPageCount()), 0);
    m_pageNotLoaded[size_t(page)] = notLoaded ? 1 : 0;
    SetStateLoaded(*book, page, notLoaded ? 0 : 1);
    // The page list veils the page while its data is not loaded.
    CFramePagePane::MarkPageNotLoaded(*this, page, notLoaded);
}

void CMainFrame::OpenFirstLoadedPage()
{
    const CProject* book = GetProject();
    if (!book)
        return;
    for (int page = 0; page < book->GetPageCount(); ++page)
        if (!IsPageNotLoaded(page)) {
            std::vector<DWORD> first{DWORD(page)};
            // The message carries the address of a local vector, so it has to be sent. A posted
            // one would be handled after the vector is gone.
            SendAppMessage(this, WM_QVX_PAGEWINDOWS, 0, LPARAM(&first));
            return;
        }
}

// A cancelled load keeps the book: the pages it did not read are marked.
void CMainFrame::MarkUnreadPages()
{
    CProject* book = GetProject();
    if (!book)
        return;
    // Goes by the page states, not by the marks, because a cancelled load may have read some pages
    // before it stopped.
    for (int page = 0; page < book->GetPageCount(); ++page)
        if (!IsStateLoaded(*book, page))
            SetPageNotLoaded(page, true);
    book->allPagesLoaded = 0;
}

// The answer 0 loads all pages, 1 lets the user choose, and any other loads none: each page is
// marked and can be read later by OnLoadPageData. The loads are posted, so this handler ends
// before they start.
void CMainFrame::OnMProjectGuide()
{
    CProject* book = GetProject();
    if (!book || !m_openDialogs)
        return;
    // A book type that converts loads everything at once.
    if (book->bookType.convert) {
        PostAppMessage(this, WM_QVX_MPROJECTOPENALL);
        return;
    }
    switch (m_openDialogs->AskMultiGuide()) {
    case 0:
        PostAppMessage(this, WM_QVX_MPROJECTOPENALL);
        break;
    case 1:
        PostAppMessage(this, WM_QVX_MPROJECTSELECTPAGES);
        break;
    default:
        for (int page = 0; page < book->GetPageCount(); ++page)
            SetPageNotLoaded(page, true);
        break;
    }
}

void CMainFrame::OnMProjectOpenAll()
{
    CProject* book = GetProject();
    if (!book || !m_bookDialogs)
        return;
    const TProjectLoadResult result = m_bookDialogs->RunPageLoad(kProjectModeLoadAllPages, *book, {});
    // The current book may have changed during the load. The marks would then go to the wrong
    // book, since SetPageNotLoaded asks for the current one itself, so nothing more is done.
    if (GetProject() != book)
        return;
    if (!result.done) {
        MarkUnreadPages();
        return;
    }
    // Clears all marks first, then sets those of the failed pages. With pages 0 and 3 of five
    // failed, 1, 2 and 4 end unmarked and page 1 is opened.
    for (int page = 0; page < book->GetPageCount(); ++page)
        SetPageNotLoaded(page, false);
    if (result.failedPages.empty()) {
        book->allPagesLoaded = 1;
        std::vector<DWORD> first{0};
        SendAppMessage(this, WM_QVX_PAGEWINDOWS, 0, LPARAM(&first));
        return;
    }
    for (int page : result.failedPages)
        SetPageNotLoaded(page, true);
    book->allPagesLoaded = 0;
    OpenFirstLoadedPage();
}

// Marks the pages left out before the load starts, so they are marked even when nothing is chosen
// or the load is cancelled.
void CMainFrame::OnMProjectSelectPages()
{
    CProject* book = GetProject();
    if (!book || !m_bookDialogs || !m_openDialogs)
        return;
    std::vector<int> chosen;
    std::vector<int> remaining;
    m_openDialogs->AskMultiPages(*book, &chosen, &remaining);
    for (int page : remaining)
        SetPageNotLoaded(page, true);
    // Set from the choice for now; a cancelled load or a failed page turns it back to 0 below.
    book->allPagesLoaded = remaining.empty() ? 1 : 0;
    if (chosen.empty())
        return;

    const TProjectLoadResult result = m_bookDialogs->RunPageLoad(kProjectModeLoadChosenPages, *book, chosen);
    if (GetProject() != book)
        return;
    if (!result.done) {
        MarkUnreadPages();
        return;
    }
    for (int page : chosen)
        SetPageNotLoaded(page, false);
    if (result.failedPages.empty()) {
        if (remaining.empty())
            book->allPagesLoaded = 1;
        // Opens the lowest chosen page whatever the order of the choice: 4, 2, 7 opens page 2. The
        // return on an empty choice above keeps min_element from giving an end iterator.
        std::vector<DWORD> first{DWORD(*std::min_element(chosen.begin(), chosen.end()))};
        SendAppMessage(this, WM_QVX_PAGEWINDOWS, 0, LPARAM(&first));
        return;
    }
    for (int page : result.failedPages)
        SetPageNotLoaded(page, true);
    book->allPagesLoaded = 0;
    OpenFirstLoadedPage();
}

// Each page is tried on its own. A bad name, a missing file or a load error leaves that page
// marked and goes on with the next, so one failure does not stop the others.
void CMainFrame::OnLoadPageData(const std::vector<DWORD>& pages)
{
    CProject* book = GetProject();
    if (!book)
        return;
    const QDir folder = QFileInfo(book->projectFilePath).absoluteDir();
    for (DWORD index : pages) {
        const int page = int(index);
        // Pages already loaded are not read again, which would put the file's data over the edited
        // page.
        if (!IsPageNotLoaded(page))
            continue;
        // The name comes from the book file: it may name a file in the
        // book's folder only; any other counts as a missing page file.
        const QString name = book->bookSpec.GetPageLabel(page) + QStringLiteral(".qvpage");
        // Has to come before the path is built: QDir::filePath returns an absolute name unchanged,
        // without the book's folder.
        if (!IsValidFileName(name, VALIDNAME_WHOLE_TEXT))
            continue;
        const QString path = folder.filePath(name);
        if (!QFileInfo(path).isFile())
            continue;

        auto progress = std::make_unique<CQVXProgressDlg>();
        progress->Create();
        progress->SetCaptionById(kPageLoadCaption);
        progress->SetTextById(kPageLoadText);
        progress->m_progress->setRange(0, kBarEnd);
        progress->m_progress->setValue(0);
        progress->show();
        progress->Pump();
        CPageLoadBar bar(*progress);
        const QString error = book->LoadPageDataFile(path, {page}, &bar, 0, kBarEnd, false, false);
        if (!error.isEmpty()) {
            // Closes the progress window before the message box opens. From here on bar refers to
            // a window that is gone and must not be used.
            progress.reset();
            if (IUiServices* services = GetUiServices())
                services->ShowMessageText(error, MB_OK);
            continue;
        }
        SetPageNotLoaded(page, false);
        book->TrimPageUndoHistory(page);
        progress->m_progress->setValue(kBarEnd);
        progress->Pump();
    }
    // Looks at all pages of the book, not just those asked for: after loading page 2 while page 5
    // is still marked, the book does not count as fully loaded.
    bool anyMarked = false;
    for (int page = 0; page < book->GetPageCount(); ++page)
        anyMarked = anyMarked || IsPageNotLoaded(page);
    book->allPagesLoaded = anyMarked ? 0 : 1;
}
