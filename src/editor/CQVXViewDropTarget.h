#pragma once
// CQVXViewDropTarget: the page view as a drop target. It registers the drop
// target of the program's two drag formats on the view and answers its
// callbacks: the effect offered, the drop mark of the box a single photo
// would fill, and the drop itself, which goes to the page's drops. The view
// owns it and outlives it.

#include "platform/WinTypes.h"

#include <QStringList>

class CQVXImageWnd;
class QVXDropTarget_MultiFormat;

class CQVXViewDropTarget {
public:
    explicit CQVXViewDropTarget(CQVXImageWnd& view);

    // Effects are DROPEFFECT values; points are the cursor's, in client pixels.
    DWORD OnDragEnter(QStringList* strings, DWORD keyState, POINT point);
    DWORD OnDragOver(QStringList* strings, DWORD keyState, POINT point);
    DWORD OnDrop(QStringList* strings, DWORD defaultEffect, DWORD allowedEffects, POINT point);
    void OnDragLeave();
    // The registered target (a child of the view).
    QVXDropTarget_MultiFormat* Target() const { return m_target; }

private:
    CQVXImageWnd& m_view;
    QVXDropTarget_MultiFormat* m_target = nullptr;
};
