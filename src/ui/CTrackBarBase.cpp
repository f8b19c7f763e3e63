/*
 * Turns mouse events and timer ticks into positions of a slider. The event overrides unpack the
 * point and call the On... handlers, which move the slider through SetPos and then tell the parent
 * through Notify. A press on a button or the channel steps at once and starts the timer; OnTimer
 * goes on stepping for as long as the button is held, using the last cursor point that the
 * handlers stored. PlaceThumb derives the thumb rectangle from the position and HitTest reads it
 * back, so the meaning of a point in the channel changes as the thumb moves. The part rectangles
 * are empty until PreSubclassWindow has run.
 */
#include "ui/CTrackBarBase.h"

#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "ui/ControlDrawing.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr UINT IDI_TRACK_CHANNEL = 528;
constexpr UINT IDI_TRACK_THUMB = 530;
} // namespace

CTrackBarBase::CTrackBarBase(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    // Without tracking, Qt reports moves only while a button is held, and the hover images need
    // them at other times too.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(TIMER_REPEAT); });
}

CTrackBarBase::~CTrackBarBase() = default;

void CTrackBarBase::PreSubclassWindow()
{
    m_hChannel = LoadUiIcon(IDI_TRACK_CHANNEL, 142, 11);
    m_hThumb = LoadUiIcon(IDI_TRACK_THUMB, 11, 16);
    if (m_bButtons) {
        m_rcMinus = RECT{0, 0, 17, 18};
        m_rcChannel = RECT{20, 3, 145, 14};
        m_rcPlus = RECT{148, 0, 165, 18};
        m_rcThumb = RECT{0, 0, 11, 16};
    } else {
        // Empty button rectangles hold no point, so HitTest cannot return a button part in this
        // layout. The channel and thumb rectangles are smaller than the icons loaded above, which
        // Draw scales to fit.
        m_rcMinus = RECT{};
        m_rcChannel = RECT{4, 2, 86, 10};
        m_rcPlus = RECT{};
        m_rcThumb = RECT{0, 0, 8, 12};
    }
    PlaceThumb();
}

// Centres the thumb on the point of the channel that stands for the position. With buttons and the
// range -20 to 20, position 0 gives 20 / 40 * 123 = 61.5, cut to 61, so left is 20 + 61 - 5 = 76
// and right is 87. At the minimum left is 15, so the thumb overhangs the channel's start. Only
// left and right change here.
void CTrackBarBase::PlaceThumb()
{
    // An empty range would divide by zero below; the thumb stays where it was.
    if (m_nMax - m_nMin <= 0)
        return;
    const int width = RectWidth(m_rcThumb);
    const double along = double(m_nPos - m_nMin) / double(m_nMax - m_nMin) * double(RectWidth(m_rcChannel) - 2);
    m_rcThumb.left = m_rcChannel.left + int(along) + width / -2;
    m_rcThumb.right = m_rcThumb.left + width;
}

void CTrackBarBase::SetPos(int position)
{
    // std::clamp requires a lower bound no greater than the upper one, which the inner max
    // guarantees.
    m_nPos = std::clamp(position, m_nMin, std::max(m_nMin, m_nMax));
    if (m_nMax - m_nMin > 0)
        PlaceThumb();
    // repaint draws at once instead of queueing, so a visible slider already shows the new
    // position when the handlers go on to Notify.
    repaint();
}

void CTrackBarBase::SetRange(int minimum, int maximum)
{
    if (minimum >= maximum) {
        m_nMin = 0;
        m_nMax = 0;
        m_nPos = 0;
        return;
    }
    m_nMin = minimum;
    m_nMax = maximum;
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    PlaceThumb();
}

// The order of the tests decides where parts overlap. With buttons, the thumb at the minimum
// covers x 15 to 25 and the minus button x 0 to 16, so 15 and 16 count as the button. The thumb
// comes before the channel because it lies on top of it.
int CTrackBarBase::HitTest(POINT point) const
{
    if (PtInRect(m_rcMinus, point))
        return PART_MINUS;
    if (PtInRect(m_rcPlus, point))
        return PART_PLUS;
    if (PtInRect(m_rcThumb, point))
        return PART_THUMB;
    if (PtInRect(m_rcChannel, point))
        return point.x < m_rcThumb.left ? PART_CHANNEL_LEFT : PART_CHANNEL_RIGHT;
    return PART_NONE;
}

void CTrackBarBase::Notify()
{
    if (!parentWidget())
        return;
    TQVXTrackBarNotify notify{m_nPos, m_nPressed, m_nRepeat};
    SendAppMessage(parentWidget(), WM_QVX_TRACKBARCHANGED, WPARAM(GetDlgCtrlID(this)),
                   reinterpret_cast<LPARAM>(&notify));
}

// Makes the first step of a press, or begins a drag when the thumb was hit. `made` means that a
// part took the press, not that the position changed: a button pressed at its limit still starts
// the timer, but sends no notice here. A channel press at the limit does neither.
void CTrackBarBase::OnLButtonDown(POINT point)
{
    m_bButtonDown = true;
    m_ptCursor = point;
    const int before = m_nPos;
    int position = m_nPos;
    bool made = false;
    const int part = HitTest(point);
    switch (part) {
    case PART_MINUS:
        m_nPressed = PART_MINUS;
        if (m_nPos > m_nMin)
            position = m_nPos - 1;
        made = true;
        break;
    case PART_PLUS:
        m_nPressed = PART_PLUS;
        if (m_nPos < m_nMax)
            position = m_nPos + 1;
        made = true;
        break;
    case PART_CHANNEL_LEFT:
        if (m_nPos > m_nMin) {
            m_nPressed = PART_CHANNEL_LEFT;
            position = std::max(m_nPos - PageStep(), m_nMin);
            made = true;
        }
        break;
    case PART_CHANNEL_RIGHT:
        if (m_nPos < m_nMax) {
            m_nPressed = PART_CHANNEL_RIGHT;
            position = std::min(m_nPos + PageStep(), m_nMax);
            made = true;
        }
        break;
    default: break;
    }
    m_bDragging = part == PART_THUMB;
    if (m_bDragging) {
        m_ptPress = point;
        m_nDragStart = m_nPos;
        m_nDragLast = m_nPos;
    }
    repaint();
    if (!made)
        return;
    // The position is set before the notice, so a parent that calls GetPos while handling it reads
    // the new value.
    SetPos(position);
    m_timer->start(1000);
    if (m_nPos != before)
        Notify();
}

// One tick of the repeat. The timer is stopped first and started again at the end with 100 ms,
// which replaces the 1000 ms of the first wait. While the button is held a notice goes out on each
// tick, even when the position did not move.
void CTrackBarBase::OnTimer(UINT id)
{
    if (id != TIMER_REPEAT)
        return;
    m_timer->stop();
    if (!m_bButtonDown) {
        m_nRepeat = 0;
        m_nPressed = PART_NONE;
        repaint();
        return;
    }
    const int part = HitTest(m_ptCursor);
    int position = m_nPos;
    // Steps only while the cursor is still over the part that was pressed. Once the thumb reaches
    // the cursor, a channel press hits the thumb instead and the stepping ends there. Leaving the
    // part sets the count back to 0 but keeps the timer running, so coming back resumes the steps.
    auto step = [&](int pressedPart, int delta) {
        if (part == pressedPart) {
            ++m_nRepeat;
            position += delta;
        } else {
            m_nRepeat = 0;
        }
    };
    switch (m_nPressed) {
    // The delta is worked out before step raises the count: ticks 1 to 9 move by 1, and from the
    // tenth on by 10. SetPos clamps whatever goes past the range.
    case PART_MINUS: step(PART_MINUS, m_nRepeat + 1 < 10 ? -1 : -10); break;
    case PART_PLUS: step(PART_PLUS, m_nRepeat + 1 < 10 ? 1 : 10); break;
    case PART_CHANNEL_LEFT: step(PART_CHANNEL_LEFT, -10); break;
    case PART_CHANNEL_RIGHT: step(PART_CHANNEL_RIGHT, 10); break;
    default: break;
    }
    SetPos(position);
    Notify();
    m_timer->start(100);
}

void CTrackBarBase::OnMouseMove(POINT point)
{
    m_ptCursor = point;
    if (m_bDragging && m_bButtonDown) {
        // The position is computed from the start of the drag, not from the last move, so rounding
        // does not add up. With buttons there is room for 125 - 11 = 114 pixels: moving 57 to the
        // right over the range -20 to 20 adds 57 / 114 * 40 = 20. Beyond the vertical limit the
        // start value stands.
        int position = m_nDragStart;
        if (std::abs(point.y - m_ptPress.y) <= SNAP_BACK_DISTANCE) {
            const int room = RectWidth(m_rcChannel) - RectWidth(m_rcThumb);
            if (room != 0)
                position = int(double(m_nDragStart) +
                               double(point.x - m_ptPress.x) / double(room) * double(m_nMax - m_nMin));
        }
        position = std::clamp(position, m_nMin, std::max(m_nMin, m_nMax));
        // Moves too small to reach another position send no notice.
        if (position != m_nDragLast) {
            m_nDragLast = position;
            SetPos(position);
            Notify();
        }
    }
    m_bHover = true;
    // Draw picks the hover images by the cursor point, so each move has to redraw.
    repaint();
}

void CTrackBarBase::OnMouseLeave()
{
    m_bHover = false;
    repaint();
}

// Keeps the position reached so far and sends nothing, since OnMouseMove has already reported it.
void CTrackBarBase::EndDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    repaint();
}

void CTrackBarBase::OnLButtonUp()
{
    m_bButtonDown = false;
    m_timer->stop();
    m_nPressed = PART_NONE;
    m_nRepeat = 0;
    m_bDragging = false;
    repaint();
}

bool CTrackBarBase::IsRepeatTimerActive() const { return m_timer->isActive(); }

int CTrackBarBase::RepeatInterval() const { return m_timer->interval(); }

// Paints from back to front: background, channel, buttons, then the thumb, which overlaps the
// others.
void CTrackBarBase::Draw(QPainter& painter)
{
    const int part = HitTest(m_ptCursor);
    FillRectColor(painter, RECT{0, 0, width(), height()}, m_crBackground);
    if (!m_hChannel.isNull())
        painter.drawPixmap(ToQRect(m_rcChannel), m_hChannel);
    if (m_bButtons) {
        auto button = [&](const RECT& rect, int which, const QPixmap& normal, const QPixmap& pressed,
                          const QPixmap& hot) {
            const QPixmap* icon = &normal;
            if (m_bButtonDown && part == which)
                icon = &pressed;
            else if (m_bHover && PtInRect(rect, m_ptCursor))
                icon = &hot;
            // A state without an icon of its own adds nothing over the channel.
            if (!icon->isNull())
                painter.drawPixmap(ToQRect(rect), *icon);
        };
        button(m_rcMinus, PART_MINUS, m_hMinus, m_hMinusPressed, m_hMinusHot);
        button(m_rcPlus, PART_PLUS, m_hPlus, m_hPlusPressed, m_hPlusHot);
    }
    if (IsRectEmpty(m_rcThumb))
        return;
    // A state without an image of its own falls back to the normal thumb.
    const QPixmap* thumb = &m_hThumb;
    if (m_bDragging && !m_hThumbDragging.isNull())
        thumb = &m_hThumbDragging;
    else if (!m_bDragging && m_bHover && PtInRect(m_rcChannel, m_ptCursor) && !m_hThumbHot.isNull())
        thumb = &m_hThumbHot;
    if (!thumb->isNull())
        painter.drawPixmap(ToQRect(m_rcThumb), *thumb);
}

void CTrackBarBase::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawThroughBackBuffer(painter, RECT{0, 0, width(), height()}, this, [this](QPainter& p) { Draw(p); });
}

void CTrackBarBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    OnLButtonDown(POINT{at.x(), at.y()});
}

// Qt delivers the second press of a quick pair as a double click instead of a press, so without
// this fast clicking would lose steps.
void CTrackBarBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    OnLButtonDown(POINT{at.x(), at.y()});
}

void CTrackBarBase::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    OnMouseMove(POINT{at.x(), at.y()});
}

void CTrackBarBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CTrackBarBase::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QWidget::leaveEvent(event);
}

void CTrackBarBase::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CTrackBarBase::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void CTrackBarBase::hideEvent(QHideEvent* event)
{
    // The window closing ends a drag at once.
    EndDrag();
    QWidget::hideEvent(event);
}
