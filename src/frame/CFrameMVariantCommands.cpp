/*
 * Loads the page data of a book in whole, by choice or page by page, and keeps a not-loaded mark
 * for its pages. The guide posts the request for one of the two larger loads or marks every page;
 * a finished load clears the marks of its pages and then sets them again for those that failed. A
 * cancelled one marks what the page states show as unread. SetPageNotLoaded is the one place that
 * sets a mark, and it keeps the page's current state and the page list in step. The book's
 * allPagesLoaded is set separately by the loads.
 */
#include "frame/CFrameMVariantCommands.h"

#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "frame/IFrameBookDialogs.h"
#include "frame/IFrameOpenDialogs.h"
#include "frame/IFrameMVariantHost.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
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

// Serves both as the bar's range and as the end position given to the load, so positions reach the
// bar unscaled.
constexpr int kBarEnd = 1000;

// Hands the load's positions to the progress window, which is not owned and must exist for as long
// as positions arrive.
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

// Changes only the current state in the page's undo history; a page without states, or whose state
// is of another type, is left alone.
void SetStateLoaded(CProject& book, int page, int loaded)
{
    CQVXLayerManagerList* history = book.GetPageHistory(page);
    if (!history || history->GetStateCount() == 0)
        return;
    if (auto* state = dynamic_cast<CQVXLayerManager*>(history->GetStateForChange(history->GetCurrentIndex())))
        state->status.pageLoad = loaded;
}

// A page without a current state counts as not loaded, so a cancelled load marks it too.
bool IsStateLoaded(const CProject& book, int page)
{
    const CQVXLayerManager* state = book.GetCurrentState(page);
    return state && state->status.pageLoad != 0;
}

} // namespace

// A page without an entry counts as loaded: with marks for 4 pages, page 4 gives false. The same
// holds for every page when the marks belong to another book.
bool CFrameMVariantCommands::IsPageNotLoaded(int page) const
{
    const CProject* book = m_host.GetProject();
    return book && book == m_notLoadedBook && page >= 0 && size_t(page) < m_pageNotLoaded.size()
        && m_pageNotLoaded[size_t(page)] != 0;
}

// Marks are tied to their book by address alone. Attaching the same book again keeps them; another
// book or null drops them.
void CFrameMVariantCommands::OnBookAttached(const CProject* book)
{
    if (book != m_notLoadedBook) {
        m_notLoadedBook = nullptr;
        m_pageNotLoaded.clear();
    }
}

void CFrameMVariantCommands::SetPageNotLoaded(int page, bool notLoaded)
{
    CProject* book = m_host.GetProject();
    if (!book || page < 0 || page >= book->GetPageCount())
        return;
    // The marks belong to the book they were set for.
    if (m_notLoadedBook != book) {
        // The first call for a book, even one that clears a mark, starts with all its pages
        // unmarked.
        m_notLoadedBook = book;
        m_pageNotLoaded.assign(size_t(book->GetPageCount()), 0);
    }
    // Pages may have been added since the marks were made; the new entries start unmarked, and the
    // write below stays in range.
    if (m_pageNotLoaded.size() < size_t(book->GetPageCount()))
        m_pageNotLoaded.resize(size_t(book->GetPageCount()), 0);
    m_pageNotLoaded[size_t(page)] = notLoaded ? 1 : 0;
    SetStateLoaded(*book, page, notLoaded ? 0 : 1);
    // The page list veils the page while its data is not loaded.
    m_host.MarkPageNotLoaded(page, notLoaded);
}

// Opens the lowest page without a mark, and no window when every page has one.
void CFrameMVariantCommands::OpenFirstLoadedPage()
{
    const CProject* book = m_host.GetProject();
    if (!book)
        return;
    for (int page = 0; page < book->GetPageCount(); ++page)
        if (!IsPageNotLoaded(page)) {
            m_host.OpenPageWindow(page);
            return;
        }
}

// A cancelled load keeps the book: the pages it did not read are marked.
void CFrameMVariantCommands::MarkUnreadPages()
{
    CProject* book = m_host.GetProject();
    if (!book)
        return;
    // Goes by the page states and not by the marks, since the callers come here before they have
    // updated the marks for the cancelled load.
    for (int page = 0; page < book->GetPageCount(); ++page)
        if (!IsStateLoaded(*book, page))
            SetPageNotLoaded(page, true);
    book->allPagesLoaded = 0;
}

void CFrameMVariantCommands::OnMProjectGuide()
{
    CProject* book = m_host.GetProject();
    if (!book || !m_openDialogs)
        return;
    // A book type that converts loads everything at once.
    if (book->bookType.convert) {
        m_host.PostFrameRequest(WM_QVX_MPROJECTOPENALL);
        return;
    }
    switch (m_openDialogs->AskMultiGuide()) {
    case 0:
        m_host.PostFrameRequest(WM_QVX_MPROJECTOPENALL);
        break;
    case 1:
        m_host.PostFrameRequest(WM_QVX_MPROJECTSELECTPAGES);
        break;
    default:
        // Any other answer reads nothing: the book stays open with every page marked, and
        // OnLoadPageData can read single pages later.
        for (int page = 0; page < book->GetPageCount(); ++page)
            SetPageNotLoaded(page, true);
        break;
    }
}

void CFrameMVariantCommands::OnMProjectOpenAll()
{
    CProject* book = m_host.GetProject();
    if (!book || !m_bookDialogs)
        return;
    const TProjectLoadResult result = m_bookDialogs->RunPageLoad(kProjectModeLoadAllPages, *book, {});
    // The frame may hold another book, or none, once the load returns; the old pointer is then
    // only compared and not used.
    if (m_host.GetProject() != book)
        return;
    if (!result.done) {
        MarkUnreadPages();
        return;
    }
    // All marks are cleared first and the failed pages marked after, so the order matters. With 5
    // pages and failures 0 and 2, pages 1, 3 and 4 end unmarked and the window opens on page 1.
    for (int page = 0; page < book->GetPageCount(); ++page)
        SetPageNotLoaded(page, false);
    if (result.failedPages.empty()) {
        book->allPagesLoaded = 1;
        m_host.OpenPageWindow(0);
        return;
    }
    for (int page : result.failedPages)
        SetPageNotLoaded(page, true);
    book->allPagesLoaded = 0;
    OpenFirstLoadedPage();
}

void CFrameMVariantCommands::OnMProjectSelectPages()
{
    CProject* book = m_host.GetProject();
    if (!book || !m_bookDialogs || !m_openDialogs)
        return;
    std::vector<int> chosen;
    std::vector<int> remaining;
    m_openDialogs->AskMultiPages(*book, &chosen, &remaining);
    // Marked before the load runs, so the pages left out are already veiled while the chosen ones
    // are read.
    for (int page : remaining)
        SetPageNotLoaded(page, true);
    book->allPagesLoaded = remaining.empty() ? 1 : 0;
    if (chosen.empty())
        return;

    const TProjectLoadResult result = m_bookDialogs->RunPageLoad(kProjectModeLoadChosenPages, *book, chosen);
    if (m_host.GetProject() != book)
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
        // The chosen pages need not be in order: for 4, 2, 3 page 2 opens. The list is not empty
        // here, so there is a smallest one.
        m_host.OpenPageWindow(*std::min_element(chosen.begin(), chosen.end()));
        return;
    }
    for (int page : result.failedPages)
        SetPageNotLoaded(page, true);
    book->allPagesLoaded = 0;
    OpenFirstLoadedPage();
}

void CFrameMVariantCommands::OnLoadPageData(const std::vector<DWORD>& pages)
{
    CProject* book = m_host.GetProject();
    if (!book)
        return;
    const QDir folder = QFileInfo(book->projectFilePath).absoluteDir();
    for (DWORD index : pages) {
        const int page = int(index);
        // Pages already loaded are skipped, so a page listed twice is read once if the first read
        // succeeds.
        if (!IsPageNotLoaded(page))
            continue;
        // The name comes from the book file: it may name a file in the
        // book's folder only; any other counts as a missing page file.
        const QString name = book->bookSpec.GetPageLabel(page) + QStringLiteral(".qvpage");
        if (!IsValidFileName(name, VALIDNAME_WHOLE_TEXT))
            continue;
        const QString path = folder.filePath(name);
        // Without its file the page keeps its mark, and the loop goes on with the next one.
        if (!QFileInfo(path).isFile())
            continue;

        auto progress = std::make_unique<CQVXProgressDlg>();
        progress->Create();
        progress->SetCaptionById(kMsgProgressReadingPageData);
        progress->SetTextById(kMsgProgressWait);
        progress->m_progress->setRange(0, kBarEnd);
        progress->m_progress->setValue(0);
        progress->show();
        progress->Pump();
        CPageLoadBar bar(*progress);
        const QString error = book->LoadPageDataFile(path, {page}, &bar, 0, kBarEnd, false, false);
        if (!error.isEmpty()) {
            // The progress window is closed before the error is shown. The bar still refers to it,
            // but is not used again in this round.
            progress.reset();
            m_host.ShowErrorText(error);
            continue;
        }
        SetPageNotLoaded(page, false);
        book->TrimPageUndoHistory(page);
        progress->m_progress->setValue(kBarEnd);
        progress->Pump();
    }
    bool anyMarked = false;
    // Counted over the whole book, as pages outside this request may still be marked: with 3 and 5
    // marked and only 3 read, the book stays not fully loaded.
    for (int page = 0; page < book->GetPageCount(); ++page)
        anyMarked = anyMarked || IsPageNotLoaded(page);
    book->allPagesLoaded = anyMarked ? 0 : 1;
}
