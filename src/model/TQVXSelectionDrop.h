#pragma once
// A move of the selection that ends in a drop: where, and what the page
// editor shows and holds there.

#include "shared/CKD_LayerSelection.h"
#include "shared/CKD_PointW.h"

struct TQVXSelectionDrop {
    // The page point where the objects were dropped.
    CKD_PointW point;
    // The editor marks a box as the drop target: a box that shows a photo
    // takes a dropped box only then.
    bool markShown = false;
    // The editor's selection: each selected fixed frame with a photo may
    // become a box of its own, and counts against the page's limits.
    CKD_LayerSelection editorSelection;
};
