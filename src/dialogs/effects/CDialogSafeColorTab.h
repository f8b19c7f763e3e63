#pragma once
// The safe-colour page of the colour picker: the bar of 160 safe colours in
// the book's colour space and a button that saves the selected colour. A
// swatch picked in the bar is sent to the parent twice, wParam the colour:
// NM_QVX_COLORSELECTED (32774, show it as the current colour) and then
// WM_QVX_FULLCOLORPICKED (32811, report it to the picker's owner). The save
// button posts the parent WM_QVX_FULLCOLORSAVE (32778) with the colour.
// While the page sets itself up it tells nobody.

#include "dialogs/effects/ColourSwatches.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

class CQVXColorBar;
class QPushButton;

class CDialogSafeColorTab : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 337;
    static constexpr int BAR_ID = 1603;

    CDialogSafeColorTab(const TQVXSwatchProfiles& profiles, QWidget* parent);

    // Builds the table and the bar with swatch 0 selected; false when the bar
    // cannot be made.
    bool Create();

    // Marks the first swatch of that colour, which tells the parent as a pick
    // does; nothing when no swatch has it.
    void SelectSwatchByColor(COLORREF colour);
    COLORREF GetSelectedColor() const;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVXColorBar* m_wndBar = nullptr;  // control 1603, a child
    QPushButton* m_btnSave = nullptr;  // control 1036, a child

protected:
    bool event(QEvent* event) override;

private:
    void OnColorSelected();

    TQVXSwatchProfiles m_profiles;
    bool m_created = false;
};
