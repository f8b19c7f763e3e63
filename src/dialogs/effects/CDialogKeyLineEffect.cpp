/*
 * Edits the colour and width of a key line and sends the pair to the page owner. The width control
 * and the committed picker colour change the members and then apply; a colour being tried goes out
 * in a copy and leaves the members as they were. The colour is kept unconverted, and
 * UpdateColorSwatch converts it just for the button.
 */
#include "dialogs/effects/CDialogKeyLineEffect.h"

#include "dialogs/effects/CQVXEffectColorButton.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "dialogs/effects/IQVXEffectPanelHost.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXEdit.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

// m_lineWidth starts at the same 6 in the header; change the two together.
constexpr int kDefaultWidth = 6;

QString Text(int number) { return GetFoundationMessageText(number); }

// Thousandths of a pixel as whole pixels, truncated.
int WholePixels(int thousandths) { return int(thousandths * 0.001); }

} // namespace

CDialogKeyLineEffect::CDialogKeyLineEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent)
    : CQVXPresetEffectPage(1, KeyLinePresetKind(), owner, host, parent), m_host(host)
{

    m_btnColor = new CQVXEffectColorButton(this);
    SetDlgCtrlID(m_btnColor, COLOR_BUTTON_ID);
    m_width = new CQVXEffectValue(this, CQVXEffectValue::EKind::Slider, 1, 100, 3);
    m_width->m_slider->setPageStep(5);
    AddValue(m_width);
    m_width->onChanged = [this](int value) {
        m_lineWidth = value;
        ApplyKeyLine();
    };
    for (int number : {kMsgEffectKeyLineColour, kMsgEffectWidth, kMsgEffectPx})
        m_labels.push_back(new QLabel(Text(number), this));
    m_btnReset->setText(Text(kMsgEffectKeyLineResetButton));
    m_btnSave->setText(Text(kMsgEffectKeyLineSavePresetButton));
    m_btnOk->setText(Text(kMsgEffectOk));
    m_btnCancel->setText(Text(kMsgEffectCancel));
    UpdateControls();
    LoadPresets();
}

KeyLineData CDialogKeyLineEffect::Values() const
{
    KeyLineData values;
    values.colour = m_colour;
    values.width = m_lineWidth;
    return values;
}

// The converted colour is for display alone, and the picker gets the unconverted one. Without a
// host, default swatch profiles are used.
void CDialogKeyLineEffect::UpdateColorSwatch(COLORREF colour)
{
    m_btnColor->SetColor(DisplayColourOf(colour, m_host ? m_host->GetSwatchProfiles() : TQVXSwatchProfiles{}));
    m_btnColor->SetPickerColor(colour);
}

void CDialogKeyLineEffect::UpdateControls()
{
    UpdateColorSwatch(m_colour);
    m_width->SetValue(m_lineWidth);
}

void CDialogKeyLineEffect::ReadFromObject(const CKD_LayerObjBase* object)
{
    if (!object)
        return;
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object)) {
        // The mask keeps the low three bytes, so 0x80112233 becomes 0x00112233. A stored width of
        // 2500 becomes 2 pixels, and one below 1000 becomes 0.
        m_colour = box->keyLineColor & 0x00FFFFFFu;
        m_lineWidth = WholePixels(box->keyLinePixelWidth);
    } else if (const auto* rectangle = dynamic_cast<const CQVX_LayerObject_Rectangle*>(object)) {
        m_colour = rectangle->lineColor & 0x00FFFFFFu;
        m_lineWidth = WholePixels(rectangle->keyLineWidth);
    } else if (const auto* ellipse = dynamic_cast<const CQVX_LayerObject_Ellipse*>(object)) {
        m_colour = ellipse->lineColor & 0x00FFFFFFu;
        m_lineWidth = WholePixels(ellipse->keyLineWidth);
    } else {
        // Other kinds of object give black and width 0, which is below the slider's lowest value
        // of 1.
        m_colour = 0;
        m_lineWidth = 0;
    }
    UpdateControls();
}

// The switch is ignored: a call with 0 sends the key line just as a call with 1 does. OnReset
// therefore looks at the panel's check itself.
void CDialogKeyLineEffect::ApplyValues(BOOL /*enable*/)
{
    if (m_owner)
        m_owner->ApplyKeyLineToObjects(Values());
}

void CDialogKeyLineEffect::ResetValues()
{
    m_colour = 0;
    m_lineWidth = kDefaultWidth;
}

void CDialogKeyLineEffect::OnReset()
{
    ResetValues();
    UpdateControls();
    // With the row unchecked or no owner, the page shows the defaults and the objects keep their
    // key line.
    if (m_owner && m_owner->GetEffectCheck(m_kind) == 1)
        ApplyKeyLine();
}

void CDialogKeyLineEffect::OnColorChanged()
{
    // Read before UpdateColorSwatch, which puts the converted colour on the button.
    m_colour = m_btnColor->GetColor() & 0x00FFFFFFu;
    UpdateColorSwatch(m_colour);
    ApplyKeyLine();
}

void CDialogKeyLineEffect::OnColorPicked(COLORREF colour)
{
    if (!m_owner)
        return;
    // A copy takes the tried colour, so m_colour still holds the page's own colour for
    // UpdateControls and presets.
    KeyLineData values = Values();
    values.colour = colour & 0x00FFFFFFu;
    m_owner->ApplyKeyLineToObjects(values);
}

void CDialogKeyLineEffect::ArrangeControls()
{
    ArrangeList();
    Place(m_labels[0], 10, 10, 266, 20);
    Place(m_btnColor, 30, 35, 60, 23);
    Place(m_labels[1], 10, 68, 266, 20);
    Place(m_width->m_slider, 30, 93, 170, 30);
    PlaceNumber(*m_width, 220, 93, 40, m_labels[2]);
}

void CDialogKeyLineEffect::TakePreset(const KeyLineData& record)
{
    // A stored width outside 1 to 100 is shown and sent as it is; the slider
    // stops at its nearest end.
    m_colour = record.colour;
    m_lineWidth = record.width;
}

KeyLineData CDialogKeyLineEffect::PresetOfInput() const { return Values(); }
