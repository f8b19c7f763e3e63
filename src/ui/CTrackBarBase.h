#pragma once
// The program's slider: a channel and a thumb drawn from icons, optionally
// with minus and plus buttons. Clicks step (by 1, or by a fifth of the range
// in the channel), holding repeats on timer 1 (1000 ms, then 100 ms), the
// thumb is dragged without a mouse grab and snaps back when the cursor goes
// more than 32 pixels above or below the press. Every change is sent to the
// parent as WM_QVX_TRACKBARCHANGED (dialog id, TQVXTrackBarNotify* valid
// during the call). Pixels, client coordinates.

#include "platform/WinTypes.h"

#include <QPixmap>
#include <QWidget>

class QTimer;

// Receivers read the first field; the rest tells how the change was made.
struct TQVXTrackBarNotify {
    int nPos;
    int nPressed; // the part held (CTrackBarBase::PART_), -1 none
    int nRepeat;  // ticks of the repeat so far
};

class CTrackBarBase : public QWidget {
public:
    enum { PART_NONE = -1, PART_MINUS = 0, PART_PLUS = 1, PART_THUMB = 2, PART_CHANNEL_LEFT = 3,
           PART_CHANNEL_RIGHT = 4 };
    static constexpr UINT TIMER_REPEAT = 1;
    static constexpr int SNAP_BACK_DISTANCE = 32;

    explicit CTrackBarBase(QWidget* parent = nullptr);
    ~CTrackBarBase() override;

    // Lays the parts out for the buttons flag and places the thumb; the
    // owner calls it once, after choosing the flag.
    void PreSubclassWindow();

    // Clamps, places the thumb and repaints; does not notify.
    void SetPos(int position);
    // minimum >= maximum makes range and position 0; no repaint, no notice.
    void SetRange(int minimum, int maximum);
    int GetPos() const { return m_nPos; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    int PageStep() const { return (m_nMax - m_nMin) / 5; }

    int HitTest(POINT point) const;
    RECT ThumbRect() const { return m_rcThumb; }
    RECT ChannelRect() const { return m_rcChannel; }
    int PressedPart() const { return m_nPressed; }
    int RepeatCount() const { return m_nRepeat; }
    bool IsDragging() const { return m_bDragging; }
    bool IsRepeatTimerActive() const;
    int RepeatInterval() const;

    // The mouse and the timer, as their events drive them.
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnLButtonUp();
    void OnTimer(UINT id);

    bool m_bButtons = true;
    COLORREF m_crBackground = 0xEEEEEE;
    QPixmap m_hMinus, m_hMinusPressed, m_hMinusHot;
    QPixmap m_hPlus, m_hPlusPressed, m_hPlusHot;
    QPixmap m_hChannel;
    QPixmap m_hThumb, m_hThumbDragging, m_hThumbHot;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PlaceThumb();
    void Notify();
    void EndDrag();
    void Draw(QPainter& painter);

    int m_nPos = 0;
    int m_nMin = -20;
    int m_nMax = 20;
    int m_nPressed = PART_NONE;
    int m_nRepeat = 0;
    RECT m_rcMinus{};
    RECT m_rcPlus{};
    RECT m_rcChannel{};
    RECT m_rcThumb{};
    bool m_bHover = false;
    bool m_bDragging = false;

    // The drag: where it started and the last position it set.
    POINT m_ptPress{0, 0};
    int m_nDragStart = 0;
    int m_nDragLast = 0;

    // What the events said last: the cursor and whether the primary button is down.
    POINT m_ptCursor{-1, -1};
    bool m_bButtonDown = false;
    QTimer* m_timer; // child
};
