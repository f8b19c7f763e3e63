#pragma once
// Mirrors a page strip's scroll state on its own Qt bar. The strips place
// their cells from the position themselves, so the bar's change signal that
// setting it raises must be ignored while `setting` is up.

class CScrollBarBase;
class QAbstractScrollArea;
class QScrollBar;
struct TOrgStripScroll;

void SetStripScrollBar(QScrollBar& bar, const TOrgStripScroll& scroll, int singleStep, bool& setting);

// The skinned horizontal bar under the strip, a child of the strip's parent
// (which must exist) bound to the strip, barHeight high.
CScrollBarBase* CreateStripScrollBar(QAbstractScrollArea& strip, int barHeight);
