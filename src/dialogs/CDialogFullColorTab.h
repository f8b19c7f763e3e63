#pragma once
// The free-colour page of the colour picker: a hue and saturation field, a
// luminance bar and a button that saves the current colour. The colour is
// always the field's hue and saturation with the bar's luminance. The page
// tells its parent, wParam the colour and lParam 0:
// - WM_QVX_FULLCOLORCHANGED when it starts (pure green) and after every
//   change in the field or the bar;
// - WM_QVX_FULLCOLORPICKED when the left button is released over the field
//   or the bar (the picker passes it on as the picked colour);
// - WM_QVX_FULLCOLORSAVE when the save button is pressed.
// The parent sets the page's colour with SetColor when it changes elsewhere.

#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

class CQVXHueSaturationField;
class CQVXLuminanceBar;
class QPushButton;

constexpr UINT WM_QVX_FULLCOLORCHANGED = WM_APP + 0x06;
constexpr UINT WM_QVX_FULLCOLORSAVE = WM_APP + 0x0A;
constexpr UINT WM_QVX_FULLCOLORPICKED = WM_APP + 0x2B;

class CDialogFullColorTab : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 338;
    static constexpr COLORREF INITIAL_COLOUR = 0x00FF00;

    explicit CDialogFullColorTab(QWidget* parent = nullptr);

    // Lays the page out and reports its first colour to the parent.
    bool Create();

    // Shows the colour in both controls; tells nobody.
    void SetColor(COLORREF colour);
    // The field's hue and saturation with the bar's luminance.
    COLORREF GetColor() const;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVXHueSaturationField* m_wndField = nullptr; // control 1035, a child
    CQVXLuminanceBar* m_wndBar = nullptr;         // control 1036, a child
    QPushButton* m_btnSave = nullptr;             // control 1038, a child

protected:
    virtual bool OnInitDialog();
    void OnFieldChanged();
    void OnBarChanged();
    void OnSave();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Notify(UINT message);
};
