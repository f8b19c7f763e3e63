// The property toolbar's typed values on the working copy's selection.

#include "editor/CQVXPageFields.h"

#include "editor/CQVXPageSession.h"
#include "editor/GeometryFields.h"
#include "editor/IQVXPageCanvas.h"
#include "editor/IQVXOperationView.h"

#include "model/CPageWhiteBase.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"

// Carries values typed in the toolbar to the selected objects. The apply methods fetch the working
// page from the session, leave the arithmetic to a QVX function and commit only when it reports a
// change. The unit built here combines the view's ruler unit with the page size and resolution;
// without a page spec those keep their defaults. The image offset and geometry fields both end in
// ApplyImageFieldValue.
SQVXFieldUnit CQVXPageFields::GetFieldUnit() const
{
    SQVXFieldUnit unit;
    unit.unit = m_session.Roles().view.GetRulerUnit();
    if (m_session.GetPageSpec()) {
        unit.pageWidth = m_session.GetPageSpec()->pageWidth;
        unit.pageHeight = m_session.GetPageSpec()->pageHeight;
        unit.dpi = m_session.GetPageSpec()->dpi;
    }
    return unit;
}

void CQVXPageFields::ApplyGeometryField(const CKD_RectW& rect, double angle, int code, int mode, int* changed)
{
    CQVXLayerManager* page = m_session.Page();
    bool any = false;
    if (page) {
        // The hooks let the field function reach the session and the view without knowing them.
        // They hold the page pointer, so they are good only until the commit below.
        SQVXFieldHooks hooks;
        IQVXOperationView& view = m_session.Roles().view;
        hooks.keepObject = [this](CKD_LayerObjBase* object) { m_session.KeepObjectOnPage(object); };
        hooks.keepLine = [this](CKD_LayerObjBase* object) { m_session.KeepLineOnPage(object); };
        hooks.keepGroup = [this, page](int group) { m_session.KeepGroupOnPage(page->GetGroupAt(group)); };
        hooks.turnGroup = [&view](int group, double degrees) { view.SetGroupAngle(group, degrees); };
        any = QVXApplyGeometryField(*page, m_session.GetSelection(), rect, angle, code, mode, GetFieldUnit(), hooks);
        // Done even when nothing changed, and before the commit.
        m_session.Roles().canvas.CreateTrackers();
    }
    // The caller may pass null; without a page the answer is 0.
    if (changed)
        *changed = any ? 1 : 0;
    if (any)
        m_session.CommitChange(false);
}

void CQVXPageFields::ApplyScaleRatio(double percent)
{
    CQVXLayerManager* page = m_session.Page();
    if (!page)
        return;
    const auto refused = [this](CQVX_LayerObject_Box& box) {
        // A fixed box keeps its size: the toolbar shows its values again.
        m_session.Roles().view.ShowRectValues(box.rect, box.angle, 0.0, 8);
    };
    if (QVXApplyScaleRatio(*page, m_session.GetSelection(), percent, refused))
        m_session.CommitChange(false);
}

void CQVXPageFields::ApplyImageScale(double oldPercent, double newPercent)
{
    CQVXLayerManager* page = m_session.Page();
    if (page && QVXApplyImageScale(*page, m_session.GetSelection(), oldPercent, newPercent))
        m_session.CommitChange(false);
}

void CQVXPageFields::ApplyImageFieldValue(double value, int field, int mode, int* changed)
{
    CQVXLayerManager* page = m_session.Page();
    // Line mode shows no image fields.
    const bool any = page && mode != 4 && QVXApplyImageField(*page, m_session.GetSelection(), value, field, GetFieldUnit());
    if (changed)
        *changed = any ? 1 : 0;
    if (any)
        m_session.CommitChange(false);
}

void CQVXPageFields::ApplyImageOffsetField(double value, int axis, int mode, int* changed)
{
    // Axis 1 is the image's Y; any other value is taken as X.
    ApplyImageFieldValue(value, axis == 1 ? 1 : 0, mode, changed);
}

// The angle parameter is ignored: for field 4 the angle arrives in value, just as a width does for
// field 2.
void CQVXPageFields::ApplyImageGeometryField(double value, double, int which, int mode, int* changed)
{
    ApplyImageFieldValue(value, which, mode, changed);
}

void CQVXPageFields::OpenEffectDialog(int page)
{
    m_session.Roles().view.OpenEffectDialog(page);
}
