// The frame's side of the property toolbar's value fields: a typed value is
// read (relative input, unit words, percent of the page or box), checked,
// shown and handed to the page view, which changes the selection in one
// undo step. A text that cannot be read, a refused value or a change that
// changed nothing puts the field's last shown text back; no message box.

#include "frame/CMainFrame.h"

#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "frame/FrameTexts.h"
#include "frame/PropertyCommandRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/IModelSettings.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"

namespace {

// Chooses the side that percent input is measured against in OnPropLengthField: true takes the
// width, false the height. An unlisted command counts as vertical, so a new horizontal field has
// to be added here.
bool IsHorizontalField(UINT command)
{
    switch (command) {
    case IDC_PROP_X:
    case IDC_PROP_X2:
    case IDC_PROP_WIDTH:
    case IDC_PROP_IMAGE_X:
    case IDC_PROP_IMAGE_WIDTH:
        return true;
    default:
        return false;
    }
}

bool IsImageField(UINT command)
{
    return command == IDC_PROP_IMAGE_X || command == IDC_PROP_IMAGE_Y || command == IDC_PROP_IMAGE_WIDTH ||
           command == IDC_PROP_IMAGE_HEIGHT;
}

// The code tells ApplyGeometryFields which field was edited. The numbers are a contract with the
// page view and with OnPropNumberField, which passes 4 for the angle as a literal. A command that
// is not a geometry field gives -1.
int GeometryCode(UINT command)
{
    switch (command) {
    case IDC_PROP_X: return 0;
    case IDC_PROP_Y: return 1;
    case IDC_PROP_WIDTH: return 2;
    case IDC_PROP_HEIGHT: return 3;
    case IDC_PROP_ANGLE: return 4;
    case IDC_PROP_X2: return 5;
    case IDC_PROP_Y2: return 6;
    default: return -1;
    }
}

} // namespace

// Without a property bar the answer is 0. The callers compare with 1, so a missing bar means that
// the aspect is not kept.
int CMainFrame::GetKeepAspect() const
{
    return PropertyBar() ? PropertyBar()->m_nKeepAspect : 0;
}

// Works in a fixed order: read the text, check it, prepare the partner field when the aspect is
// kept, write the formatted value into the bar, then apply. The apply step reads its numbers from
// the bar again, so a value that has not been written there would not reach the page.
void CMainFrame::OnPropLengthField(UINT command)
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (!view || !bar)
        return;
    CQVXLayerManager* page = view->GetWorkingPage();
    // Taken before anything is written to the field, so restore still has the old text after the
    // formatted value has replaced the typed one.
    const QString shown = bar->GetShownText(command);
    auto restore = [&] { bar->SetFieldText(command, shown, false); };

    TQVXLengthFieldContext context;
    context.rulerUnit = view->GetRulerUnit();
    context.dpi = page->GetPageDpi();
    context.millimetreWord = MessageOrEmpty(kUnitWordMillimeter);
    context.inchWord = MessageOrEmpty(kUnitWordInch);
    context.pixelWord = MessageOrEmpty(kUnitWordPixel);
    context.percentWord = MessageOrEmpty(kUnitWordPercent);
    const bool horizontal = IsHorizontalField(command);
    context.referenceSize = horizontal ? page->GetPageWidth() : page->GetPageHeight();
    if (IsImageField(command)) {
        // The image fields show percent of the box, not of the page.
        const int current = view->GetCurrentObjectIndex();
        // With no current object the page size set above stays the reference. With one, the box
        // counts: for a box 400 wide on a page 2000 wide, percent in the image X field refers to
        // 400.
        const CKD_LayerObjBase* object = current >= 0 ? page->GetObjectAt(current) : nullptr;
        if (object)
            context.referenceSize = horizontal ? object->rect.Width() : object->rect.Height();
    }

    const std::optional<double> value = ReadLengthField(bar->GetFieldText(command), shown, context);
    if (!value) {
        restore();
        return;
    }
    if (command == IDC_PROP_WIDTH || command == IDC_PROP_HEIGHT) {
        if (!IsSizeFieldAccepted(*value)) {
            restore();
            return;
        }
        // Width and height follow each other only while the check is on. The edited field gives
        // the ratio; the other field is read as well, because its value must be known before the
        // pair can be scaled.
        if (GetKeepAspect() == 1) {
            const UINT other = command == IDC_PROP_WIDTH ? IDC_PROP_HEIGHT : IDC_PROP_WIDTH;
            // Reads the text shown before the edit as a value of its own; the empty second
            // argument gives it no earlier text to be relative to.
            const std::optional<double> old = ReadLengthField(shown, QString(), context);
            const std::optional<double> otherOld = ReadLengthField(bar->GetShownText(other), QString(), context);
            if (!old || !otherOld) {
                restore();
                return;
            }
            // The ratio of new to old value waits in this member until ApplyGeometryFields hands
            // it to ApplyKeepAspect. It must be stored before the switch below.
            m_dObjectScale = KeepAspectRatio(*value, *old);
            // Writes the partner's old value, not a scaled one. The scaling happens once, on the
            // whole rectangle in ApplyGeometryFields; a value scaled here would be scaled twice.
            bar->SetFieldText(other, FormatLengthValue(*otherOld, context.rulerUnit), true);
        }
    }
    bar->SetFieldText(command, FormatLengthValue(*value, context.rulerUnit), false);

    int changed = 0;
    switch (command) {
    case IDC_PROP_IMAGE_X:
    case IDC_PROP_IMAGE_Y: {
        // The offset fields go straight to the view by axis, 0 for X and 1 for Y. Width and height
        // go through ApplyImageFields under the numbers 2 and 3 of the same value list.
        const int axis = command == IDC_PROP_IMAGE_X ? 0 : 1;
        view->ApplyImageOffsetField(bar->GetImageFieldValue(axis), axis, bar->GetMode(), &changed);
        break;
    }
    case IDC_PROP_IMAGE_WIDTH:
        ApplyImageFields(2, &changed);
        break;
    case IDC_PROP_IMAGE_HEIGHT:
        ApplyImageFields(3, &changed);
        break;
    default:
        ApplyGeometryFields(GeometryCode(command), &changed);
        break;
    }
    if (!changed)
        restore();
}

// Scale fields hand their number directly to the view and leave early. The angle fields are
// written to the bar first, since the apply methods read them from there. A command other than the
// magnification, image scale or object angle ends as image value 4.
void CMainFrame::OnPropNumberField(UINT command)
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (!view || !bar)
        return;
    const QString shown = bar->GetShownText(command);
    auto restore = [&] { bar->SetFieldText(command, shown, false); };
    const std::optional<double> value = ReadNumberField(bar->GetFieldText(command), shown);
    if (!value) {
        restore();
        return;
    }
    if (command == IDC_PROP_MAGNIFY || command == IDC_PROP_IMAGE_SCALE) {
        // An old text that cannot be read counts as 0, and the acceptance test gets that 0 along
        // with the new value.
        const double before = ReadNumberField(shown, QString()).value_or(0.0);
        if (!IsScaleFieldAccepted(*value, before)) {
            restore();
            return;
        }
        // The text stays as typed until the commit refills the fields.
        if (command == IDC_PROP_MAGNIFY)
            view->ApplyScaleRatio(*value);
        else
            view->ApplyImageScale(before, *value);
        return;
    }
    bar->SetFieldText(command, FormatAngleValue(*value), false);
    int changed = 0;
    if (command == IDC_PROP_ANGLE)
        ApplyGeometryFields(4, &changed);
    else
        ApplyImageFields(4, &changed);
    if (!changed)
        restore();
}

// Rebuilds the full rectangle from the bar's fields, although only one was edited; the code names
// that one. The result is cleared before the first return, so a missing view or bar reports no
// change and the caller restores its text.
void CMainFrame::ApplyGeometryFields(int code, int* changed)
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (changed)
        *changed = 0;
    if (!view || !bar)
        return;
    CQVXLayerManager* page = view->GetWorkingPage();
    TQVXFieldSpace space;
    if (const TQVXGuideLineSet* guides = view->GetGuideLines())
        space.origin = CKD_PointW(guides->originX, guides->originY);
    space.pageWidth = page->GetPageWidth();
    space.pageHeight = page->GetPageHeight();
    space.unit = view->GetRulerUnit();
    space.dpi = page->GetPageDpi();
    CKD_RectW rect = GetFieldRect(bar->GetGeometryFields(), bar->GetMode(), space);
    // Scaled while the rectangle is still in field units, which does no harm because the scale is
    // a ratio. The code goes along since position and angle edits pass here too, when the stored
    // ratio is not theirs.
    if (GetKeepAspect() == 1)
        rect = ApplyKeepAspect(rect, code, m_dObjectScale);
    // A percent rectangle skips the conversion and goes on as GetFieldRect made it with the page
    // size in space.
    if (space.unit != QVXUNIT_PERCENT)
        ConvertRectToInternalLength(space.unit, rect, space.dpi);
    view->ApplyGeometryField(rect, bar->GetFieldValue(IDC_PROP_ANGLE), code, bar->GetMode(), changed);
}

void CMainFrame::ApplyImageFields(int which, int* changed)
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (changed)
        *changed = 0;
    if (!view || !bar)
        return;
    view->ApplyImageGeometryField(bar->GetImageFieldValue(which), bar->GetFieldValue(IDC_PROP_ANGLE), which,
                                  bar->GetMode(), changed);
}

// Needs a current object but works on the whole selection. Boxes that may not change are passed
// over one by one, so a mixed selection still resets the others.
void CMainFrame::OnPropResetImage()
{
    CQVXImageWnd* view = GetActiveEditView();
    if (!view || view->GetCurrentObjectIndex() < 0)
        return;
    CQVXLayerManager* page = view->GetWorkingPage();
    std::vector<TQVXLayerObjWithIndex> selected;
    view->GetSelectedObjectList(selected);
    bool reset = false;
    for (const TQVXLayerObjWithIndex& o : selected) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(o.object);
        // Members of a group, locked boxes and boxes with a description other than 0 keep their
        // image as it is; selected objects that are not boxes fail the cast and are skipped too.
        if (!box || page->FindGroupOfObject(box) >= 0 || IsObjectLocked(*box) || box->description != 0)
            continue;
        box->imageRotation = 0.0;
        box->magnificationX = 1.0;
        box->magnificationY = 1.0;
        box->FillBoxWithImage();
        reset = true;
    }
    // One commit after the loop covers all boxes reset. If each was passed over, nothing is
    // committed.
    if (reset)
        view->CommitChange(false);
}

void CMainFrame::OnPropImageEffects()
{
    CQVXImageWnd* view = GetActiveEditView();
    if (view && view->GetCurrentObjectIndex() >= 0)
        view->OpenEffectDialog(0);
}

// Only stores the state; the selection is not touched. The setting takes effect with the next edit
// that goes through ApplyGeometryFields.
void CMainFrame::OnPropKeepAspect()
{
    CMenuExtention* bar = PropertyBar();
    if (!bar)
        return;
    // The bar has turned the check over before it sends the command.
    bar->m_nKeepAspect = bar->IsChecked(IDC_PROP_KEEP_ASPECT) ? 1 : 0;
    bar->update();
}
