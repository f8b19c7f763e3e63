// The alignment toolbar's operations on the working copy's selection: the
// geometry is worked by the layout functions, the session adds keep-on-page
// for the spacing.

#include "editor/CQVXPageAlignment.h"

#include "editor/CQVXPageSession.h"
#include "editor/LayoutArrange.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Line.h"

// The layout function reports whether it changed anything, so a selection that is already aligned
// adds no commit.
void CQVXPageAlignment::AlignSelection(int kind)
{
    CQVXLayerManager* page = m_session.Page();
    if (page && QVXAlignSelection(*page, m_session.GetSelection(), kind))
        m_session.CommitChange(false);
}

void CQVXPageAlignment::AlignLeft() { AlignSelection(QVXALIGN_LEFT); }
void CQVXPageAlignment::AlignHorzCenter() { AlignSelection(QVXALIGN_HCENTER); }
void CQVXPageAlignment::AlignRight() { AlignSelection(QVXALIGN_RIGHT); }
void CQVXPageAlignment::AlignTop() { AlignSelection(QVXALIGN_TOP); }
void CQVXPageAlignment::AlignVertCenter() { AlignSelection(QVXALIGN_VCENTER); }
void CQVXPageAlignment::AlignBottom() { AlignSelection(QVXALIGN_BOTTOM); }

void CQVXPageAlignment::DistributeHorz()
{
    // The last argument is the direction: false spreads along the horizontal, true along the
    // vertical.
    CQVXLayerManager* page = m_session.Page();
    if (page && QVXDistribute(*page, m_session.GetSelection(), false))
        m_session.CommitChange(false);
}

void CQVXPageAlignment::DistributeVert()
{
    CQVXLayerManager* page = m_session.Page();
    if (page && QVXDistribute(*page, m_session.GetSelection(), true))
        m_session.CommitChange(false);
}

void CQVXPageAlignment::SetIntervalAlong(double gap, bool vertical)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    // The group is tested first, so the object is looked at just when no group is given. Lines
    // have a call of their own because their position lies in two end points as well as in the
    // rectangle.
    const auto keep = [this](CKD_LayerObjBase* object, CQVXGroupObject* group) {
        if (group)
            m_session.KeepGroupOnPage(group);
        else if (dynamic_cast<CQVX_LayerObject_Line*>(object))
            m_session.KeepLineOnPage(object);
        else
            m_session.KeepObjectOnPage(object);
    };
    // The keep-on-page step is handed to the layout function, so its corrections belong to the
    // same commit as the spacing.
    if (QVXSetInterval(*page, m_session.GetSelection(), m_session.GetCurrentObjectIndex(), gap, vertical, keep))
        m_session.CommitChange(false);
}

void CQVXPageAlignment::SetVertInterval(double gap) { SetIntervalAlong(gap, true); }
void CQVXPageAlignment::SetHorzInterval(double gap) { SetIntervalAlong(gap, false); }

// The caller commits; the flag is only ever raised.
void CQVXPageAlignment::MatchWidthToCurrent(int* changed)
{
    CQVXLayerManager* page = m_session.Page();
    // The null test of the flag comes last, so the sizes are matched even when the caller passes
    // no flag. The flag is not reset here: a caller sets it to 0 first, may pass it to both
    // matchings, and commits once if it ends as 1.
    if (page && QVXMatchSizeToCurrent(*page, m_session.GetSelection(), m_session.GetCurrentObjectIndex(), false) && changed)
        *changed = 1;
}

void CQVXPageAlignment::MatchHeightToCurrent(int* changed)
{
    CQVXLayerManager* page = m_session.Page();
    // As for the width, with true choosing the height.
    if (page && QVXMatchSizeToCurrent(*page, m_session.GetSelection(), m_session.GetCurrentObjectIndex(), true) && changed)
        *changed = 1;
}
