#pragma once
// A notice with a check box, used for do-not-show-again choices. The caller
// sets m_nMessageId, m_nCheckTextId and m_nCheck, runs DoModal and reads
// m_nCheck: OK stores the box's state there, Escape leaves it as it was.

#include "ui/CQVXDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CDialogMsgBoxConfirm : public CQVXDialog {
public:
    static constexpr int IDD = 930;

    explicit CDialogMsgBoxConfirm(QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void setVisible(bool visible) override;
    void accept() override;

    QLabel* m_wndText = nullptr;     // control 1352, a child
    QCheckBox* m_chkCheck = nullptr; // control 1353, a child
    QPushButton* m_btnOk = nullptr;  // control 1, a child
    int m_nMessageId = 0;
    int m_nCheckTextId = 0;
    int m_nCheck = 0;

protected:
    virtual bool OnInitDialog();

private:
    bool m_bInitialised = false;
};
