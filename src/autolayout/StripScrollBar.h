#pragma once
// The page strips' scroll bars: their own Qt bar and the skinned one under
// them.

class CScrollBarBase;
class QAbstractScrollArea;
class QScrollBar;
struct TOrgStripScroll;

// Mirrors the strip's scroll state on its own Qt bar. The strips place
// their cells from the position themselves, so the bar's change signal that
// setting it raises must be ignored while `setting` is up.
void SetStripScrollBar(QScrollBar& bar, const TOrgStripScroll& scroll, int singleStep, bool& setting);

// The skinned horizontal bar under the strip, a child of the strip's parent
// (which must exist) bound to the strip, barHeight high.
CScrollBarBase* CreateStripScrollBar(QAbstractScrollArea& strip, int barHeight);

// The strip's scroll code (EOrgScrollCode) of a Qt bar action; -1 for an
// action the strip leaves alone.
int StripScrollCodeOfAction(int action);
