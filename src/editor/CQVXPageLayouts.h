#pragma once
// CQVXPageLayouts: photo layouts dropped on the page being edited. The area
// under the drop point becomes the layout, one new image box per location,
// and the photos of the selected free boxes (or, with the take-over option,
// of the boxes in the area) move into them, first by shape, then in order.
// Both page limits are checked before anything changes; the page is
// committed once.
//
// Ownership: the session, the canvas and the hosts outlive it (none owned;
// a null host: no messages, no take-over). Points are client pixels.

#include "platform/WinTypes.h"

#include <vector>

class CQVXLayoutBox;
class CQVXPageSession;
class CQVX_LayerObject_Box;
class IQVXMaterialHost;
class IQVXPageCanvas;
class IQVXPlacingPrompts;

class CQVXPageLayouts {
public:
    CQVXPageLayouts(CQVXPageSession& session, IQVXPageCanvas& canvas, IQVXPlacingPrompts* prompts,
                    IQVXMaterialHost* materialHost, bool addMovable);

    // Boxes placed from the box catalogue get a movable template box.
    void SetAddMovable(bool movable) { m_bAddMovable = movable; }

    // The selected image boxes that hold an image and are neither locked,
    // explanations nor grouped, in index order.
    void GetSelectedFreeImages(std::vector<CQVX_LayerObject_Box*>& out) const;
    // Turns the page area under the point into the layout; false, the page
    // unchanged, when it does not apply there or a page limit refuses.
    bool DropLayoutBox(const CQVXLayoutBox* layout, const POINT* point);

private:
    CQVXPageSession& m_session;
    IQVXPageCanvas& m_canvas;
    IQVXPlacingPrompts* m_prompts;
    IQVXMaterialHost* m_materialHost;
    bool m_bAddMovable;
};
