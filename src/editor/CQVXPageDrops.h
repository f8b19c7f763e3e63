#pragma once
// CQVXPageDrops: what drops on the page being edited do. The program's
// thumbnail drags and files from the desktop arrive as one list of strings
// of one kind; while they move over the page a single photo marks the box it
// would fill, and a drop hands the items to the operation of their kind. The
// page view's drop target calls it and paints the mark.
//
// Ownership: the session, the operations and the host outlive it (none
// owned; a null host: organizer photos never land, page templates go
// nowhere). Points are client pixels.

#include "platform/DragDrop.h"

#include <QStringList>

#include <functional>

class CQVXPageLayouts;
class CQVXPageMaterials;
class CQVXPagePlacing;
class CQVXPageSession;
class IQVXDropHost;
struct TQVXGuideLineSet;

class CQVXPageDrops {
public:
    // applyGuideLines puts a dropped guide-line set on the page.
    CQVXPageDrops(CQVXPageSession& session, CQVXPagePlacing& placing, CQVXPageLayouts& layouts,
                  CQVXPageMaterials& materials, IQVXDropHost* host,
                  std::function<void(const TQVXGuideLineSet& guides)> applyGuideLines);

    // The effect offered while the items of the kind move over the page.
    DROPEFFECT DragOverEffect(int kind) const;
    // The drag-over step of photo kinds: the mark after the mouse moved to
    // the point (-1 none); false refuses the drag.
    bool UpdateDropMark(POINT point, int itemCount, bool ctrl, int* mark) const;
    // The items go to their operation; keptBox is the box a Ctrl drag kept
    // (-1 none). The effect of the drop.
    DWORD Drop(int kind, const QStringList& items, POINT point, int keptBox);

private:
    CQVXPageSession& m_session;
    CQVXPagePlacing& m_placing;
    CQVXPageLayouts& m_layouts;
    CQVXPageMaterials& m_materials;
    IQVXDropHost* m_host;
    std::function<void(const TQVXGuideLineSet& guides)> m_applyGuideLines;
};
