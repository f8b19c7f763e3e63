#pragma once
// The channel mixer of the colour-tone page: the red, green and blue input
// weights (-200..200 percent) of each output row, or of the one monochrome
// row. Every change is previewed at once on the targets through the page; the
// page keeps the rows only after OK. Esc and Enter never close it.

#include "shared/TQVXChannelMix.h"
#include "ui/CQVXDialog.h"

class CDialogColorEffect;
class CQVXEffectValue;
class QCheckBox;
class QComboBox;
class QPushButton;

class CDialogCannelMixer : public CQVXDialog {
public:
    static constexpr int IDD = 463;

    // The page is the parent and the target of the preview; it may be null.
    explicit CDialogCannelMixer(CDialogColorEffect* page);

    // Shows the edited row and the output list; nothing is previewed.
    void OnInitDialog();
    // IDOK or IDCANCEL.
    int DoModal();

    void FillChannelCombo(BOOL monochrome);
    void ShowRow(const TQVXChannelMixRow& row);
    // The three slider positions into the edited row.
    void StoreRow();
    void OnMonochromeCheck();
    void OnOutputChannelChanged();

    // Filled by the caller before DoModal, read back after IDOK.
    TQVXChannelMix m_mix;

    QComboBox* m_comboOutput = nullptr;
    CQVXEffectValue* m_inputs[3] = {}; // red, green, blue
    QCheckBox* m_checkMonochrome = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TQVXChannelMixRow& EditedRow();
    void Preview();

    CDialogColorEffect* m_page;
    bool m_initialised = false;
};
