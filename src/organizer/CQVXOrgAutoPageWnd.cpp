/*
 * Lays out a strip widget between two scroll buttons and forwards button clicks and page moves to
 * it. SetStrip stores the strip and adopts its window, and both SetStrip and resizeEvent end in
 * LayoutControls, which places everything from the current size. The strip pointer may be null, so
 * code that calls the strip tests it first.
 */
#include "organizer/CQVXOrgAutoPageWnd.h"

#include "ui/CQVXOrgPositionButton.h"

#include <QPainter>

CQVXOrgAutoPageWnd::CQVXOrgAutoPageWnd(QWidget* parent)
    : QWidget(parent)
    , m_previous(new CQVXOrgPositionButton(this))
    , m_next(new CQVXOrgPositionButton(this))
{
    SetOrgPositionButtonIcons(*m_previous, *m_next);
    // Reading m_strip at click time lets the strip be replaced or removed without reconnecting.
    connect(m_previous, &QAbstractButton::clicked, this, [this] {
        if (m_strip && m_strip->GetStripWidget())
            m_strip->ScrollPrevious();
    });
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (m_strip && m_strip->GetStripWidget())
            m_strip->ScrollNext();
    });
}

void SetOrgPositionButtonIcons(CQVXOrgPositionButton& previous, CQVXOrgPositionButton& next)
{
    previous.SetNormalIcons(937, 935, 936, 938);
    previous.SetPressedIcons(937, 935, 936, 938);
    previous.SetDisabledIcons(937, 935, 936, 938);
    previous.SetHoverIcons(941, 939, 940, 942);
    next.SetNormalIcons(945, 943, 944, 946);
    next.SetPressedIcons(945, 943, 944, 946);
    next.SetDisabledIcons(945, 943, 944, 946);
    next.SetHoverIcons(949, 947, 948, 950);
}

void CQVXOrgAutoPageWnd::SetStrip(IOrgAutoStripWindow* strip)
{
    m_strip = strip;
    // setParent hides the window, so LayoutControls has to follow and show it again.
    if (QWidget* window = strip ? strip->GetStripWidget() : nullptr; window && window->parentWidget() != this)
        window->setParent(this);
    LayoutControls();
}

void CQVXOrgAutoPageWnd::LayoutControls()
{
    // At 500 by 200 the area is 420 by 188 from (40, 5): the strip starts at x 41, 418 wide, and
    // the buttons stand at x 15 and 465, each 163 high.
    const QRect area(40, 5, std::max(0, width() - 80), std::max(0, height() - 12));
    if (QWidget* window = m_strip ? m_strip->GetStripWidget() : nullptr) {
        const int bar = m_strip->IsScrollBarShown() ? kScrollBarHeight : 0;
        window->setGeometry(area.left() + 1, area.top(), std::max(0, area.width() - 2),
                            std::max(0, area.height() - bar));
        window->show();
        m_strip->RedrawScrollBar();
    }
    m_previous->setGeometry(area.left() - 25, area.top() + 10, 20, std::max(0, area.height() - 25));
    m_next->setGeometry(area.left() + area.width() + 5, area.top() + 10, 20, std::max(0, area.height() - 25));
}

void CQVXOrgAutoPageWnd::MovePage(int from, int to)
{
    if (!m_strip || from < 0 || from >= m_strip->GetCellCount() || to < 0 || to >= m_strip->GetCellCount())
        return;
    // Renaming must follow the move, because names go by the final positions.
    m_strip->MoveCell(from, to);
    m_strip->RenameCellsByPosition();
}

void CQVXOrgAutoPageWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

void CQVXOrgAutoPageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    painter.drawLine(3, 0, 3, height() - 1);
    painter.drawLine(width() - 4, 0, width() - 4, height() - 1);
}
