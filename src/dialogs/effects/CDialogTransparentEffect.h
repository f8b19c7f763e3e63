#pragma once
// The transparency page of the image-effect panel: every target object made
// partly transparent, evenly or along a linear gradation at an angle, with
// the opacity (percent) and the share of the span the gradation takes, and
// the transparency presets. The gradation always starts fully opaque.

#include "dialogs/effects/CQVXPresetEffectPage.h"
#include "model/EffectPresetRecords.h"

class CKD_LayerObjBase;
class IQVXEffectPanelHost;
class QCheckBox;
class QGroupBox;
class QLabel;

// The transparency fill of an object as page values: the opacity and strength
// rounded, the angle truncated, the start opacity 100 whatever the fill holds.
TransparentData TransparencyValuesOf(const CKD_LayerObjBase& object);

class CDialogTransparentEffect : public CQVXPresetEffectPage<TransparentData> {
public:
    static constexpr int IDD = 352;

    CDialogTransparentEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent);

    // The current values; the name is empty and the start opacity 100.
    TransparentData Values() const { return m_values; }
    // Takes the values (start opacity 100) without showing or applying them.
    void SetValues(const TransparentData& values);
    // Takes the values from the bound object's fill (without one: all 0) and
    // shows them; nothing is applied.
    void ReadFromObject(const CKD_LayerObjBase* object);

    void ArrangeControls() override;
    void UpdateControls() override;
    void ApplyValues(BOOL enable) override;
    void ApplyTransparency(BOOL enable) { ApplyValues(enable); }
    void OnGradationClicked();


    CQVXEffectValue* m_opacity = nullptr;
    QCheckBox* m_checkGradation = nullptr;
    CQVXEffectValue* m_angle = nullptr;
    CQVXEffectValue* m_gradationStrength = nullptr;
    QGroupBox* m_groupGradation = nullptr;

protected:
    void TakePreset(const TransparentData& record) override;
    TransparentData PresetOfInput() const override;
    void ResetValues() override;

private:
    void ReadControls();

    TransparentData m_values;
    std::vector<QLabel*> m_labels;
};
