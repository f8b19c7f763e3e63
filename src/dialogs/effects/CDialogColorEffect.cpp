/*
 * Edits one set of colour-tone values, held in m_values, and sends it to the page owner. The five
 * plain values come in through ReadControls, while the gamma controls, the toning check box and
 * the channel mixer write m_values in their own handlers; each of these edits ends in Apply, which
 * hands the owner a copy. In the other direction SetValues fills m_values and UpdateControls shows
 * it, and neither calls Apply itself. Gamma has three forms, the slider, the text and a step
 * position, which ShowGamma sets together from the one stored number.
 */
#include "dialogs/effects/CDialogColorEffect.h"

#include "dialogs/effects/CDialogCannelMixer.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/EffectGamma.h"
#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVX_LayerObject_Box.h"
#include "platform/AppMessageNumbers.h"
#include "shared/CQVXFilterData.h"
#include "ui/CQVXEdit.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace {

// Sets just gamma and the mixer rows; the other fields keep what EffectData starts with. Gamma is
// set because its neutral value is 1.0, not 0.
EffectData DefaultValues()
{
    EffectData values;
    values.gamma = 1.0;
    values.channelMix = TQVXChannelMix{};
    return values;
}

QString Text(int number) { return GetFoundationMessageText(number); }

QString RowText(const TQVXChannelMixRow& row)
{
    return QStringLiteral("( %1, %2, %3)").arg(row.Red()).arg(row.Green()).arg(row.Blue());
}

} // namespace

CDialogColorEffect::CDialogColorEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent)
    : CQVXPresetEffectPage(2, ColorTonePresetKind(), owner, host, parent), m_values(DefaultValues())
{
    runMixer = [](CDialogCannelMixer& mixer) { return mixer.DoModal(); };

    m_groupMixer = new QGroupBox(Text(kMsgEffectChannelMixer), this);
    // The box is a sibling of the controls laid over it, not their parent, so it goes to the back
    // of the stacking order.
    m_groupMixer->lower();
    using EKind = CQVXEffectValue::EKind;
    m_exposure = new CQVXEffectValue(this, EKind::Slider, -100, 100, 4);
    m_saturation = new CQVXEffectValue(this, EKind::Slider, -100, 100, 4);
    m_contrast = new CQVXEffectValue(this, EKind::Slider, -100, 100, 4);
    m_sharpness = new CQVXEffectValue(this, EKind::Slider, -100, 100, 4);
    m_hue = new CQVXEffectValue(this, EKind::Slider, -180, 180, 4);
    for (CQVXEffectValue* value : {m_exposure, m_saturation, m_contrast, m_sharpness, m_hue}) {
        AddValue(value);
        value->m_slider->setTickPosition(QSlider::TicksBelow);
        // With the interval at the maximum there are ticks at both ends and the middle: -100, 0
        // and 100, or -180, 0 and 180 for the hue.
        value->m_slider->setTickInterval(value->m_slider->maximum());
        value->onChanged = [this](int) {
            ReadControls();
            Apply();
        };
    }

    m_gammaSlider = new QSlider(Qt::Horizontal, this);
    m_gammaSlider->setRange(-100, 100);
    m_gammaSlider->setPageStep(10);
    m_gammaSlider->setTickPosition(QSlider::TicksBelow);
    m_gammaSlider->setTickInterval(100);
    m_gammaSlider->installEventFilter(this);
    connect(m_gammaSlider, &QSlider::sliderReleased, this, [this] { OnGammaSliderReleased(); });
    // Moves without a drag, such as Page Up, are applied here. m_showing shuts out the setValue
    // call in ShowGamma, which would otherwise send the gamma back through the slider's scale and
    // apply it.
    connect(m_gammaSlider, &QSlider::valueChanged, this, [this] {
        if (!m_showing && !m_gammaSlider->isSliderDown())
            OnGammaSliderReleased();
    });
    m_gammaEdit = new CQVXEdit(this);
    // "10.00" takes five characters.
    m_gammaEdit->setMaxLength(5);
    m_gammaEdit->installEventFilter(this);
    m_gammaUp = new QToolButton(this);
    m_gammaUp->setArrowType(Qt::UpArrow);
    m_gammaDown = new QToolButton(this);
    m_gammaDown->setArrowType(Qt::DownArrow);
    connect(m_gammaUp, &QToolButton::clicked, this, [this] { StepGamma(1); });
    connect(m_gammaDown, &QToolButton::clicked, this, [this] { StepGamma(-1); });

    m_checkUnify = new QCheckBox(Text(kMsgEffectToneOneColour), this);
    connect(m_checkUnify, &QCheckBox::clicked, this, [this] { OnUnifyCheck(); });
    m_btnMixer = new QPushButton(Text(kMsgEffectChannelMixerButton), this);
    m_btnMixer->setAutoDefault(false);
    connect(m_btnMixer, &QPushButton::clicked, this, [this] { OnChannelMixer(); });
    for (QLabel*& text : m_mixerTexts)
        text = new QLabel(this);
    // Exposure, contrast, hue, gamma, sharpness, saturation; the row labels red, green, blue.
    for (int number : {kMsgEffectExposure, kMsgEffectContrast, kMsgEffectHue, kMsgEffectGamma, kMsgEffectSharpness,
                       kMsgEffectSaturation, kMsgEffectRed, kMsgEffectGreen, kMsgEffectBlue})
        m_labels.push_back(new QLabel(Text(number), this));
    m_btnReset->setText(Text(kMsgEffectColourReset));
    m_btnSave->setText(Text(kMsgEffectColourSavePreset));
    m_btnOk->setText(Text(kMsgEffectOk));
    m_btnCancel->setText(Text(kMsgEffectCancel));
    UpdateControls();
    LoadPresets();
}

// An exposure of 130 becomes 100, a hue of -200 becomes -180 and a toning of 5 becomes 1. The
// channel mix is copied as it comes.
void CDialogColorEffect::SetValues(const EffectData& values)
{
    m_values = values;
    m_values.name.clear();
    m_values.exposure = std::clamp(m_values.exposure, -100, 100);
    m_values.saturation = std::clamp(m_values.saturation, -100, 100);
    m_values.contrast = std::clamp(m_values.contrast, -100, 100);
    m_values.sharpness = std::clamp(m_values.sharpness, -100, 100);
    m_values.hue = std::clamp(m_values.hue, -180, 180);
    m_values.gamma = ClampGamma(m_values.gamma);
    m_values.brightness = 0;
    m_values.toning = m_values.toning ? 1 : 0;
}

void CDialogColorEffect::ReadFromObject(const CKD_LayerObjBase* object)
{
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
    if (box && box->picture && box->colorTone) {
        const CQVXFilterData& tone = *box->colorTone;
        EffectData values;
        values.exposure = tone.exposure;
        values.saturation = tone.saturation;
        values.contrast = tone.contrast;
        values.sharpness = tone.sharpness;
        values.gamma = tone.gamma;
        values.hue = tone.hue;
        values.toning = tone.toning;
        values.channelMix = tone.channelMix;
        SetValues(values);
    }
    UpdateControls();
}

// Gamma, toning and the mixer rows are left alone, because their own handlers have already put
// them into m_values.
void CDialogColorEffect::ReadControls()
{
    m_values.exposure = m_exposure->Value();
    m_values.saturation = m_saturation->Value();
    m_values.contrast = m_contrast->Value();
    m_values.sharpness = m_sharpness->Value();
    m_values.hue = m_hue->Value();
}

// m_values.gamma is not read back from the slider, so fitting it to a slider position does not
// change it. m_gammaSpin is renewed here so that the next StepGamma counts from the gamma now
// shown.
void CDialogColorEffect::ShowGamma()
{
    m_showing = true;
    m_gammaSlider->setValue(GammaToSlider(m_values.gamma));
    m_gammaSpin = GammaToSpin(m_values.gamma);
    m_gammaEdit->setText(GammaToText(m_values.gamma));
    m_showing = false;
}

void CDialogColorEffect::UpdateControls()
{
    m_exposure->SetValue(m_values.exposure);
    m_saturation->SetValue(m_values.saturation);
    m_contrast->SetValue(m_values.contrast);
    m_sharpness->SetValue(m_values.sharpness);
    m_hue->SetValue(m_values.hue);
    m_values.gamma = ClampGamma(m_values.gamma);
    ShowGamma();
    // setChecked does not emit clicked, so OnUnifyCheck does not run; if it did, showing a toned
    // image would replace its hue and saturation with the fixed toning values.
    m_checkUnify->setChecked(m_values.toning != 0);
    UpdateMixerTexts();
}

// In monochrome the three labels share one row of weights, so a gray row of 30, 59, 11 shows as (
// 30 ), ( 59 ) and ( 11 ). Otherwise each label shows a whole row, such as ( 100, 0, 0) for red.
void CDialogColorEffect::UpdateMixerTexts()
{
    const TQVXChannelMix& mix = m_values.channelMix;
    if (mix.monochrome) {
        const int weights[] = {mix.gray.Red(), mix.gray.Green(), mix.gray.Blue()};
        for (int i = 0; i < 3; ++i)
            m_mixerTexts[i]->setText(QStringLiteral("( %1 )").arg(weights[i]));
        return;
    }
    m_mixerTexts[0]->setText(RowText(mix.red));
    m_mixerTexts[1]->setText(RowText(mix.green));
    m_mixerTexts[2]->setText(RowText(mix.blue));
}

// Works on a copy, so rows passed in mix reach the targets without becoming the page's own. The
// result is 1 with or without an owner.
BOOL CDialogColorEffect::ApplyColorTone(BOOL enable, const TQVXChannelMix* mix)
{
    EffectData values = m_values;
    values.name.clear();
    values.brightness = 0;
    if (mix)
        values.channelMix = *mix;
    if (m_owner)
        m_owner->ApplyColorToneToObjects(values, enable);
    return 1;
}

void CDialogColorEffect::OnGammaSliderReleased()
{
    m_values.gamma = GammaFromSlider(m_gammaSlider->value());
    ShowGamma();
    Apply();
}

// Runs on Enter and on loss of focus. ShowGamma then rewrites the field from the gamma that was
// parsed, replacing the typed text.
void CDialogColorEffect::CommitGammaEdit()
{
    m_values.gamma = GammaFromText(m_gammaEdit->text());
    ShowGamma();
    Apply();
}

void CDialogColorEffect::StepGamma(int step)
{
    m_values.gamma = GammaFromSpin(m_gammaSpin + step);
    ShowGamma();
    Apply();
}

// Ticking sets hue -160 and saturation 80; clearing sets both to 0, so values set before the tick
// do not come back. Two other controls change with the box, hence the full UpdateControls.
void CDialogColorEffect::OnUnifyCheck()
{
    m_values.toning = m_checkUnify->isChecked() ? 1 : 0;
    m_values.hue = m_values.toning ? -160 : 0;
    m_values.saturation = m_values.toning ? 80 : 0;
    m_values.brightness = 0;
    UpdateControls();
    Apply();
}

void CDialogColorEffect::OnChannelMixer()
{
    CDialogCannelMixer mixer(this);
    mixer.m_mix = m_values.channelMix;
    if (runMixer(mixer) == IDOK) {
        m_values.channelMix = mixer.m_mix;
        UpdateMixerTexts();
    }
    // The mixer's preview may have left the targets at other rows.
    Apply();
}

void CDialogColorEffect::ResetValues() { m_values = DefaultValues(); }

bool CDialogColorEffect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gammaEdit) {
        if (event->type() == QEvent::FocusOut)
            CommitGammaEdit();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitGammaEdit();
                // Ends the key here; if it went on to the page, keyPressEvent would apply the
                // values a second time.
                return true;
            }
            // Escape is swallowed without a commit, so a dialog around the page does not see it
            // and the typed text stays in the field.
            if (key == Qt::Key_Escape)
                return true;
        }
    }
    if (watched == m_gammaSlider && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Arrow keys do not move the gamma slider; Page Up and Page Down pass and move it by the
        // page step of 10.
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
    }
    return CQVXEffectPage::eventFilter(watched, event);
}

void CDialogColorEffect::keyPressEvent(QKeyEvent* event)
{
    // Enter on any other control (a button too) applies the values again.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focusWidget()) {
        Apply();
        event->accept();
        return;
    }
    CQVXEffectPage::keyPressEvent(event);
}

void CDialogColorEffect::ArrangeControls()
{
    ArrangeList();
    // Label, slider, edit and spin of one value; y of the label, then of the rest.
    auto placeRow = [](QLabel* label, QWidget* slider, QWidget* edit, QToolButton* up, QToolButton* down, int x,
                       int y) {
        Place(label, x, y, 145, 20);
        Place(slider, x, y + 20, 85, 30);
        PlaceNumber(edit, up, down, x + 90, y + 20, 40);
    };
    auto placeValue = [&placeRow](QLabel* label, CQVXEffectValue* value, int x, int y) {
        placeRow(label, value->m_slider, value->m_edit, value->m_up, value->m_down, x, y);
    };
    // The indices follow the order in which the constructor made the labels: 0 to 5 for the value
    // rows, 6 to 8 for the mixer rows.
    placeValue(m_labels[0], m_exposure, 10, 5);
    placeValue(m_labels[1], m_contrast, 10, 60);
    placeValue(m_labels[2], m_hue, 10, 115);
    placeRow(m_labels[3], m_gammaSlider, m_gammaEdit, m_gammaUp, m_gammaDown, 160, 5);
    placeValue(m_labels[4], m_sharpness, 160, 60);
    placeValue(m_labels[5], m_saturation, 160, 115);
    Place(m_checkUnify, 10, 170, 280, 20);
    Place(m_groupMixer, 10, 195, 290, 84);
    for (int i = 0; i < 3; ++i) {
        Place(m_labels[size_t(6 + i)], 20, 215 + 20 * i, 50, 20);
        Place(m_mixerTexts[i], 70, 215 + 20 * i, 100, 20);
    }
    Place(m_btnMixer, 190, 227, 100, 25);
}

// Passing through SetValues clamps the record and drops its name.
void CDialogColorEffect::TakePreset(const EffectData& record) { SetValues(record); }

EffectData CDialogColorEffect::PresetOfInput() const
{
    EffectData values = m_values;
    values.brightness = 0;
    values.toning = m_checkUnify->isChecked() ? 1 : 0;
    return values;
}
