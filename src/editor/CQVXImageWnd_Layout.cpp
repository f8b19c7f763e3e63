// The alignment toolbar's operations on the working copy's selection: the
// geometry is worked by the layout functions, the view adds keep-on-page for
// the spacing and commits once when anything moved or changed size.

#include "editor/CQVXImageWnd.h"
#include "editor/LayoutArrange.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"

// Each toolbar command comes down to one layout call on Page() with m_selection, and CommitChange
// runs if that call reports a change, so an operation that moves nothing adds no commit. The six
// align commands differ in the kind they pass, and the distribute and interval commands in a flag
// that is true for vertical. Matching width or height is the exception: it raises the caller's
// flag and leaves the commit to the caller. Without a page nothing happens.
void CQVXImageWnd::AlignSelection(int kind)
{
    CQVXLayerManager* page = Page();
    if (page && QVXAlignSelection(*page, m_selection, kind))
        m_session.CommitChange(false);
}

void CQVXImageWnd::AlignLeft() { AlignSelection(QVXALIGN_LEFT); }
void CQVXImageWnd::AlignHorzCenter() { AlignSelection(QVXALIGN_HCENTER); }
void CQVXImageWnd::AlignRight() { AlignSelection(QVXALIGN_RIGHT); }
void CQVXImageWnd::AlignTop() { AlignSelection(QVXALIGN_TOP); }
void CQVXImageWnd::AlignVertCenter() { AlignSelection(QVXALIGN_VCENTER); }
void CQVXImageWnd::AlignBottom() { AlignSelection(QVXALIGN_BOTTOM); }

void CQVXImageWnd::DistributeHorz()
{
    CQVXLayerManager* page = Page();
    if (page && QVXDistribute(*page, m_selection, false))
        m_session.CommitChange(false);
}

void CQVXImageWnd::DistributeVert()
{
    CQVXLayerManager* page = Page();
    if (page && QVXDistribute(*page, m_selection, true))
        m_session.CommitChange(false);
}

void CQVXImageWnd::SetIntervalAlong(double gap, bool vertical)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    // A group is tested first, so its member is not pushed back onto the page by itself, which
    // would shift it against the other members. Lines have their own routine and must be tested
    // before the general case.
    const auto keep = [this](CKD_LayerObjBase* object, CQVXGroupObject* group) {
        if (group)
            KeepGroupOnPage(group);
        else if (dynamic_cast<CQVX_LayerObject_Line*>(object))
            KeepLineOnPage(object);
        else
            KeepObjectOnPage(object);
    };
    if (QVXSetInterval(*page, m_selection, m_nCurrentObject, gap, vertical, keep))
        m_session.CommitChange(false);
}

void CQVXImageWnd::SetVertInterval(double gap) { SetIntervalAlong(gap, true); }
void CQVXImageWnd::SetHorzInterval(double gap) { SetIntervalAlong(gap, false); }

// The caller commits; the flag is only ever raised.
void CQVXImageWnd::MatchWidthToCurrent(int* changed)
{
    CQVXLayerManager* page = Page();
    // The pointer is tested last, so the sizes are matched even when the caller passes null for
    // changed.
    if (page && QVXMatchSizeToCurrent(*page, m_selection, m_nCurrentObject, false) && changed)
        *changed = 1;
}

void CQVXImageWnd::MatchHeightToCurrent(int* changed)
{
    CQVXLayerManager* page = Page();
    if (page && QVXMatchSizeToCurrent(*page, m_selection, m_nCurrentObject, true) && changed)
        *changed = 1;
}
