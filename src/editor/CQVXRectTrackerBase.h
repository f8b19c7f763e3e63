#pragma once
// The program's selection trackers on top of the shared tracker: snapping to
// the page edges and guide lines, the snapshot of the view that the moving
// outline is drawn over, and the drag state that the view's events drive.
//
// A drag runs as a state, not a loop: Track on the press (false when nothing
// was hit), TrackStep on each mouse move with that event's Shift, Ctrl and Alt,
// TrackAccept on the left release (true when the object changed), TrackCancel
// on Escape, a right press or a lost grab (the object is put back; false).
// TrackEvent sorts the view's events into these.

#include "shared/CKD_RectTrackerBase.h"
#include "shared/CKD_RectW.h"

#include "platform/WinTypes.h"

#include <QImage>
#include <QPointF>
#include <QRect>

#include <vector>

class IQVXTrackerView;
class QEvent;
class QPainter;
class QPen;

// A snap target in client coordinates: a point with y = 0 is a vertical guide
// line at x, a point with x = 0 a horizontal guide line at y.
struct CQVXAbsorbPoint {
    double x = 0.0;
    double y = 0.0;
    int kind = 0;  // 0 a guide line, 1 a key point of another object
};

// The frames a drag's outlines are drawn into: two used in turn over one
// snapshot of the view. Each step of a drag begins the frame the view no
// longer holds, in which only the pixels drawn into it before are put back
// from the snapshot; every outline of that step (the dragged object's and
// the other selected objects') is drawn into it, and it is shown once.
class CQVXPreviewFrames {
public:
    // Begins a step over the snapshot (32-bit) and gives out its frame, holding
    // the snapshot and nothing else; null for a null snapshot.
    QImage* Begin(const QImage& snapshot);
    // The frame of the step begun last; null without one.
    QImage* Frame();
    // What was drawn into the step's frame, in its pixels.
    void Drawn(const QRect& area);
    // Frees the snapshot and the frames.
    void Release();

private:
    struct SFrame {
        QImage image;
        qint64 snapshot = 0;  // the cache key of the snapshot it holds
        QRect drawn;          // what differs from that snapshot
    };
    QImage m_snapshot;
    SFrame m_frames[2];
    int m_last = -1;
};

class CQVXRectTrackerBase : public CKD_RectTrackerBase {
public:
    // The program's style bits beside the shared tracker's.
    enum ProgramStyle : UINT {
        rotateZones = 0x40,
        lockedStyle = 0x80,
        cornersOnly = 0x100,
    };
    // Rotation zones at the corners 0-3.
    enum { hitRotateFirst = 10, hitRotateLast = 13 };

    CQVXRectTrackerBase();
    ~CQVXRectTrackerBase() override;
    CQVXRectTrackerBase(const CQVXRectTrackerBase&) = delete;
    CQVXRectTrackerBase& operator=(const CQVXRectTrackerBase&) = delete;

    // Starts a drag at the press with the hit of HitTestHandles; false when
    // nothing is hit or the drag cannot start.
    bool Track(IQVXTrackerView* view, POINT point, bool allowInvert);
    // Starts the drag of a hit code; false when it does not start.
    virtual bool TrackHandle(int handle, IQVXTrackerView* view, POINT point);
    virtual void TrackStep(POINT point, Qt::KeyboardModifiers modifiers);
    virtual bool TrackAccept(POINT point);
    virtual bool TrackCancel();
    // One event of the view during a drag. True when the event belonged to the
    // drag; *finished then says whether it ended it and *changed its result.
    bool TrackEvent(const QEvent* event, bool* finished, bool* changed);
    bool IsDragging() const { return m_trackHandle != hitNothing; }

    // The shared tracker's point-driven drag, mapped onto the drag state.
    bool BeginTrack(POINT point, bool allowInvert) override;
    void TrackMove(POINT point) override;
    bool EndTrack(POINT point) override;
    void CancelTrack() override;

    // The snapshot of the view's client area, kept while its scroll position
    // stays the same.
    virtual void SaveBackground(IQVXTrackerView* view);
    virtual void ReleaseBackground();
    virtual bool CreateBackgroundDC(IQVXTrackerView* view);

    // The correction (x, y) that snaps the candidates to a page edge or guide
    // line; 0 on an axis without a target.
    QPointF ComputeSnapOffset(const std::vector<QPointF>& points, bool addCentre, bool snapX, bool snapY,
                              bool noGuides) const;
    // The displacement of the candidate nearest to any target, slid along a
    // line of the slope to it; (0, 0) without a target.
    QPointF SnapAlongLine(const QPointF* points, int count, double slope, bool noGuides) const;

    int m_bBackgroundSaved = 0;
    std::vector<CQVXAbsorbPoint> m_absorbPoints;
    // Its distance from each page edge is that edge's snap distance.
    CKD_RectW m_snapZone;
    CKD_RectW m_pageRect;
    COLORREF m_outlineColor = 0xFF0000;
    int m_outlinePenStyle = 0;
    int m_outlineWidth = 1;
    int m_bGroupTracker = 0;
    QImage m_background;
    int m_backgroundScrollV = -1;
    int m_backgroundScrollH = -1;

protected:
    // The drag state's start shared by the trackers' TrackHandle: false, with
    // nothing changed, while a drag runs, for no hit or while another window
    // holds the mouse (some other drag runs).
    bool StartTrackState(int handle, IQVXTrackerView* view, POINT point);
    // The snap targets follow an auto-scroll step, each in its own axes.
    void MoveAbsorbPoints(const QPointF& step);
    // The outline drawn into a frame of the snapshot. Without shared frames it
    // begins a step of the tracker's own and is shown at once; nothing is
    // drawn without a snapshot. With shared frames it is drawn into the frame
    // of their step under way, which whoever began that step shows.
    void ShowOutlineFrame(IQVXTrackerView* view, const QPointF* points, int count, bool closed, int handle,
                          const std::vector<QPointF>& guidePoints, CQVXPreviewFrames* shared = nullptr);
    // Begins a step of the tracker's own frames over the saved background;
    // null without a snapshot.
    QImage* BeginOutlineFrame(IQVXTrackerView* view);
    // Ends the shown frame so that the view paints itself again.
    void EndOutlineFrame() const;
    // The tracker's own pen: outline colour, width and pen style.
    QPen OutlinePen() const;

    // The frames of the tracker's steps. Given up when the outline ends, so
    // that an idle tracker holds no frames.
    mutable CQVXPreviewFrames m_stepFrames;
    IQVXTrackerView* m_trackView = nullptr;
    int m_trackHandle = hitNothing;
    bool m_trackAllowInvert = false;
    POINT m_trackDown{};
    QPointF m_trackReference;
    QPointF m_trackScroll;
    bool m_trackMoved = false;
};

// An angle in degrees brought into 0 to below 360: a full turn is 0.
double QVXNormalizeDegrees(double degrees);
// Degrees from radians with the full turn the program uses, brought into
// 0 to below 360.
double QVXTrackerDegrees(double radians);
