/*
 * Edits a colour overlay with an optional gradation and sends it to the page owner. Moving a value
 * control reads them all back through ReadControls and applies; the colour and the gradation box
 * have handlers of their own that write m_values first. SetValues and ResetValues change m_values
 * alone, so UpdateControls has to follow for the page to show them. A colour being tried in the
 * picker goes out in a copy of m_values.
 */
#include "dialogs/effects/CDialogOverlayEffect.h"

#include "dialogs/effects/CQVXEffectColorButton.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "dialogs/effects/IQVXEffectPanelHost.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXEdit.h"
#include "ui/CRotateControl.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

OverlayData DefaultValues()
{
    OverlayData values;
    values.gradation = 0;
    values.colour = 0;
    values.opacity = 50;
    values.angle = -45;
    values.gradationPosition = 100;
    values.startOpacity = 0;
    return values;
}

QString Text(int number) { return GetFoundationMessageText(number); }

} // namespace

CDialogOverlayEffect::CDialogOverlayEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent)
    : CQVXPresetEffectPage(3, OverlayPresetKind(), owner, host, parent), m_host(host), m_values(DefaultValues())
{

    // The leading spaces keep the title clear of the check box, which has no caption of its own.
    m_groupGradation = new QGroupBox(QStringLiteral("     ") + Text(kMsgEffectGradation), this);
    m_btnColor = new CQVXEffectColorButton(this);
    SetDlgCtrlID(m_btnColor, COLOR_BUTTON_ID);
    using EKind = CQVXEffectValue::EKind;
    m_strength = new CQVXEffectValue(this, EKind::Slider, 0, 100, 3);
    m_gradationStrength = new CQVXEffectValue(this, EKind::Slider, 0, 100, 3);
    m_angle = new CQVXEffectValue(this, EKind::Angle, -179, 180, 4);
    for (CQVXEffectValue* value : {m_strength, m_angle, m_gradationStrength}) {
        AddValue(value);
        // ReadControls also uses m_checkGradation, which is made further down, so no value may
        // change before then.
        value->onChanged = [this](int) {
            ReadControls();
            ApplyOverlay(1);
        };
    }
    m_checkGradation = new QCheckBox(this);
    connect(m_checkGradation, &QCheckBox::clicked, this, [this] { OnGradationClicked(); });
    // The check box sits over the start of the group's title.
    m_groupGradation->lower();
    // The percent sign is listed twice because two rows show it and one label can stand in one
    // place.
    for (int number : {kMsgEffectOverlayColour, kMsgEffectStrength, kMsgEffectAngle, kMsgEffectGradationStrength,
                       kMsgEffectPercentSign, kMsgEffectPercentSign, kMsgEffectDegreeSign})
        m_labels.push_back(new QLabel(Text(number), this));
    m_btnReset->setText(Text(kMsgEffectOverlayResetButton));
    m_btnSave->setText(Text(kMsgEffectOverlaySavePresetButton));
    m_btnOk->setText(Text(kMsgEffectOk));
    m_btnCancel->setText(Text(kMsgEffectCancel));
    UpdateControls();
    LoadPresets();
}

// Drops the top byte of the colour, so 0x80112233 becomes 0x00112233, and sets the start opacity
// to 0 whatever was passed in; no control here edits it.
void CDialogOverlayEffect::SetValues(const OverlayData& values)
{
    m_values = values;
    m_values.name.clear();
    m_values.colour &= 0x00FFFFFFu;
    m_values.startOpacity = 0;
}

// The colour is not read here, since the button shows it converted for the display; OnColorChanged
// stores it.
void CDialogOverlayEffect::ReadControls()
{
    m_values.opacity = m_strength->Value();
    m_values.angle = m_angle->Value();
    m_values.gradationPosition = m_gradationStrength->Value();
    m_values.gradation = m_checkGradation->isChecked() ? 1 : 0;
}

// The picker takes m_values.colour, not the argument, so store a new colour in m_values before
// calling, as OnColorChanged does.
void CDialogOverlayEffect::UpdateColorSwatch(COLORREF colour)
{
    m_btnColor->SetColor(DisplayColourOf(colour, m_host ? m_host->GetSwatchProfiles() : TQVXSwatchProfiles{}));
    m_btnColor->SetPickerColor(m_values.colour);
}

void CDialogOverlayEffect::UpdateControls()
{
    UpdateColorSwatch(m_values.colour);
    m_strength->SetValue(m_values.opacity);
    m_checkGradation->setChecked(m_values.gradation != 0);
    m_angle->SetValue(m_values.angle);
    m_gradationStrength->SetValue(m_values.gradationPosition);
}

void CDialogOverlayEffect::ApplyValues(BOOL enable)
{
    if (m_owner)
        m_owner->ApplyOverlayToObjects(m_values, enable);
}

void CDialogOverlayEffect::ResetValues() { m_values = DefaultValues(); }

void CDialogOverlayEffect::OnColorChanged()
{
    m_values.colour = m_btnColor->GetColor() & 0x00FFFFFFu;
    UpdateColorSwatch(m_values.colour);
    ApplyOverlay(1);
}

void CDialogOverlayEffect::OnColorPicked(COLORREF colour)
{
    if (!m_owner)
        return;
    // m_values keeps its own colour while the rest of the overlay, such as opacity and angle, goes
    // out with the tried one.
    OverlayData values = m_values;
    values.colour = colour & 0x00FFFFFFu;
    m_owner->ApplyOverlayToObjects(values, 1);
}

void CDialogOverlayEffect::OnGradationClicked()
{
    m_values.gradation = m_checkGradation->isChecked() ? 1 : 0;
    ApplyOverlay(1);
}

void CDialogOverlayEffect::ArrangeControls()
{
    ArrangeList();
    Place(m_labels[0], 20, 10, 245, 20);
    Place(m_btnColor, 30, 35, 60, 23);
    Place(m_labels[1], 20, 63, 245, 20);
    Place(m_strength->m_slider, 20, 83, 170, 25);
    PlaceNumber(*m_strength, 210, 83, 40, m_labels[4]);
    // Labels go by the constructor's order, not by position: 3 is the gradation strength and 2 the
    // angle below it.
    Place(m_labels[3], 35, 138, 230, 20);
    Place(m_gradationStrength->m_slider, 35, 158, 170, 25);
    PlaceNumber(*m_gradationStrength, 210, 163, 40, m_labels[5]);
    Place(m_labels[2], 120, 188, 85, 20);
    Place(m_angle->m_dial, 125, 208, 80, 45);
    PlaceNumber(*m_angle, 210, 230, 40, m_labels[6], 25);
    // The group's controls are its siblings, so its frame is fitted around them by numbers alone;
    // moving one means checking it against 120 to 270 in y.
    Place(m_groupGradation, 20, 120, 280, 150);
    Place(m_checkGradation, 31, 118, 15, 15);
}

void CDialogOverlayEffect::TakePreset(const OverlayData& record) { SetValues(record); }

OverlayData CDialogOverlayEffect::PresetOfInput() const { return m_values; }
