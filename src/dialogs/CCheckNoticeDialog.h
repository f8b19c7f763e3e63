#pragma once
// The warning notice both check-box message boxes are built on: the warning
// icon, a word-wrapped text and a check box under it. The subclass adds its
// buttons and gives the texts when the dialog first shows; OK stores the
// box's state in m_nCheck, Escape leaves it as it was.

#include "ui/CQVXDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CCheckNoticeDialog : public CQVXDialog {
public:
    // IDOK or IDCANCEL.
    int DoModal();
    void setVisible(bool visible) override;
    void accept() override;

    QLabel* m_wndText = nullptr;     // a child
    QCheckBox* m_chkCheck = nullptr; // a child
    QPushButton* m_btnOk = nullptr;  // control 1, a child, made by the subclass
    int m_nCheck = 0;

protected:
    CCheckNoticeDialog(int textId, int checkId, QWidget* parent);

    virtual bool OnInitDialog() = 0;

private:
    bool m_bInitialised = false;
};
