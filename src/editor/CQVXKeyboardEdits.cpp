/*
 * Turns key presses into edits of the selected objects: arrows move objects and groups or, with
 * Ctrl, the picture inside its box, and a scale step changes a box's magnification. Arrow presses
 * change the session's page directly and repaint, while the commit waits for Release, so a run of
 * moves ends as one state. The list of held arrows links the two: PressArrow fills it, the
 * direction is read from it, and a Release that never comes leaves its arrow held. Scale steps
 * commit themselves at a limit and otherwise restart the view's wheel timer.
 */
#include "editor/CQVXKeyboardEdits.h"

#include "editor/CQVXPageSession.h"
#include "editor/IQVXDragCanvas.h"
#include "editor/IQVXKeyEditView.h"
#include "editor/IQVXViewFrame.h"
#include "editor/ImageScaleSteps.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/ImageCover.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXSelChangeInfo.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kMaxMagnification = 100.0;

bool Held(const std::vector<int>& held, int key) { return std::find(held.begin(), held.end(), key) != held.end(); }

// The arrow's direction with a held perpendicular arrow added: (sx, sy) in
// -1, 0, 1.
void ArrowDirection(int key, const std::vector<int>& held, int* sx, int* sy)
{
    *sx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    *sy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    // The pressed key decides its own axis and the held keys the other: Left pressed while Up is
    // held gives (-1, -1). If both perpendicular arrows are held, Down wins over Up and Right over
    // Left.
    if (*sx != 0)
        *sy = Held(held, Qt::Key_Down) ? 1 : Held(held, Qt::Key_Up) ? -1 : 0;
    else
        *sx = Held(held, Qt::Key_Right) ? 1 : Held(held, Qt::Key_Left) ? -1 : 0;
}

}  // namespace

CQVXKeyboardEdits::CQVXKeyboardEdits(CQVXPageSession& session, IQVXDragCanvas& canvas, IQVXKeyEditView& view)
    : m_session(session), m_canvas(canvas), m_view(view)
{
}

bool CQVXKeyboardEdits::IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

void CQVXKeyboardEdits::PressArrow(int key, Qt::KeyboardModifiers modifiers)
{
    // Release ignores auto-repeat, so a repeated press finds its key already listed; it still
    // moves the selection once more.
    if (!Held(m_heldArrows, key))
        m_heldArrows.push_back(key);
    MoveSelection(key, modifiers);
}

// Returns the step in internal units, chosen to suit the ruler unit. Fixed lengths are cut to
// whole internal units, the percent step is not. The horizontal flag matters for percent alone.
double CQVXKeyboardEdits::ArrowStep(bool large, bool horizontal) const
{
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : 0;
    switch (m_view.GetRulerUnit()) {
    case QVXUNIT_MILLIMETER:
        return std::trunc(ConvertToInternalLength(QVXUNIT_MILLIMETER, large ? 5000.0 : 500.0, dpi));
    case QVXUNIT_PIXEL:
        return std::trunc(ConvertToInternalLength(QVXUNIT_PIXEL, large ? 50000.0 : 5000.0, dpi));
    case QVXUNIT_PERCENT: {
        const double extent = m_session.GetPageSpec() ? (horizontal ? m_session.GetPageSpec()->pageWidth : m_session.GetPageSpec()->pageHeight) : 0.0;
        // Percent steps are 1% of the page extent with Shift and 0.1% without: 200 or 20 on an
        // extent of 20000. Without a page spec the extent is 0 and nothing moves.
        return extent * (large ? 0.01 : 0.001);
    }
    default:
        return std::trunc(ConvertToInternalLength(QVXUNIT_INCH, large ? 250.0 : 31.25, dpi));
    }
}

// Moves ungrouped objects inside the loop and groups after it; with Ctrl it shifts pictures within
// their boxes instead. Nothing is committed here, Release does that.
void CQVXKeyboardEdits::MoveSelection(int key, Qt::KeyboardModifiers modifiers)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    const bool large = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    int sx = 0;
    int sy = 0;
    ArrowDirection(key, m_heldArrows, &sx, &sy);
    const double dx = sx * ArrowStep(large, true);
    const double dy = sy * ArrowStep(large, false);
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_session.GetSelection(), selected);
    std::vector<int> groups;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        CKD_LayerObjBase* object = entry.object;
        if (!object || IsObjectLocked(*object))
            continue;
        const int group = page->FindGroupOfObject(object);
        if (ctrl) {
            if (group >= 0 && m_session.IsGroupTrackedAsWhole(object)) {
                // With Ctrl the groups list records those already handled, so several selected
                // members do not shift the same pictures repeatedly.
                if (std::find(groups.begin(), groups.end(), group) != groups.end())
                    continue;
                groups.push_back(group);
                std::vector<CKD_LayerObjBase*> members;
                if (const CQVXGroupObject* g = page->GetGroupAt(group))
                    g->CollectMembers(members);
                for (CKD_LayerObjBase* member : members)
                    if (dynamic_cast<CQVX_LayerObject_Box*>(member))
                        MoveImageInBox(member, key, large);
            } else if (dynamic_cast<CQVX_LayerObject_Box*>(object)) {
                MoveImageInBox(object, key, large);
            }
            continue;
        }
        if (group >= 0) {
            // Noted once and moved after the loop; moved here, a group with three selected members
            // would travel three steps.
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
            continue;
        }
        if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object)) {
            // A line stores its ends and its rect separately, so both must shift by the same
            // amount before the line is held to the page.
            line->beginX += dx;
            line->beginY += dy;
            line->endX += dx;
            line->endY += dy;
            line->rect.Offset(dx, dy);
            m_session.KeepLineOnPage(line);
            continue;
        }
        if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object)) {
            // A box moves on its own only if its template box allows it; one without a template
            // box stays put.
            if (!box->templateBox || !box->templateBox->movable)
                continue;
        }
        object->rect.Offset(dx, dy);
        m_session.KeepObjectOnPage(object);
    }
    if (!ctrl) {
        for (int group : groups) {
            CQVXGroupObject* g = page->GetGroupAt(group);
            if (!g)
                continue;
            std::vector<CKD_LayerObjBase*> members;
            g->CollectMembers(members);
            if (members.empty())
                continue;
            // The first member is enough to obtain the member set of the whole group, which is why
            // an empty group is skipped above.
            const CKD_LayerSelection set = m_session.GetGroupMemberSet(members.front());
            int count = 0;
            if (!page->MoveSelection(set, CKD_PointW(dx, dy), std::nullopt, &count))
                return;
            m_session.KeepGroupOnPage(page->GetGroupAt(group));
        }
    }
    // Tracker places come from the object positions, so they are refreshed before the repaint
    // shows them.
    m_view.UpdateTrackerRects();
    m_canvas.Repaint(true);
}

// Shifts the picture while the box stays. The step starts in the direction of the arrow on the
// screen, is converted into the box's own unmirrored, unrotated axes and is finally clamped.
void CQVXKeyboardEdits::MoveImageInBox(CKD_LayerObjBase* object, int key, bool shift)
{
    auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
    if (!box)
        return;
    const int dpi = m_session.GetPageSpec() ? m_session.GetPageSpec()->dpi : 0;
    const int unit = m_view.GetRulerUnit();
    // Whole thousandths of the ruler unit, then whole internal units.
    const double inUnit = std::trunc(ConvertFromInternalLength(unit, shift ? 5000.0 : 500.0, dpi));
    // If either conversion yields less than one, truncation makes the step 0 and the picture does
    // not move.
    const double step = std::trunc(ConvertToInternalLength(unit, inUnit, dpi));
    int sx = 0;
    int sy = 0;
    ArrowDirection(key, m_heldArrows, &sx, &sy);
    double dx = sx * step;
    double dy = sy * step;
    // Negating a mirrored axis keeps the picture moving the way the arrow points.
    if (box->mirror & 1)
        dx = -dx;
    if (box->mirror & 16)
        dy = -dy;
    if (box->angle != 0.0) {
        // Turning the step by the negative angle undoes the box's rotation. At 90 degrees a step
        // of (10, 0) becomes (0, -10) in the box's axes.
        const double r = -box->angle * kPi / 180.0;
        const double x = std::cos(r) * dx - std::sin(r) * dy;
        const double y = std::sin(r) * dx + std::cos(r) * dy;
        dx = x;
        dy = y;
    }
    CKD_RectW image = box->GetImageRect(true);
    // The band is computed from the picture before the shift, so the limits do not depend on the
    // step being tested against them.
    const CKD_RectW band = GetImageCoverBounds(box->GetFrameArea(), image);
    image.Offset(dx, dy);
    QVXSetImageRectOf(*box, QVXClampIntoBand(image, band));
}

// Commits the finished move when the key released ends it. The result is true when a movable box
// was selected and Shift or Ctrl came up without ending an arrow move; it is separate from the
// commit, and both can occur in one call.
bool CQVXKeyboardEdits::Release(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // A repeat arrives as a release and a press: the key is still held.
    if (autoRepeat)
        return false;
    const bool arrow = IsArrow(key);
    // The key leaves the list before the page is checked, so it does not stay held when there is
    // no page.
    if (arrow)
        m_heldArrows.erase(std::remove(m_heldArrows.begin(), m_heldArrows.end(), key), m_heldArrows.end());
    // Releasing Left while Up is still down is not the end of the move; the commit waits for the
    // second release.
    const bool lastArrow = arrow && m_heldArrows.empty();
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return false;
    // The modifiers may still include Ctrl while Ctrl itself is being released, so that key is
    // excluded.
    const bool ctrlHeld = modifiers.testFlag(Qt::ControlModifier) && key != Qt::Key_Control;
    bool commit = false;
    bool refresh = false;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_session.GetSelection(), selected);
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (!entry.object || IsObjectLocked(*entry.object))
            continue;
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(entry.object);
        // With Ctrl held the arrows affect pictures in boxes only, so other objects have nothing
        // to commit.
        if (ctrlHeld && !box)
            continue;
        if (box) {
            if (!box->templateBox)
                continue;
            // In a fixed box only the picture can have moved. Releasing Ctrl therefore commits, as
            // does Shift or the last arrow while Ctrl is still held.
            if (!box->templateBox->movable) {
                if (key == Qt::Key_Control)
                    commit = true;
                else if (ctrlHeld && (key == Qt::Key_Shift || lastArrow))
                    commit = true;
                continue;
            }
            if (lastArrow)
                commit = true;
            else if (key == Qt::Key_Shift || key == Qt::Key_Control)
                refresh = true;
            continue;
        }
        if (lastArrow)
            commit = true;
    }
    if (commit)
        m_session.CommitChange(false);
    return refresh;
}

// Changes the magnification of the selected boxes by one step and keeps the picture's position
// steady. Reaching a limit commits at once and ends the run; other steps stay open until the wheel
// timer.
void CQVXKeyboardEdits::StepImageScale(bool up)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    std::vector<TQVXLayerObjWithIndex> selected;
    page->GetSelectedObjects(m_session.GetSelection(), selected);
    std::vector<int> groupsDone;
    bool restart = false;
    for (const TQVXLayerObjWithIndex& entry : selected) {
        if (!entry.object)
            continue;
        std::vector<CKD_LayerObjBase*> boxes;
        const int group = page->FindGroupOfObject(entry.object);
        CQVXGroupObject* g = group >= 0 ? page->GetGroupAt(group) : nullptr;
        if (g) {
            if (std::find(groupsDone.begin(), groupsDone.end(), group) != groupsDone.end())
                continue;
            groupsDone.push_back(group);
            // A single picked member stands for the whole group, so all its members are collected.
            if (g->pickedMembers.size() == 1)
                g->CollectMembers(boxes);
            else
                boxes.push_back(entry.object);
        } else {
            boxes.push_back(entry.object);
        }
        for (CKD_LayerObjBase* object : boxes) {
            auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
            // A box qualifies with a loaded picture or with a file that exists at its path.
            if (!box || !box->hasImage || (!box->picture && !QFileInfo::exists(box->path)))
                continue;
            if (box->lockValue || box->description)
                continue;
            // Taken before the magnification changes, because both centring helpers compare
            // against the old picture rect.
            const CKD_RectW before = box->GetImageRect(true);
            const double oldX = box->magnificationX;
            const double oldY = box->magnificationY;
            // The step is added, not multiplied: 0.50 and 1.00 become 0.51 and 1.01.
            box->magnificationX += up ? 0.01 : -0.01;
            box->magnificationY += up ? 0.01 : -0.01;
            bool limited = false;
            // Both axes go back together, so a step refused for being too small leaves no
            // half-changed scale.
            if (QVXIsBelowScaleLimit(*box)) {
                box->magnificationX = oldX;
                box->magnificationY = oldY;
                limited = true;
            }
            // Overshoot lands on the maximum itself: 99.995 would become 100.005 and is set to
            // 100.
            if (box->magnificationX > kMaxMagnification || box->magnificationY > kMaxMagnification) {
                box->magnificationX = box->magnificationY = kMaxMagnification;
                limited = true;
            }
            if (limited) {
                QVXKeepImageCentre(*box, before);
                m_session.CommitChange(false);
                // The working copy was taken again: its objects are new.
                restart = true;
                // The pointers in boxes and selected refer to the old working copy, so both loops
                // must end before another is used.
                break;
            }
            QVXKeepBoxCentreInImage(*box, before);
            // The rect is read again after recentring, as the clamp must work on the new size and
            // place.
            CKD_RectW image = box->GetImageRect(true);
            box->ClampImageOffset(image);
        }
        if (restart)
            break;
    }
    // A run of unlimited steps becomes one state, as the wheel's does.
    if (!restart)
        m_view.RestartWheelTimer();
    // Posted in either case, after a commit as well as after an open step.
    m_session.Roles().frame.PostViewChanged(QVXVIEWCHANGE_COMMITTED, m_session.MakeChangeInfo(false));
    m_canvas.Repaint(false);
}
