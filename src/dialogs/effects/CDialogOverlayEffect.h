#pragma once
// The overlay page of the image-effect panel: a colour laid over the image
// boxes among the targets, evenly or as a linear gradation at an angle, with
// its strength (the colour's opacity, percent) and the share of the span the
// gradation takes (percent), and the overlay presets. The gradation always
// starts clear. The colour is the book's; the button shows it as the display
// does. Colours tried in the picker reach the boxes without becoming the
// page's colour.

#include "dialogs/effects/CQVXPresetEffectPage.h"
#include "model/EffectPresetRecords.h"

class CQVXEffectColorButton;
class IQVXEffectPanelHost;
class QCheckBox;
class QGroupBox;
class QLabel;

class CDialogOverlayEffect : public CQVXPresetEffectPage<OverlayData> {
public:
    static constexpr int IDD = 351;

    CDialogOverlayEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent);

    // The current values; the name is empty and the start opacity 0.
    OverlayData Values() const { return m_values; }
    // Takes the values (start opacity 0) without showing or applying them.
    void SetValues(const OverlayData& values);
    // Shows the colour on the button as the display shows the book's colour;
    // the picker colour becomes the current colour.
    void UpdateColorSwatch(COLORREF colour);

    void ArrangeControls() override;
    void UpdateControls() override;
    void ApplyValues(BOOL enable) override;
    void ApplyOverlay(BOOL enable) { ApplyValues(enable); }

    void OnColorChanged() override;
    // A colour tried in the picker, or the current colour after a cancel:
    // the boxes take it with the overlay on.
    void OnColorPicked(COLORREF colour) override;
    void OnGradationClicked();

    CQVXEffectColorButton* m_btnColor = nullptr;
    CQVXEffectValue* m_strength = nullptr;
    QCheckBox* m_checkGradation = nullptr;
    CQVXEffectValue* m_angle = nullptr;
    CQVXEffectValue* m_gradationStrength = nullptr;
    QGroupBox* m_groupGradation = nullptr;

protected:
    void TakePreset(const OverlayData& record) override;
    OverlayData PresetOfInput() const override;
    void ResetValues() override;

private:
    void ReadControls();

    IQVXEffectPanelHost* m_host;
    OverlayData m_values;
    std::vector<QLabel*> m_labels;
};
