/*
 * Lets the pointer move, turn and scale the picture inside a box on the page. UpdateHover finds
 * the box whose controls are in reach, Begin turns that hover and a press into a drag record, Step
 * hands each move to the pressed control's own step, and End commits or restores. The record
 * m_drag is the shared state: it keeps the values from the press, and a control of -1 in it means
 * that no drag runs. The steps write straight into the page's box, so End must follow to commit
 * the change or put it back. A slider limit commits early, and End then only clears up.
 */
#include "editor/CQVXTrimDrag.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXInputHost.h"
#include "editor/IQVXViewFrame.h"
#include "editor/ImageScaleSteps.h"
#include "editor/PageCursor.h"
#include "editor/QVXDragStates.h"
#include "editor/QVXTools.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/IModelEditorState.h"
#include "model/ImageCover.h"
#include "model/ObjectLock.h"
#include "shared/GeometryUtils.h"

#include <QCursor>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// In client pixels. StepMove divides it by the zoom, so at zoom 2 the pull reaches 6 page units.
constexpr double kTrimSnapPixels = 12.0;
constexpr double kMaxMagnification = 100.0;
constexpr double kPi = 3.1415926535;

double AngleOf(CKD_PointW from, CKD_PointW c)
{
    return std::atan2(from.y - c.y, from.x - c.x) * 180.0 / kPi;
}

// The angle from one direction to another about c, brought into 0..360.
double SweptAngle(CKD_PointW a, CKD_PointW b, CKD_PointW c)
{
    // AngleOf gives -180 to 180 degrees, so the difference can leave 0..360: from 170 to -170 it
    // is -340, which becomes 20.
    return NormalizeDegrees(AngleOf(b, c) - AngleOf(a, c));
}

// The flags are 1 for x and 16 for y. One alone reverses the sense of a turn; both together, 17,
// reverse it twice and so leave it as it was.
bool MirroredOnce(int mirror) { return mirror == 1 || mirror == 16; }

}  // namespace

CQVXTrimDrag::CQVXTrimDrag(CQVXPageSession& session, IQVXDragCanvas& canvas, const IQVXInputHost* tools)
    : m_session(session), m_canvas(canvas), m_tools(tools)
{
}

// Goes through the selected objects from the highest index down, so the highest of overlapping
// boxes wins. Without a page, during a drag or under another tool the hover is cleared. A repaint
// is asked for only when the index changes.
void CQVXTrimDrag::UpdateHover(POINT point, bool otherDrag)
{
    CQVXLayerManager* page = m_session.Page();
    const int before = m_hover;
    auto setHit = [&](int index) {
        m_hover = index;
        if (index != before)
            m_canvas.Repaint(false);
    };
    if (!page || m_canvas.GetDragState() != QVXDRAG_NONE || otherDrag || QVXCurrentTool(m_tools) != QVXTOOL_SELECT) {
        setHit(-1);
        return;
    }
    const double zoom = page->GetZoom();
    const CKD_PointW at(point.x, point.y);
    for (int i = page->GetObjectCount() - 1; i >= 0; --i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        if (!m_session.GetSelection().IsSet(i) || !object)
            continue;
        if (auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object)) {
            if (box->CanShowTrimControls(zoom, at, m_canvas.PageOrigin()) && box->hasImage && box->picture &&
                !box->illustration && QFileInfo::exists(box->path)) {
                setHit(i);
                return;
            }
        }
        if (object->typeCode == 101)
            continue;
        // Any other selected object whose unturned rect holds the pointer ends the search and
        // leaves the hover as it was, so a box hovered a moment ago can remain the hover box.
        const CKD_PointW a = m_canvas.PageToClient(object->rect.left, object->rect.top);
        const CKD_PointW b = m_canvas.PageToClient(object->rect.right, object->rect.bottom);
        if (at.x >= a.x && at.x <= b.x && at.y >= a.y && at.y <= b.y)
            return;
    }
    setHit(-1);
}

// Depends on the index the last UpdateHover left and checks it against the page again. Each false
// return comes before m_drag or the canvas is touched, so the caller can still use the press
// otherwise.
bool CQVXTrimDrag::Begin(POINT point)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page || m_hover < 0 || m_hover >= page->GetObjectCountEx(true))
        return false;
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(m_hover));
    if (!box || IsObjectLocked(*box))
        return false;
    const int control = box->HitTestTrimControls(page->GetZoom(), CKD_PointW(point.x, point.y), m_canvas.PageOrigin());
    if (control < 0)
        return false;
    // A fresh record clears the axis, held sides and ended flag of the drag before. The offsets,
    // magnification and angles read here are what End(false) writes back; cover is measured once,
    // at the press, and bounds each StepMove.
    SDrag drag;
    drag.control = control;
    drag.box = m_hover;
    drag.start = m_canvas.ClientToPage(point.x, point.y);
    drag.previous = drag.start;
    drag.image0 = box->GetImageRect(true);
    drag.cover = GetImageCoverBounds(box->GetFrameArea(), drag.image0);
    drag.offsetX = box->imageOffsetX;
    drag.offsetY = box->imageOffsetY;
    drag.magnification = box->magnificationX;
    drag.topAngle = box->imageTopAngle;
    drag.rotation = box->imageRotation;
    drag.sliderPrevious = box->trimSliderValue;
    drag.magnificationPrevious = box->magnificationX;
    m_drag = drag;
    m_canvas.SetDragState(QVXDRAG_TRIMMING);
    m_pressPoint = CKD_PointW(point.x, point.y);
    SQVXCursorQuery q;
    q.dragState = QVXDRAG_TRIMMING;
    q.trimControl = control;
    const SQVXCursor cursor = QVXChoosePageCursor(q);
    if (cursor.resource) {
        const QCursor shape = QVXMakeResourceCursor(cursor.resource);
        m_canvas.SetDragCursor(&shape);
    }
    return true;
}

void CQVXTrimDrag::Step(POINT point, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = m_session.Page();
    // After a slider limit the drag still counts as running, but its moves stop here until End.
    if (!page || m_drag.ended)
        return;
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(m_drag.box));
    if (!box)
        return;
    point = m_canvas.ClampToClient(point);
    const CKD_PointW m = m_canvas.ClientToPage(point.x, point.y);
    if (m_drag.control == 0)
        StepMove(box, m, modifiers);
    else if (m_drag.control == 1 || m_drag.control == 2)
        StepTurn(box, m, modifiers);
    else if (m_drag.control == 3)
        StepSlider(box, m);
    // Set after the step, because StepMove and StepTurn measure from the last move's point; set
    // earlier, it would make their distance zero.
    m_drag.previous = m;
    if (m_drag.ended)
        return;
    if (m_drag.control == 3)
        m_session.Roles().frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
    else
        m_session.Roles().frame.SendViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
    m_canvas.Repaint(true);
}

// The order is Shift's axis, mirroring, the box's angle, snapping, then the cover band. The band
// comes last, so it overrides a snap.
void CQVXTrimDrag::StepMove(CQVX_LayerObject_Box* box, CKD_PointW m, Qt::KeyboardModifiers modifiers)
{
    const double zoom = m_session.Page()->GetZoom();
    double dx = m.x - m_drag.previous.x;
    double dy = m.y - m_drag.previous.y;
    CKD_RectW image = box->GetImageRect(true);
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        // The axis with the longer way since the press is taken; equal ways give y.
        const int axis = std::abs(m.x - m_drag.start.x) > std::abs(m.y - m_drag.start.y) ? 0 : 1;
        // After a run along x, a pointer 30 right and 40 down of the press switches to y: dx is 0
        // and dy is 40, counted from image0. Held sides are dropped because they belong to the old
        // position. The first step with Shift finds axis -1 and resets nothing.
        if (m_drag.axis >= 0 && axis != m_drag.axis) {
            // The other axis starts again from where the image was at the press.
            image = m_drag.image0;
            dx = axis == 0 ? m.x - m_drag.start.x : 0.0;
            dy = axis == 1 ? m.y - m_drag.start.y : 0.0;
            for (int& side : m_drag.snapSide)
                side = 0;
        }
        m_drag.axis = axis;
        if (axis == 0)
            dy = 0.0;
        else
            dx = 0.0;
    }
    if (box->mirror & 1)
        dx = -dx;
    if (box->mirror & 16)
        dy = -dy;
    const double a = box->angle;
    // Turns the pointer's movement back by the box's angle, since the image is shifted in the
    // unturned box. At 90 degrees a movement of (10, 0) becomes (0, -10).
    if (a != 0.0) {
        const double r = -a * kPi / 180.0;
        const double x = std::cos(r) * dx - std::sin(r) * dy;
        const double y = std::sin(r) * dx + std::cos(r) * dy;
        dx = x;
        dy = y;
    }
    const double w = image.Width();
    const double h = image.Height();
    image.left += dx;
    image.top += dy;
    image.right = image.left + w;
    image.bottom = image.top + h;

    if (!modifiers.testFlag(Qt::AltModifier)) {
        // The turned image's extreme points, pulled onto the box's edges.
        CKD_RectW turned;
        GetRotatedBoundingRect(&turned, &image, box->imageTopAngle);
        const double reach = kTrimSnapPixels / zoom;
        const CKD_RectW& edge = box->rect;
        // Each gap is the shift that brings the image's side onto the box's: an edge at 50 and a
        // side at 46 give 4.
        const double gaps[4] = {edge.top - turned.top, edge.left - turned.left, edge.right - turned.right,
                                edge.bottom - turned.bottom};
        const double pointer[4] = {m.y, m.x, m.x, m.y};
        for (int side = 0; side < 4; ++side) {
            const bool vertical = side == 0 || side == 3;
            // A held side gets its gap applied anew on each move, which keeps it on the edge,
            // until the pointer is as far from the catching point as the pull was long. A left
            // side caught at x = 200 with a gap of 4 lets go at 196 or 204.
            if (m_drag.snapSide[side]) {
                if (std::abs(pointer[side] - m_drag.snapFrom[side]) >= std::abs(m_drag.snapPull[side])) {
                    m_drag.snapSide[side] = 0;
                    continue;
                }
            } else if (std::abs(gaps[side]) > reach || gaps[side] == 0.0) {
                continue;
            } else {
                m_drag.snapSide[side] = 1;
                m_drag.snapFrom[side] = pointer[side];
                m_drag.snapPull[side] = gaps[side];
            }
            if (vertical) {
                image.top += gaps[side];
                image.bottom += gaps[side];
            } else {
                image.left += gaps[side];
                image.right += gaps[side];
            }
            // One side per move: the first of top, left, right and bottom that is held or caught.
            break;
        }
    }
    image = QVXClampIntoBand(image, m_drag.cover);
    QVXSetImageRectOf(*box, image);
}

// Adds the angle the pointer swept about the image's centre. In a box mirrored once it is
// subtracted, so that the image follows the pointer as seen.
void CQVXTrimDrag::StepTurn(CQVX_LayerObject_Box* box, CKD_PointW m, Qt::KeyboardModifiers modifiers)
{
    const CKD_PointW c = box->GetImageRect(true).CenterPoint();
    const bool once = MirroredOnce(box->mirror);
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        // Whole 15-degree steps of the angle swept since the press, from the
        // angle the image had then.
        const double swept = std::floor(SweptAngle(m_drag.start, m, c) / 15.0) * 15.0;
        box->imageTopAngle = NormalizeDegrees(once ? m_drag.topAngle - swept : m_drag.topAngle + swept);
        return;
    }
    const double w = SweptAngle(m_drag.previous, m, c);
    box->imageTopAngle = NormalizeDegrees(once ? box->imageTopAngle - w : box->imageTopAngle + w);
}

void CQVXTrimDrag::StepSlider(CQVX_LayerObject_Box* box, CKD_PointW m)
{
    const CQVXLayerManager* page = m_session.Page();
    const double width = page->GetPageWidth();
    if (!(width > 0))
        return;
    const double r = (m.x - m_drag.start.x) / width;
    // The curve is steep near the press and flattens outward: r = 0.5 gives z = 0.75 and 1.75
    // times the press's magnification, r = -0.5 gives -0.75 and a quarter of it.
    const double z = r >= 0 ? 1.0 - (1.0 - r) * (1.0 - r) : (r + 1.0) * (r + 1.0) - 1.0;
    const CKD_RectW before = box->GetImageRect(true);
    const double previousSlider = box->trimSliderValue;
    const double previousMagnification = box->magnificationX;
    box->trimSliderValue = z;
    // Based on the magnification at the press, so that successive moves do not multiply up.
    box->magnificationX = box->magnificationY = (1.0 + z) * m_drag.magnification;
    bool limit = false;
    // Each limit is tested only on its own side of the press, so an image already past one can
    // still be scaled back from it.
    if (m.x < m_drag.start.x && QVXIsBelowScaleLimit(*box)) {
        box->trimSliderValue = previousSlider;
        box->magnificationX = box->magnificationY = previousMagnification;
        limit = true;
    } else if (m.x > m_drag.start.x && (box->magnificationX > kMaxMagnification || box->magnificationY > kMaxMagnification)) {
        box->trimSliderValue = previousSlider;
        box->magnificationX = box->magnificationY = kMaxMagnification;
        limit = true;
    }
    // The limit finishes the change at once: the image is centred as before, the slider returns to
    // 0 and the commit is made here. With ended set, End neither commits again nor restores.
    if (limit) {
        QVXKeepImageCentre(*box, before);
        m_session.Roles().frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
        box->trimSliderValue = 0.0;
        m_drag.ended = true;
        m_canvas.Repaint(true);
        m_session.CommitChange(false);
        return;
    }
    QVXKeepBoxCentreInImage(*box, before);
    CKD_RectW image = box->GetImageRect(true);
    box->ClampImageOffset(image);
}

void CQVXTrimDrag::End(bool commit)
{
    if (!IsRunning())
        return;
    // The record is copied and reset first, so IsRunning is already false during the calls below.
    // The drag state and cursor are reset even if the box is gone.
    const SDrag drag = m_drag;
    m_drag = SDrag();
    m_canvas.SetDragState(QVXDRAG_NONE);
    m_canvas.SetDragCursor(nullptr);
    CQVXLayerManager* page = m_session.Page();
    auto* box = page ? dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(drag.box)) : nullptr;
    if (!box)
        return;
    if (commit && !drag.ended) {
        box->trimSliderValue = 0.0;
        m_session.CommitChange(false);
    } else if (!commit && !drag.ended) {
        // Ended without a release: the image goes back to how it was.
        box->imageOffsetX = drag.offsetX;
        box->imageOffsetY = drag.offsetY;
        box->magnificationX = box->magnificationY = drag.magnification;
        box->imageTopAngle = drag.topAngle;
        box->imageRotation = drag.rotation;
        box->trimSliderValue = 0.0;
    }
    m_canvas.Repaint(false);
}
