// The page view as a drop target: the program's thumbnail drags and files
// from the desktop arrive as one list of strings; while it moves over the page
// the view offers copy and marks the box a single photo would fill, and a
// drop hands the items to the operation of their kind.

#include "editor/CQVXImageWnd.h"

#include "editor/DropDispatch.h"
#include "editor/IQVXDropHost.h"
#include "editor/PhotoPlacing.h"
#include "editor/QVXDropTarget_MultiFormat.h"
#include "foundation/ThumbDragPayload.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayoutBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/TQVXGuideLineSet.h"

void CQVXImageWnd::InstallDropTarget()
{
    if (m_dropTarget)
        return;
    m_dropTarget = new QVXDropTarget_MultiFormat();
    m_dropTarget->setParent(this);
    m_dropTarget->Register(this);
    m_dropTarget->AddFormat(QString::fromLatin1(kThumbDragMimeType));
    m_dropTarget->AddFormat(QString::fromLatin1(kFileDropMimeType));
    m_dropTarget->m_onDragEnter = &CQVXImageWnd::OnThumbDragEnter;
    m_dropTarget->m_onDragLeave = &CQVXImageWnd::OnThumbDragLeave;
    m_dropTarget->m_onDragOver = &CQVXImageWnd::OnThumbDragOver;
    m_dropTarget->m_onDropEx = &CQVXImageWnd::OnThumbDrop;
    // Never reached: the drop-ex callback always answers.
    m_dropTarget->m_onDrop = [](QWidget*, QStringList*, DROPEFFECT, POINT) { return true; };
}

DWORD CQVXImageWnd::OnThumbDragEnter(QWidget* window, QStringList* strings, DWORD, POINT)
{
    if (!window || !strings)
        return DROPEFFECT_NONE;
    int kind = THUMBDND_NONE;
    QStringList items;
    if (!DecodeThumbDragPayload(strings, &kind, items))
        return DROPEFFECT_NONE;
    auto* view = dynamic_cast<CQVXImageWnd*>(window);
    if (!view)
        return DROPEFFECT_NONE;
    view->m_nDropTargetObject = -1;
    return DROPEFFECT_COPY;
}

bool CQVXImageWnd::UpdateDropMarkAt(POINT point, int itemCount, bool ctrl)
{
    const CQVXLayerManager* page = Page();
    if (!page)
        return true;
    int hit = -1;
    for (int k = page->GetObjectCount() - 1; k >= 0; --k) {
        // Illustrations are never hit as photo boxes, yet one under the
        // mouse must refuse a single photo.
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page->GetObjectAt(k));
        const bool illustration = box && box->illustration != 0;
        if (m_session.HitTestObject(k, point, false) || (illustration && m_session.HitTestObject(k, point, true))) {
            hit = k;
            break;
        }
    }
    bool refuse = false;
    m_nDropTargetObject = QVXUpdateDropMark(*page, hit, itemCount, ctrl, m_nDropTargetObject, &refuse);
    if (refuse)
        return false;
    InvalidateComposition();
    update();
    return true;
}

DWORD CQVXImageWnd::OnThumbDragOver(QWidget* window, QStringList* strings, DWORD keyState, POINT point)
{
    if (!window || !strings)
        return DROPEFFECT_NONE;
    int kind = THUMBDND_NONE;
    QStringList items;
    if (!DecodeThumbDragPayload(strings, &kind, items) || items.isEmpty())
        return DROPEFFECT_NONE;
    auto* view = dynamic_cast<CQVXImageWnd*>(window);
    if (!view)
        return DROPEFFECT_NONE;
    bool pageMatches = false;
    if (kind == THUMBDND_ORG && view->m_pDropHost)
        pageMatches = view->m_pDropHost->GetActivePageName().compare(view->m_pDropHost->GetOrganizerPageName(),
                                                                     Qt::CaseInsensitive)
                      == 0;
    const DROPEFFECT effect = QVXDragOverEffectForKind(kind, pageMatches);
    if (effect == DROPEFFECT_NONE)
        return DROPEFFECT_NONE;
    if (QVXDropKindMarksBoxes(kind)) {
        // The point is the cursor's, in client pixels.
        if (!view->UpdateDropMarkAt(point, int(items.size()), (keyState & MK_CONTROL) != 0))
            return DROPEFFECT_NONE;
    }
    return effect;
}

DWORD CQVXImageWnd::OnThumbDrop(QWidget* window, QStringList* strings, DWORD defaultEffect, DWORD allowedEffects,
                                POINT point)
{
    if (!window || !strings || defaultEffect != DROPEFFECT_COPY || !(allowedEffects & DROPEFFECT_COPY))
        return DROPEFFECT_NONE;
    int kind = THUMBDND_NONE;
    QStringList items;
    if (!DecodeThumbDragPayload(strings, &kind, items) || items.isEmpty())
        return DROPEFFECT_NONE;
    auto* view = dynamic_cast<CQVXImageWnd*>(window);
    if (!view)
        return DROPEFFECT_NONE;
    if ((view->GetPlacingKeyState() & MK_CONTROL) && view->m_nDropTargetObject >= 0)
        view->m_nDropBoxIndex = view->m_nDropTargetObject;
    view->m_nDropTargetObject = -1;
    const DWORD effect = view->DispatchDrop(kind, items, point);
    view->m_nDropBoxIndex = -1;
    return effect;
}

DWORD CQVXImageWnd::DispatchDrop(int kind, const QStringList& items, POINT point)
{
    POINT at = point;
    switch (kind) {
    case THUMBDND_IMAGEFILE:
        AddImageFiles(items, &at, QVXPLACE_DROP);
        return DROPEFFECT_COPY;
    case THUMBDND_ILLUST:
        AddImageFiles(items, &at, QVXPLACE_DROP_ILLUST);
        return DROPEFFECT_COPY;
    case THUMBDND_ORG:
        AddOrganizerPhotos(items, &at, QVXPLACE_DROP);
        return DROPEFFECT_COPY;
    case THUMBDND_SELVARO:
        AddSelvaroPhotos(items, &at, QVXPLACE_DROP);
        return DROPEFFECT_COPY;
    case THUMBDND_BOX:
        // A stale token names nothing: the drop is refused.
        if (const CQVXLayoutBox* layout = FindThumbDragObject<CQVXLayoutBox>(items.first())) {
            DropLayoutBox(layout, &at);
            return DROPEFFECT_COPY;
        }
        return DROPEFFECT_NONE;
    case THUMBDND_GUIDE_LINE:
        // A stale token names nothing: the drop is refused.
        if (const TQVXGuideLineSet* set = FindThumbDragObject<TQVXGuideLineSet>(items.first())) {
            SetGuideLines(set, false, true);
            return DROPEFFECT_COPY;
        }
        return DROPEFFECT_NONE;
    case THUMBDND_SLOPY:
        ApplySlopyBorder(items.first(), point);
        return DROPEFFECT_COPY;
    case THUMBDND_STENCIL:
        ApplyStencil(items.first(), point);
        return DROPEFFECT_COPY;
    case THUMBDND_MOUNT:
        ApplyMount(items.first());
        return DROPEFFECT_COPY;
    case THUMBDND_PAGE_TEMPLATE:
        if (m_pDropHost)
            m_pDropHost->SendDropPageTemplate(items);
        return DROPEFFECT_COPY;
    default:
        return DROPEFFECT_NONE;
    }
}

void CQVXImageWnd::OnThumbDragLeave(QWidget* window)
{
    auto* view = dynamic_cast<CQVXImageWnd*>(window);
    if (!view)
        return;
    view->m_nDropTargetObject = -1;
    view->InvalidateComposition();
    view->update();
}
