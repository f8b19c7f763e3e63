#include "autolayout/StripScrollBar.h"

#include "autolayout/PageStripRules.h"

#include <QScrollBar>

#include <algorithm>

void SetStripScrollBar(QScrollBar& bar, const TOrgStripScroll& scroll, int singleStep, bool& setting)
{
    setting = true;
    bar.setRange(0, std::max(scroll.MaxPos(), 0));
    bar.setPageStep(scroll.page);
    bar.setSingleStep(singleStep);
    bar.setValue(scroll.pos);
    setting = false;
}
