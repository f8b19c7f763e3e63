#pragma once
// The display page of the options dialog, a child widget of that dialog:
// file-name extensions in the thumbnail lists, the trimming area and the
// giant-image warning. Restore defaults fills it from the system settings
// file; nothing is stored until the options dialog's result is applied.

#include "dialogs/TQVXOptionDialogValues.h"
#include "ui/CQVXDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
struct TQVXOptionResult;

class CDialogOptionShow : public CQVXDialog {
public:
    static constexpr int IDD = 853;

    explicit CDialogOptionShow(const TQVXOptionDialogValues& values, QWidget* parent = nullptr);

    // Texts and the stored flags (a box is checked only for exactly 1). The
    // host calls it once after creating the page.
    bool OnInitDialog();
    void OnRestoreDefaults();
    // The three boxes as 0/1 into the result.
    void ReadResult(TQVXOptionResult* result) const;

    QGroupBox* m_wndGroup = nullptr;          // control 1303
    QCheckBox* m_chkExtension = nullptr;      // control 1304
    QCheckBox* m_chkTrimArea = nullptr;       // control 1319
    QCheckBox* m_chkGiantWarning = nullptr;   // control 1320
    QPushButton* m_btnDefault = nullptr;      // control 1318

private:
    TQVXOptionDialogValues m_values;
};
