/*
 * Specialises the pool grid by giving the base class its fixed cell measures, choosing on each
 * layout pass whether cells flow down or sideways, and painting a flat or cut-corner frame behind
 * the image. Initialize has to run first, since layout and repaint by path do nothing before it.
 */
#include "autolayout/CQVXAutoLargeThumbnail.h"

#include "autolayout/AutoPoolGridRules.h"

#include "ui/CScrollBarBase.h"

#include "platform/Geometry.h"
#include "shared/DrawingFunctions.h"

#include <QPainter>

void CQVXAutoLargeThumbnail::Initialize(UINT notificationMessage)
{
    m_showCaptions = false;
    CQVXAutoThumbnailBase::Initialize(notificationMessage);
    const RECT image{2, 2, 48, 48};
    SetCellLayout(SIZE{50, 50}, SIZE{5, 5}, POINT{2, 2}, &image, nullptr);
}

void CQVXAutoLargeThumbnail::RecalcLayout()
{
    if (!m_initialized)
        return;
    const int bar = CScrollBarBase::THICKNESS;
    const QRect client = ClientRect();
    // The client area shrinks when a bar is shown, so its thickness is added back; otherwise
    // showing the bar could itself change the choice below. With margin 2, cells of 50 and a gap
    // of 5, two rows need 107 pixels, so 108 is the first height that gives a grid.
    const int width = client.width() + (IsOwnScrollBarShown(SB_VERT) ? bar : 0);
    const int height = client.height() + (IsOwnScrollBarShown(SB_HORZ) ? bar : 0);
    // Room for two rows: a grid; otherwise one row that scrolls sideways.
    const bool vertical = m_margin.y + 2 * m_cellSize.cy + m_spacing.cy < height;
    m_scrollDirection = vertical ? SCROLL_VERTICAL : SCROLL_HORIZONTAL;
    ShowScrollBar(vertical ? SB_HORZ : SB_VERT, false);
    LayoutFlow(width, height);
}

void CQVXAutoLargeThumbnail::DrawItemFrame(QPainter& painter, const RECT& cell, bool selected)
{
    if (!selected) {
        painter.fillRect(ToQRect(cell), QColor(GetRValue(kAutoStripBackground), GetGValue(kAutoStripBackground),
                                               GetBValue(kAutoStripBackground)));
        return;
    }
    DrawCutCornerPanel(painter, cell, kAutoStripSelected);
}

bool CQVXAutoLargeThumbnail::RedrawItemByPath(const QString& path)
{
    if (!m_initialized || GetItemCount() == 0)
        return false;
    // Files are told apart by their exact names.
    const int found = FindItemByPath(path, Qt::CaseSensitive);
    if (found < 0)
        return false;
    RECT cell;
    GetItemRect(&cell, found);
    RefreshShownRect(cell, false);
    return true;
}
