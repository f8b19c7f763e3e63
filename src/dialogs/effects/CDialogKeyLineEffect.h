#pragma once
// The key-line page of the image-effect panel: the colour and width (pixels,
// 1 to 100) of the solid outline of image boxes, rectangles and ellipses, and
// the key-line presets. The colour is the book's; the button shows it as the
// display does. Colours tried in the picker reach the objects without
// becoming the page's colour.

#include "dialogs/effects/CQVXEffectPage.h"
#include "dialogs/effects/CQVXEffectPresets.h"
#include "model/EffectPresetRecords.h"

class CKD_LayerObjBase;
class CQVXEffectColorButton;
class IQVXEffectPanelHost;
class QLabel;

class CDialogKeyLineEffect : public CQVXEffectPage {
public:
    static constexpr int IDD = 349;
    static constexpr int COLOR_BUTTON_ID = 1038;

    CDialogKeyLineEffect(IQVXEffectPageOwner* owner, IQVXEffectPanelHost* host, QWidget* parent);

    // The current values; the name is empty.
    KeyLineData Values() const;
    // Takes colour and width from the bound object (null: kept) and shows
    // them; nothing is applied.
    void ReadFromObject(const CKD_LayerObjBase* object);
    // Shows the colour on the button as the display shows the book's colour;
    // the picker colour becomes the colour.
    void UpdateColorSwatch(COLORREF colour);

    void ArrangeControls() override;
    void UpdateControls() override;
    void ApplyValues(BOOL enable) override;
    void ApplyKeyLine() { ApplyValues(1); }
    // Applied only while the panel's key-line row is checked: a key line has no switch.
    void OnReset() override;

    // The colour button's commit (the picker's OK).
    void OnColorChanged();
    // A colour tried in the picker, or the page's colour after a cancel.
    void OnColorPicked(COLORREF colour);

    CQVXEffectPresets<KeyLineData>& Presets() { return m_presets; }
    void LoadPresets();

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVXEffectColorButton* m_btnColor = nullptr;
    CQVXEffectValue* m_width = nullptr;

protected:
    int PresetCount() const override { return m_presets.RowCount(); }
    QString PresetName(int row) const override { return m_presets.Row(row).name; }
    void ChoosePreset(int row) override;
    bool DeletePreset(int row) override { return m_presets.AskAndDelete(row); }
    bool RenamePreset(int row, const QString& text) override { return m_presets.Rename(row, text); }
    void MovePreset(int from, int to) override { m_presets.Move(from, to); }
    void SavePresetFromInput() override { m_presets.OnSavePreset(Values()); }
    void ResetValues() override;

private:
    IQVXEffectPanelHost* m_host;
    COLORREF m_colour = 0;
    int m_lineWidth = 6;
    CQVXEffectPresets<KeyLineData> m_presets;
    std::vector<QLabel*> m_labels;
};
