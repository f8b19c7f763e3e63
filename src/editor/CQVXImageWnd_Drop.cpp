// The page view as a drop target: the program's thumbnail drags and files
// from the desktop arrive as one list of strings; while it moves over the page
// the view offers copy and paints the mark of the box a single photo would
// fill, and a drop goes to the page's drops (CQVXPageDrops).

#include "editor/CQVXImageWnd.h"

#include "editor/DropDispatch.h"
#include "editor/QVXDropTarget_MultiFormat.h"
#include "foundation/ThumbDragPayload.h"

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
    CQVXPageDrops& drops = *view->m_operations.drops;
    const DROPEFFECT effect = drops.DragOverEffect(kind);
    if (effect == DROPEFFECT_NONE)
        return DROPEFFECT_NONE;
    if (QVXDropKindMarksBoxes(kind)) {
        // The point is the cursor's, in client pixels.
        const bool ctrl = (keyState & MK_CONTROL) != 0;
        if (!drops.UpdateDropMark(point, int(items.size()), ctrl, &view->m_nDropTargetObject))
            return DROPEFFECT_NONE;
        if (view->Page()) {
            view->InvalidateComposition();
            view->update();
        }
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
    // A box marked while Ctrl was held is the one a single photo fills.
    const bool ctrl = (view->m_operations.placing->GetKeyState() & MK_CONTROL) != 0;
    const int kept = ctrl && view->m_nDropTargetObject >= 0 ? view->m_nDropTargetObject : -1;
    view->m_nDropTargetObject = -1;
    return view->m_operations.drops->Drop(kind, items, point, kept);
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
