/*
 * Provides two box lists that differ from their base in how they drag and react to the mouse. The
 * first drags a copy of its one selected layout, adds the owner's combo choice, and reports the
 * start and end of the drag through a callback. The second selects the item under the moving mouse
 * and posts the change to its parent, with m_focusIndex remembering the last item reported.
 */
#include "panes/CQVXAutoBoxThumbnailWnd.h"

#include "foundation/ThumbDragPayload.h"
#include "model/CQVXLayoutBox.h"
#include "platform/AppMessage.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

CQVXAutoBoxThumbnailWnd::CQVXAutoBoxThumbnailWnd(QWidget* parent)
    : CQVXBoxThumbnailWnd(parent)
{
}

bool CQVXAutoBoxThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    const std::vector<const CQVXLayoutBox*> selected = GetSelectedLayouts();
    // GetSelectedLayouts leaves out items without a layout, so both counts are needed to be sure
    // that exactly one item is selected.
    if (selected.size() != 1 || GetSelectedCount() != 1)
        return false;
    const std::unique_ptr<CQVXLayoutBox> carried = selected.front()->Clone();
    const CScopedDragToken token(carried.get());
    const int selection = m_comboSelection ? m_comboSelection() : -1;
    QMimeData* data =
        CreateThumbDragData(MakeThumbDragPayload(THUMBDND_BOX, {token.Text(), QString::number(selection)}));
    if (!data)
        return false;
    // Called only once the data exists, and no return lies between the two calls, so true is
    // followed by false.
    if (m_dragRunning)
        m_dragRunning(true);
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    if (m_dragRunning)
        m_dragRunning(false);
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

void CQVXAutoBoxThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // Nothing of its own: the owner's menu, if any.
    event->ignore();
}

CQVXOrgAutoBoxThumbnailWnd::CQVXOrgAutoBoxThumbnailWnd(QWidget* parent)
    : CQVXAutoBoxThumbnailWnd(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
}

void CQVXOrgAutoBoxThumbnailWnd::SyncScrollPosition()
{
    SetScrollPosition(horizontalScrollBar()->value());
}

void CQVXOrgAutoBoxThumbnailWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int index = HitTest(POINT{at.x(), at.y()});
    // A gap between cells gives a negative index and keeps the last item; resting on item 3 posts
    // once.
    if (index >= 0 && index != m_focusIndex) {
        SelectItem(index, true, false);
        m_focusIndex = index;
        if (QWidget* parent = parentWidget())
            PostAppMessage(parent, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_DOUBLECLICK, LPARAM(index));
    }
    CQVXAutoBoxThumbnailWnd::mouseMoveEvent(event);
}

void CQVXOrgAutoBoxThumbnailWnd::leaveEvent(QEvent* event)
{
    if (QWidget* parent = parentWidget())
        PostAppMessage(parent, WM_QVX_THUMBACTIVATE, THUMBACTIVATE_LEAVE, 0);
    CQVXAutoBoxThumbnailWnd::leaveEvent(event);
}

void CQVXOrgAutoBoxThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    // Delete, Enter and Space do nothing in this list.
    event->accept();
}
