#pragma once
// A scroll bar drawn from the program's bitmaps, 13 pixels thick, standing
// beside (vertical) or under (horizontal) another scroll area (the bound
// window, not owned) in place of its own bar. It reads the bound window's
// scroll state to place its thumb and scrolls it by line, page and thumb
// track actions. Kind 2 is the corner box between two bars. Held arrows and
// track repeat on timer 1 (500 ms, then 100 ms). Pixels, client coordinates.

#include "platform/WinTypes.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QTimer;

constexpr UINT SIF_RANGE = 0x1;
constexpr UINT SIF_PAGE = 0x2;
constexpr UINT SIF_POS = 0x4;
constexpr UINT SIF_TRACKPOS = 0x10;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBTRACK = 5;

// The thumb between the arrows for the scroll state (null: no state); no
// minimum length. Kind 0 vertical, 1 horizontal.
RECT ComputeScrollThumb(int kind, const RECT& firstArrow, const RECT& secondArrow, const SCROLLINFO* info);

// Draws a track or thumb-body bitmap over the area: copied 1:1 from its
// top-left when the area is shorter than 300 pixels along the bar, else its
// first row (vertical) or column (horizontal) stretched over the area.
void DrawScrollBarBitmap(QPainter& painter, const QImage& bitmap, const RECT& area, bool vertical);

class CScrollBarBase : public QWidget {
public:
    enum { KIND_NONE = -1, KIND_VERTICAL = 0, KIND_HORIZONTAL = 1, KIND_CORNER = 2 };
    enum { PART_NONE = -1, PART_FIRST_ARROW = 0, PART_SECOND_ARROW = 1, PART_THUMB = 2, PART_TRACK_BEFORE = 3,
           PART_TRACK_AFTER = 4 };
    static constexpr int THICKNESS = 13;
    static constexpr int ARROW_LENGTH = 16;
    static constexpr UINT TIMER_REPEAT = 1;

    explicit CScrollBarBase(QWidget* parent = nullptr);
    ~CScrollBarBase() override;

    // Makes the bar a hidden child of the parent and loads the kind's
    // bitmaps; set the kind and the bound window first.
    bool Create(QWidget* parent);

    // After every change of the bound window's range or position.
    void UpdateThumb();

    // The bound window's scroll state of the bar's direction; false when
    // there is none.
    bool ReadScrollInfo(SCROLLINFO* info) const;
    int HitTest(POINT point) const;

    // The mouse and the timer, as their events drive them.
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnLButtonUp();
    void OnTimer(UINT id);

    RECT ThumbRect() const { return m_rcThumb; }
    RECT SecondArrowRect() const { return m_rcSecond; }
    int PressedPart() const { return m_nPressed; }
    int RepeatCount() const { return m_nRepeat; }
    bool IsRepeatTimerActive() const;
    int RepeatInterval() const;

    int m_nKind = KIND_NONE;
    QPointer<QAbstractScrollArea> m_pBound; // not owned

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LoadBitmaps();
    void LayoutArrows();
    void Scroll(int code, int position);
    int TrackLength() const;
    bool IsVertical() const { return m_nKind == KIND_VERTICAL; }
    void Paint(QPainter& painter);

    int m_nPressed = PART_NONE;
    int m_nRepeat = 0;
    POINT m_ptPress{0, 0};
    SCROLLINFO m_siPress;
    RECT m_rcSecond{};
    QImage m_bmSecond, m_bmSecondPressed, m_bmSecondHot;
    RECT m_rcFirst{};
    QImage m_bmFirst, m_bmFirstPressed, m_bmFirstHot;
    RECT m_rcThumb{};
    QImage m_bmTrack;
    QImage m_bmBody, m_bmBodyPressed, m_bmBodyHot;
    QImage m_bmGrip, m_bmGripPressed, m_bmGripHot;
    QImage m_bmCap;
    bool m_bHover = false;

    // What the events said last: the cursor and whether the primary button is down.
    POINT m_ptCursor{-1, -1};
    bool m_bButtonDown = false;
    QTimer* m_timer; // child
};
