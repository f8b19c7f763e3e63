/*
 * Lays out the strip of page cells between two arrow buttons and paints the grey frame around
 * them. The state turns on whether a book definition has been handed over: until then the strip is
 * hidden, the buttons have no height and the middle is painted white. CreatePageStrip changes that
 * state, and from then on a click on an arrow reaches the strip as a scroll.
 */
#include "autolayout/CQVXAutoPageWnd.h"

#include "autolayout/CQVXAutoPageCellWnd.h"
#include "autolayout/CQVXAutoPageScrollWnd.h"

#include "ui/CQVXOrgPositionButton.h"
#include "ui/CScrollBarBase.h"

#include <QPainter>

CQVXAutoPageWnd::CQVXAutoPageWnd(QWidget* parent) : QWidget(parent)
{
    RegisterPageStripResources();
    m_strip = new CQVXAutoPageScrollWnd(this);
    m_strip->hide();
    m_previous = new CQVXOrgPositionButton(this);
    m_next = new CQVXOrgPositionButton(this);
    m_previous->setProperty("controlId", kPreviousButtonId);
    m_next->setProperty("controlId", kNextButtonId);
    m_previous->SetNormalIcons(937, 935, 936, 938);
    m_previous->SetPressedIcons(937, 935, 936, 938);
    m_previous->SetDisabledIcons(937, 935, 936, 938);
    m_previous->SetHoverIcons(941, 939, 940, 942);
    m_next->SetNormalIcons(945, 943, 944, 946);
    m_next->SetPressedIcons(945, 943, 944, 946);
    m_next->SetDisabledIcons(945, 943, 944, 946);
    m_next->SetHoverIcons(949, 947, 948, 950);
    connect(m_previous, &QAbstractButton::clicked, this, [this] {
        if (IsStripCreated())
            m_strip->ScrollPrevious();
    });
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (IsStripCreated())
            m_strip->ScrollNext();
    });
    RecalcLayout();
}

CQVXAutoPageWnd::~CQVXAutoPageWnd() = default;

void CQVXAutoPageWnd::CreatePageStrip(IAutoStripOwner* owner, const TQVXBookSpecData* spec)
{
    m_strip->SetOwner(owner);
    // Has to be set before RecalcLayout, which tests it through IsStripCreated and would otherwise
    // give the strip no place.
    m_spec = spec;
    m_strip->show();
    m_strip->BuildCells(spec);
    // Comes after BuildCells so that the height allows for the scroll bar if it is shown by then.
    RecalcLayout();
    update();
}

void CQVXAutoPageWnd::RecalcLayout()
{
    // Rectangles as left, top, right, bottom with right and bottom excluded.
    int left = 0, top = 0, right = 0, bottom = 0;
    if (IsStripCreated()) {
        left = 40;
        top = 5;
        right = width() - 40;
        bottom = height() - 7;
        // The strip's bar takes the 13 pixels at its bottom.
        const int bar = m_strip->IsScrollBarShown() ? CQVXAutoPageScrollWnd::kBarHeight : 0;
        m_strip->setGeometry(left + 1, top, std::max(0, right - left - 2), std::max(0, bottom - top - bar));
    }
    // At 1000 by 200 pixels the edges are 40, 5, 960 and 193, so the buttons are 193 - 5 - 25 =
    // 163 high, at x 15 and 965.
    const int buttonHeight = std::max(0, bottom - top - 25);
    m_previous->setGeometry(left - 25, top + 10, 20, buttonHeight);
    m_next->setGeometry(right + 5, top + 10, 20, buttonHeight);
}

void CQVXAutoPageWnd::SelectCells(const std::vector<int>& shownIndices)
{
    if (shownIndices.empty()) {
        m_strip->SetSelectedCell(-1);
        return;
    }
    m_strip->SetSelectedCell(shownIndices.front());
    for (size_t i = 1; i < shownIndices.size(); ++i) {
        CQVXAutoPageCellWnd* cell = m_strip->GetShownCell(shownIndices[i]);
        if (!cell || (cell->m_state & CQVXAutoPageCellWnd::STATE_SELECTED))
            continue;
        // Sets just the mark; the strip's own selected index stays on the first cell.
        cell->m_state |= CQVXAutoPageCellWnd::STATE_SELECTED;
        cell->viewport()->update();
    }
}

void CQVXAutoPageWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CQVXAutoPageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect c = rect();
    const QColor grey(0xCC, 0xCC, 0xCC);
    if (!IsStripCreated()) {
        // QRect::right() is the last pixel inside, hence the + 1 below: at width 100 the fill
        // covers x 3 to 95 and the right line stands at 96.
        painter.fillRect(QRect(c.left() + 3, c.top() + 1, c.width() - 7, c.height()), Qt::white);
        painter.setPen(grey);
        painter.drawLine(c.left() + 3, c.top(), c.right() + 1 - 4, c.top());
        painter.drawLine(c.left() + 3, c.bottom(), c.right() + 1 - 4, c.bottom());
    }
    painter.setPen(grey);
    painter.drawLine(c.left() + 3, c.top(), c.left() + 3, c.bottom());
    painter.drawLine(c.right() + 1 - 4, c.top(), c.right() + 1 - 4, c.bottom());
}
