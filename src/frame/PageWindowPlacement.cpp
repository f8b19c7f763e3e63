#include "frame/PageWindowPlacement.h"

#include <algorithm>

QPoint CascadedWindowPlace(QSize area, QSize window, int open, int step)
{
    if (step <= 0 || open <= 0)
        return QPoint(0, 0);
    // The steps that keep the window whole in the area, at least the first.
    const int room = std::min(area.width() - window.width(), area.height() - window.height());
    const int places = std::max(1, room / step + 1);
    const int at = (open % places) * step;
    return QPoint(at, at);
}
