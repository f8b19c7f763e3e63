/*
 * Carries what is typed in the property bar's fields over to the selected objects. A field handler
 * parses the text, writes it back formatted, and then lets ApplyGeometryFields or ApplyImageFields
 * read the value from the bar again, so the write has to come first. The two scale fields differ:
 * their parsed number goes straight to the page's operations. Text that can't be read, or an edit
 * that reports no change, puts the old text back. The page's roles and the bar are fetched anew
 * for each command, and a missing one ends it quietly.
 */
#include "frame/CFrameFieldCommands.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "editor/CMenuExtention.h"
#include "editor/IQVXFieldOperations.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameActivePage.h"
#include "frame/IFramePageDisplay.h"
#include "frame/IFramePageHistory.h"
#include "frame/IFramePageSelection.h"
#include "frame/PropertyCommandRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"
#include "model/TQVXLayerObjWithIndex.h"

namespace {

// Decides which side a percentage refers to: true takes the width, false the height. Y positions
// and heights fall to the default.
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

// The image's angle and scale are left out because they carry no length unit and go through
// OnPropNumberField.
bool IsImageField(UINT command)
{
    return command == IDC_PROP_IMAGE_X || command == IDC_PROP_IMAGE_Y || command == IDC_PROP_IMAGE_WIDTH ||
           command == IDC_PROP_IMAGE_HEIGHT;
}

// The code tells ApplyKeepAspect and ApplyGeometryField which field was edited. The image fields
// give -1, but OnPropLengthField sends those down other branches before it asks for a code.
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

// Page and options are held by reference and must outlive the group. The bar is asked for at each
// command, so the function may return null, but it must not itself be empty: calling an empty
// std::function throws.
CFrameFieldCommands::CFrameFieldCommands(IFrameActivePage& page, const IFrameOptions& options,
                                         std::function<CMenuExtention*()> propertyBar)
    : m_page(page), m_options(options), m_propertyBar(std::move(propertyBar))
{
}

// The handlers capture this, so the table must not run them once the group is gone. The loop
// variable is captured by value, which gives each entry its own command.
void CFrameFieldCommands::Register(CFrameCommandTable& table)
{
    for (unsigned command : {IDC_PROP_X, IDC_PROP_Y, IDC_PROP_X2, IDC_PROP_Y2, IDC_PROP_WIDTH, IDC_PROP_HEIGHT,
                             IDC_PROP_IMAGE_X, IDC_PROP_IMAGE_Y, IDC_PROP_IMAGE_WIDTH, IDC_PROP_IMAGE_HEIGHT})
        table.insert(int(command), [this, command] { OnPropLengthField(command); });
    for (unsigned command : {IDC_PROP_ANGLE, IDC_PROP_MAGNIFY, IDC_PROP_IMAGE_ANGLE, IDC_PROP_IMAGE_SCALE})
        table.insert(int(command), [this, command] { OnPropNumberField(command); });
    table.insert(IDC_PROP_IMAGE_RESET, [this] { OnPropResetImage(); });
    table.insert(IDC_PROP_IMAGE_EFFECTS, [this] { OnPropImageEffects(); });
    table.insert(IDC_PROP_KEEP_ASPECT, [this] { OnPropKeepAspect(); });
}

// Without a bar the aspect counts as not kept.
int CFrameFieldCommands::GetKeepAspect() const
{
    CMenuExtention* bar = m_propertyBar();
    return bar ? bar->m_nKeepAspect : 0;
}

void CFrameFieldCommands::OnPropLengthField(UINT command)
{
    IFramePageSelection* selection = m_page.GetPageSelection();
    IFramePageDisplay* display = m_page.GetPageDisplay();
    IQVXFieldOperations* fields = m_page.GetFieldOperations();
    CMenuExtention* bar = m_propertyBar();
    if (!selection || !display || !fields || !bar)
        return;
    CQVXLayerManager* page = selection->GetWorkingPage();
    const QString shown = bar->GetShownText(command);
    // The old text was copied above, so it can still be put back after the field has been
    // rewritten.
    auto restore = [&] { bar->SetFieldText(command, shown, false); };

    TQVXLengthFieldContext context;
    context.rulerUnit = display->GetRulerUnit();
    context.dpi = page->GetPageDpi();
    context.millimetreWord = FrameMessageText(m_options, kMsgUnitMillimeter);
    context.inchWord = FrameMessageText(m_options, kMsgUnitInch);
    context.pixelWord = FrameMessageText(m_options, kMsgUnitPixel);
    context.percentWord = FrameMessageText(m_options, kMsgUnitPercent);
    const bool horizontal = IsHorizontalField(command);
    context.referenceSize = horizontal ? page->GetPageWidth() : page->GetPageHeight();
    if (IsImageField(command)) {
        // The image fields show percent of the box, not of the page.
        const int current = selection->GetCurrentObjectIndex();
        // A negative index means there is no current object; the page's side set above then stays
        // the reference.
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
        // Both old sizes are read before either field is written, so a failure here leaves the
        // other field untouched.
        if (GetKeepAspect() == 1) {
            const UINT other = command == IDC_PROP_WIDTH ? IDC_PROP_HEIGHT : IDC_PROP_WIDTH;
            const std::optional<double> old = ReadLengthField(shown, QString(), context);
            const std::optional<double> otherOld = ReadLengthField(bar->GetShownText(other), QString(), context);
            if (!old || !otherOld) {
                restore();
                return;
            }
            // Only the ratio is kept here, and the other side is written back at its old value.
            // ApplyGeometryFields, called further down with code 2 or 3, hands the ratio to
            // ApplyKeepAspect, so it must be set before that call.
            m_objectScale = KeepAspectRatio(*value, *old);
            bar->SetFieldText(other, FormatLengthValue(*otherOld, context.rulerUnit), true);
        }
    }
    // Has to precede the switch: the calls there take their numbers from the bar, not from the
    // parsed value.
    bar->SetFieldText(command, FormatLengthValue(*value, context.rulerUnit), false);

    int changed = 0;
    switch (command) {
    case IDC_PROP_IMAGE_X:
    case IDC_PROP_IMAGE_Y: {
        // The axis both picks the field to read and tells the operation the direction:
        // IDC_PROP_IMAGE_Y gives 1 for both.
        const int axis = command == IDC_PROP_IMAGE_X ? 0 : 1;
        fields->ApplyImageOffsetField(bar->GetImageFieldValue(axis), axis, bar->GetMode(), &changed);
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

// Scales and angles part ways here: a scale is checked against its old value and returns early,
// while an angle is written back and applied like a length.
void CFrameFieldCommands::OnPropNumberField(UINT command)
{
    IQVXFieldOperations* fields = m_page.GetFieldOperations();
    CMenuExtention* bar = m_propertyBar();
    if (!fields || !bar)
        return;
    const QString shown = bar->GetShownText(command);
    auto restore = [&] { bar->SetFieldText(command, shown, false); };
    const std::optional<double> value = ReadNumberField(bar->GetFieldText(command), shown);
    if (!value) {
        restore();
        return;
    }
    if (command == IDC_PROP_MAGNIFY || command == IDC_PROP_IMAGE_SCALE) {
        // An old text that can't be read counts as 0.0, both in the check and as the starting
        // scale of the image.
        const double before = ReadNumberField(shown, QString()).value_or(0.0);
        if (!IsScaleFieldAccepted(*value, before)) {
            restore();
            return;
        }
        // The text stays as typed until the commit refills the fields.
        if (command == IDC_PROP_MAGNIFY)
            fields->ApplyScaleRatio(*value);
        else
            fields->ApplyImageScale(before, *value);
        return;
    }
    bar->SetFieldText(command, FormatAngleValue(*value), false);
    int changed = 0;
    // 4 is the code GeometryCode gives the angle; the image fields use the same number for theirs.
    if (command == IDC_PROP_ANGLE)
        ApplyGeometryFields(4, &changed);
    else
        ApplyImageFields(4, &changed);
    if (!changed)
        restore();
}

// Rebuilds the whole rectangle from the bar's fields, even though one field was edited; the code
// says which. The result is cleared before the early return, so a caller sees "no change" when a
// role is missing. A null pointer is accepted for it.
void CFrameFieldCommands::ApplyGeometryFields(int code, int* changed)
{
    IFramePageSelection* selection = m_page.GetPageSelection();
    IFramePageDisplay* display = m_page.GetPageDisplay();
    IQVXFieldOperations* fields = m_page.GetFieldOperations();
    CMenuExtention* bar = m_propertyBar();
    if (changed)
        *changed = 0;
    if (!selection || !display || !fields || !bar)
        return;
    CQVXLayerManager* page = selection->GetWorkingPage();
    TQVXFieldSpace space;
    if (const TQVXGuideLineSet* guides = display->GetGuideLines())
        space.origin = CKD_PointW(guides->originX, guides->originY);
    space.pageWidth = page->GetPageWidth();
    space.pageHeight = page->GetPageHeight();
    space.unit = display->GetRulerUnit();
    space.dpi = page->GetPageDpi();
    CKD_RectW rect = GetFieldRect(bar->GetGeometryFields(), bar->GetMode(), space);
    // The ratio is applied while the rectangle is still in the ruler's unit, before the conversion
    // below.
    if (GetKeepAspect() == 1)
        rect = ApplyKeepAspect(rect, code, m_objectScale);
    // A rectangle in percent is passed on as it is; other units are converted with the page's
    // resolution.
    if (space.unit != QVXUNIT_PERCENT)
        ConvertRectToInternalLength(space.unit, rect, space.dpi);
    fields->ApplyGeometryField(rect, bar->GetFieldValue(IDC_PROP_ANGLE), code, bar->GetMode(), changed);
}

// Callers pass 2 for the width, 3 for the height and 4 for the angle.
void CFrameFieldCommands::ApplyImageFields(int which, int* changed)
{
    IQVXFieldOperations* fields = m_page.GetFieldOperations();
    CMenuExtention* bar = m_propertyBar();
    if (changed)
        *changed = 0;
    if (!fields || !bar)
        return;
    fields->ApplyImageGeometryField(bar->GetImageFieldValue(which), bar->GetFieldValue(IDC_PROP_ANGLE), which,
                                  bar->GetMode(), changed);
}

// Needs a current object to start, but works on the whole selection.
void CFrameFieldCommands::OnPropResetImage()
{
    IFramePageSelection* selection = m_page.GetPageSelection();
    IFramePageHistory* history = m_page.GetPageHistory();
    if (!selection || !history || selection->GetCurrentObjectIndex() < 0)
        return;
    CQVXLayerManager* page = selection->GetWorkingPage();
    std::vector<TQVXLayerObjWithIndex> selected;
    selection->GetSelectedObjectList(selected);
    bool reset = false;
    for (const TQVXLayerObjWithIndex& o : selected) {
        auto* box = dynamic_cast<CQVX_LayerObject_Box*>(o.object);
        // Objects that are not boxes, grouped or locked boxes, and boxes with a nonzero
        // description are passed over without ending the loop.
        if (!box || page->FindGroupOfObject(box) >= 0 || IsObjectLocked(*box) || box->description != 0)
            continue;
        box->imageRotation = 0.0;
        box->magnificationX = 1.0;
        box->magnificationY = 1.0;
        box->FillBoxWithImage();
        reset = true;
    }
    // One commit covers all the boxes: with three selected and one locked, two are reset and
    // committed together. If none was reset, nothing is committed.
    if (reset)
        history->CommitChange(false);
}

void CFrameFieldCommands::OnPropImageEffects()
{
    IFramePageSelection* selection = m_page.GetPageSelection();
    IQVXFieldOperations* fields = m_page.GetFieldOperations();
    if (selection && fields && selection->GetCurrentObjectIndex() >= 0)
        fields->OpenEffectDialog(0);
}

// GetKeepAspect reads the flag set here, so the next width or height edit follows the new check.
void CFrameFieldCommands::OnPropKeepAspect()
{
    CMenuExtention* bar = m_propertyBar();
    if (!bar)
        return;
    // The bar has turned the check over before it sends the command.
    bar->m_nKeepAspect = bar->IsChecked(IDC_PROP_KEEP_ASPECT) ? 1 : 0;
    bar->update();
}
