#pragma once
// The ruler and guide page of the options dialog, a child widget of that
// dialog: the ruler and its unit, guide lines (shown, snapping, colour,
// inverted) and smart guides (shown, pointer marks, colour). The colour
// buttons show their colours as the display shows the active book's colour
// space; the page keeps and hands on the colours as picked. Restore defaults
// fills it from the system settings file and takes the ruler unit from the
// stored office in "office.xml".

#include "definitions/CQVXXmlOffice.h"
#include "dialogs/TQVXOptionDialogValues.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

class CQVXEffectColorButton;
class IProofBookFrame;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct TQVXOptionResult;

class CDialogOptionRuler : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 779;

    // The frame is not owned and outlives the page.
    CDialogOptionRuler(const TQVXOptionDialogValues& values, IProofBookFrame& frame, QWidget* parent = nullptr);

    // Texts, the stored values and the stored office's default unit (kMsgDefinitionFileFailed or
    // 5008 when "office.xml" fails; the page works on without the unit). The
    // host calls it once after creating the page.
    bool OnInitDialog();
    void OnShowRulerClicked();
    void OnShowGuideLineClicked();
    void OnShowSmartGuideClicked();
    void OnRestoreDefaults();
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The check boxes as 0/1, the unit list's index (-1 without a selection)
    // and the two colours as picked into the result.
    void ReadResult(TQVXOptionResult* result) const;

    // List index of a stored unit number; -1 for a unit the list lacks.
    static int UnitIndex(int unit);

    COLORREF GetGuideLineColor() const { return m_crGuideLine; }
    COLORREF GetSmartGuideColor() const { return m_crSmartGuide; }
    int GetDefaultUnit() const { return m_nDefaultUnit; }

    QGroupBox* m_wndRulerGroup = nullptr;         // control 1270
    QCheckBox* m_chkShowRuler = nullptr;          // control 1269
    QLabel* m_wndUnitLabel = nullptr;             // control 1286
    QComboBox* m_cmbUnit = nullptr;               // control 1037
    QGroupBox* m_wndGuideGroup = nullptr;         // control 1271
    QCheckBox* m_chkShowGuideLine = nullptr;      // control 1251
    QCheckBox* m_chkAbsorbGuide = nullptr;        // control 1272
    QLabel* m_wndGuideColorLabel = nullptr;       // control 1280
    CQVXEffectColorButton* m_btnGuideColor = nullptr; // control 1036
    QCheckBox* m_chkInversion = nullptr;          // control 1273
    QGroupBox* m_wndSmartGroup = nullptr;         // control 1346
    QCheckBox* m_chkShowSmartGuide = nullptr;     // control 1319
    QLabel* m_wndSmartColorLabel = nullptr;       // control 1345
    CQVXEffectColorButton* m_btnSmartColor = nullptr; // control 1038
    QCheckBox* m_chkShowPointer = nullptr;        // control 1320
    QPushButton* m_btnDefault = nullptr;          // control 1291

protected:
    bool event(QEvent* event) override;

private:
    // Keeps the colour as picked and shows it converted for the display.
    void ShowColor(CQVXEffectColorButton* button, COLORREF colour);
    void EnableGuideLineControls(bool enable);
    void EnableSmartGuideControls(bool enable);
    void ReadDefaultUnit();

    TQVXOptionDialogValues m_values;
    IProofBookFrame& m_frame;
    CQVXXmlOffice m_office;
    COLORREF m_crGuideLine = 0;
    COLORREF m_crSmartGuide = 0;
    int m_nDefaultUnit = -1;
};
