#pragma once
// The colour-tone page of the image-effect panel: exposure, saturation,
// contrast, sharpness, gamma and hue of the image boxes among the targets,
// toning into one colour, the channel mixer's rows, and the colour-tone
// presets. Brightness is never set here and is always 0.

#include "dialogs/effects/CQVXPresetEffectPage.h"
#include "model/EffectPresetRecords.h"

#include <functional>

class CDialogCannelMixer;
class CKD_LayerObjBase;
class CQVXEdit;
class IQVXEffectPanelHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;

class CDialogColorEffect : public CQVXPresetEffectPage<EffectData> {
public:
    static constexpr int IDD = 469;

    CDialogColorEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent);

    // The current values; the name is empty and brightness 0.
    EffectData Values() const { return m_values; }
    // Takes the values (brightness 0, each held to its range) without showing or applying them.
    void SetValues(const EffectData& values);
    // Takes the values from the bound image box's colour tone when it shows a
    // picture and has one; otherwise they stay. Shows them; nothing is applied.
    void ReadFromObject(const CKD_LayerObjBase* object);

    void ArrangeControls() override;
    void UpdateControls() override;
    void UpdateMixerTexts();
    void ApplyValues(BOOL enable) override { ApplyColorTone(enable, nullptr); }
    // The page's values with the mixer's rows when given, else its own.
    BOOL ApplyColorTone(BOOL enable, const TQVXChannelMix* mix);

    void OnUnifyCheck();
    // Opens the channel mixer on the page's rows; OK keeps the mixer's rows.
    // Either way the targets are put back in step with the page.
    void OnChannelMixer();
    // How the mixer runs: DoModal unless a test replaces it.
    std::function<int(CDialogCannelMixer& mixer)> runMixer;

    // The gamma's controls (the scale of EffectGamma.h).
    void OnGammaSliderReleased();
    void CommitGammaEdit();
    void StepGamma(int step);
    int GammaSpin() const { return m_gammaSpin; }


    CQVXEffectValue* m_exposure = nullptr;
    CQVXEffectValue* m_saturation = nullptr;
    CQVXEffectValue* m_contrast = nullptr;
    CQVXEffectValue* m_sharpness = nullptr;
    CQVXEffectValue* m_hue = nullptr;
    QSlider* m_gammaSlider = nullptr;
    CQVXEdit* m_gammaEdit = nullptr;
    QToolButton* m_gammaUp = nullptr;
    QToolButton* m_gammaDown = nullptr;
    QCheckBox* m_checkUnify = nullptr;
    QGroupBox* m_groupMixer = nullptr;
    QLabel* m_mixerTexts[3] = {};
    QPushButton* m_btnMixer = nullptr;

protected:
    void TakePreset(const EffectData& record) override;
    EffectData PresetOfInput() const override;
    void ResetValues() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadControls();
    void ShowGamma();
    void Apply() { ApplyColorTone(1, nullptr); }

    EffectData m_values;
    int m_gammaSpin = 100;
    bool m_showing = false;
    std::vector<QLabel*> m_labels;
};
