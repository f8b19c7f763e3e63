/*
 * Draws a small arrow over a plain toolbar button and opens a menu under it on a click. The click
 * needs both a living menu and a widget for the button on its bar; lacking one of them it returns
 * false.
 */
#include "ui/CQVXToolBarMenuButton.h"

#include "ui/CQVXToolBar.h"

#include <QMenu>
#include <QPainter>
#include <QPolygon>

namespace {

// Half the width of the drop-down arrow drawn inside the button.
constexpr int kArrowSize = 3;

} // namespace

CQVXToolBarMenuButton::CQVXToolBarMenuButton(UINT command, QMenu* menu, int image)
    : CQVXToolBarButtonBase(command, image), m_menu(menu)
{
}

QSize CQVXToolBarMenuButton::OnCalculateSize(QSize defaultSize, bool horizontal) const
{
    return CQVXToolBarButtonBase::OnCalculateSize(defaultSize, horizontal);
}

void CQVXToolBarMenuButton::OnDraw(QPainter& painter, const TQVXButtonPaint& paint)
{
    CQVXToolBarButtonBase::OnDraw(painter, paint);
    const QRect& r = paint.rect;
    // In a 24 x 22 button at the origin x is 24 - 6 - 1 = 17 and y is 22 - 3 - 3 = 16, so the
    // arrow's tip is at (20, 19).
    const int x = r.x() + r.width() - 2 * kArrowSize - 1;
    const int y = r.y() + r.height() - kArrowSize - 3;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + 2 * kArrowSize, y), QPoint(x + kArrowSize, y + kArrowSize)}));
    painter.restore();
}

bool CQVXToolBarMenuButton::OnClick()
{
    CQVXToolBar* bar = GetParentBar();
    QWidget* widget = bar ? bar->GetButtonWidget(bar->ButtonToIndex(this)) : nullptr;
    if (!m_menu || !widget)
        return false;
    m_menu->popup(widget->mapToGlobal(QPoint(0, widget->height())));
    return true;
}
