/*
 * Holds the bar within its limit by setting the sizes back after a move has gone too far.
 */
#include "dialogs/CQVXFileSplitterWnd.h"

CQVXFileSplitterWnd::CQVXFileSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this] { KeepBarInLimit(); });
}

int CQVXFileSplitterWnd::GetBarLimit() const
{
    // Divides first, so the result rounds down: 904 gives 180 x 3 = 540.
    return (contentsRect().width() / 5) * 3;
}

void CQVXFileSplitterWnd::MoveBar(int position)
{
    // Handle 1 is the bar between the two columns; Qt hides handle 0.
    moveSplitter(position, 1);
}

void CQVXFileSplitterWnd::KeepBarInLimit()
{
    const QList<int> s = sizes();
    const int limit = GetBarLimit();
    if (s.size() != 2 || s[0] <= limit)
        return;
    const int total = s[0] + s[1];
    const QSignalBlocker block(this);
    setSizes({limit, total - limit});
}
