#pragma once
// What the box pane needs of the main frame: the active page view's selected
// free image boxes, the organizer photos of the active page, the active
// page's white base, and the removal of the page's empty image boxes. The frame hands its implementation to its
// panes (TPaneRoles); tests hand in a fake. Without one no page is active.
#include <QString>

#include <vector>

class CQVX_LayerObject_Box;
struct CPageWhiteBase;

// An organizer photo of the active page: its file and the rotation the user
// gave it (degrees).
struct TQVXBoxPhoto {
    QString path;
    double rotation = 0.0;
};

class IBoxPaneFrame {
public:
    virtual ~IBoxPaneFrame() = default;
    // The selected image boxes of the active page view that hold an image,
    // are neither locked nor fixed by the page template and belong to no
    // group (not owned; valid until the page changes). False without an
    // active page window.
    virtual bool GetSelectedFreeImages(std::vector<const CQVX_LayerObject_Box*>& out) const = 0;
    // The organizer photos of the active page; false when the frame has no
    // photo list for it.
    virtual bool GetActivePageThumbData(std::vector<TQVXBoxPhoto>& out) const = 0;
    virtual bool HasActivePage() const = 0;
    // The white base of the open book's page in the active page window
    // (owned by the book; valid until the book or the active page changes).
    // Null without a book or without an active page window.
    virtual const CPageWhiteBase* GetActiveWhiteBase() const = 0;
    // Asks the active page view to remove its empty image boxes (posted).
    virtual void RemoveEmptyBoxes() = 0;
};
