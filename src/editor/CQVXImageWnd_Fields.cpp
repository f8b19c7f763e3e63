// The property toolbar's typed values on the working copy's selection: the
// field functions do the geometry, the view keeps objects on the page, turns
// groups, rebuilds trackers and commits once when anything changed.

#include "editor/CQVXImageWnd.h"
#include "editor/GeometryFields.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"

// Describes how typed values are to be read: the ruler's unit plus the page's size and dpi.
// Without a page spec, the last three keep their defaults.
SQVXFieldUnit CQVXImageWnd::GetFieldUnit() const
{
    SQVXFieldUnit unit;
    unit.unit = m_nRulerUnit;
    if (m_session.GetPageSpec()) {
        unit.pageWidth = m_session.GetPageSpec()->pageWidth;
        unit.pageHeight = m_session.GetPageSpec()->pageHeight;
        unit.dpi = m_session.GetPageSpec()->dpi;
    }
    return unit;
}

bool CQVXImageWnd::IsSameDisplayedValue(double oldValue, double newValue, int unit, int axis) const
{
    SQVXFieldUnit field = GetFieldUnit();
    // The caller's unit replaces the ruler's, while page size and dpi still come from the view.
    field.unit = unit;
    return QVXIsSameDisplayedValue(oldValue, newValue, axis, field);
}

void CQVXImageWnd::ApplyGeometryField(const CKD_RectW& rect, double angle, int code, int mode, int* changed)
{
    CQVXLayerManager* page = Page();
    bool any = false;
    if (page) {
        // The hooks let the field function call back into the view for work that needs the page's
        // limits or the trackers. They act on the present working copy, so they must all have run
        // before the commit.
        SQVXFieldHooks hooks;
        hooks.keepObject = [this](CKD_LayerObjBase* object) { KeepObjectOnPage(object); };
        hooks.keepLine = [this](CKD_LayerObjBase* object) { KeepLineOnPage(object); };
        hooks.keepGroup = [this, page](int group) { KeepGroupOnPage(page->GetGroupAt(group)); };
        hooks.turnGroup = [this](int group, double degrees) { SetGroupAngle(group, degrees); };
        any = QVXApplyGeometryField(*page, m_selection, rect, angle, code, mode, GetFieldUnit(), hooks);
        // Rebuilt even when nothing changed, so the trackers match the objects again after a
        // rejected value.
        CreateTrackers();
    }
    if (changed)
        *changed = any ? 1 : 0;
    // One commit covers the whole selection. It comes last because it can replace the copy that
    // `page` points to.
    if (any)
        m_session.CommitChange(false);
}

void CQVXImageWnd::ApplyScaleRatio(double percent)
{
    CQVXLayerManager* page = Page();
    if (!page)
        return;
    const auto refused = [this](CQVX_LayerObject_Box& box) {
        // A fixed box keeps its size: the toolbar shows its values again.
        ShowRectValues(box.rect, box.angle, 0.0, 8);
    };
    // Refused boxes are reported through the callback while this runs; the commit depends only on
    // the returned result.
    if (QVXApplyScaleRatio(*page, m_selection, percent, refused))
        m_session.CommitChange(false);
}

void CQVXImageWnd::ApplyImageScale(double oldPercent, double newPercent)
{
    CQVXLayerManager* page = Page();
    if (page && QVXApplyImageScale(*page, m_selection, oldPercent, newPercent))
        m_session.CommitChange(false);
}

// Shared end of the two image field setters below. Without a page, or in mode 4, the field
// function is not called, `changed` receives 0 and nothing is committed. `changed` may be null.
void CQVXImageWnd::ApplyImageFieldValue(double value, int field, int mode, int* changed)
{
    CQVXLayerManager* page = Page();
    // Line mode shows no image fields.
    const bool any = page && mode != 4 && QVXApplyImageField(*page, m_selection, value, field, GetFieldUnit());
    if (changed)
        *changed = any ? 1 : 0;
    if (any)
        m_session.CommitChange(false);
}

void CQVXImageWnd::ApplyImageOffsetField(double value, int axis, int mode, int* changed)
{
    // Axis 1 selects field 1; any other axis value selects field 0.
    ApplyImageFieldValue(value, axis == 1 ? 1 : 0, mode, changed);
}

// The second number is ignored, and `which` is passed on unaltered as the field number.
void CQVXImageWnd::ApplyImageGeometryField(double value, double, int which, int mode, int* changed)
{
    ApplyImageFieldValue(value, which, mode, changed);
}
