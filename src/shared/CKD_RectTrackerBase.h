#pragma once
// A rectangle with a border and eight sizing handles that the user drags.
// Every operation is virtual so that the program's own trackers can draw,
// hit-test and resize differently.
//
// Dragging is driven by the owning widget's events instead of a modal loop:
// BeginTrack on the press (false when nothing was hit), TrackMove on each
// move, EndTrack on the release, CancelTrack on Escape or a lost grab. A
// cancelled drag puts the rectangle back as it was.

#include "platform/WinTypes.h"

#include <Qt>

class QPainter;

class CKD_RectTrackerBase {
public:
    enum StyleFlags : UINT {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Hit codes: handles in this order, then the inside (a move).
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CKD_RectTrackerBase();
    CKD_RectTrackerBase(const RECT& rect, UINT style);
    virtual ~CKD_RectTrackerBase();

    // Called on every change of the rectangle during a drag; may correct it.
    virtual void AdjustRect(int hit, RECT* rect);
    virtual void OnChangedRect(const RECT& oldRect);
    // Bit n set: handle n is shown and can be hit.
    virtual UINT GetHandleMask() const;
    virtual int GetHandleSize(const RECT* rect = nullptr) const;

    virtual void Draw(QPainter* painter) const;
    // The rectangle with its border and outside handles: what Draw covers.
    virtual void GetTrueRect(RECT* trueRect) const;
    virtual Qt::CursorShape GetCursor(int hit) const;
    virtual bool BeginTrack(POINT point, bool allowInvert);
    // Starts a new rectangle at the point whose far corner follows the mouse.
    virtual bool BeginRubberBand(POINT point, bool allowInvert);
    virtual void TrackMove(POINT point);
    // True when the drag ended with the rectangle changed.
    virtual bool EndTrack(POINT point);
    virtual void CancelTrack();
    virtual int HitTest(POINT point) const;
    // The hit as it applies to an inverted rectangle (left and right, top and bottom swapped).
    virtual int NormalizeHit(int hit) const;
    virtual int HitTestHandles(POINT point) const;
    virtual void GetHandleRect(int handle, RECT* handleRect) const;
    // The edges a handle moves (null when it leaves that direction alone).
    virtual void GetModifyPointers(int handle, LONG** x, LONG** y, RECT* rect) const;
    virtual void Construct();

    bool IsTracking() const { return m_trackHit != hitNothing; }
    // Points of a drag are kept inside this rectangle when it is not empty.
    void SetClipRect(const RECT& clip) { m_clip = clip; }

    RECT m_rect{};
    UINT m_nStyle = 0;
    SIZE m_sizeMin{};
    int m_nHandleSize = 7;

private:
    POINT ClipPoint(POINT point) const;

    int m_trackHit = hitNothing;
    bool m_allowInvert = false;
    RECT m_startRect{};
    POINT m_startPoint{};
    RECT m_clip{};
};
