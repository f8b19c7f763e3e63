// The selection trackers: one per object of the working copy and one per
// group, their styles, their places on the screen and their pens.

#include "editor/CQVXImageWnd.h"

#include "editor/CQVXLineTracker.h"
#include "editor/CQVXRectTracker.h"
#include "editor/CQVXToolInput.h"
#include "model/CQVXBox.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/ObjectLock.h"
#include "platform/Geometry.h"
#include "shared/NumericUtils.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

// Pen styles of a tracker's outline.
constexpr int kSolidPen = 0;
constexpr int kDottedPen = 2;
// A locked object's tracker.
constexpr COLORREF kLockedColour = 0x00DEFF;
constexpr int kLockedWidth = 2;

}  // namespace

// Picks a base style by type, then adds the fixed flag on top, so a locked line is still a line
// tracker. A grouped object is fixed too; its group has a tracker of its own, whose style
// CreateTrackers sets without adding that flag.
UINT QVXTrackerStyleOf(const CKD_LayerObjBase& object, bool grouped)
{
    const bool locked = IsObjectLocked(object);
    UINT style = QVXTRACKER_BOX;
    if (object.typeCode == LAYEROBJ_LINE) {
        style = QVXTRACKER_LINE;
    } else if (object.typeCode == LAYEROBJ_TEXT) {
        style = QVXTRACKER_TEXT;
    } else if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object)) {
        // A box whose template box may not move keeps its place.
        if (box->templateBox && box->templateBox->movable == 0)
            style |= QVXTRACKER_FIXED;
    }
    if (locked || grouped)
        style |= QVXTRACKER_FIXED;
    return style;
}

// The callback captures this window, so the tracker must not be used after the window is gone. The
// selection drag must exist by the time a change is reported, not yet when the tracker is made.
std::unique_ptr<CQVXRectTracker> CQVXImageWnd::InstallChangeCallback()
{
    auto tracker = std::make_unique<CQVXRectTracker>();
    tracker->m_changeCallback = [this](CQVXRectTracker* changed, const SQVXTrackerChange& change) {
        m_tools->Drags().selection->OnTrackerChange(changed, change, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
    };
    return tracker;
}

// Rebuilds m_trackers in an order the other methods index by: object i sits at i and group g at
// object count + g. With 3 objects and 2 groups the groups are at 3 and 4. Objects or groups added
// or removed later make these positions wrong until the next call.
void CQVXImageWnd::CreateTrackers()
{
    RemoveAllTrackers();
    InvalidateComposition();
    const CQVXLayerManager* page = Page();
    if (!page)
        return;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        std::unique_ptr<CQVXRectTrackerBase> tracker;
        // A null object still gets a tracker, since leaving it out would shift the index of those
        // behind it.
        if (object && object->typeCode == LAYEROBJ_LINE)
            tracker = std::make_unique<CQVXLineTracker>();
        else
            tracker = InstallChangeCallback();
        if (object)
            tracker->m_nStyle = QVXTrackerStyleOf(*object, page->FindGroupOfObject(object) != -1);
        m_trackers.push_back(std::move(tracker));
    }
    for (int g = 0; g < page->GetGroupCount(); ++g) {
        auto tracker = InstallChangeCallback();
        tracker->m_nStyle = QVXTRACKER_TEXT;
        tracker->m_outlinePenStyle = kSolidPen;
        tracker->m_bGroupTracker = 1;
        m_trackers.push_back(std::move(tracker));
    }
}

// Moves the page rect to the scroll position and then places the object trackers from it. Group
// trackers are left alone here; PrepareSelectionTrackers places them.
void CQVXImageWnd::UpdateTrackerRects()
{
    // The size is taken before left and top change, so scrolling moves the page without resizing
    // it: at scroll 12.7 a page 600 wide spans 12 to 612.
    const LONG width = RectWidth(m_rcPage);
    const LONG height = RectHeight(m_rcPage);
    m_rcPage.left = TruncateToInt(m_dScrollX);
    m_rcPage.top = TruncateToInt(m_dScrollY);
    m_rcPage.right = m_rcPage.left + width;
    m_rcPage.bottom = m_rcPage.top + height;
    InvalidateComposition();
    const CQVXLayerManager* page = Page();
    if (!page)
        return;
    // The smaller count keeps the loop inside both lists when the page has changed since the
    // trackers were created.
    const int count = std::min(page->GetObjectCount(), int(m_trackers.size()));
    for (int i = 0; i < count; ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        CKD_RectTrackerBase* tracker = m_trackers[std::size_t(i)].get();
        if (!object) {
            tracker->m_rect = RECT{};
            continue;
        }
        if (auto* lineTracker = dynamic_cast<CQVXLineTracker*>(tracker)) {
            const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(object);
            // A line tracker facing an object that is no line keeps its old place.
            if (!line)
                continue;
            CKD_PointW a = PageToClient(line->beginX, line->beginY);
            CKD_PointW b = PageToClient(line->endX, line->endY);
            // The tracker runs from the drawn start to the drawn end.
            if (line->mirror & LAYERMIRROR_HORIZONTAL)
                std::swap(a.x, b.x);
            // The two swaps are independent. With both flags, ends (10,20) and (50,80) become
            // (50,80) and (10,20), so start and end trade places.
            if (line->mirror & LAYERMIRROR_VERTICAL)
                std::swap(a.y, b.y);
            lineTracker->m_start = QPointF(a.x, a.y);
            lineTracker->m_end = QPointF(b.x, b.y);
            // This rect is not normalised: left may exceed right and top may exceed bottom,
            // depending on the line's direction.
            lineTracker->m_rect = RECT{RoundToInt(a.x), RoundToInt(a.y), RoundToInt(b.x), RoundToInt(b.y)};
        } else if (auto* rectTracker = dynamic_cast<CQVXRectTracker*>(tracker)) {
            const CKD_PointW topLeft = PageToClient(object->rect.left, object->rect.top);
            const CKD_PointW bottomRight = PageToClient(object->rect.right, object->rect.bottom);
            double angle = object->GetRotation();
            // One mirror turns the drawing the other way round; both are a half turn.
            if (object->mirror == LAYERMIRROR_HORIZONTAL || object->mirror == LAYERMIRROR_VERTICAL)
                angle = -angle;
            rectTracker->SetBox(CKD_RectW(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), angle);
        }
    }
}

// Sets pens for the object trackers, places the group boxes of selected members and returns the
// shown indices in drawing order. With a null painter it does all of this except the drawing. A
// group's index is added once per selected member that reaches it, so the result can hold
// duplicates.
std::vector<int> CQVXImageWnd::PrepareSelectionTrackers(QPainter* painter)
{
    std::vector<int> drawn;
    const CQVXLayerManager* page = Page();
    if (!page)
        return drawn;
    const int count = page->GetObjectCount();
    const int current = m_nCurrentObject;
    const int currentGroup = m_session.GroupOfIndex(current);
    auto draw = [&](int index) {
        if (painter)
            m_trackers[std::size_t(index)]->Draw(painter);
        drawn.push_back(index);
    };
    auto own = [&](int index) { return dynamic_cast<CQVXRectTrackerBase*>(GetTracker(index)); };

    for (int i = 0; i < count; ++i) {
        const CKD_LayerObjBase* object = page->GetObjectAt(i);
        CQVXRectTrackerBase* tracker = own(i);
        if (!object || !tracker)
            continue;
        if (!IsObjectSelected(i)) {
            // The dotted pen is set back here, otherwise a deselected object would keep the solid
            // pen it had as the current one.
            tracker->m_outlinePenStyle = kDottedPen;
            continue;
        }
        const bool locked = IsObjectLocked(*object);
        const int group = m_session.GroupOf(object);
        // Mixed means that the selection also holds an object outside this object's group, whether
        // in another group or in none. It stays false for an ungrouped object.
        bool mixed = false;
        if (group != -1) {
            for (int j = 0; j < count && !mixed; ++j)
                mixed = j != i && IsObjectSelected(j) && m_session.GroupOfIndex(j) != group;
        }
        const CQVXGroupObject* groupObject = group != -1 ? page->GetGroupAt(group) : nullptr;
        bool whole = false;
        if (locked) {
            tracker->m_outlineColor = kLockedColour;
            tracker->m_outlineWidth = kLockedWidth;
        } else {
            // Fewer than two picked members means the group is handled as one piece. A locked
            // object never gets here, so whole stays false for it.
            whole = groupObject && groupObject->pickedMembers.size() < 2;
            tracker->m_outlinePenStyle = i == current ? kSolidPen : kDottedPen;
        }
        // An ungrouped object is drawn always. A member is drawn only if the selection stays
        // within its group, that group is the current one and members are picked singly. With two
        // unlocked members picked, both outlines appear inside a dotted group box; with one
        // picked, just a solid group box appears.
        if (!mixed && (group == -1 || (!whole && group == currentGroup)))
            draw(i);
        if (!groupObject)
            continue;
        // The index repeats the layout made by CreateTrackers, which is why the trackers must be
        // rebuilt when the number of objects changes.
        if (auto* groupTracker = dynamic_cast<CQVXRectTracker*>(own(count + group))) {
            const CKD_PointW topLeft = PageToClient(groupObject->rect.left, groupObject->rect.top);
            const CKD_PointW bottomRight = PageToClient(groupObject->rect.right, groupObject->rect.bottom);
            groupTracker->SetBox(CKD_RectW(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), groupObject->angle);
            groupTracker->m_outlinePenStyle = (mixed || whole) && group == currentGroup ? kSolidPen : kDottedPen;
            draw(count + group);
        }
    }
    return drawn;
}
