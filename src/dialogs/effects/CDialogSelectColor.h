#pragma once
// The program's colour picker: a page of 160 safe colours and a free-colour
// page over one tab bar, the current colour as a swatch and as red, green
// and blue edits, and the user's saved colours. It is opened with an initial
// colour and gives the chosen colour after OK. While it is open every colour
// the user picks (a safe swatch, a release on the free-colour page, a saved
// colour that is also a safe one) is sent to the owner at once as
// WM_QVX_COLORPICKED, wParam the colour and lParam the apply flag, so that
// the owner can show it before the user confirms.
//
// Colours are the book's colours throughout; only the swatch is converted
// for the display. The saved colours follow the effect-preset rules: a
// ".qvxdata" file per colour in the colour folder and the application's
// colour list, in the same order as the rows.

#include "dialogs/effects/CQVXEffectPresets.h"
#include "dialogs/effects/ColourSwatches.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <QPointer>

class CDialogFullColorTab;
class CDialogSafeColorTab;
class CQVXColorListCtrl;
class CQVXEdit;
class CStaticEx;
class IQVXEffectPanelHost;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// A component edit's text: 1 to 255 as "%d" reads it, 0 only as "0", "00"
// or "000". False for no number, a negative one or one above 255.
bool ParseColorComponent(const QString& text, int* value);

class CDialogSelectColor : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 336;

    // The owner receives the reports; it is also the dialog's parent. The
    // host gives the colour list and the swatch profiles; not owned.
    CDialogSelectColor(COLORREF initial, QWidget* owner, IQVXEffectPanelHost* host);
    ~CDialogSelectColor() override;

    // Sets up the pages, the edits and the saved colours; false when a page
    // cannot be made.
    bool OnInitDialog();
    // IDOK or IDCANCEL.
    int DoModal();

    void OnTabChanged();
    void OnComponentEdited(QLineEdit* edit);
    void OnSetCurrentColor(COLORREF colour);
    void OnReportColor(COLORREF colour);
    void OnOK();
    void OnSaveColor(COLORREF colour);
    // A release on the saved-colour list (viewport coordinates).
    void OnSavedColorClick(const QPoint& point);
    void OnSavedColorSelected(int row);
    void OnSavedColorNameChanged(int row, const QString& name);
    void OnSavedColorMoved(int from, int to);

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQVXEffectPresets<ColorPresetData>& SavedColors() { return m_saved; }

    COLORREF m_crResult;   // the initial colour; the chosen one after OK
    int m_nApplyFlag = 1;  // lParam of the reports

    QTabBar* m_tab = nullptr;                    // 1027
    CDialogSafeColorTab* m_safeTab = nullptr;    // page 0
    CDialogFullColorTab* m_fullTab = nullptr;    // page 1
    CStaticEx* m_swatch = nullptr;               // 1153
    CQVXEdit* m_edits[3] = {};                   // red 1148, green 1149, blue 1042
    CQVXColorListCtrl* m_list = nullptr;         // 1147
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accept() override { OnOK(); }

private:
    void FillSavedColorList();
    // The three edits as a colour; false when any is invalid.
    bool ReadComponents(COLORREF* colour) const;
    void SelectSavedColor(int row);
    void SetEdits(COLORREF colour);
    // Whether the point lies in a row's delete box.
    bool IsOnDeleteBox(const QPoint& point, int* row) const;

    QPointer<QWidget> m_owner;
    IQVXEffectPanelHost* m_host;
    TQVXSwatchProfiles m_profiles;
    CQVXEffectPresets<ColorPresetData> m_saved;
    std::vector<QLabel*> m_labels;
    bool m_settingEdits = false;
    bool m_filling = false;
    bool m_opening = false;
};
