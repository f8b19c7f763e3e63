#pragma once
// The OK/Cancel question about saving a book, optionally with a check box
// whose state is returned. The caller sets m_nMessageId and, to hide the
// check box, m_bShowCheck to 0 (the dialog then loses the check box's row),
// runs DoModal and after IDOK reads m_nCheck.

#include "ui/CQVXDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

class CDialogMsgBoxSaveProject : public CQVXDialog {
public:
    static constexpr int IDD = 494;

    explicit CDialogMsgBoxSaveProject(QWidget* parent = nullptr);

    // IDOK after OK, IDCANCEL after Cancel or Escape.
    int DoModal();
    void setVisible(bool visible) override;
    void accept() override;

    QLabel* m_wndText = nullptr;      // control 1197, a child
    QCheckBox* m_chkCheck = nullptr;  // control 1234, a child
    QPushButton* m_btnOk = nullptr;   // control 1, a child
    QPushButton* m_btnCancel = nullptr; // control 2, a child
    int m_nMessageId = -1;
    // The check box is shown (the first button's flag of the save command).
    int m_bShowCheck = 1;
    int m_nCheck = 0;

protected:
    virtual bool OnInitDialog();

private:
    bool m_bInitialised = false;
};
