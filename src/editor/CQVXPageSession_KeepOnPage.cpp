// Pulling moved objects back onto the page in the working copy, and the
// image of a resized box following it.

#include "editor/CQVXPageSession.h"

#include "editor/KeepOnPage.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/ImageBoxResize.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/LengthUnits.h"
#include "model/CPageWhiteBase.h"

#include <vector>

namespace {

// The type code an object must carry before KeepLineOnPage tries the cast.
constexpr int kTypeLine = 101;

// The page in the working copy's unit with the sliver at its zoom.
bool GetPageArea(const CQVXLayerManager* page, const CPageWhiteBase* spec, SQVXPageArea& area)
{
    if (!page || !spec)
        return false;
    const int dpi = spec->dpi;
    // Goes through the internal unit: the white base's length is read in unit code 1 at its own
    // dpi, then converted to the unit the page has now. Offsets computed from the area can
    // therefore be added to object coordinates directly.
    const double width =
        ConvertFromInternalLength(page->GetUnit(), ConvertToInternalLength(1, spec->pageWidth, dpi), dpi);
    const double height =
        ConvertFromInternalLength(page->GetUnit(), ConvertToInternalLength(1, spec->pageHeight, dpi), dpi);
    area = MakePageArea(width, height, page->GetZoom());
    return true;
}

} // namespace

int CQVXPageSession::GetNearestPageCorner(CKD_PointW point) const
{
    SQVXPageArea area;
    if (!GetPageArea(Page(), GetPageSpec(), area))
        return -1;
    // The leading :: selects the free function; the plain name would find this member, which takes
    // one argument.
    return ::GetNearestPageCorner(point, area.width, area.height);
}

void CQVXPageSession::KeepObjectOnPage(CKD_LayerObjBase* object)
{
    CQVXLayerManager* page = Page();
    SQVXPageArea area;
    // The order of the tests matters: GetPageArea fails for a null page, so the group lookup after
    // it always has one. Grouped objects are left alone, as moving a single member would shift it
    // against the others.
    if (!object || !GetPageArea(page, GetPageSpec(), area) || page->FindGroupOfObject(object) != -1)
        return;
    const CKD_PointW move = GetObjectKeepOffset(object->rect, object->angle, area);
    object->rect.Offset(move.x, move.y);
}

void CQVXPageSession::KeepLineOnPage(CKD_LayerObjBase* object)
{
    CQVXLayerManager* page = Page();
    SQVXPageArea area;
    if (!object || object->typeCode != kTypeLine || !GetPageArea(page, GetPageSpec(), area) ||
        page->FindGroupOfObject(object) != -1)
        return;
    auto* line = dynamic_cast<CQVX_LayerObject_Line*>(object);
    if (!line)
        return;
    // Both ends get the same offset, so the line keeps its length and slope.
    const CKD_PointW move =
        GetLineKeepOffset(CKD_PointW(line->beginX, line->beginY), CKD_PointW(line->endX, line->endY), area);
    line->beginX += move.x;
    line->beginY += move.y;
    line->endX += move.x;
    line->endY += move.y;
}

void CQVXPageSession::KeepGroupOnPage(CQVXGroupObject* group)
{
    CQVXLayerManager* page = Page();
    SQVXPageArea area;
    if (!group || !GetPageArea(page, GetPageSpec(), area))
        return;
    std::vector<CKD_LayerObjBase*> members;
    if (group->CollectMembers(members) == 0)
        return;
    // Any member leads to the whole group, so the first one is enough to build the set that moves.
    const CKD_LayerSelection selection = GetGroupMemberSet(members.front());
    // No drop point: pulling back never hands a photo to another box.
    const auto moveGroup = [&](CKD_PointW offset) {
        return page->MoveSelection(selection, offset, std::nullopt, nullptr);
    };
    // The axis offset is computed once, before either move. Horizontal and vertical parts are
    // moved separately, and a move that fails ends the work with the earlier ones kept.
    const CKD_PointW axis = GetAxisKeepOffset(group->rect, group->angle, area);
    if (axis.x != 0.0 && !moveGroup(CKD_PointW(axis.x, 0.0)))
        return;
    if (axis.y != 0.0 && !moveGroup(CKD_PointW(0.0, axis.y)))
        return;
    // Computed after the axis moves, from the group's rectangle as it stands then; taken earlier
    // it would count the same overhang again.
    const CKD_PointW corner = GetCornerKeepOffset(group->rect, group->angle, area);
    if (corner.x != 0.0 || corner.y != 0.0)
        moveGroup(corner);
}

// Returns 1 without touching anything when there is no box. Both rectangles are copies from before
// the drag, since the box itself already has its new size.
int CQVXPageSession::FollowBoxGrowth(CQVX_LayerObject_Box* box, CKD_RectW before, CKD_RectW image, int handle)
{
    if (!box)
        return 1;
    ::FollowBoxGrowth(*box, before, image, handle);
    return 0;
}

int CQVXPageSession::FollowBoxShrink(CQVX_LayerObject_Box* box, CKD_RectW before, CKD_RectW image, int handle)
{
    if (!box)
        return 1;
    ::FollowBoxShrink(*box, before, image, handle);
    return 0;
}
