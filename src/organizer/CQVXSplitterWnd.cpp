/*
 * Turns mouse input on a split bar into requests to the window base and paints the bar to match
 * the split's state. A press is first offered to the base as a button click; only if it declines
 * can a drag begin, which then feeds positions to the base until release. The bar itself keeps
 * just the hover and drag flags and reads the collapsed state from the base at each painting.
 */
#include "organizer/CQVXSplitterWnd.h"

#include "organizer/CQVXOrgWindowBase.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

CQVXSplitterWnd::CQVXSplitterWnd(EKind kind, CQVXOrgWindowBase* owner)
    : QWidget(owner)
    , m_kind(kind)
    , m_owner(owner)
{
    // Without tracking, Qt reports moves only while a button is held, and the hover highlight and
    // cursor would not follow the pointer.
    setMouseTracking(true);
}

// Centred along the bar; across it, 2 pixels of margin, 8 of button and 2 of margin fill the
// 12-pixel strip.
QRect CQVXSplitterWnd::GetButtonRect() const
{
    if (IsRowBar())
        return QRect(width() / 2 - ORGBAR_BUTTON_HALF, 2, 2 * ORGBAR_BUTTON_HALF, 8);
    return QRect(2, height() / 2 - ORGBAR_BUTTON_HALF, 8, 2 * ORGBAR_BUTTON_HALF);
}

bool CQVXSplitterWnd::IsCollapsedLook() const
{
    const COrgSplitLayout& split = m_owner->GetSplit();
    switch (m_kind) {
    case OUTER_BAR: return split.IsTopCollapsed();
    // Reversed against the other two: the arrow points down while the automatic-layout row is
    // shown, since a click then sends it away.
    case BOTTOM_BAR: return !split.IsAutoRowHidden();
    case COLUMN_BAR: return split.IsColumnCollapsed();
    }
    return false;
}

void CQVXSplitterWnd::paintEvent(QPaintEvent*)
{
    // The bar's artwork is drawn here: a shaded strip and a button whose
    // arrow points the way the pane will go.
    QPainter painter(this);
    QLinearGradient shade(0, 0, IsRowBar() ? 0 : width(), IsRowBar() ? height() : 0);
    shade.setColorAt(0.0, QColor(214, 214, 214));
    shade.setColorAt(1.0, QColor(176, 176, 176));
    painter.fillRect(rect(), shade);
    const QRect button = GetButtonRect();
    painter.fillRect(button, m_onButton ? QColor(96, 140, 200) : QColor(128, 128, 128));
    const bool collapsed = IsCollapsedLook();
    const QPoint c = button.center();
    QPolygon arrow;
    if (IsRowBar()) {
        const int dir = collapsed ? 1 : -1; // down restores the top area
        arrow << QPoint(c.x() - 4, c.y() - 2 * dir) << QPoint(c.x() + 4, c.y() - 2 * dir) << QPoint(c.x(), c.y() + 2 * dir);
    } else {
        // With dir 1 the tip lies at c.x() + 2 and points right, with -1 it points left.
        const int dir = collapsed ? 1 : -1;
        arrow << QPoint(c.x() - 2 * dir, c.y() - 4) << QPoint(c.x() - 2 * dir, c.y() + 4) << QPoint(c.x() + 2 * dir, c.y());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
}

void CQVXSplitterWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (m_owner->ClickBar(m_kind, rect(), point))
        return;
    m_dragging = m_owner->CanDragBar(m_kind);
}

void CQVXSplitterWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragging) {
        // Passed in the parent's coordinates, because the bar moves during the drag and its own
        // would shift with it.
        m_owner->DragBar(m_kind, mapToParent(point));
        return;
    }
    const bool onButton = IsOnOrgBarButton(IsRowBar() ? ORGBAR_ROW : ORGBAR_COLUMN, rect(), point);
    if (onButton != m_onButton) {
        m_onButton = onButton;
        update();
    }
    setCursor(onButton ? Qt::ArrowCursor : (IsRowBar() ? Qt::SplitVCursor : Qt::SplitHCursor));
}

void CQVXSplitterWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that was taken as a button click, or on a bar that cannot be dragged, ends here.
    if (!m_dragging)
        return;
    m_dragging = false;
    m_owner->DragBar(m_kind, mapToParent(event->position().toPoint()));
    update();
}

void CQVXSplitterWnd::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_onButton) {
        m_onButton = false;
        update();
    }
}
