#include "frame/CFrameTabOrder.h"

#include "frame/PaneLayout.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QKeyEvent>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>

int PaneTabRank(int paneKind)
{
    // The folders the photos come from first, then the Window menu's order.
    static constexpr int kOrder[] = {PANEKIND_FOLDER,    PANEKIND_PAGE,      PANEKIND_BOX,
                                     PANEKIND_STENCIL,   PANEKIND_MOUNT,     PANEKIND_ILLUST,
                                     PANEKIND_SLOPY,     PANEKIND_ORGANIZER, PANEKIND_GUIDE_LINE,
                                     PANEKIND_PAGE_TEMPLATE, PANEKIND_SELVARO_FOLDER};
    const auto* at = std::find(std::begin(kOrder), std::end(kOrder), paneKind);
    return int(at - std::begin(kOrder));
}

namespace {

void Append(std::vector<TFocusStop>& stops, const std::vector<TFocusStop>& more)
{
    for (const TFocusStop& stop : more)
        if (FocusStopHolding(stops, stop.widget) < 0)
            stops.push_back(stop);
}

// The tabs of the group a shown pane is the current tab of: the frame's tab
// bar that names it.
QTabBar* TabsOf(const QWidget& frame, const QDockWidget& pane)
{
    for (QTabBar* tabs : frame.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == pane.windowTitle())
                return tabs;
    }
    return nullptr;
}

} // namespace

bool IsPaneShown(const QDockWidget* pane)
{
    // Qt keeps the panes behind a group's shown tab visible, moved out of
    // the window.
    return pane && pane->isVisible() && (pane->isFloating() || !pane->visibleRegion().isEmpty());
}

CFrameTabOrder::CFrameTabOrder(SParts parts) : m_parts(std::move(parts)) {}

std::vector<TFocusStop> CFrameTabOrder::Stops() const
{
    std::vector<TFocusStop> stops;
    if (QWidget* view = m_parts.pageView ? m_parts.pageView() : nullptr; view && view->isVisible())
        stops.push_back({view, nullptr});
    if (QWidget* window = m_parts.pageWindow ? m_parts.pageWindow() : nullptr)
        Append(stops, FocusStopsOf(window));
    Append(stops, FocusStopsOf(m_parts.propertyBar));
    if (m_parts.panes) {
        for (QDockWidget* pane : m_parts.panes()) {
            if (!IsPaneShown(pane))
                continue;
            if (QTabBar* tabs = m_parts.frame ? TabsOf(*m_parts.frame, *pane) : nullptr;
                tabs && tabs->isEnabled() && (tabs->focusPolicy() & Qt::TabFocus))
                Append(stops, {{tabs, nullptr}});
            Append(stops, FocusStopsOf(pane));
        }
    }
    for (QWidget* bar : m_parts.floatingBars)
        Append(stops, FocusStopsOf(bar));
    return stops;
}

bool CFrameTabOrder::MoveFocus(const QWidget* focus, bool forward) const
{
    const std::vector<TFocusStop> stops = Stops();
    if (stops.empty())
        return false;
    const int n = int(stops.size());
    const int at = FocusStopHolding(stops, focus);
    const int next = at < 0 ? (forward ? 0 : n - 1) : (forward ? (at + 1) % n : (at + n - 1) % n);
    QWidget* target = stops[size_t(next)].widget;
    // A stop in another window (a floating pane or bar) takes that window's
    // activation with it.
    if (QWidget* window = target->window(); window != QApplication::activeWindow())
        window->activateWindow();
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool CFrameTabOrder::IsFrameWindow(const QWidget* window) const
{
    // The frame's dialogs keep their own Tab order.
    return window && !qobject_cast<const QDialog*>(window) &&
           (window == m_parts.frame || window->parentWidget() == m_parts.frame);
}

bool CFrameTabOrder::FilterKey(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key travels up from the focus widget; it is looked at once, there.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || watched != focus || !IsFrameWindow(focus->window()))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (modifiers & ~Qt::ShiftModifier)
            return false;
        if (TakesTabItself(focus))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        return MoveFocus(focus, forward);
    }
    // The arrow keys among the buttons of a bar.
    auto* bar = qobject_cast<QToolBar*>(focus->parentWidget());
    if (!bar || modifiers != Qt::NoModifier)
        return false;
    const std::vector<TFocusStop> stops = Stops();
    const int at = FocusStopHolding(stops, focus);
    if (at < 0 || stops[size_t(at)].buttons != bar)
        return false;
    bool forward = true;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        forward = false;
        break;
    default:
        return false;
    }
    if (QWidget* next = NextBarButton(*bar, focus, forward))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
