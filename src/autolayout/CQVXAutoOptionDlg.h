#pragma once
// The automatic layout's options: the caption printed with each placed photo,
// the key line around it and the page background colour, stored per user
// beside the automatic layout window's own values. OK stores them and leaves
// the result in the public members for the caller.

#include "autolayout/AutoLayoutOptionStore.h"
#include "autolayout/TQVXCaptionOption.h"
#include "model/EffectPresetRecords.h"
#include "platform/WinTypes.h"
#include "ui/CQVXDialog.h"
#include "ui/UiServices.h"

#include <functional>

class CQVXAutoOptionSampleImageWnd;
class CQVXAutoOptionSampleTextWnd;
class CQVXColorButton;
class CQVXIconButton;
class CQVXFontComboBoxEx;
class QComboBox;
class QLineEdit;
class QPushButton;

class IUiServices;

class CQVXAutoOptionDlg : public CQVXDialog {
public:
    // The automatic caption size in points for a face, a sample text and a
    // target height in millimetres.
    using AutoCaptionSize = std::function<int(const QString& face, const QString& sample, int heightMillimetres)>;

    // The checks' messages go to ui (none without one).
    explicit CQVXAutoOptionDlg(IUiServices* ui, QWidget* parent = nullptr);
    ~CQVXAutoOptionDlg() override;

    // Where the values are stored and where their defaults come from (an
    // empty path gives the built-in zeros); set before DoModal.
    void SetSources(const QString& registryPath, const QString& systemSettingsPath, AutoCaptionSize autoCaptionSize);

    // Loads the values and runs the dialog: IDOK or IDCANCEL.
    int DoModal();
    // What DoModal does before it runs the dialog (for callers showing it
    // modelessly, and tests).
    void InitDialog();

    TQVXCaptionOption captionOption;
    // Width and colour when the key line is on.
    KeyLineData keyLine;
    bool keyLineOn = false;
    int keyLineSize = -1;
    COLORREF backgroundColour = 0xFFFFFF;

    // The fields' current values as they would be stored.
    TAutoLayoutOptionValues CurrentValues() const;
    // How the start number is read (kAutomaticNumberBase unless set).
    void SetSequenceStartBase(int base) { m_startBase = base; }

    // The focus-loss checks; false when a refused start or format was reset.
    bool CheckSequenceStartField();
    bool CheckSequenceFormatField();
    void CheckCaptionSizeField();
    void CheckKeyLineSizeField();
    void CollectCaptionOption();
    void ShowAutoCaptionSize();

    void OnOK();
    void OnCancel();
    void RestoreDefaults();

    QComboBox* CaptionTypeList() const { return m_type; }
    QLineEdit* SequenceStartEdit() const { return m_start; }
    QLineEdit* SequenceFormatEdit() const { return m_format; }
    CQVXIconButton* FormatHint() const { return m_formatHint; }
    QComboBox* PositionList() const { return m_position; }
    QComboBox* CaptionSizeCombo() const { return m_size; }
    QComboBox* KeyLineSizeCombo() const { return m_keyLine; }
    CQVXColorButton* CaptionColourButton() const { return m_captionColour; }
    CQVXColorButton* KeyLineColourButton() const { return m_keyLineColour; }
    CQVXColorButton* BackgroundColourButton() const { return m_backColour; }
    const QString& SampleCaption() const { return m_sampleCaption; }
    CQVXAutoOptionSampleTextWnd* TextSample() const { return m_textSample; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void CreateControls();
    void FillLists();
    bool LoadUserSettings();
    void LoadDefaultSettings();
    void ApplyValues(const TAutoLayoutOptionValues& values);
    void UpdateControlStates();
    void UpdateSampleCaption();
    void UpdateSamplePosition();
    void UpdateSampleFontSize();
    void UpdateSampleKeyLine();
    void UpdateSamplePhotoCaption();
    void UpdateAllSamples();
    int CaptionSizeValue(const QString& text);
    QString AutomaticEntryText() const;
    void PostShowAutoCaptionSize();

    IUiServices* m_ui; // not owned
    QString m_registryPath;
    QString m_systemPath;
    AutoCaptionSize m_autoCaptionSize;
    TAutoLayoutOptionDefaults m_defaults;
    bool m_initialised = false;
    int m_fontHeightSize = -1;
    int m_startBase = kAutomaticNumberBase;

    QString m_lastStart;
    QString m_lastFormat;
    QString m_lastCaptionSize;
    QString m_lastKeyLineSize;
    QString m_sampleCaption;

    QComboBox* m_type = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_format = nullptr;
    CQVXIconButton* m_formatHint = nullptr; // icon 914, tooltip kMsgAutoLayoutCaptionTip, no command
    QComboBox* m_relative = nullptr;
    QComboBox* m_position = nullptr;
    CQVXFontComboBoxEx* m_font = nullptr;
    CQVXColorButton* m_captionColour = nullptr;
    QComboBox* m_size = nullptr;
    QComboBox* m_keyLine = nullptr;
    CQVXColorButton* m_keyLineColour = nullptr;
    CQVXColorButton* m_backColour = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_defaultsButton = nullptr;
    CQVXAutoOptionSampleImageWnd* m_photoSample = nullptr;
    CQVXAutoOptionSampleTextWnd* m_textSample = nullptr;
};
