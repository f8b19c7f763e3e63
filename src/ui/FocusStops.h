#pragma once
// Where Tab stops inside a part of a window, in the order it walks them: every
// control Tab reaches, and once each tool bar's buttons. A bar's buttons take
// no focus from a click (the page keeps it), so Tab gives them one stop, at
// the first of them, after the bar's fields, and the arrow keys move among
// them. The part's order is the order its controls were made in, a tool
// bar's fields the order of the bar.

#include <vector>

class QToolBar;
class QWidget;

struct TFocusStop {
    QWidget* widget = nullptr;    // what takes the focus at this stop
    QToolBar* buttons = nullptr;  // the bar whose buttons make this stop; null for one control
};

// The stops of `part` and of what lies in it, shown and enabled: a control
// whose focus policy takes Tab and that hands the focus to no other (what it
// holds, such as a box's field or a list's scroll bars, is its own), and the
// buttons of each tool bar that can be pressed (not a bar's label or spacer,
// nor one a screen reader finds unavailable).
std::vector<TFocusStop> FocusStopsOf(QWidget* part);
// The stop that holds `focus`: itself, or for a bar's buttons any of them;
// -1 for none.
int FocusStopHolding(const std::vector<TFocusStop>& stops, const QWidget* focus);
// The shown, enabled button of `bar` after `from` (before it when not
// `forward`), from the last round to the first; null when the bar has none.
QWidget* NextBarButton(const QToolBar& bar, const QWidget* from, bool forward);
// Whether `widget` keeps Tab for itself: a text editor that types a tab, or
// a view whose Tab moves between its cells.
bool TakesTabItself(const QWidget* widget);
