// The page view as a drop target: the program's thumbnail drags and files
// from the desktop arrive as one list of strings; while it moves over the page
// the view offers copy and paints the mark of the box a single photo would
// fill, and a drop goes to the page's drops (CQVXPageDrops).

#include "editor/CQVXViewDropTarget.h"

#include "editor/CQVXImageWnd.h"
#include "editor/DropDispatch.h"
#include "editor/QVXDropTarget_MultiFormat.h"
#include "foundation/ThumbDragPayload.h"

CQVXViewDropTarget::CQVXViewDropTarget(CQVXImageWnd& view) : m_view(view)
{
    m_target = new QVXDropTarget_MultiFormat();
    m_target->setParent(&view);
    m_target->Register(&view);
    m_target->AddFormat(QString::fromLatin1(kThumbDragMimeType));
    m_target->AddFormat(QString::fromLatin1(kFileDropMimeType));
    // The target is registered on the view alone, so the window is the view.
    m_target->m_onDragEnter = [this](QWidget*, QStringList* strings, DWORD keyState, POINT point) {
        return OnDragEnter(strings, keyState, point);
    };
    m_target->m_onDragLeave = [this](QWidget*) { OnDragLeave(); };
    m_target->m_onDragOver = [this](QWidget*, QStringList* strings, DWORD keyState, POINT point) {
        return OnDragOver(strings, keyState, point);
    };
    m_target->m_onDropEx = [this](QWidget*, QStringList* strings, DWORD defaultEffect, DWORD allowedEffects,
                                  POINT point) { return OnDrop(strings, defaultEffect, allowedEffects, point); };
    // Never reached: the drop-ex callback always answers.
    m_target->m_onDrop = [](QWidget*, QStringList*, DROPEFFECT, POINT) { return true; };
}

DWORD CQVXViewDropTarget::OnDragEnter(QStringList* strings, DWORD, POINT)
{
    if (!strings)
        return DROPEFFECT_NONE;
    int kind = THUMBDND_NONE;
    QStringList items;
    if (!DecodeThumbDragPayload(strings, &kind, items))
        return DROPEFFECT_NONE;
    m_view.SetDropMark(-1);
    return DROPEFFECT_COPY;
}

DWORD CQVXViewDropTarget::OnDragOver(QStringList* strings, DWORD keyState, POINT point)
{
    if (!strings)
        return DROPEFFECT_NONE;
    int kind = THUMBDND_NONE;
    QStringList items;
    if (!DecodeThumbDragPayload(strings, &kind, items) || items.isEmpty())
        return DROPEFFECT_NONE;
    CQVXPageDrops& drops = *m_view.Operations().drops;
    const DROPEFFECT effect = drops.DragOverEffect(kind);
    if (effect == DROPEFFECT_NONE)
        return DROPEFFECT_NONE;
    if (QVXDropKindMarksBoxes(kind)) {
        const bool ctrl = (keyState & MK_CONTROL) != 0;
        int mark = m_view.GetDropMarkIndex();
        const bool marked = drops.UpdateDropMark(point, int(items.size()), ctrl, &mark);
        m_view.SetDropMark(mark);
        if (!marked)
            return DROPEFFECT_NONE;
        if (m_view.GetWorkingPage()) {
            m_view.InvalidateComposition();
            m_view.update();
        }
    }
    return effect;
}

DWORD CQVXViewDropTarget::OnDrop(QStringList* strings, DWORD defaultEffect, DWORD allowedEffects, POINT point)
{
    if (!strings || defaultEffect != DROPEFFECT_COPY || !(allowedEffects & DROPEFFECT_COPY))
        return DROPEFFECT_NONE;
    int kind = THUMBDND_NONE;
    QStringList items;
    if (!DecodeThumbDragPayload(strings, &kind, items) || items.isEmpty())
        return DROPEFFECT_NONE;
    SQVXPageOperations& operations = m_view.Operations();
    // A box marked while Ctrl was held is the one a single photo fills.
    const bool ctrl = (operations.placing->GetKeyState() & MK_CONTROL) != 0;
    const int mark = m_view.GetDropMarkIndex();
    const int kept = ctrl && mark >= 0 ? mark : -1;
    m_view.SetDropMark(-1);
    return operations.drops->Drop(kind, items, point, kept);
}

void CQVXViewDropTarget::OnDragLeave()
{
    m_view.SetDropMark(-1);
    m_view.InvalidateComposition();
    m_view.update();
}
