#pragma once
// What the selection tracker drag needs of the page view besides the drag
// canvas, the other drags' roles and the trackers: the page's place, the box
// that would exchange pictures with a dragged one, the resize axis of texts
// and groups, the pan a press on an unmovable handle starts, and the image
// of a resized box following it. The view's adapter implements it.

#include "platform/WinTypes.h"
#include "shared/CKD_RectW.h"

class CQVX_LayerObject_Box;

class IQVXSelectionDragView {
public:
    virtual ~IQVXSelectionDragView() = default;

    // The page in client pixels.
    virtual RECT GetPageRect() const = 0;
    // The image box showing the drop mark of a dragged box, -1 none; the mark
    // is forgotten once a move dropped onto it.
    virtual int GetDropTarget() const = 0;
    virtual void ClearDropTarget() = 0;
    // Texts and groups keep their aspect by the height rather than the width.
    virtual bool IsScaleByHeight() const = 0;
    // The press pans the page from the point while it lies on the page.
    virtual void StartPan(POINT point) = 0;
};
