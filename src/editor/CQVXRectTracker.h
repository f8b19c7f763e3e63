#pragma once
// The tracker of every page object that is not a line: a box turned by an
// angle about its centre, resized from its corners and sides, moved from its
// body and turned from the zones just outside its corners. Geometry is kept
// in doubles in the view's client coordinates; the shared tracker's integer
// rectangle always holds the box rounded to whole pixels.

#include "editor/CQVXRectTrackerBase.h"

#include <array>
#include <functional>

class QCursor;
class QWidget;

// What the view learns after each step of a drag.
struct SQVXTrackerChange {
    int handle = -1;
    // During the drag the current angle; with final 1 the total turn.
    double angle = 0.0;
    double startAngle = 0.0;
    // The first corner's movement since the press, auto-scrolling taken out.
    double offset[2] = {0.0, 0.0};
    // New width and height of the unturned box over those at the press (0 when those were 0).
    double widthFactor = 1.0;
    double heightFactor = 1.0;
    IQVXTrackerView* view = nullptr;
    // During the drag, when the step drew the dragged outline: the frames
    // whose step is under way, for the other selected objects' outlines. The
    // tracker shows the step's frame once the callback returned.
    CQVXPreviewFrames* frames = nullptr;
    POINT mouseDown{};
    int final = 0;
};

class CQVXRectTracker : public CQVXRectTrackerBase {
public:
    using Outline = std::array<QPointF, 5>;
    using ChangeCallback = std::function<void(CQVXRectTracker*, const SQVXTrackerChange&)>;

    CQVXRectTracker();
    ~CQVXRectTracker() override;

    // The box (unturned) and angle, with the integer rectangle rounded from it.
    void SetBox(const CKD_RectW& box, double angle);

    void AdjustRect(int hit, RECT* rect) override;
    UINT GetHandleMask() const override;
    int GetHandleSize(const RECT* rect = nullptr) const override;
    void Draw(QPainter* painter) const override;
    int HitTest(POINT point) const override;
    // Codes other than -1, 0-8 and 10-13 give -1.
    int NormalizeHit(int hit) const override;
    int HitTestHandles(POINT point) const override;
    void GetHandleRect(int handle, RECT* handleRect) const override;
    bool BeginRubberBand(POINT point, bool allowInvert) override;
    // A new box from the point: its far corner follows the mouse.
    bool TrackRubberBand(IQVXTrackerView* view, POINT point, bool allowInvert);

    bool TrackHandle(int handle, IQVXTrackerView* view, POINT point) override;
    void TrackStep(POINT point, Qt::KeyboardModifiers modifiers) override;
    bool TrackAccept(POINT point) override;
    bool TrackCancel() override;

    // The normalised box widened by the handle size (outside handles with a line style).
    CKD_RectW GetTrueRectD() const;
    // The handle named by where its square lies on screen around the centre.
    int NormalizeRotatedHandle(int hit) const;
    // The corners turned about the centre in whole pixels, the first repeated.
    static std::array<POINT, 5> GetRotatedCorners(const CKD_RectW& box, double angle);
    // The view's cursor for the point: a rotation zone shows the rotation
    // cursor, a handle the resize cursor of its direction. False on nothing.
    bool SetCursor(QWidget* window, POINT point) const;
    static QCursor RotationCursor();

    // The steps of a drag; each returns the correction applied to the mouse
    // point (the rotation step: the change of angle since the previous step).
    QPointF MoveBy(const QPointF& mouse, const QPointF& reference, bool shift, const Outline& startOutline, bool alt);
    QPointF KeepOnPage();
    QPointF ResizeByHandle(int handle, const QPointF& mouse, const Outline& startOutline, bool vertical, bool shift,
                           bool ctrl, bool text, bool alt);
    double RotateBy(int zone, bool shift, const QPointF& mouse, const Outline& startOutline, double startAngle);
    QPointF AutoScroll(IQVXTrackerView* view, const QPointF& point);
    void DrawOutline(int handle, const std::array<QPointF, 4>& corners, IQVXTrackerView* view, bool noSmartGuides,
                     CQVXPreviewFrames* shared = nullptr);

    // Outlines of the other selected objects while one is dragged; a locked
    // tracker shows no turn or resize. Each is drawn over a fresh snapshot of
    // the view and shown, or into the frame of the shared frames' step under
    // way when given.
    void DrawRotatePreview(IQVXTrackerView* view, double extraAngle, CQVXPreviewFrames* shared = nullptr);
    void DrawMovePreview(IQVXTrackerView* view, const QPointF& offset, CQVXPreviewFrames* shared = nullptr);
    void DrawResizePreview(IQVXTrackerView* view, int handle, double widthFactor, double heightFactor,
                           CQVXPreviewFrames* shared = nullptr);

    // The outline from the box and angle, and back.
    void BuildOutline();
    void RebuildBoxFromOutline();

    CKD_RectW m_box;
    double m_angle = 0.0;
    Outline m_outline{};
    Outline m_lastOutline{};
    ChangeCallback m_changeCallback;
    double m_callbackPosition[4] = {0.0, 0.0, 0.0, 0.0};

private:
    // The handle square before it is turned: corners at the corners, side
    // handles centred on their sides, on the widened, rounded box.
    RECT PlainHandleRect(int handle) const;
    // The handle square turned with the box, also for a locked tracker.
    RECT TurnedHandleRect(int handle) const;
    QPointF RectCentre() const;
    void RoundRect();
    void Notify(int final, double angle, CQVXPreviewFrames* frames = nullptr);
    bool FinishDrag(POINT point);

    // The drag's state at the press.
    Outline m_startOutline{};
    CKD_RectW m_startBox;
    double m_startAngle = 0.0;
    RECT m_startRect{};
    int m_direction = -1;  // -1 undecided, 0 horizontal, 1 vertical
    bool m_firstMoveVertical = false;
    bool m_textJustified = false;
    bool m_textVertical = false;
    bool m_isText = false;
    double m_lastChange = 0.0;
};
