// Selection operations of the thumbnail window. Flags change under the data
// lock; notifications and repaints happen after it is released, since a
// repaint reads the items under the same lock.

#include "shared/widgets/CKD_ThumbnailWnd.h"

#include "shared/widgets/ThumbnailGridRules.h"

#include "platform/Geometry.h"

namespace {

// Changes and reports which thumbnails are selected, by index, path, rectangle or mouse click. The
// selection lives in each item's m_selected flag, while m_focusIndex separately holds the focused
// position. Most operations first leave early when the window is uninitialized or empty, which
// also rules out a missing data manager, then change flags, repaint on request and tell the
// parent. Not all of them notify, so callers must check which ones do. A left click instead works
// on a snapshot of the flags that is written back afterwards.
bool Intersects(const RECT& a, const RECT& b)
{
    // The comparisons are strict, so rectangles that merely share an edge don't meet: with a.right
    // = 10 and b.left = 10, 10 < 10 fails. A rectangle of zero width still meets a cell when it
    // lies strictly inside it.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

// Takes no lock and doesn't check m_dataManager: callers hold m_dataLock and have already found
// the list non-empty. Later items with the same path are not reached.
CKD_ThumbnailData* CKD_ThumbnailWnd::FirstItemWithPath(const QString& path) const
{
    for (int i = 0; i < m_dataManager->GetCount(); ++i) {
        CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        if (item && item->m_path == path)
            return item;
    }
    return nullptr;
}

void CKD_ThumbnailWnd::Redraw()
{
    // repaint() paints before it returns, whereas update() would only schedule the painting.
    viewport()->repaint();
}

// Returns whether any flag changed, and notifies only then. Focus goes to the first item even if
// everything was already selected, and to -1 when the call is turned down.
bool CKD_ThumbnailWnd::SelectAll(bool redraw)
{
    m_focusIndex = -1;
    if (!m_initialized || GetItemCount() == 0)
        return false;
    bool changed = false;
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; i < m_dataManager->GetCount(); ++i) {
            CKD_ThumbnailData* item = m_dataManager->GetAt(i);
            if (item && !item->m_selected) {
                item->m_selected = true;
                changed = true;
            }
        }
    }
    m_focusIndex = 0;
    if (changed) {
        if (redraw)
            Redraw();
        NotifyParent(THUMBN_SELCHANGED, true);
    }
    return changed;
}

// With hitsOnly, items that meet the rectangle are added to the selection; without it, the
// selection becomes exactly those items. In that second case a rectangle that hits nothing clears
// the selection and may redraw, yet returns false and sends no notification.
bool CKD_ThumbnailWnd::SelectItemsInRect(const RECT* rect, bool redraw, bool hitsOnly, bool clientCoordinates)
{
    if (!rect || !m_initialized || GetItemCount() == 0)
        return false;
    bool any = false;
    int firstHit = -1;
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; i < m_dataManager->GetCount(); ++i) {
            CKD_ThumbnailData* item = m_dataManager->GetAt(i);
            if (!item)
                continue;
            RECT cell;
            GetItemRect(&cell, i);
            // The cell is converted to the space rect is given in, as the two can be compared only
            // in the same coordinates.
            if (!clientCoordinates)
                cell = ClientToLayoutRect(cell);
            const bool meets = Intersects(cell, *rect);
            if (meets && firstHit < 0)
                firstHit = i;
            if (hitsOnly) {
                if (meets)
                    item->m_selected = true;
            } else {
                item->m_selected = meets;
            }
            any = any || meets;
        }
    }
    // Focus moves to the lowest index hit and stays put when nothing was hit.
    if (firstHit >= 0)
        m_focusIndex = firstHit;
    if (hitsOnly && !any)
        return false;
    if (redraw)
        Redraw();
    if (any)
        NotifyParent(THUMBN_SELCHANGED, true);
    return any;
}

// With add, selects one more item and returns true only if it was not selected before. Without
// add, index becomes the sole selection, and an index that matches no item clears it; this form
// returns false and doesn't notify, so a caller can't read the result as failure.
bool CKD_ThumbnailWnd::SelectItem(int index, bool redraw, bool add)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    {
        std::lock_guard lock(m_dataLock);
        if (add) {
            CKD_ThumbnailData* item = m_dataManager->GetAt(index);
            if (!item || item->m_selected)
                return false;
            item->m_selected = true;
        } else {
            for (int i = 0; i < m_dataManager->GetCount(); ++i) {
                if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                    item->m_selected = i == index;
            }
        }
    }
    if (redraw)
        Redraw();
    if (add)
        NotifyParent(THUMBN_SELCHANGED, true);
    return add;
}

// Returns whether an item went from unselected to selected, and notifies only then. With add only
// the first item of that path is selected; without it every item of that path is, and all others
// are cleared.
bool CKD_ThumbnailWnd::SelectItemByPath(const QString& path, bool redraw, bool add)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    bool newlySelected = false;
    {
        std::lock_guard lock(m_dataLock);
        if (add) {
            if (CKD_ThumbnailData* item = FirstItemWithPath(path)) {
                newlySelected = !item->m_selected;
                item->m_selected = true;
            }
        } else {
            for (int i = 0; i < m_dataManager->GetCount(); ++i) {
                if (CKD_ThumbnailData* item = m_dataManager->GetAt(i)) {
                    const bool match = item->m_path == path;
                    // Has to be worked out before the next line overwrites the old flag.
                    newlySelected = newlySelected || (match && !item->m_selected);
                    item->m_selected = match;
                }
            }
        }
    }
    if (!add || newlySelected) {
        if (redraw)
            Redraw();
        if (newlySelected)
            NotifyParent(THUMBN_SELCHANGED, true);
    }
    return newlySelected;
}

// Adds to the selection without clearing it, ignores unknown paths and sends no notification, so
// telling the parent is up to the caller. With redrawOnlyOnChange false, it redraws even if
// nothing changed.
bool CKD_ThumbnailWnd::SelectItemsByPath(const QStringList* paths, bool redraw, bool redrawOnlyOnChange)
{
    if (!paths || !m_initialized || GetItemCount() == 0)
        return false;
    bool changed = false;
    {
        std::lock_guard lock(m_dataLock);
        for (const QString& path : *paths) {
            if (CKD_ThumbnailData* item = FirstItemWithPath(path)) {
                changed = changed || !item->m_selected;
                item->m_selected = true;
            }
        }
    }
    if (redraw && (changed || !redrawOnlyOnChange))
        Redraw();
    return changed;
}

// Returns whether anything had been selected. The parent is not notified.
bool CKD_ThumbnailWnd::DeselectAll(bool redraw)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    bool changed = false;
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; i < m_dataManager->GetCount(); ++i) {
            CKD_ThumbnailData* item = m_dataManager->GetAt(i);
            if (item && item->m_selected) {
                item->m_selected = false;
                changed = true;
            }
        }
    }
    if (changed && redraw)
        Redraw();
    return changed;
}

bool CKD_ThumbnailWnd::ToggleItemSelection(int index, bool redraw)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    {
        std::lock_guard lock(m_dataLock);
        CKD_ThumbnailData* item = m_dataManager->GetAt(index);
        if (!item)
            return false;
        item->m_selected = !item->m_selected;
    }
    if (redraw)
        Redraw();
    NotifyParent(THUMBN_SELCHANGED, true);
    return true;
}

bool CKD_ThumbnailWnd::ToggleItemSelectionByPath(const QString& path, bool redraw)
{
    const QStringList paths{path};
    return ToggleItemsSelectionByPath(&paths, redraw);
}

bool CKD_ThumbnailWnd::ToggleItemsSelectionByPath(const QStringList* paths, bool redraw)
{
    if (!paths || !m_initialized || GetItemCount() == 0)
        return false;
    bool any = false;
    {
        std::lock_guard lock(m_dataLock);
        for (const QString& path : *paths) {
            if (CKD_ThumbnailData* item = FirstItemWithPath(path)) {
                // A path listed twice is toggled twice and ends as it began, though the call still
                // notifies and returns true.
                item->m_selected = !item->m_selected;
                any = true;
            }
        }
    }
    if (any) {
        if (redraw)
            Redraw();
        NotifyParent(THUMBN_SELCHANGED, true);
    }
    return any;
}

bool CKD_ThumbnailWnd::InvertSelection(bool redraw)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    {
        std::lock_guard lock(m_dataLock);
        for (int i = 0; i < m_dataManager->GetCount(); ++i) {
            if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
                item->m_selected = !item->m_selected;
        }
    }
    if (redraw)
        Redraw();
    NotifyParent(THUMBN_SELCHANGED, true);
    return true;
}

bool CKD_ThumbnailWnd::IsItemSelected(int index) const
{
    if (!m_initialized || !m_dataManager)
        return false;
    std::lock_guard lock(m_dataLock);
    const CKD_ThumbnailData* item = m_dataManager->GetAt(index);
    return item && item->m_selected;
}

std::vector<bool> CKD_ThumbnailWnd::GetItemsSelected() const
{
    std::lock_guard lock(m_dataLock);
    const int count = m_dataManager ? m_dataManager->GetCount() : 0;
    std::vector<bool> selected(size_t(count), false);
    for (int i = 0; i < count; ++i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        // An empty slot is recorded as false instead of being skipped, so positions in the vector
        // keep matching item indices for SetItemsSelected.
        selected[size_t(i)] = item && item->m_selected;
    }
    return selected;
}

// Counterpart of GetItemsSelected. It stops at the shorter of list and vector, so with 5 items and
// 3 flags items 3 and 4 keep their state. It neither repaints nor notifies.
void CKD_ThumbnailWnd::SetItemsSelected(const std::vector<bool>& selected)
{
    std::lock_guard lock(m_dataLock);
    for (int i = 0; m_dataManager && i < m_dataManager->GetCount() && i < int(selected.size()); ++i) {
        if (CKD_ThumbnailData* item = m_dataManager->GetAt(i))
            item->m_selected = selected[size_t(i)];
    }
}

int CKD_ThumbnailWnd::GetLastSelectedIndex() const
{
    std::lock_guard lock(m_dataLock);
    // Searches from the end so the first hit is the answer; without a data manager it starts at -1
    // and the loop is skipped.
    for (int i = m_dataManager ? m_dataManager->GetCount() - 1 : -1; i >= 0; --i) {
        const CKD_ThumbnailData* item = m_dataManager->GetAt(i);
        if (item && item->m_selected)
            return i;
    }
    return -1;
}

void CKD_ThumbnailWnd::ClearSelection()
{
    SetItemsSelected(std::vector<bool>(size_t(GetItemCount()), false));
    viewport()->repaint();
}

// Settles a click in three steps: copy the flags, let ApplyThumbClick decide on the copy, write it
// back. Returns true when the caller should notify the parent now, as nothing is sent from here.
bool CKD_ThumbnailWnd::SettleLeftClick(const TThumbClick& click, bool rubberBandAllowed)
{
    std::vector<bool> selected = GetItemsSelected();
    const TThumbClickResult result = ApplyThumbClick(selected, m_focusIndex, click, rubberBandAllowed);
    SetItemsSelected(selected);
    m_focusIndex = result.focus;
    viewport()->repaint();
    if (result.rubberBand) {
        m_mouseState = MOUSE_RUBBER_BAND;
        // Grabbing the mouse keeps its events coming to the viewport even when the rubber band is
        // dragged beyond its edge.
        viewport()->grabMouse();
        return false;
    }
    m_mouseState = result.dragPending ? MOUSE_LEFT_ITEM : MOUSE_IDLE;
    return result.notifyNow;
}
