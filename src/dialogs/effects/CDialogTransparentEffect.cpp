#include "dialogs/effects/CDialogTransparentEffect.h"

#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXObjectEffect.h"
#include "shared/NumericUtils.h"
#include "shared/CKD_LayerObjBase.h"
#include "ui/CQVXEdit.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CRotateControl.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

TransparentData DefaultValues()
{
    TransparentData values;
    values.gradation = 0;
    values.opacity = 50;
    values.angle = -45;
    values.gradationPosition = 100;
    values.startOpacity = 100;
    return values;
}

QString Text(int number) { return GetFoundationMessageText(number); }

} // namespace

TransparentData TransparencyValuesOf(const CKD_LayerObjBase& object)
{
    const CKD_GradientFill& fill = object.transparency;
    TransparentData values;
    values.opacity = AlphaToPercent(fill.endColor);
    // Any kind but Solid counts as a gradation, since the page has just one check box for it.
    values.gradation = fill.kind != CKD_GradientFill::Solid ? 1 : 0;
    // The cast drops the fraction toward zero: 44.9 becomes 44 and -44.9 becomes -44.
    values.angle = int(fill.angle);
    // Rounded, so that a strength set reads back unchanged (0.29 x 100 is 28.999...).
    values.gradationPosition = RoundToInt(fill.coverage * 100);
    values.startOpacity = 100;
    return values;
}

CDialogTransparentEffect::CDialogTransparentEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host,
                                                   QWidget* parent)
    : CQVXPresetEffectPage(4, TransparencyPresetKind(), owner, host, parent), m_values(DefaultValues())
{

    m_groupGradation = new QGroupBox(QStringLiteral("     ") + Text(kMsgEffectTransparencyGradation), this);
    using EKind = CQVXEffectValue::EKind;
    m_opacity = new CQVXEffectValue(this, EKind::Slider, 0, 100, 3);
    m_gradationStrength = new CQVXEffectValue(this, EKind::Slider, 0, 100, 3);
    m_angle = new CQVXEffectValue(this, EKind::Angle, -179, 180, 4);
    for (CQVXEffectValue* value : {m_opacity, m_angle, m_gradationStrength}) {
        AddValue(value);
        value->onChanged = [this](int) {
            ReadControls();
            ApplyTransparency(1);
        };
    }
    m_checkGradation = new QCheckBox(this);
    connect(m_checkGradation, &QCheckBox::clicked, this, [this] { OnGradationClicked(); });
    // The check box sits over the start of the group's title.
    m_groupGradation->lower();
    for (int number : {kMsgEffectOpacity, kMsgEffectTransparencyAngle, kMsgEffectTransparencyGradationStrength,
                       kMsgEffectPercentSign, kMsgEffectPercentSign, kMsgEffectDegreeSign})
        m_labels.push_back(new QLabel(Text(number), this));
    m_btnReset->setText(Text(kMsgEffectTransparencyReset));
    m_btnSave->setText(Text(kMsgEffectTransparencySavePreset));
    m_btnOk->setText(Text(kMsgEffectOk));
    m_btnCancel->setText(Text(kMsgEffectCancel));
    UpdateControls();
    LoadPresets();
}

void CDialogTransparentEffect::SetValues(const TransparentData& values)
{
    m_values = values;
    // The name of a chosen preset is not kept with its values; SavePreset writes the newly typed
    // one.
    m_values.name.clear();
    m_values.startOpacity = 100;
}

void CDialogTransparentEffect::ReadFromObject(const CKD_LayerObjBase* object)
{
    if (object) {
        SetValues(TransparencyValuesOf(*object));
    } else {
        m_values = TransparentData();
        m_values.startOpacity = 100;
    }
    UpdateControls();
}

void CDialogTransparentEffect::ReadControls()
{
    m_values.opacity = m_opacity->Value();
    m_values.angle = m_angle->Value();
    m_values.gradationPosition = m_gradationStrength->Value();
    m_values.gradation = m_checkGradation->isChecked() ? 1 : 0;
}

void CDialogTransparentEffect::UpdateControls()
{
    m_opacity->SetValue(m_values.opacity);
    m_checkGradation->setChecked(m_values.gradation != 0);
    m_angle->SetValue(m_values.angle);
    m_gradationStrength->SetValue(m_values.gradationPosition);
}

void CDialogTransparentEffect::ApplyValues(BOOL enable)
{
    if (m_owner)
        m_owner->ApplyTransparencyToObjects(m_values, enable);
}

void CDialogTransparentEffect::ResetValues() { m_values = DefaultValues(); }

void CDialogTransparentEffect::OnGradationClicked()
{
    // Only the box is read; angle and strength stay in m_values, so switching the gradation off
    // and on brings them back.
    m_values.gradation = m_checkGradation->isChecked() ? 1 : 0;
    ApplyTransparency(1);
}

void CDialogTransparentEffect::ArrangeControls()
{
    ArrangeList();
    Place(m_labels[0], 20, 10, 245, 20);
    Place(m_opacity->m_slider, 20, 30, 170, 30);
    PlaceNumber(*m_opacity, 210, 30, 40, m_labels[3]);
    Place(m_labels[2], 35, 90, 230, 20);
    Place(m_gradationStrength->m_slider, 35, 110, 170, 30);
    PlaceNumber(*m_gradationStrength, 210, 115, 40, m_labels[4]);
    Place(m_labels[1], 120, 145, 145, 20);
    Place(m_angle->m_dial, 125, 165, 80, 45);
    PlaceNumber(*m_angle, 210, 187, 40, m_labels[5], 25);
    Place(m_groupGradation, 20, 70, 280, 150);
    Place(m_checkGradation, 31, 69, 15, 15);
}

void CDialogTransparentEffect::TakePreset(const TransparentData& record) { SetValues(record); }

TransparentData CDialogTransparentEffect::PresetOfInput() const { return m_values; }
