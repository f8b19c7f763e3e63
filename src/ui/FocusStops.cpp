/*
 * Lists the places where Tab stops inside a part of the window and finds the way among them.
 * Collect walks the widget tree and CollectBar handles toolbars, whose fields are stops of their
 * own while their buttons share a single one. FocusStopHolding leads from the focused widget back
 * to its stop, and NextBarButton moves between the buttons within a bar. Both ask BarButtons
 * afresh, so buttons hidden or disabled since the list was built are left out.
 */
#include "ui/FocusStops.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAbstractItemView>
#include <QAction>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

// Child windows are excluded because they can be children in the object tree and still stand apart
// on the screen.
bool Shown(const QWidget* widget) { return widget && !widget->isWindow() && widget->isVisible() && widget->isEnabled(); }

bool TakesTab(const QWidget* widget)
{
    // A widget with a focus proxy hands its focus on, so it is no stop itself and Collect searches
    // its children instead.
    return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

// A bar's own button: what Tab leaves to the arrow keys.
bool IsBarButton(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) && !(widget->focusPolicy() & Qt::TabFocus);
}

// A button that can be pressed: what a screen reader calls a bar's label
// or spacer, or finds unavailable, takes no focus.
bool IsPressableButton(QWidget* widget)
{
    if (!IsBarButton(widget))
        return false;
    const QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(widget);
    // Without an accessible reading nothing speaks against the button, so it counts as pressable.
    if (!reading)
        return true;
    const QAccessible::Role role = reading->role();
    return role != QAccessible::StaticText && role != QAccessible::Separator && !reading->state().disabled;
}

std::vector<QWidget*> BarButtons(const QToolBar& bar)
{
    std::vector<QWidget*> buttons;
    // Buttons that do not fit in the bar are hidden by Qt and so fail Shown; the extension button
    // found below stands in for them.
    for (QAction* action : bar.actions())
        if (QWidget* widget = bar.widgetForAction(action); action->isVisible() && Shown(widget) && IsPressableButton(widget))
            buttons.push_back(widget);
    // Qt's own button for the ones the bar has no room for comes last.
    for (QObject* child : bar.children())
        if (auto* more = qobject_cast<QAbstractButton*>(child); more && more->objectName() == u"qt_toolbar_ext_button" &&
                                                               Shown(more) && IsPressableButton(more))
            buttons.push_back(more);
    return buttons;
}

// Declared ahead because Collect and CollectBar call each other.
void Collect(QWidget* widget, std::vector<TFocusStop>& stops);

void CollectBar(QToolBar* bar, std::vector<TFocusStop>& stops)
{
    // The fields first, one after the other as Tab walks them, then the
    // buttons.
    for (QAction* action : bar->actions()) {
        QWidget* widget = bar->widgetForAction(action);
        if (action->isVisible() && Shown(widget) && !IsBarButton(widget))
            Collect(widget, stops);
    }
    // The first button is where Tab enters; the bar stored beside it marks the stop as shared. A
    // bar without pressable buttons adds no such stop.
    if (const std::vector<QWidget*> buttons = BarButtons(*bar); !buttons.empty())
        stops.push_back({buttons.front(), bar});
}

void Collect(QWidget* widget, std::vector<TFocusStop>& stops)
{
    if (!Shown(widget))
        return;
    if (auto* bar = qobject_cast<QToolBar*>(widget)) {
        CollectBar(bar, stops);
        return;
    }
    if (TakesTab(widget)) {
        stops.push_back({widget, nullptr});
        // The search ends at a widget that takes Tab, so its inner widgets, such as the line edit
        // of a spin box, do not become extra stops.
        return;
    }
    // Stops follow the order of children(), not the place on screen or setTabOrder.
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child))
            Collect(inner, stops);
}

} // namespace

std::vector<TFocusStop> FocusStopsOf(QWidget* part)
{
    std::vector<TFocusStop> stops;
    if (!part || !part->isVisible())
        return stops;
    // The part itself may be a window (a floating pane).
    if (auto* bar = qobject_cast<QToolBar*>(part)) {
        CollectBar(bar, stops);
        return stops;
    }
    if (TakesTab(part) && part->isEnabled()) {
        stops.push_back({part, nullptr});
        return stops;
    }
    for (QObject* child : part->children())
        if (auto* inner = qobject_cast<QWidget*>(child))
            Collect(inner, stops);
    return stops;
}

int FocusStopHolding(const std::vector<TFocusStop>& stops, const QWidget* focus)
{
    if (!focus)
        return -1;
    for (size_t i = 0; i < stops.size(); ++i) {
        const TFocusStop& stop = stops[i];
        if (stop.widget == focus)
            return int(i);
        // Any pressable button of the bar counts as its stop, not just the first one, since the
        // arrow keys may have moved the focus along.
        if (stop.buttons && focus->parentWidget() == stop.buttons) {
            const std::vector<QWidget*> buttons = BarButtons(*stop.buttons);
            if (std::find(buttons.begin(), buttons.end(), focus) != buttons.end())
                return int(i);
        }
    }
    return -1;
}

QWidget* NextBarButton(const QToolBar& bar, const QWidget* from, bool forward)
{
    const std::vector<QWidget*> buttons = BarButtons(bar);
    if (buttons.empty())
        return nullptr;
    const auto at = std::find(buttons.begin(), buttons.end(), from);
    // When `from` is null or not among the buttons, the walk enters at the first one going forward
    // and at the last going back.
    if (at == buttons.end())
        return forward ? buttons.front() : buttons.back();
    const size_t i = size_t(at - buttons.begin());
    const size_t n = buttons.size();
    // Wraps at both ends. Adding n before taking 1 keeps the unsigned index from underflowing:
    // with 3 buttons, back from 0 is (0 + 3 - 1) % 3 = 2.
    return buttons[forward ? (i + 1) % n : (i + n - 1) % n];
}

// True where Tab is input for the widget itself: a tab character in an editable text, or a step
// between items in a view. Read-only texts give false, as they have nothing to insert.
bool TakesTabItself(const QWidget* widget)
{
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->tabChangesFocus() && !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->tabChangesFocus() && !plain->isReadOnly();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        return view->tabKeyNavigation();
    return false;
}
