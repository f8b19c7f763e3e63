/*
 * Keeps two records of the open page windows in step: a map from page name to window, and a list
 * running from least to most recently activated. Open, close and reorder requests enter through
 * OnPageWindows; activations and closings come back through OnPageActivated, possibly in the
 * middle of a request. Page numbers are checked against the book as it is at that moment and
 * turned into names for the lookup. The front of the list is the window given up at the limit, its
 * back the one treated as active.
 */
#include "frame/CPageWindowSet.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "frame/IFramePageWindowLimits.h"
#include "frame/IFrameQuestions.h"
#include "frame/IPageWindowHost.h"
#include "frame/IPageWindowPanes.h"
#include "model/CQVXLayerManagerList.h"
#include "project/CProject.h"
#include "shared/CKD_LayerManager.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <algorithm>

namespace {
constexpr WPARAM kActivated = 546;
constexpr WPARAM kClosing = 16;
} // namespace

void ReducePageHistory(CKD_LayerManagerList* history)
{
    if (!history)
        return;
    // Taken out before the states are removed, then pushed back as the only one. Without a current
    // state the history ends up empty.
    std::unique_ptr<CKD_LayerManager> current = history->GetCurrent(false);
    history->RemoveAllStates();
    if (current)
        history->Push(*current);
}

CPageWindowSet::CPageWindowSet(IPageWindowHost& host, IPageWindowPanes& panes, IFramePageWindowLimits& app,
                               IFrameQuestions& questions, BookSource book)
    : m_host(host), m_panes(panes), m_app(app), m_questions(questions), m_book(std::move(book))
{
}

bool CPageWindowSet::IsPageIndex(int page) const
{
    const CProject* book = m_book();
    return book && page >= 0 && page < book->GetPageCount();
}

// No book or an index outside it gives an empty name.
QString CPageWindowSet::GetPageName(int page) const
{
    return IsPageIndex(page) ? m_book()->bookSpec.GetPageName(page) : QString();
}

void CPageWindowSet::RemoveFromOrder(QObject* window)
{
    const auto it = std::find(m_order.begin(), m_order.end(), window);
    if (it != m_order.end())
        m_order.erase(it);
}

void CPageWindowSet::OnPageWindows(WPARAM kind, const std::vector<DWORD>& pages)
{
    switch (kind) {
    case kOpenPages: OpenPages(pages); break;
    case kClosePages: ClosePages(pages); break;
    case kRekeyPages: RekeyPages(pages); break;
    default: break;
    }
}

void CPageWindowSet::OpenPages(std::span<const DWORD> pages)
{
    bool created = false;
    for (const DWORD entry : pages) {
        // A value too large for int turns negative here and fails the index check.
        const int page = int(entry);
        if (!IsPageIndex(page))
            continue;
        const QString name = GetPageName(page);
        if (QObject* open = m_windows.value(name)) {
            m_host.ActivatePageWindow(open);
            continue;
        }
        if (!m_host.IsPageListed(page))
            continue;
        // Ends the whole request, not just this page; windows opened earlier in the loop stay, and
        // their categories are still reloaded below.
        if (!m_app.IsWorkingSetWithinLimit()) {
            m_questions.ShowMessage(kMsgWorkingSet, QString(), MB_OK | kFrameBoxWarning);
            break;
        }
        // The oldest window's own close handler reports its closing, which
        // takes it out of the map and the order.
        if (GetWindowCount() + 1 > m_app.GetPageWindowLimit() && !m_order.empty())
            m_host.ClosePageWindow(m_order.front());
        // An activation reported before the insert below finds no window under the name and is
        // ignored, so the pane updates are made here.
        QObject* window = m_host.CreatePageWindow(page);
        if (!window)
            continue;
        created = true;
        m_windows.insert(name, window);
        m_panes.ShowTemplatePanes(page);
        m_panes.ShowOrganizerPage(page);
        // An activation reported since the insert may have listed the window already; removing it
        // first keeps one entry per window.
        RemoveFromOrder(window);
        m_order.push_back(window);
        m_panes.SelectPageInPagePane(page);
    }
    if (created)
        m_panes.ReloadPageTemplateCategories();
}

void CPageWindowSet::ClosePages(const std::vector<DWORD>& pages)
{
    for (const DWORD entry : pages) {
        const int page = int(entry);
        if (!IsPageIndex(page))
            continue;
        CQVXLayerManagerList* history = m_book()->GetPageHistory(page);
        // Done for a page without an open window too. The pictures go last, after the window is
        // destroyed.
        ReducePageHistory(history);
        ClosePageWindow(GetPageName(page));
        if (history)
            history->RemoveAllPictures();
    }
}

void CPageWindowSet::ClosePageWindow(const QString& pageName)
{
    QObject* window = m_windows.value(pageName);
    if (!window)
        return;
    RemoveFromOrder(window);
    m_host.DestroyPageWindow(window);
    // Does nothing when a closing reported during the destruction has already removed the entry.
    m_windows.remove(pageName);
}

bool CPageWindowSet::CloseAllPageWindows(bool writeWorkCopies)
{
    m_panes.ClearPageTemplateList();
    // Keeps activations reported while windows disappear from refreshing the template list each
    // time.
    m_closingAll = true;
    CProject* book = m_book();
    // Every page's working copy in one replacement, its flushes gathered.
    const bool written = !book || !writeWorkCopies || book->SavePagesWorkCopy();
    // A failed write does not stop the closing; it only shows in the result.
    const int count = book ? book->GetPageCount() : 0;
    for (int page = 0; page < count; ++page) {
        CQVXLayerManagerList* history = book->GetPageHistory(page);
        ReducePageHistory(history);
        ClosePageWindow(GetPageName(page));
        if (history)
            history->RemoveAllPictures();
    }
    m_closingAll = false;
    return written;
}

void CPageWindowSet::RekeyPages(const std::vector<DWORD>& order)
{
    CProject* book = m_book();
    if (m_windows.isEmpty() || !book)
        return;
    const int count = book->GetPageCount();
    // Only a permutation of the book's pages says where every window went.
    if (int(order.size()) != count)
        return;
    // Inverts the list: order {2, 0, 1} gives {1, 2, 0}, so the window of old page 0 goes to
    // position 1. A repeated or out-of-range entry returns before anything has changed.
    std::vector<int> newPositionOf(size_t(count), -1);
    for (int j = 0; j < count; ++j) {
        const DWORD old = order[size_t(j)];
        if (old >= DWORD(count) || newPositionOf[old] >= 0)
            return;
        newPositionOf[old] = j;
    }

    // Names are looked up by position, so a window moves by being filed under the name at its new
    // position. The separate copy keeps one not yet moved from being overwritten.
    QHash<QString, QObject*> before;
    for (int i = 0; i < count; ++i)
        if (QObject* window = m_windows.value(GetPageName(i)))
            before.insert(GetPageName(i), window);
    m_windows.clear();
    for (int i = 0; i < count; ++i) {
        QObject* window = before.value(GetPageName(i));
        if (!window)
            continue;
        const int j = newPositionOf[size_t(i)];
        m_host.RebindPageWindow(window, j);
        m_windows.insert(GetPageName(j), window);
    }

    // The organizer lists move with their pages, within their own count.
    auto& lists = book->pageOrganizerLists;
    const size_t listCount = lists.size();
    // The lists may be fewer than the pages. With two lists, order {1, 0, 2} swaps them, while {2,
    // 0, 1} leaves them alone because its first entry has no list.
    bool movable = listCount <= order.size();
    for (size_t k = 0; k < listCount && movable; ++k)
        movable = order[k] < listCount;
    if (movable) {
        std::vector<std::unique_ptr<CKD_ThumbnailDataManager>> moved(listCount);
        std::vector<bool> taken(listCount, false);
        for (size_t k = 0; k < listCount && movable; ++k) {
            movable = !taken[order[k]];
            taken[order[k]] = true;
        }
        if (movable) {
            for (size_t k = 0; k < listCount; ++k)
                moved[k] = std::move(lists[order[k]]);
            lists = std::move(moved);
        }
    }

    // The activation order holds window pointers, so it survives the re-key; only the organizer
    // must follow the active window to its new page number.
    if (!m_order.empty()) {
        QObject* active = m_order.back();
        for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
            if (it.value() == active)
                for (int j = 0; j < count; ++j)
                    if (GetPageName(j) == it.key())
                        m_panes.ShowOrganizerPage(j);
    }
    if (!m_closingAll)
        m_panes.RefreshPageTemplateList();
}

void CPageWindowSet::OnPageActivated(WPARAM kind, int page)
{
    if (page < 0 || !IsPageIndex(page))
        return;
    const QString name = GetPageName(page);
    QObject* window = m_windows.value(name);
    if (!window)
        return;
    // Taken out for a closing as well as an activation; the latter appends it again at the back,
    // as the most recent.
    RemoveFromOrder(window);
    if (kind == kClosing) {
        m_windows.remove(name);
        if (m_windows.isEmpty())
            m_panes.ClearBoxPane();
    } else if (kind == kActivated) {
        m_panes.SelectPageInPagePane(page);
        m_panes.ShowTemplatePanes(page);
        if (!m_closingAll)
            m_panes.RefreshPageTemplateList();
        m_panes.ShowOrganizerPage(page);
        m_order.push_back(window);
    }
}

void CPageWindowSet::OnActivatePageWindow(int command)
{
    // The first id plus 2 means page 2, counted from 0. A page without an open window is not
    // opened here.
    const int page = command - ID_QVX_PAGE_WINDOW_FIRST;
    if (QObject* window = m_windows.value(GetPageName(page)))
        m_host.ActivatePageWindow(window);
}
