/*
 * Edits the five drop-shadow values in m_values and sends them to the page owner on each change. A
 * moved control runs ReadControls and then ApplyValues; values set from outside go through
 * SetValues and need UpdateControls before they are seen. DropShadowValuesOf turns an object's
 * stored shadow into the page's units and does not touch the page itself.
 */
#include "dialogs/effects/CDialogDropshadowEffect.h"

#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXObjectEffect.h"
#include "shared/CKD_LayerObjBase.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXEffectListCtrl.h"
#include "ui/CRotateControl.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

DropShadowData DefaultValues()
{
    DropShadowData values;
    // Matches a stored size of 0, since DropShadowValuesOf adds 100.
    values.size = 100;
    values.distance = 10;
    values.transparency = 50;
    values.diffusion = 5;
    values.angle = -45;
    return values;
}

QString Text(int number) { return GetFoundationMessageText(number); }

} // namespace

// The stored size counts from 100, so -20 is shown as 80, and the slider's 50 to 150 stands for
// -50 to 50. A fraction in the angle is cut toward zero: -45.7 gives -45.
DropShadowData DropShadowValuesOf(const CKD_LayerObjBase& object)
{
    DropShadowData values;
    values.size = object.dropShadow.size + 100;
    values.distance = object.dropShadow.distance;
    values.transparency = AlphaToPercent(object.dropShadow.color);
    values.diffusion = object.dropShadow.diffusion;
    values.angle = int(object.dropShadow.angle);
    return values;
}

CDialogDropshadowEffect::CDialogDropshadowEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host,
                                                 QWidget* parent)
    : CQVXPresetEffectPage(0, DropShadowPresetKind(), owner, host, parent), m_values(DefaultValues())
{

    using EKind = CQVXEffectValue::EKind;
    m_size = new CQVXEffectValue(this, EKind::Slider, 50, 150, 3);
    m_distance = new CQVXEffectValue(this, EKind::Slider, 0, 1000, 4);
    m_transparency = new CQVXEffectValue(this, EKind::Slider, 0, 100, 3);
    m_diffusion = new CQVXEffectValue(this, EKind::Slider, 0, 250, 3);
    // Starting at -179 gives each whole degree of the circle one number, as -180 and 180 are the
    // same direction.
    m_angle = new CQVXEffectValue(this, EKind::Angle, -179, 180, 4);
    for (CQVXEffectValue* value : {m_size, m_distance, m_transparency, m_diffusion, m_angle}) {
        AddValue(value);
        // Needs all five controls to exist, because ReadControls reads every one whichever moved.
        value->onChanged = [this](int) {
            ReadControls();
            ApplyValues(1);
        };
    }
    // ArrangeControls picks these labels by index, so a change of order here must be made there
    // too.
    for (int number : {kMsgEffectSize, kMsgEffectDistance, kMsgEffectShadowTransparency, kMsgEffectPercentSign,
                       kMsgEffectDiffusion, kMsgEffectDirection, kMsgEffectDegreeSign})
        m_labels.push_back(new QLabel(Text(number), this));
    m_btnReset->setText(Text(kMsgEffectShadowReset));
    m_btnSave->setText(Text(kMsgEffectShadowSavePreset));
    m_btnOk->setText(Text(kMsgEffectOk));
    m_btnCancel->setText(Text(kMsgEffectCancel));
    UpdateControls();
    LoadPresets();
}

// Values are not held to the ranges of the controls here, so a wider one stays in m_values until
// ReadControls replaces it.
void CDialogDropshadowEffect::SetValues(const DropShadowData& values)
{
    m_values = values;
    m_values.name.clear();
}

void CDialogDropshadowEffect::ReadControls()
{
    m_values.size = m_size->Value();
    m_values.distance = m_distance->Value();
    m_values.transparency = m_transparency->Value();
    m_values.diffusion = m_diffusion->Value();
    m_values.angle = m_angle->Value();
}

void CDialogDropshadowEffect::UpdateControls()
{
    m_size->SetValue(m_values.size);
    m_distance->SetValue(m_values.distance);
    m_transparency->SetValue(m_values.transparency);
    m_diffusion->SetValue(m_values.diffusion);
    m_angle->SetValue(m_values.angle);
}

// The switch is handed on as it comes; edits of the controls pass 1. Without an owner nothing is
// sent.
void CDialogDropshadowEffect::ApplyValues(BOOL enable)
{
    if (m_owner)
        m_owner->ApplyDropShadowToObjects(m_values, enable);
}

void CDialogDropshadowEffect::ResetValues() { m_values = DefaultValues(); }

void CDialogDropshadowEffect::ArrangeControls()
{
    ArrangeList();
    // Label, slider and number of a value; the transparency's has its unit.
    struct SRow {
        QLabel* label;
        CQVXEffectValue* value;
        int x;
        int y;
        QLabel* unit;
    };
    // The rows are not in label order: index 2 is the transparency, with its percent sign at 3,
    // and index 1 the distance.
    const SRow rows[] = {{m_labels[0], m_size, 5, 10, nullptr},
                         {m_labels[2], m_transparency, 5, 65, m_labels[3]},
                         {m_labels[1], m_distance, 160, 10, nullptr},
                         {m_labels[4], m_diffusion, 160, 65, nullptr}};
    for (const SRow& row : rows) {
        Place(row.label, row.x, row.y, 138, 20);
        Place(row.value->m_slider, row.x, row.y + 20, 85, 30);
        PlaceNumber(*row.value, row.x + 88, row.y + 20, 35, row.unit, 12);
    }
    Place(m_labels[5], 5, 120, 138, 20);
    // The direction has a dial instead of a slider, so it does not fit the rows above.
    Place(m_angle->m_dial, 10, 140, 80, 45);
    PlaceNumber(*m_angle, 93, 162, 35, m_labels[6], 25);
}

void CDialogDropshadowEffect::TakePreset(const DropShadowData& record) { SetValues(record); }

DropShadowData CDialogDropshadowEffect::PresetOfInput() const { return m_values; }
