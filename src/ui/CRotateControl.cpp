/*
 * Mouse and key events drive a drag that turns an angle, and painting shows the angle by rotating
 * one marker pixmap over a fixed dial. A left press goes to OnClicked, which records the centre
 * and the cursor; a move then applies the turn since the previous cursor point. Release, a key,
 * hiding or loss of activation all end the drag through EndDrag, which notifies the parent. The
 * m_bDragging flag ties these steps together: without it moves and keys leave the angle alone.
 */
#include "ui/CRotateControl.h"

#include "platform/AppMessageNumbers.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr UINT IDI_ROTATE_DIAL = 470;
constexpr UINT IDI_ROTATE_MARKER = 472;

// Shifts by whole turns, so 270 becomes -90 and 180 becomes -180, while -180 stays as it is.
double NormalizeAngle(double degrees)
{
    while (degrees >= 180.0)
        degrees -= 360.0;
    while (degrees < -180.0)
        degrees += 360.0;
    return degrees;
}

} // namespace

CRotateControl::CRotateControl(QWidget* parent) : QWidget(parent)
{
    m_dial = LoadUiIcon(IDI_ROTATE_DIAL, DIAL_SIZE, DIAL_SIZE);
    m_marker = LoadUiIcon(IDI_ROTATE_MARKER, DIAL_SIZE, DIAL_SIZE);
    setFocusPolicy(Qt::ClickFocus);
}

double CRotateControl::SetAngle(double degrees)
{
    m_dAngle = NormalizeAngle(degrees);
    return m_dAngle;
}

double CRotateControl::GetAngle()
{
    m_dAngle = NormalizeAngle(m_dAngle);
    return m_dAngle;
}

void CRotateControl::DrawItem(QPainter& painter, const QRect& item)
{
    if (!m_dial.isNull())
        painter.drawPixmap(QRect(item.left(), item.top(), DIAL_SIZE, DIAL_SIZE), m_dial);
    if (m_marker.isNull())
        return;
    // paintEvent passes rect(), which starts at 0, so the pivot is (20, 20), the same centre
    // OnClicked measures from.
    const double cx = (item.left() + 40) * 0.5;
    const double cy = (item.top() + 40) * 0.5;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QTransform transform;
    transform.translate(cx, cy);
    // Positive angles turn clockwise in Qt because y points down. At 90 the marker is drawn as
    // loaded; at 0 it is turned a quarter clockwise.
    transform.rotate(90.0 - m_dAngle);
    transform.translate(-cx, -cy);
    painter.setTransform(transform, true);
    painter.drawPixmap(QRect(item.left(), item.top(), DIAL_SIZE, DIAL_SIZE), m_marker);
    painter.restore();
}

void CRotateControl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawItem(painter, rect());
}

void CRotateControl::OnClicked(POINT cursor)
{
    if (m_bDragging)
        return;
    m_ptCentre = POINT{LONG((0 + 40) * 0.5), LONG((0 + 40) * 0.5)};
    m_ptPrevious = cursor;
    m_bDragging = true;
    if (isVisible()) {
        grabMouse();
        grabKeyboard();
    }
}

void CRotateControl::OnDragMove(POINT cursor)
{
    if (!m_bDragging)
        return;
    const double now = std::atan2(double(cursor.y - m_ptCentre.y), double(cursor.x - m_ptCentre.x));
    const double before = std::atan2(double(m_ptPrevious.y - m_ptCentre.y), double(m_ptPrevious.x - m_ptCentre.x));
    // A positive turn is clockwise on screen, so it is subtracted below. Moving from (40, 20) to
    // (20, 0) gives -90, wrapped to 270; an angle of 0 becomes -270, normalized to 90.
    double turn = (now - before) * 360.0 / 6.283185307;
    while (turn < 0.0)
        turn += 360.0;
    while (turn >= 360.0)
        turn -= 360.0;
    m_dAngle = NormalizeAngle(m_dAngle - turn);
    m_ptPrevious = cursor;
    repaint();
}

bool CRotateControl::OnDragKey(int key)
{
    if (!m_bDragging || key == Qt::Key_Escape)
        return false;
    EndDrag();
    return true;
}

void CRotateControl::OnCaptureLost()
{
    if (m_bDragging)
        EndDrag();
}

void CRotateControl::EndDrag()
{
    if (!m_bDragging)
        return;
    // Cleared before the notification, so a nested call, such as from a handler that hides the
    // dial, returns at the check above and does not notify again.
    m_bDragging = false;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    if (QWidget::keyboardGrabber() == this)
        releaseKeyboard();
    repaint();
    SendNotifyToParent(this, QVXN_ANGLECHANGED);
}

void CRotateControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        OnClicked(POINT{at.x(), at.y()});
        return;
    }
    QWidget::mousePressEvent(event);
}

void CRotateControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    OnDragMove(POINT{at.x(), at.y()});
}

void CRotateControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bDragging) {
        EndDrag();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CRotateControl::keyPressEvent(QKeyEvent* event)
{
    // Escape goes nowhere during a drag: it must not close the dialog either.
    if (m_bDragging) {
        OnDragKey(event->key());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CRotateControl::hideEvent(QHideEvent* event)
{
    // Without this the flag could outlive the hidden dial, and OnClicked would ignore the next
    // press.
    OnCaptureLost();
    QWidget::hideEvent(event);
}

void CRotateControl::changeEvent(QEvent* event)
{
    // Another window taking over ends the drag as a lost grab does.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        OnCaptureLost();
    QWidget::changeEvent(event);
}
