// The drags' feedback over the view's last composed image: the band or zoom
// rectangle and the dragged guide line or ruler origin, inverted so that a
// move draws no page again.

#include "editor/CQVXToolInput.h"

#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXGuideDragView.h"
#include "editor/InvertedLine.h"
#include "editor/QVXDragStates.h"
#include "model/TQVXGuideLineSet.h"
#include "shared/NumericUtils.h"

#include <QColor>
#include <QPainter>
#include <QPen>

// The band is painted by its own drawn flag, the green lines by the canvas's drag state. As that
// state holds one value at a time, a guide line and the ruler origin are never painted together.
void CQVXToolInput::PaintFeedback(QPainter& painter, const RECT& client) const
{
    if (m_band.drawn) {
        const QPen pen(Qt::black, 1, Qt::DotLine);
        // Rounded once, so that the four edges meet in the same whole-pixel corners.
        const LONG left = RoundToInt(m_band.band.left);
        const LONG top = RoundToInt(m_band.band.top);
        const LONG right = RoundToInt(m_band.band.right);
        const LONG bottom = RoundToInt(m_band.band.bottom);
        QVXDrawInvertedLine(painter, POINT{left, top}, POINT{right, top}, pen);
        QVXDrawInvertedLine(painter, POINT{right, top}, POINT{right, bottom}, pen);
        QVXDrawInvertedLine(painter, POINT{right, bottom}, POINT{left, bottom}, pen);
        QVXDrawInvertedLine(painter, POINT{left, bottom}, POINT{left, top}, pen);
    }
    // Guide and zero-point drags: solid green lines across the client area.
    const QPen dragPen(QColor(0, 0xFF, 0), 1, Qt::SolidLine);
    const int state = m_roles.canvas.GetDragState();
    const TQVXGuideLineSet* guides = m_roles.guides.GetGuideLines();
    const CQVXGuideDrag& guideDrag = *m_drags.guides;
    const int dragGuide = guideDrag.DraggedGuide();
    const int dragLine = guideDrag.FeedbackLine();
    // A negative feedback line means there is nothing to show. The guide's index is checked
    // against the set before it is used: with three lines, only 0 to 2 pass.
    if (state == QVXDRAG_GUIDELINE && dragLine >= 0 && guides && dragGuide >= 0 &&
        dragGuide < int(guides->lines.size())) {
        // Orientation 0 is an upright line, so dragLine is an x position and the line runs from
        // the client's top to its bottom; otherwise it is a y position.
        if (guides->lines[size_t(dragGuide)].orientation == 0)
            QVXDrawInvertedLine(painter, POINT{dragLine, client.top}, POINT{dragLine, client.bottom}, dragPen);
        else
            QVXDrawInvertedLine(painter, POINT{client.left, dragLine}, POINT{client.right, dragLine}, dragPen);
    }
    const POINT originMark = guideDrag.OriginMark();
    // Only x tells whether there is a mark. A mark at (40, 25) gives an upright line at x = 40 and
    // a level one at y = 25.
    if (state == QVXDRAG_RULERORIGIN && originMark.x >= 0) {
        QVXDrawInvertedLine(painter, POINT{originMark.x, client.top}, POINT{originMark.x, client.bottom}, dragPen);
        QVXDrawInvertedLine(painter, POINT{client.left, originMark.y}, POINT{client.right, originMark.y}, dragPen);
    }
}
