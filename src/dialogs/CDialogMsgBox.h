#pragma once
// A message with an OK button, in the program's own layout. The caller sets
// m_nMessageId and runs DoModal (always IDOK). The box opens in the middle of
// the primary screen, wherever its owner is, and beeps.

#include "ui/CQVXDialog.h"

class QLabel;
class QPushButton;

class CDialogMsgBox : public CQVXDialog {
public:
    static constexpr int IDD = 315;

    explicit CDialogMsgBox(QWidget* parent = nullptr);

    int DoModal();
    void setVisible(bool visible) override;

    QLabel* m_wndText = nullptr; // control 1197, a child
    QPushButton* m_btnOk = nullptr; // control 1, a child
    int m_nMessageId = 0;

protected:
    virtual bool OnInitDialog();

private:
    bool m_bInitialised = false;
};
