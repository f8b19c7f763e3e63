/*
 * Works out the pane sizes of the organizer window from three ideal sizes: the top area, the
 * information column and the page row. Clicks, drags and resizing change only ideals, flags and
 * saved sizes; the sizes shown are computed afresh by SplitOrgPanes, which fits an ideal into the
 * space there is. Initialize must come first, as it sets the client size the rest relies on.
 */
#include "organizer/OrgSplitLayout.h"

#include <algorithm>

TOrgSplitPair SplitOrgPanes(int whole, int firstIdeal)
{
    TOrgSplitPair pair;
    // Needed before the clamp, whose upper bound must not be below 0. A whole of 600 with ideal
    // 300 gives 300 and 288; with ideal 700 it gives 600 and 0.
    whole = std::max(0, whole);
    pair.first = std::clamp(firstIdeal, 0, whole);
    pair.second = std::max(0, whole - pair.first - ORGBAR_SIZE);
    return pair;
}

bool IsOnOrgBarButton(int barCode, const QRect& bar, const QPoint& point)
{
    // Edges as the window system counts them: right and bottom lie outside.
    if (barCode == ORGBAR_ROW) {
        // Left plus width is used because QRect::right() is one less. A bar from 0 of width 800
        // has its middle at 400, and x from 366 to 434 hits.
        const int middle = (bar.left() + bar.left() + bar.width()) / 2;
        return middle - ORGBAR_BUTTON_HALF < point.x() && point.x() < middle + ORGBAR_BUTTON_HALF;
    }
    const int middle = (bar.top() + bar.top() + bar.height()) / 2;
    return middle - ORGBAR_BUTTON_HALF < point.y() && point.y() < middle + ORGBAR_BUTTON_HALF;
}

int GetOrgColumnDragLimit(int insideWidth)
{
    return std::max(0, insideWidth - ORGBAR_SIZE) / 4;
}

void COrgSplitLayout::Initialize(int width, int height, bool autoMode, const TOrgStoredSplit& stored)
{
    *this = COrgSplitLayout();
    m_width = width;
    m_height = height;
    m_columnIdeal = width / 4 - 30;
    // Only this sets the lock, and ClickBottomBar refuses while it is set.
    if (!autoMode)
        m_autoHidden = m_autoLocked = true;
    // One value of -1 discards the whole pair.
    const bool pairStored = stored.row != -1 && stored.column != -1;
    if (pairStored && stored.row >= 0) {
        // The stored height counts the bar and one pixel more; the bottom
        // area comes back as tall as it was.
        const int bottom = std::max(0, stored.row - ORGBAR_ROW_EXTRA);
        // For height 800 and stored row 313 the bottom is 300 and the top 488; GetStoredSplit then
        // returns 313 again.
        m_outerIdeal = height - ORGBAR_SIZE - bottom;
        m_bottomIdeal = autoMode ? bottom / 2 : bottom;
    } else {
        m_outerIdeal = height / 2;
        m_bottomIdeal = autoMode ? height / 4 : height / 2;
    }
    if (pairStored && stored.column >= 0)
        m_columnIdeal = std::min(stored.column, width / 4);
}

void COrgSplitLayout::Resize(int width, int height)
{
    if (width == 0 && height == 0)
        return;
    // TopHeight() depends on m_height, so it must be read before the new height is set. Going from
    // 800 to 700 turns a top of 400 into 300 and leaves the bottom at 388.
    const int grown = TopHeight() + (height - m_height);
    m_width = width;
    m_height = height;
    if (grown > 0)
        m_outerIdeal = grown;
}

TOrgStoredSplit COrgSplitLayout::GetStoredSplit() const
{
    return {BottomHeight() + ORGBAR_ROW_EXTRA, InfoWidth()};
}

bool COrgSplitLayout::ClickOuterBar(const QRect& bar, const QPoint& point, bool switchOn)
{
    if (!IsOnOrgBarButton(ORGBAR_ROW, bar, point))
        return false;
    // A collapsed top area returns at the height it had.
    int size = 0;
    if (m_topCollapsed)
        size = m_savedTop;
    else
        m_savedTop = TopHeight();
    OnSplitterButton(ORGBAR_ROW, size);
    m_topCollapsed = !m_topCollapsed;
    // Has to follow OnSplitterButton, because TopHeight() must already give the new top.
    ArrangeBottomRows(QRect(0, TopHeight(), m_width, ORGBAR_ROW_EXTRA), true, switchOn);
    return true;
}

bool COrgSplitLayout::ClickBottomBar(const QRect& bar, const QPoint& point, bool switchOn)
{
    if (!IsOnOrgBarButton(ORGBAR_ROW, bar, point))
        return false;
    if (m_topCollapsed || m_autoLocked || !switchOn)
        return false;
    if (!m_autoHidden)
        m_savedAutoRow = AutoRowHeight() + ORGBAR_ROW_EXTRA;
    OnAutoRowToggle(!m_autoHidden);
    m_autoHidden = !m_autoHidden;
    return true;
}

bool COrgSplitLayout::ClickColumnBar(const QRect& bar, const QPoint& point)
{
    if (!IsOnOrgBarButton(ORGBAR_COLUMN, bar, point))
        return false;
    // Collapsing leaves a strip of 2 pixels, whereas the top area goes down to 0.
    int size = ORGBAR_COLLAPSED;
    if (m_columnCollapsed)
        size = m_savedColumn;
    else
        m_savedColumn = InfoWidth();
    OnSplitterButton(ORGBAR_COLUMN, size);
    m_columnCollapsed = !m_columnCollapsed;
    return true;
}

void COrgSplitLayout::OnSplitterButton(int barCode, int size)
{
    if (barCode == ORGBAR_ROW)
        m_outerIdeal = size;
    else
        m_columnIdeal = size;
}

void COrgSplitLayout::OnAutoRowToggle(bool hide)
{
    const int bottom = BottomHeight();
    // An ideal equal to the whole bottom leaves the automatic row 0. Shown again, a bottom of 300
    // gives 150 and 138.
    m_bottomIdeal = hide ? bottom : bottom / 2;
}

void COrgSplitLayout::ArrangeBottomRows(const QRect& bar, bool outerBar, bool switchOn)
{
    const int h = bar.height();
    const int barBottom = bar.top() + h;
    if (outerBar) {
        // With height 800 and a bar at 400 of height 13, half is 187 and the page row gets 190, or
        // 387 when the automatic row is hidden.
        const int half = (m_height - barBottom - h) / 2;
        if (!switchOn || m_autoHidden)
            m_bottomIdeal = m_height - barBottom;
        else
            m_bottomIdeal = half + 3;
        return;
    }
    // The bottom bar's top in the window, below the top area and the outer bar.
    int y = TopHeight() + h + bar.top();
    const int half = (m_height - 2 * h) / 2;
    int outer = 0;
    // The bar may not rise above the point where two equal rows fill the window. For height 800
    // and h 12, half is 388; a y of 312 becomes 412, outer 800 and the top 0, while a y of 562
    // gives outer 488, top 312 and page row 238.
    if (m_height - y > half) {
        y = half + 2 * h;
        outer = (m_height - y + h) * 2;
    } else {
        outer = h + (m_height - y) * 2;
    }
    outer = std::min(outer, m_height);
    m_outerIdeal = m_height - outer;
    m_bottomIdeal = m_height - y;
}

void COrgSplitLayout::DragOuterBar(int topHeight)
{
    // Either drag clears both flags, so the next click on a button collapses instead of restoring
    // an old size.
    m_topCollapsed = m_columnCollapsed = false;
    m_outerIdeal = topHeight;
}

void COrgSplitLayout::DragColumnBar(int infoWidth)
{
    m_topCollapsed = m_columnCollapsed = false;
    m_columnIdeal = std::min(infoWidth, GetOrgColumnDragLimit(m_width));
}
