// Drops on the page: the kinds' effects while a drag moves over it, the
// mark of the box a single photo would fill, and the items of a drop handed
// to the operation of their kind.

#include "editor/CQVXPageDrops.h"

#include "editor/CQVXPageLayouts.h"
#include "editor/CQVXPageMaterials.h"
#include "editor/CQVXPagePlacing.h"
#include "editor/CQVXPageSession.h"
#include "editor/DropDispatch.h"
#include "editor/IQVXDropHost.h"
#include "editor/PhotoPlacing.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/TQVXGuideLineSet.h"

// The guide-line function may be empty; Drop tests it before calling.
CQVXPageDrops::CQVXPageDrops(CQVXPageSession& session, CQVXPagePlacing& placing, CQVXPageLayouts& layouts,
                             CQVXPageMaterials& materials, IQVXDropHost* host,
                             std::function<void(const TQVXGuideLineSet& guides)> applyGuideLines)
    : m_session(session)
    , m_placing(placing)
    , m_layouts(layouts)
    , m_materials(materials)
    , m_host(host)
    , m_applyGuideLines(std::move(applyGuideLines))
{
}

DROPEFFECT CQVXPageDrops::DragOverEffect(int kind) const
{
    // Page names are compared just for organizer photos, ignoring case, so "Main" matches "MAIN".
    // For other kinds the flag stays false.
    bool pageMatches = false;
    if (kind == THUMBDND_ORG && m_host)
        pageMatches = m_host->GetActivePageName().compare(m_host->GetOrganizerPageName(), Qt::CaseInsensitive) == 0;
    return QVXDragOverEffectForKind(kind, pageMatches);
}

bool CQVXPageDrops::UpdateDropMark(POINT point, int itemCount, bool ctrl, int* mark) const
{
    // Without a page the mark is left as it was and the drag is not refused.
    const CQVXLayerManager* page = m_session.Page();
    if (!page)
        return true;
    int hit = -1;
    // From the highest index down, since later objects lie on top: the first hit is the one the
    // user sees under the mouse.
    for (int k = page->GetObjectCount() - 1; k >= 0; --k) {
        // Illustrations are never hit as photo boxes, yet one under the
        // mouse must refuse a single photo.
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(k));
        const bool illustration = box && box->illustration != 0;
        // The second test, with true, is made just for illustrations that the normal test missed.
        if (m_session.HitTestObject(k, point, false) || (illustration && m_session.HitTestObject(k, point, true))) {
            hit = k;
            break;
        }
    }
    // The old mark goes in and the new one comes back in its place, so the caller has to keep the
    // value between mouse moves and start it at -1.
    bool refuse = false;
    *mark = QVXUpdateDropMark(*page, hit, itemCount, ctrl, *mark, &refuse);
    return !refuse;
}

DWORD CQVXPageDrops::Drop(int kind, const QStringList& items, POINT point, int keptBox)
{
    // The placing operations take a pointer to the point, so they get this local copy.
    POINT at = point;
    // The kinds that read items.first() need at least one item in the list; the caller has to see
    // to that. The kept box matters to the photo and illustration kinds alone.
    switch (kind) {
    case THUMBDND_IMAGEFILE:
        m_placing.AddImageFiles(items, &at, QVXPLACE_DROP, keptBox);
        return DROPEFFECT_COPY;
    case THUMBDND_ILLUST:
        m_placing.AddImageFiles(items, &at, QVXPLACE_DROP_ILLUST, keptBox);
        return DROPEFFECT_COPY;
    case THUMBDND_ORG:
        m_placing.AddOrganizerPhotos(items, &at, QVXPLACE_DROP, keptBox);
        return DROPEFFECT_COPY;
    case THUMBDND_SELVARO:
        m_placing.AddSelvaroPhotos(items, &at, QVXPLACE_DROP, keptBox);
        return DROPEFFECT_COPY;
    case THUMBDND_BOX:
        // A stale token names nothing: the drop is refused.
        if (const CQVXLayoutBox* layout = FindThumbDragObject<CQVXLayoutBox>(items.first())) {
            m_layouts.DropLayoutBox(layout, &at);
            return DROPEFFECT_COPY;
        }
        return DROPEFFECT_NONE;
    case THUMBDND_GUIDE_LINE:
        // A stale token names nothing: the drop is refused.
        if (const TQVXGuideLineSet* set = FindThumbDragObject<TQVXGuideLineSet>(items.first())) {
            // With no function set the set is not applied, yet the drop still reports a copy.
            if (m_applyGuideLines)
                m_applyGuideLines(*set);
            return DROPEFFECT_COPY;
        }
        return DROPEFFECT_NONE;
    case THUMBDND_SLOPY:
        m_materials.ApplySlopyBorder(items.first(), point);
        return DROPEFFECT_COPY;
    case THUMBDND_STENCIL:
        m_materials.ApplyStencil(items.first(), point);
        return DROPEFFECT_COPY;
    case THUMBDND_MOUNT:
        // Unlike the border and the stencil, a mount is applied without the drop point.
        m_materials.ApplyMount(items.first());
        return DROPEFFECT_COPY;
    case THUMBDND_PAGE_TEMPLATE:
        if (m_host)
            m_host->SendDropPageTemplate(items);
        return DROPEFFECT_COPY;
    default:
        return DROPEFFECT_NONE;
    }
}
