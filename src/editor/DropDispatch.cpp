/*
 * Answers a drag's questions while it moves: which effect to offer, whether its kind can mark a
 * box, and which box is marked. The current mark is passed in and returned, so the caller stores
 * it.
 */
#include "editor/DropDispatch.h"

#include "foundation/ThumbDragPayload.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"

DROPEFFECT QVXDragOverEffectForKind(int kind, bool organizerPageMatches)
{
    switch (kind) {
    case THUMBDND_IMAGEFILE:
    case THUMBDND_SELVARO:
    case THUMBDND_BOX:
    case THUMBDND_GUIDE_LINE:
    case THUMBDND_SLOPY:
    case THUMBDND_STENCIL:
    case THUMBDND_MOUNT:
    case THUMBDND_ILLUST:
    case THUMBDND_PAGE_TEMPLATE:
        return DROPEFFECT_COPY;
    case THUMBDND_ORG:
        return organizerPageMatches ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    default:
        return DROPEFFECT_NONE;
    }
}

bool QVXDropKindMarksBoxes(int kind)
{
    return kind == THUMBDND_IMAGEFILE || kind == THUMBDND_SELVARO || kind == THUMBDND_ORG;
}

int QVXUpdateDropMark(const CQVXLayerManager& page, int hitIndex, int itemCount, bool ctrl, int currentMark,
                      bool* refuse)
{
    // Cleared before the early returns, so an old refusal cannot linger; the pointer may be null.
    if (refuse)
        *refuse = false;
    if (hitIndex < 0 || itemCount != 1)
        return currentMark;
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(hitIndex));
    if (!box)
        return currentMark;
    // Tested before hasImage, so an illustration box refuses whether or not it has an image.
    if (box->illustration) {
        if (refuse)
            *refuse = true;
        return currentMark;
    }
    if (!box->hasImage)
        return currentMark;
    // With no mark yet (-1), Ctrl does not prevent the first one.
    if (ctrl && currentMark >= 0)
        return currentMark;
    return hitIndex;
}
