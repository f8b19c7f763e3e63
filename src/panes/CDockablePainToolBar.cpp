/*
 * Arranges the pane's tool buttons in rows that wrap at the bar's width. CollectButtons takes a
 * snapshot of the widgets, CalcFlowLayout computes rectangles from it without touching a widget,
 * and the result serves either CalcLayoutSize, which only measures, or AdjustLocations, which
 * moves the buttons on each resize.
 */
#include "panes/CDockablePainToolBar.h"

#include "ui/CQVXToolBarButtonBase.h"

#include <QResizeEvent>

#include <algorithm>

namespace {
constexpr int kRowHeight = 24;
constexpr int kWrapMargin = 25;
} // namespace

CDockablePainToolBar::CDockablePainToolBar(QWidget* parent) : CQVXToolBar(parent) {}

SIZE CDockablePainToolBar::CalcFlowLayout(const std::vector<TPaneToolButton>& buttons, int left, int right,
                                          std::vector<RECT>* rects)
{
    std::vector<RECT> out;
    out.reserve(buttons.size());
    RECT prev{};
    bool first = true;
    LONG maxRight = 0;
    LONG maxBottom = 0;
    for (const TPaneToolButton& button : buttons) {
        RECT r = button.rect;
        const LONG w = r.right - r.left;
        // A hidden button has zero width. It takes no room but keeps its entry, so rects and
        // buttons share their indexes.
        if (w == 0) {
            out.push_back(r);
            continue;
        }
        // Pinned to the right end of the first row, outside the flow: neither prev nor first
        // changes.
        if (button.command == ID_QVX_PANE_MENU) {
            r = RECT{right - 1 - w, 0, right - 1, kRowHeight};
        } else {
            if (first) {
                if (r.bottom - r.top <= 23) {
                    r.top = 0;
                    r.bottom = kRowHeight;
                }
            } else {
                r = RECT{prev.right + 1, prev.top, prev.right + 1 + w, prev.bottom};
                // With right at 200 the limit is 175: after a button ending at 150, one 30 wide
                // would end at 181 and wraps. Below a first row of 0 to 24, the new one spans 25
                // to 49.
                if (r.right > right - kWrapMargin)
                    r = RECT{left + 1, prev.bottom + 1, left + 1 + w, prev.bottom + 25};
            }
            first = false;
            prev = r;
        }
        maxRight = std::max(maxRight, r.right);
        maxBottom = std::max(maxBottom, r.bottom);
        out.push_back(r);
    }
    if (rects)
        *rects = std::move(out);
    return SIZE{maxRight, maxBottom + 5};
}

std::vector<TPaneToolButton> CDockablePainToolBar::CollectButtons() const
{
    std::vector<TPaneToolButton> buttons;
    for (int i = 0; i < GetCount(); ++i) {
        TPaneToolButton b;
        const CQVXToolBarButtonBase* button = GetButton(i);
        const QWidget* widget = GetButtonWidget(i);
        b.command = button ? button->m_nID : 0;
        // Hidden widgets keep the empty rectangle that the layout skips.
        if (widget && !widget->isHidden()) {
            const QRect g = widget->geometry();
            // The size hint is used, not the current size, so an earlier layout does not feed into
            // the next.
            const QSize hint = widget->sizeHint();
            b.rect = RECT{g.left(), g.top(), g.left() + hint.width(), g.top() + hint.height()};
        }
        buttons.push_back(b);
    }
    return buttons;
}

SIZE CDockablePainToolBar::CalcLayoutSize(int clientLeft, int clientRight) const
{
    return CalcFlowLayout(CollectButtons(), clientLeft, clientRight, nullptr);
}

void CDockablePainToolBar::AdjustLocations()
{
    const std::vector<TPaneToolButton> buttons = CollectButtons();
    std::vector<RECT> rects;
    CalcFlowLayout(buttons, 0, width(), &rects);
    for (int i = 0; i < int(rects.size()); ++i) {
        QWidget* widget = GetButtonWidget(i);
        const RECT& r = rects[std::size_t(i)];
        // Hidden buttons are not moved.
        if (!widget || r.right == r.left)
            continue;
        const int height = buttons[std::size_t(i)].rect.bottom - buttons[std::size_t(i)].rect.top;
        // A low button keeps its height at the computed top.
        widget->setGeometry(r.left, r.top, r.right - r.left, height > 23 ? r.bottom - r.top : height);
    }
}

void CDockablePainToolBar::resizeEvent(QResizeEvent* event)
{
    CQVXToolBar::resizeEvent(event);
    AdjustLocations();
    update();
}
