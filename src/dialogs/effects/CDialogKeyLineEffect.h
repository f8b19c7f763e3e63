#pragma once
// The key-line page of the image-effect panel: the colour and width (pixels,
// 1 to 100) of the solid outline of image boxes, rectangles and ellipses, and
// the key-line presets. The colour is the book's; the button shows it as the
// display does. Colours tried in the picker reach the objects without
// becoming the page's colour.

#include "dialogs/effects/CQVXPresetEffectPage.h"
#include "model/EffectPresetRecords.h"

class CKD_LayerObjBase;
class CQVXEffectColorButton;
class IQVXEffectPanelHost;
class QLabel;

class CDialogKeyLineEffect : public CQVXPresetEffectPage<KeyLineData> {
public:
    static constexpr int IDD = 349;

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
    void OnColorChanged() override;
    // A colour tried in the picker, or the page's colour after a cancel.
    void OnColorPicked(COLORREF colour) override;

    CQVXEffectColorButton* m_btnColor = nullptr;
    CQVXEffectValue* m_width = nullptr;

protected:
    void TakePreset(const KeyLineData& record) override;
    KeyLineData PresetOfInput() const override;
    void ResetValues() override;

private:
    IQVXEffectPanelHost* m_host;
    COLORREF m_colour = 0;
    int m_lineWidth = 6;
    std::vector<QLabel*> m_labels;
};
