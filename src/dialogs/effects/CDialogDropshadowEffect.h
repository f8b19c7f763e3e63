#pragma once
// The drop-shadow page of the image-effect panel: size, distance,
// transparency (the shadow's opacity), diffusion and direction, and the
// drop-shadow presets.

#include "dialogs/effects/CQVXPresetEffectPage.h"
#include "model/EffectPresetRecords.h"

class CRotateControl;
class CKD_LayerObjBase;
class IQVXEffectPanelHost;
class QLabel;

// The page's values of an object's drop shadow.
DropShadowData DropShadowValuesOf(const CKD_LayerObjBase& object);

class CDialogDropshadowEffect : public CQVXPresetEffectPage<DropShadowData> {
public:
    static constexpr int IDD = 348;

    CDialogDropshadowEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent);

    // The current values; the name is empty.
    DropShadowData Values() const { return m_values; }
    // Takes the values without showing or applying them.
    void SetValues(const DropShadowData& values);

    void ArrangeControls() override;
    void UpdateControls() override;
    void ApplyValues(BOOL enable) override;

    // Reads the presets and fills the list.

    CQVXEffectValue* m_size = nullptr;
    CQVXEffectValue* m_distance = nullptr;
    CQVXEffectValue* m_transparency = nullptr;
    CQVXEffectValue* m_diffusion = nullptr;
    CQVXEffectValue* m_angle = nullptr;

protected:
    void TakePreset(const DropShadowData& record) override;
    DropShadowData PresetOfInput() const override;
    void ResetValues() override;

private:
    void ReadControls();

    DropShadowData m_values;
    std::vector<QLabel*> m_labels;
};
