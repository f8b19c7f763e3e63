/*
 * Picks the page cursor from a snapshot of the pointer's state and draws the cursors that have a
 * number. The choice is a chain of early returns in which the order is the priority: tool,
 * trimming drag, guide line, locked box, trimming control, then tracker. It yields a plain value
 * that can be compared with the previous one, and only the drawing function creates a pixmap. An
 * unset result means that no rule applied.
 */
#include "editor/PageCursor.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace {

SQVXCursor Shape(Qt::CursorShape shape) { return SQVXCursor{true, shape, 0}; }
// Drawn cursors share one shape value, so two of them compare equal exactly when their numbers do.
SQVXCursor Drawn(int resource) { return SQVXCursor{true, Qt::BitmapCursor, resource}; }

Qt::CursorShape ResizeShape(int handle)
{
    // Opposite handles share a cursor because they stretch along the same line. Codes 8 and 9 pass
    // the caller's range check and get the move cursor from the default.
    switch (handle) {
    case 0:
    case 2:
        return Qt::SizeFDiagCursor;
    case 1:
    case 3:
        return Qt::SizeBDiagCursor;
    case 4:
    case 6:
        return Qt::SizeVerCursor;
    case 5:
    case 7:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeAllCursor;
    }
}

}  // namespace

bool QVXIsCropHandle(int handle, bool shift, bool ctrl)
{
    return (handle >= 0 && handle <= 3 && shift && ctrl) || (handle >= 4 && handle <= 7 && !shift && !ctrl);
}

SQVXCursor QVXChoosePageCursor(const SQVXCursorQuery& q)
{
    // Alt turns the zoom direction round unless Ctrl or Space says otherwise.
    const bool reverse = q.alt && !q.ctrl && !q.space;
    switch (q.tool) {
    case 1:
    case 2:
    case 3:
        return Shape(Qt::CrossCursor);
    case 4:
        return Shape(Qt::IBeamCursor);
    case 5:
        return Drawn(reverse ? QVXCURSOR_ZOOM_OUT : QVXCURSOR_ZOOM_IN);
    case 6:
        return Drawn(reverse ? QVXCURSOR_ZOOM_IN : QVXCURSOR_ZOOM_OUT);
    case 7:
        return Drawn(QVXCURSOR_FILL);
    case 8:
        return Drawn(q.dragState != 0 ? QVXCURSOR_HAND_GRAB : QVXCURSOR_HAND);
    default:
        break;
    }
    // Only tools 0 and -1 go on to the objects under the pointer.
    if (q.tool != 0 && q.tool != -1)
        return SQVXCursor();
    // A trimming drag keeps the cursor of its control.
    if (q.dragState == 5) {
        switch (q.trimControl) {
        case 0:
            return Drawn(QVXCURSOR_HAND_GRAB);
        case 1:
            return Drawn(QVXCURSOR_TURN_RIGHT);
        case 2:
            return Drawn(QVXCURSOR_TURN_LEFT);
        case 3:
            return Drawn(QVXCURSOR_SLIDER_DRAG);
        default:
            return SQVXCursor();
        }
    }
    // Guides, locks and trimming controls count only while nothing is dragged; the tracker rules
    // further down apply during other drags as well.
    if (q.dragState == 0 && q.guideOrientation == 0)
        return Shape(Qt::SizeHorCursor);
    if (q.dragState == 0 && q.guideOrientation == 1)
        return Shape(Qt::SizeVerCursor);
    // Returning here also keeps the tracker rules from being reached, so a locked box gets no
    // resize cursor either.
    if (q.dragState == 0 && q.trimBoxLocked)
        return SQVXCursor();
    if (q.dragState == 0) {
        switch (q.trimControl) {
        case 0:
            return Drawn(QVXCURSOR_HAND);
        case 1:
            return Drawn(QVXCURSOR_TURN_RIGHT);
        case 2:
            return Drawn(QVXCURSOR_TURN_LEFT);
        case 3:
            return Drawn(QVXCURSOR_SLIDER);
        default:
            break;
        }
    }
    if (q.trackerKind == 1) {
        if (q.hit == 0 || q.hit == 1)
            return Shape(Qt::SizeFDiagCursor);
        if (q.hit == 2)
            return Shape(Qt::SizeAllCursor);
        if (q.hit == 10)
            return Drawn(QVXCURSOR_TURN_LEFT);
        if (q.hit == 11)
            return Drawn(QVXCURSOR_TURN_RIGHT);
        return SQVXCursor();
    }
    if (q.trackerKind == 2) {
        switch (q.hit) {
        case 10:
            return Drawn(QVXCURSOR_TURN_LEFT);
        case 11:
            return Drawn(QVXCURSOR_TURN_RIGHT);
        case 12:
            return Drawn(QVXCURSOR_TURN_3);
        case 13:
            return Drawn(QVXCURSOR_TURN_4);
        default:
            break;
        }
        // Codes 10 to 13 have returned above, so 0 to 9 are left for the resize shapes.
        if (q.hit < 0 || q.hit > 9)
            return SQVXCursor();
        // Side 5 of an image box shows the crop cursor with no modifier, but the horizontal resize
        // cursor once Shift is held.
        if (q.imageBox && QVXIsCropHandle(q.hit, q.shift, q.ctrl))
            return Drawn(QVXCURSOR_CROP);
        return Shape(ResizeShape(q.hit));
    }
    return SQVXCursor();
}

QCursor QVXMakeResourceCursor(int resource)
{
    int width = 19;
    int height = 19;
    if (resource == QVXCURSOR_FILL)
        width = height = 30;
    else if (resource == QVXCURSOR_CROP)
        width = height = 32;
    else if (resource == QVXCURSOR_SLIDER_DRAG)
        width = 39;
    // A QPixmap needs a running QGuiApplication. It starts with undefined content, hence the
    // transparent fill.
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    // The inset of 2 keeps the 1.5 wide pen from being cut off at the border.
    const QRectF area(2, 2, width - 4, height - 4);
    switch (resource) {
    case QVXCURSOR_ZOOM_IN:
    case QVXCURSOR_ZOOM_OUT: {
        const QRectF lens(2, 2, width * 0.6, height * 0.6);
        painter.drawEllipse(lens);
        // The corner of the lens rectangle lies outside the circle. At size 19 it is 13.4, and
        // taking off 2 starts the handle at 11.4, close to the rim.
        painter.drawLine(lens.bottomRight() - QPointF(2, 2), QPointF(width - 2, height - 2));
        const QPointF c = lens.center();
        painter.drawLine(c - QPointF(3, 0), c + QPointF(3, 0));
        if (resource == QVXCURSOR_ZOOM_IN)
            painter.drawLine(c - QPointF(0, 3), c + QPointF(0, 3));
        break;
    }
    case QVXCURSOR_TURN_LEFT:
    case QVXCURSOR_TURN_RIGHT:
    case QVXCURSOR_TURN_3:
    case QVXCURSOR_TURN_4:
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // left turn runs from 30 to 270 degrees, the other three from 150 to 390.
        painter.drawArc(area, resource == QVXCURSOR_TURN_LEFT ? 30 * 16 : 150 * 16, 240 * 16);
        break;
    case QVXCURSOR_CROP:
        painter.drawLine(QPointF(8, 2), QPointF(8, 24));
        painter.drawLine(QPointF(8, 24), QPointF(30, 24));
        painter.drawLine(QPointF(2, 8), QPointF(24, 8));
        painter.drawLine(QPointF(24, 8), QPointF(24, 30));
        break;
    case QVXCURSOR_SLIDER:
    case QVXCURSOR_SLIDER_DRAG:
        painter.drawLine(QPointF(2, height / 2.0), QPointF(width - 2, height / 2.0));
        painter.drawRect(QRectF(width / 2.0 - 3, 3, 6, height - 6));
        break;
    default:
        // The hands, the fill cursor and unknown numbers end up here.
        painter.drawRoundedRect(area, 4, 4);
        break;
    }
    // The painter has to let go of the pixmap before the cursor copies it.
    painter.end();
    // The hot spot is the middle, rounded down: 9 for a size of 19.
    return QCursor(pixmap, width / 2, height / 2);
}
