#pragma once
// The drop-shadow page of the image-effect panel: size, distance,
// transparency (the shadow's opacity), diffusion and direction, and the
// drop-shadow presets.

#include "dialogs/effects/CQVXEffectPage.h"
#include "dialogs/effects/CQVXEffectPresets.h"
#include "model/EffectPresetRecords.h"

class CRotateControl;
class CKD_LayerObjBase;
class IQVXEffectPanelHost;
class QLabel;

// The page's values of an object's drop shadow.
DropShadowData DropShadowValuesOf(const CKD_LayerObjBase& object);

class CDialogDropshadowEffect : public CQVXEffectPage {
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
    void ApplyDropShadow(BOOL enable) { ApplyValues(enable); }

    CQVXEffectPresets<DropShadowData>& Presets() { return m_presets; }
    // Reads the presets and fills the list.
    void LoadPresets();

    CQVXEffectValue* m_size = nullptr;
    CQVXEffectValue* m_distance = nullptr;
    CQVXEffectValue* m_transparency = nullptr;
    CQVXEffectValue* m_diffusion = nullptr;
    CQVXEffectValue* m_angle = nullptr;

protected:
    int PresetCount() const override { return m_presets.RowCount(); }
    QString PresetName(int row) const override { return m_presets.Row(row).name; }
    void ChoosePreset(int row) override;
    bool DeletePreset(int row) override { return m_presets.AskAndDelete(row); }
    bool RenamePreset(int row, const QString& text) override { return m_presets.Rename(row, text); }
    void MovePreset(int from, int to) override { m_presets.Move(from, to); }
    void SavePresetFromInput() override { m_presets.OnSavePreset(m_values); }
    void ResetValues() override;

private:
    void ReadControls();

    DropShadowData m_values;
    CQVXEffectPresets<DropShadowData> m_presets;
    std::vector<QLabel*> m_labels;
};
