#pragma once
// What the page editor adds when it draws its own working copy: its
// selection, its group trackers, the part of the page it shows and whether
// an image is being trimmed. Output,
// thumbnails and every other page are drawn without one.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_RectW.h"

#include <cstddef>
#include <vector>

struct TQVXPageDrawOptions {
    CKD_LayerSelection selection;
    // The style of each group's tracker, by group index; -1 (or no entry)
    // where the group has no tracker.
    std::vector<int> groupTrackerStyles;
    // The part of the page shown in the client area, in page coordinates;
    // empty when the editor shows nothing.
    CKD_RectW visiblePage;
    // An image box's trimming control is dragged: pictures larger than the
    // previews are drawn from a smaller copy, to keep up with the mouse.
    bool trimmingDrag = false;
    // Set by drawing: a selected description object was left out because
    // descriptions are hidden, and the editor is to drop its selection.
    bool selectionDropped = false;

    // False when the group has no tracker.
    bool GetGroupTrackerStyle(int group, int* style) const
    {
        if (group < 0 || std::size_t(group) >= groupTrackerStyles.size() || groupTrackerStyles[std::size_t(group)] < 0)
            return false;
        *style = groupTrackerStyles[std::size_t(group)];
        return true;
    }
};
