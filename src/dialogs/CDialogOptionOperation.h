#pragma once
// The operation page of the options dialog, a child widget of that dialog:
// how boxes are re-placed and narrowed when they are placed, how many page
// windows may be open, whether dropped images are resized, the default save
// style and whether the file dialogs start in the folders used last. Restore
// defaults fills it from the system settings file. The save style and the
// reference-folder flag are written through IOptionDirectSettings by the
// options dialog's OK; everything else goes into the result record.

#include "dialogs/TQVXOptionDialogValues.h"
#include "ui/CQVXDialog.h"

class CQVXEdit;
class IOptionDirectSettings;
class IProofBookFrame;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
struct TQVXOptionResult;

class CDialogOptionOperation : public CQVXDialog {
public:
    static constexpr int IDD = 743;
    static constexpr int kMinWindows = 1;
    static constexpr int kMaxWindows = 99;

    // The frame is not owned and outlives the page.
    CDialogOptionOperation(const TQVXOptionDialogValues& values, IProofBookFrame& frame, QWidget* parent = nullptr);

    // Texts, then the stored values; false without a main window (the page
    // then shows no values). The host calls it once after creating the page.
    bool OnInitDialog();
    void OnBoxSelectTypeClicked();
    void OnAspectRatioClicked();
    // The up-down control moved by `delta`.
    void OnDeltaPos(int delta);
    // The edit lost the focus: its number, clamped, becomes the count.
    void OnKillFocusCount();
    void OnRestoreDefaults();

    // The check boxes as 0/1 and the edit's window count, clamped, into the result.
    void ReadResult(TQVXOptionResult* result) const;
    // The chosen save style and the reference-folder flag.
    void WriteDirectSettings(IOptionDirectSettings& settings) const;

    // List index of a stored save style and back (0 for an index without a style).
    static int SaveStyleIndex(int style);
    static int SaveStyleOfIndex(int index);
    // The edit's text read as a leading decimal number, clamped to 1-99.
    static int ClampedWindowCount(const QString& text);

    int GetWindowCount() const { return m_nWindowCount; }

    QGroupBox* m_wndBoxGroup = nullptr;       // control 1276
    QCheckBox* m_chkAutoRelocation = nullptr; // control 1275
    QCheckBox* m_chkAddMovable = nullptr;     // control 1251
    QCheckBox* m_chkBoxSelectType = nullptr;  // control 1252
    QCheckBox* m_chkOrgLinkage = nullptr;     // control 1277
    QCheckBox* m_chkAspectRatio = nullptr;    // control 1278
    QCheckBox* m_chkIncludeSquare = nullptr;  // control 1279
    QGroupBox* m_wndPlacingGroup = nullptr;   // control 1290
    QCheckBox* m_chkResize = nullptr;         // control 1274
    QLabel* m_wndCountLabel = nullptr;        // control 1288
    CQVXEdit* m_editCount = nullptr;          // control 1155
    QToolButton* m_btnCountUp = nullptr;      // up-down control 1235
    QToolButton* m_btnCountDown = nullptr;
    QGroupBox* m_wndBookGroup = nullptr;      // control 1292
    QLabel* m_wndStyleLabel = nullptr;        // control 1293
    QComboBox* m_cmbSaveStyle = nullptr;      // control 1037
    QGroupBox* m_wndFolderGroup = nullptr;    // control 1380
    QCheckBox* m_chkReferenceFolder = nullptr; // control 1367
    QPushButton* m_btnDefault = nullptr;      // control 1038

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetWindowCount(int count);
    void EnableNarrowingOptions(bool enable);

    TQVXOptionDialogValues m_values;
    IProofBookFrame& m_frame;
    int m_nWindowCount = kMinWindows;
};
