#pragma once
// How a click, a new set and a deselect change a page's selection and its
// current object (the one whose fields the property bar shows). The page
// editor's session and the preview windows that own their page follow the
// same rules.

#include "shared/CKD_LayerSelection.h"

// A click on `index`, which is not selected yet; below 0 is a click beside
// every object.
inline void KD_SelectLayerObject(CKD_LayerSelection& selection, int& current, int index, bool add)
{
    if (index < 0) {
        current = -1;
        selection.Clear();
        return;
    }
    if (!add)
        selection.Clear();
    selection.Set(index);
    current = index;
}

// The lowest object of the new set becomes the current one. False when
// `next` is the selection already.
inline bool KD_SetLayerSelection(CKD_LayerSelection& selection, int& current, const CKD_LayerSelection& next)
{
    if (next == selection)
        return false;
    selection = next;
    current = selection.Lowest(255);
    return true;
}

// -1 deselects everything; a deselected current object hands over to the
// lowest one still selected.
inline void KD_DeselectLayerObject(CKD_LayerSelection& selection, int& current, int index)
{
    if (index == -1) {
        current = -1;
        selection.Clear();
        return;
    }
    selection.Reset(index);
    if (index == current)
        current = selection.Lowest(255);
}
